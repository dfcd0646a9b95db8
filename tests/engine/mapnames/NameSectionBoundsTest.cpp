// Name sections and name-feature indexes whose fields, regions or lists lie past the map's data:
// cut files and files that lie about their extents give no map.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "NameMapFixture.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameManager.h"

namespace mapnames {
namespace {

using namespace com::kest::quor::base;
using com::kest::base::KString;
using com::kest::quor::access::NameRecord;

std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Everything a map was read into, as one text: header, public properties, local type codes, the
// name section's fields, every table with its names and each name's feature list.
std::string contentOf(const Map& m) {
    std::ostringstream out;
    const MapHeader& h = m.header();
    out << "compile " << h.compileTime << " features " << int{h.nameFeatureIndex} << " headerEnd "
        << m.reader().headerEnd() << '\n';
    for (const auto& [k, v] : m.publicProperties()) out << k << '=' << v << '\n';
    for (const char* code : m.localTypeCodes()) out << (code != nullptr ? code : "-") << ' ';
    const NameManager& names = m.names();
    out << "\nstart " << names.startBit() << " tables " << names.tableCount() << " regions "
        << names.indexRegionSize() << ' ' << names.dataRegionSize() << ' ' << names.nameFeatureIndexRegionSize()
        << ' ' << names.nameFeatureDataRegionSize() << '\n';
    for (std::uint32_t t = 0; t < names.tableCount(); ++t) {
        const NameTable& table = names.table(t);
        out << table.typeName() << " kind " << table.kind() << " width " << table.entryWidth << " index "
            << table.indexWidth << " words " << table.kindWord << ' ' << table.secondWord << ' ' << table.thirdWord
            << ' ' << table.fourthWord << ' ' << table.fifthWord << '\n';
        const std::uint32_t shown = table.kind() == nameKindText ? table.nameCount() : 6;
        for (std::uint32_t k = 0; k < shown; ++k) {
            KString text;
            out << "  " << (NameManager::getName(table, k, text) ? std::string(text) : "<none>") << ':';
            NameRecord record(m.mapIndex(), t, k, 0);
            record.table = &table;
            for (std::uint32_t e : walk(record)) out << ' ' << e;
            out << '\n';
        }
    }
    return out.str();
}

// Every cut of a small map with header, type code, text and numeric tables, tile bytes and, in
// one variant, a name-feature index: a cut inside the header or the name section gives no map,
// any other loads with the uncut map's content.
class EveryCut : public NameMapFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(EveryCut, LoadsWholeOrNotAtAll) {
    const bool featureIndex = GetParam();
    NameImage n(asciiFoldingTime, featureIndex,
                {{"TypeCode.44000001", "2;x|Point|Ort#a#"}, {"Public.Region", "Nord"}});
    auto& place = n.names->text("Ort", {"Celle", "Aue", "Berg"});
    place.featureIndex = featureIndex;
    place.features = {{"Aue", {7, 8}}, {"Celle", {9}}};
    n.names->text("Strasse", {"Ring", "Hauptstrasse"});
    n.names->numeric(ts::NameTableKind::unsignedInteger, "Hausnummer", 6).offset = 1;
    n.image.add<ts::OpaqueBytes>(std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<unsigned char> full = n.image.build();
    const std::size_t sectionEnd = n.names->model().endBit / 8;
    ASSERT_EQ(n.names->model().endBit % 8, 0u);
    ASSERT_LT(sectionEnd, full.size());

    Map* whole = loadImage(full);
    ASSERT_NE(whole, nullptr);
    const std::string expected = contentOf(*whole);
    ASSERT_NE(expected.find(featureIndex ? "Aue: 7 8\n" : "Aue:\n"), std::string::npos) << expected;
    release(whole);

    for (std::size_t size = 0; size < full.size(); ++size) {
        Map* m = nullptr;
        ASSERT_NO_THROW(m = loadImage(ts::cut(full, size))) << size;
        ASSERT_EQ(m != nullptr, size >= sectionEnd) << "cut at " << size << " of " << full.size();
        if (m == nullptr) continue;
        EXPECT_EQ(contentOf(*m), expected) << "cut at " << size;
        release(m);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFeatureIndex, EveryCut, ::testing::Bool());

// Whole files that lie about their extents. A 120-byte map declaring a table of 4,294,963,199
// names (second word 0xFFFFF000, entry width 1), whose walk took minutes; a 162-byte map whose
// name-feature data region claims 0x1FFFFF00 bytes and gives one name a list of 134,217,216
// entries.
TEST_F(NameMapFixture, LyingExtentsGiveNoMap) {
    const char* const files[] = {
        "4b560002000000135075626c69632e54696d652e436f6d70696c650000000a3132383034343830303000000016426c6f636b"
        "2e4e616d6546656174757265496e6465780000000566616c73650000000100000001000000010c537472617373656e6e616d"
        "650100000000fffff00000000000000000014061",
        "4b560002000000135075626c69632e54696d652e436f6d70696c650000000a3132383034343830303000000016426c6f636b"
        "2e4e616d6546656174757265496e6465780000000474727565000000010000000100000002034f7274020000000000000006"
        "0000000000000002186162123456780000000c1fffff00034f7274200000000000000060000000001ffffe000000000007ff"
        "fe0007fffe00000004000000",
    };
    const std::size_t sizes[] = {120, 162};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<unsigned char> bytes = fromHex(files[i]);
        ASSERT_EQ(bytes.size(), sizes[i]);
        Map* m = nullptr;
        EXPECT_NO_THROW(m = loadImage(bytes)) << i;
        EXPECT_EQ(m, nullptr) << i;
    }
    // The first file with an honest second word (three 1-bit entries: names "a" and an empty
    // range) loads.
    std::vector<unsigned char> honest = fromHex(files[0]);
    honest[106] = honest[107] = honest[108] = 0;
    honest[109] = 3;
    Map* m = loadImage(honest);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->names().table(0).nameCount(), 2u);
    KString text;
    ASSERT_TRUE(NameManager::getName(m->names().table(0), 0, text));
    EXPECT_EQ(text, "a");
}

// Text-table words rebased past the map's data, built with the name writer.
TEST_F(NameMapFixture, TableWordsPastTheMapGiveNoMap) {
    struct Lie {
        const char* name;
        void (*apply)(ts::NameTableOverrides&);
    };
    const Lie lies[] = {
        {"offset array end", [](ts::NameTableOverrides& o) { o.secondWord = 0x0FFFFFF0u; }},
        {"offset array start and end", [](ts::NameTableOverrides& o) {
             o.kindWord = 0x00100000u;
             o.secondWord = 0x00100010u;
         }},
        {"text data start", [](ts::NameTableOverrides& o) { o.thirdWord = 0x00100000u; }},
        {"text data end", [](ts::NameTableOverrides& o) { o.fourthWord = 0x00100000u; }},
    };
    for (const Lie& lie : lies) {
        NameImage n;
        lie.apply(n.names->text("Ort", {"a", "b"}).overrides);
        n.image.add<ts::OpaqueBytes>(std::vector<unsigned char>(32, 0));
        Map* m = nullptr;
        EXPECT_NO_THROW(m = load(n)) << lie.name;
        EXPECT_EQ(m, nullptr) << lie.name;
    }
}

// A table of 2^32 - 1 names: iterator indexes and distances cover it without overflow.
TEST(NameIteratorRange, CoversTheLargestTable) {
    NameTable table;
    table.kindCode = nameKindText;
    table.fifthWord = 0xFFFFFFFFu;
    NameRange range(table);
    EXPECT_EQ(range.begin().index(), 0);
    EXPECT_EQ(range.end().index(), 0xFFFFFFFFll);
    EXPECT_EQ(range.end() - range.begin(), 0xFFFFFFFFll);
    NameIterator it = range.begin();
    it += 0x7FFFFFFF;
    ++it;
    EXPECT_EQ(it.index(), 0x80000000ll);
    EXPECT_LT(it, range.end());
    it += 0x7FFFFFFE;
    EXPECT_EQ(it + 1, range.end());
    EXPECT_EQ(range.end() - it, 1);
    // Without a reader the name cannot be read: an empty text, no fault.
    EXPECT_TRUE((*it).empty());
}

}  // namespace
}  // namespace mapnames
