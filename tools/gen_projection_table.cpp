// Writes engine/access/ProjectionTable.cpp, the engine's table of projection definitions, from
// PROJ's database and the nad27, nad83 and world init files of proj-data. Run by hand, from the
// repository root, after a PROJ or proj-data update:
//
//   g++ -std=c++20 -O2 tools/gen_projection_table.cpp $(pkg-config --cflags --libs proj) -o /tmp/gen_projection_table
//   /tmp/gen_projection_table "$(pkg-config --variable=datadir proj)" engine/access/ProjectionTable.cpp
//
// Rows are "[name]definition\n", in this order: eight head rows, every EPSG geographic 2D and
// projected CRS that exports as a PROJ.4 string (deprecated ones too, ascending by code, without
// EPSG:3857), the NAD27 and NAD83 entries, the ESRI CRSs of the same kinds, and the plain names of
// the world file. The counts are printed on standard error.
#include <proj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string name;
    std::string definition;
};

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "gen_projection_table: " << message << "\n";
    std::exit(1);
}

void quiet(void*, int, const char*) {}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// PROJ's export without "+type=crs", one blank between parameters.
std::string cleanedExport(const char* text) {
    std::istringstream words(text);
    std::string word, out;
    while (words >> word) {
        if (word == "+type=crs") continue;
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// The codes of one authority's geographic 2D and projected CRSs that export, ascending.
std::vector<Row> authorityRows(PJ_CONTEXT* ctx, const char* authority, int& skipped) {
    std::vector<std::pair<long, std::string>> codes;
    for (PJ_TYPE type : {PJ_TYPE_GEOGRAPHIC_2D_CRS, PJ_TYPE_PROJECTED_CRS}) {
        PROJ_STRING_LIST list = proj_get_codes_from_database(ctx, authority, type, 1);
        if (list == nullptr) fail(std::string("no codes of ") + authority);
        for (PROJ_STRING_LIST p = list; *p != nullptr; ++p) {
            char* end = nullptr;
            long number = std::strtol(*p, &end, 10);
            if (end == *p || *end != '\0') fail(std::string("code not a number: ") + *p);
            codes.emplace_back(number, *p);
        }
        proj_string_list_destroy(list);
    }
    std::sort(codes.begin(), codes.end());
    std::vector<Row> rows;
    skipped = 0;
    for (const auto& [number, code] : codes) {
        PJ* crs = proj_create_from_database(ctx, authority, code.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
        const char* text = crs != nullptr ? proj_as_proj_string(ctx, crs, PJ_PROJ_4, nullptr) : nullptr;
        if (text != nullptr) {
            rows.push_back({std::string(authority) + ":" + code, cleanedExport(text)});
        } else {
            ++skipped;
        }
        if (crs != nullptr) proj_destroy(crs);
    }
    return rows;
}

// The entries of an init file in file order: each entry's lines without comments and end mark,
// trimmed, joined with one blank; the "<metadata>" entry is left out.
std::vector<Row> initFileEntries(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path);
    std::vector<Row> rows;
    bool open = false;
    std::string line;
    while (std::getline(in, line)) {
        if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::string rest = trimmed(line);
        // An entry ends at "<>" or, like the metadata entry, where the next one starts.
        if (rest.size() > 2 && rest[0] == '<' && rest[1] != '>' && rest.find('>') != std::string::npos) {
            std::size_t close = rest.find('>');
            rows.push_back({rest.substr(1, close - 1), ""});
            rest = trimmed(rest.substr(close + 1));
            open = true;
        }
        if (!open) {
            if (!rest.empty()) fail("text outside an entry in " + path + ": " + rest);
            continue;
        }
        std::size_t endMark = rest.find("<>");
        if (endMark != std::string::npos) {
            if (!trimmed(rest.substr(endMark + 2)).empty()) fail("text after an end mark in " + path);
            rest = trimmed(rest.substr(0, endMark));
            open = false;
        }
        if (rest.empty()) continue;
        std::string& definition = rows.back().definition;
        if (!definition.empty()) definition += ' ';
        definition += rest;
    }
    std::erase_if(rows, [](const Row& r) { return r.name == "metadata"; });
    return rows;
}

// A "+" in front of every parameter that has none; the spacing stays.
std::string withPlusSigns(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isBlank(text[i]) && (i == 0 || isBlank(text[i - 1])) && text[i] != '+') out += '+';
        out += text[i];
    }
    return out;
}

