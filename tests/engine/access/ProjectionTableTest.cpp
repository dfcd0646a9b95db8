#include "engine/access/ProjectionTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace com::kest::quor::access {
namespace {

struct Row {
    std::string_view name;
    std::string_view definition;
};

std::string_view tableText() { return {projectionTableText, projectionTableSize}; }

// Splits the table into rows, failing on any line that is not "[name]definition".
std::vector<Row> rows() {
    std::vector<Row> out;
    std::string_view rest = tableText();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "last line without a line feed";
            break;
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const std::size_t close = line.find(']');
        if (line.empty() || line[0] != '[' || close == std::string_view::npos || close < 2) {
            ADD_FAILURE() << "bad line: " << line;
            continue;
        }
        out.push_back({line.substr(1, close - 1), line.substr(close + 1)});
    }
    return out;
}

std::string_view category(std::string_view name) {
    for (std::string_view prefix : {"EPSG:", "NAD27:", "NAD83:", "ESRI:"}) {
        if (name.starts_with(prefix)) return prefix;
    }
    return "plain";
}

long codeOf(std::string_view name) { return std::strtol(std::string(name.substr(name.find(':') + 1)).c_str(), nullptr, 10); }

std::vector<std::string_view> parameters(std::string_view definition) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < definition.size()) {
        while (i < definition.size() && definition[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < definition.size() && definition[i] != ' ') ++i;
        if (i > start) out.push_back(definition.substr(start, i - start));
    }
    return out;
}

TEST(ProjectionTable, Format) {
    EXPECT_EQ(projectionTableSize, std::strlen(projectionTableText));
    ASSERT_FALSE(tableText().empty());
    EXPECT_EQ(tableText().back(), '\n');
    for (char c : tableText()) {
        EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f))
            << static_cast<int>(c);
    }
    for (const Row& r : rows()) {
        EXPECT_EQ(r.name.find_first_of("[] "), std::string_view::npos) << r.name;
        EXPECT_FALSE(r.definition.empty()) << r.name;
        EXPECT_EQ(r.definition.find('['), std::string_view::npos) << r.name;
        EXPECT_NE(r.definition.front(), ' ') << r.name;
        EXPECT_NE(r.definition.back(), ' ') << r.name;
    }
}

// The counts the generator printed for PROJ 9.1.1 and proj-data 9.1.1.
TEST(ProjectionTable, CategoriesInOrderWithTheGeneratorsCounts) {
    const std::vector<Row> all = rows();
    ASSERT_EQ(all.size(), 9103u);
    const std::vector<std::pair<std::string_view, std::size_t>> expected = {
        {"EPSG:", 8 + 6089}, {"NAD27:", 134}, {"NAD83:", 123}, {"ESRI:", 2703}, {"plain", 46}};
    std::vector<std::pair<std::string_view, std::size_t>> runs;
    for (const Row& r : all) {
        if (runs.empty() || runs.back().first != category(r.name)) runs.emplace_back(category(r.name), 0);
        ++runs.back().second;
    }
    EXPECT_EQ(runs, expected);

    // EPSG and ESRI codes ascend behind the head rows.
    for (std::size_t i = 9; i < all.size(); ++i) {
        const std::string_view kind = category(all[i].name);
        if ((kind == "EPSG:" || kind == "ESRI:") && category(all[i - 1].name) == kind) {
            EXPECT_LT(codeOf(all[i - 1].name), codeOf(all[i].name)) << all[i].name;
        }
    }
}

TEST(ProjectionTable, HeadRowsStandAgainWithTheSameText) {
    const std::vector<Row> all = rows();
    const char* head[] = {"EPSG:2154", "EPSG:21781", "EPSG:25832", "EPSG:28992", "EPSG:31467", "EPSG:32632", "EPSG:32633", "EPSG:4258"};
    std::map<std::string_view, std::vector<std::size_t>> places;
    for (std::size_t i = 0; i < all.size(); ++i) places[all[i].name].push_back(i);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(all[i].name, head[i]);
        const std::vector<std::size_t>& at = places[head[i]];
        ASSERT_EQ(at.size(), 2u) << head[i];
        EXPECT_GE(at[1], 8u);
        EXPECT_EQ(all[at[1]].definition, all[i].definition) << head[i];
    }
    for (const auto& [name, at] : places) {
        if (at.size() > 1) {
            EXPECT_LT(at[0], 8u) << name << " stands twice";
        }
    }
    EXPECT_EQ(places.count("EPSG:3857"), 0u);
}

TEST(ProjectionTable, QuotedRowsAreExact) {
    const char* quoted[] = {
        "[EPSG:4326]+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs\n",
        "[EPSG:31467]+proj=tmerc +lat_0=0 +lon_0=9 +k=1.000000 +x_0=3500000 +y_0=0 +ellps=bessel +datum=potsdam +units=m +no_defs\n",
        "[EPSG:25833]+proj=utm +zone=33 +ellps=GRS80 +units=m +no_defs\n",
        "[NAD83:101]proj=tmerc  datum=NAD83 lon_0=-85d50 lat_0=30d30 k=.99996 x_0=200000 y_0=0 no_defs\n",
        "[gk3-d]proj=tmerc ellps=bessel lon_0=9d0E lat_0=0 x_0=500000 no_def\n",
    };
    for (const char* row : quoted) {
        const std::string_view r(row);
        const std::size_t at = tableText().find(r.substr(0, r.find(']') + 1));
        ASSERT_NE(at, std::string_view::npos) << row;
        EXPECT_TRUE(at == 0 || tableText()[at - 1] == '\n') << row;
        EXPECT_EQ(tableText().substr(at, r.size()), r);
    }
}

TEST(ProjectionTable, PlainNamesInOrder) {
    const std::vector<std::string_view> expected = {
        "CH1903",    "madagascar", "bwi",        "costa-n",   "costa-s",    "cuba-n",     "cuba-s",    "domin_rep",
        "egypt-1",   "egypt-2",    "egypt-3",    "egypt-4",   "egypt-5",    "el_sal",     "guat-n",    "guat-s",
        "haiti",     "hond-n",     "hond-s",     "levant",    "nica-n",     "nica-s",     "nw-africa", "palestine",
        "panama",    "bng",        "malay",      "india-I",   "india-IIA",  "india-IIB",  "india-IIIA", "india-IIIB",
        "india-IVA", "india-IVB",  "ceylon",     "irish",     "neiez",      "n-alger",   "n-maroc",    "n-tunis",
        "s-alger",   "s-maroc",    "s-tunis",    "gk2-d",     "gk3-d",      "gk4-d"};
    std::vector<std::string_view> plain;
    for (const Row& r : rows()) {
        if (category(r.name) == "plain") plain.push_back(r.name);
    }
    EXPECT_EQ(plain, expected);
}

TEST(ProjectionTable, PlusSignsByCategory) {
    for (const Row& r : rows()) {
        const std::string_view kind = category(r.name);
        const bool signed_ = kind == "EPSG:" || kind == "ESRI:" || r.name == "CH1903";
        for (std::string_view p : parameters(r.definition)) {
            EXPECT_EQ(p.front() == '+', signed_) << r.name << ": " << p;
        }
        // PROJ's exports have single blanks; init file entries keep their spacing.
        if (kind == "EPSG:" || kind == "ESRI:") {
            EXPECT_EQ(r.definition.find("  "), std::string_view::npos) << r.name;
        }
    }
}

}  // namespace
}  // namespace com::kest::quor::access