std::string literal(const std::string& row) {
    std::string out = "\"";
    for (char c : row) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) fail("unexpected byte in " + row);
        out += c;
    }
    return out + "\\n\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) fail("usage: gen_projection_table DATADIR OUTPUT");
    const std::string dataDirectory = argv[1];

    PJ_CONTEXT* ctx = proj_context_create();
    proj_log_func(ctx, nullptr, quiet);
    proj_context_set_enable_network(ctx, 0);
    const char* paths[] = {dataDirectory.c_str()};
    proj_context_set_search_paths(ctx, 1, paths);

    int epsgSkipped = 0, esriSkipped = 0;
    std::vector<Row> epsg = authorityRows(ctx, "EPSG", epsgSkipped);
    std::erase_if(epsg, [](const Row& r) { return r.name == "EPSG:3857"; });
    std::vector<Row> esri = authorityRows(ctx, "ESRI", esriSkipped);
    std::vector<Row> nad27 = initFileEntries(dataDirectory + "/nad27");
    std::vector<Row> nad83 = initFileEntries(dataDirectory + "/nad83");
    std::vector<Row> world = initFileEntries(dataDirectory + "/world");
    std::erase_if(world, [](const Row& r) { return r.name == "new_zealand"; });
    proj_context_destroy(ctx);

    for (Row& r : nad27) r.name = "NAD27:" + r.name;
    for (Row& r : nad83) r.name = "NAD83:" + r.name;
    for (Row& r : world) {
        if (r.name == "CH1903") r.definition = withPlusSigns(r.definition);
    }
    if (nad27.size() != 134 || nad83.size() != 123 || world.size() != 46) fail("unexpected init file entry counts");

    // The rows the engine's users quote, with their historic spelling.
    const std::map<std::string, std::string> fixed = {
        {"EPSG:4326", "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs"},
        {"EPSG:31467", "+proj=tmerc +lat_0=0 +lon_0=9 +k=1.000000 +x_0=3500000 +y_0=0 +ellps=bessel +datum=potsdam +units=m +no_defs"},
        {"EPSG:25833", "+proj=utm +zone=33 +ellps=GRS80 +units=m +no_defs"},
        {"NAD83:101", "proj=tmerc  datum=NAD83 lon_0=-85d50 lat_0=30d30 k=.99996 x_0=200000 y_0=0 no_defs"},
        {"gk3-d", "proj=tmerc ellps=bessel lon_0=9d0E lat_0=0 x_0=500000 no_def"},
    };

    std::vector<Row> rows;
    for (const char* code : {"2154", "21781", "25832", "28992", "31467", "32632", "32633", "4258"}) {
        const std::string name = std::string("EPSG:") + code;
        auto it = std::find_if(epsg.begin(), epsg.end(), [&](const Row& r) { return r.name == name; });
        if (it == epsg.end()) fail("head row missing: " + name);
        rows.push_back(*it);
    }
    for (const std::vector<Row>* part : {&epsg, &nad27, &nad83, &esri, &world}) rows.insert(rows.end(), part->begin(), part->end());
    std::map<std::string, int> forcedCount;
    for (Row& r : rows) {
        if (auto it = fixed.find(r.name); it != fixed.end()) {
            r.definition = it->second;
            ++forcedCount[r.name];
        }
    }
    if (forcedCount.size() != fixed.size()) fail("a quoted row is missing");

    std::ofstream out(argv[2]);
    if (!out) fail(std::string("cannot write ") + argv[2]);
    out << "// Generated by tools/gen_projection_table.cpp from PROJ " << proj_info().release
        << " and proj-data; do not edit.\n"
           "// To remake it, build and run the generator as its first lines say.\n"
           "// clang-format off\n"
           "#include \"engine/access/ProjectionTable.h\"\n\n"
           "namespace com::kest::quor::access {\n\n"
           "extern const char projectionTableText[] =\n";
    std::size_t size = 0;
    for (const Row& r : rows) {
        const std::string row = "[" + r.name + "]" + r.definition;
        out << "    " << literal(row) << "\n";
        size += row.size() + 1;
    }
    out << "    ;\n\nextern const std::size_t projectionTableSize = sizeof projectionTableText - 1;\n\n"
           "}  // namespace com::kest::quor::access\n";
    if (!out.flush()) fail(std::string("cannot write ") + argv[2]);

    std::fprintf(stderr,
                 "rows %zu, bytes %zu: head 8, EPSG %zu (%d not exportable), NAD27 %zu, NAD83 %zu, ESRI %zu (%d not exportable), "
                 "plain %zu\n",
                 rows.size(), size, epsg.size(), epsgSkipped, nad27.size(), nad83.size(), esri.size(), esriSkipped, world.size());
    return 0;
}
