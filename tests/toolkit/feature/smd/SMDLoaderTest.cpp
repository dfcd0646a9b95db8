#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SmdFiles.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/geo/BoundingBox.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
using feature::smd::SMDLoader;
using feature::smd::SMDLoaderPtr;
using velmo::test::SmdWriter;
using velmo::test::smd::entry;
using velmo::test::smd::SmdFiles;
using velmo::test::smd::usualHeader;

std::string text(const lang::StringPtr& s) { return s->toUTF8(); }

SmdWriter::TreeItem item(std::int32_t x, std::uint8_t payload) { return {{x, 0, x + 1, 1}, {payload}, 0}; }

SmdWriter withHeader(const SmdWriter::Header& h) {
    SmdWriter w;
    w.header(h);
    return w;
}

SmdWriter::Header headerWith(std::vector<SmdWriter::HeaderEntry> entries) {
    SmdWriter::Header h;
    h.entries = std::move(entries);
    return h;
}

TEST(SMDLoaderTest, SmallestFileOpensAsDescribed) {
    SmdFiles files;
    SmdWriter::Header h;
    h.entries = {entry("version", SmdWriter::versionValue("0.3")), entry("precision", SmdWriter::precisionValue(1.0)),
                 entry("typecodes", SmdWriter::stringsValue({"a"})), entry("propertyNames", {})};
    const SMDLoaderPtr l = files.open(withHeader(h));
    EXPECT_EQ(l->version, 0x00030000);
    EXPECT_EQ(l->precision, 1.0);
    ASSERT_EQ(l->typecodeInfos->length, 1);
    EXPECT_EQ((*l->typecodeInfos)[0]->index, 0);
    EXPECT_EQ(text((*l->typecodeInfos)[0]->typecode), "a");
    EXPECT_EQ(l->typecodeTable->get(lang::String::fromUTF8("a")).get(), (*l->typecodeInfos)[0].get());
    EXPECT_EQ(l->propertyInfos->length, 0);
    EXPECT_EQ(l->firstSectionOffset, 67);
    EXPECT_TRUE(l->loadRequests.isNull());
    l->readSections();
    EXPECT_EQ(l->loadRequests->length, 0);
    EXPECT_TRUE((*l->typecodeInfos)[0]->request.isNull());
}

TEST(SMDLoaderTest, VersionsAndHeaderFailures) {
    struct Case {
        SmdWriter w;
        std::string expected;
    };
    const auto versioned = [](const char* text) {
        return withHeader(headerWith({entry("version", SmdWriter::versionValue(text))}));
    };
    SmdWriter::Header empty;
    empty.entries = {};
    SmdWriter twoBytes;
    twoBytes.raw({0x53, 0x4D});
    SmdWriter::Header smx = usualHeader();
    smx.magic = SmdWriter::Bytes{0x53, 0x4D, 0x58};
    std::vector<Case> cases = {
        {versioned("0.3"), "<ok>"},
        {versioned("0.2"), "<ok>"},
        {versioned("0.2.0.0"), "<ok>"},
        {versioned("0.2.1"), "cannot read file of version 0.2.1 (valid versions: 0.2, 0.3)"},
        {versioned("0.4"), "cannot read file of version 0.4 (valid versions: 0.2, 0.3)"},
        {versioned("1.2.3.4.5"), "unable to read version of SMD file"},
        {withHeader(headerWith({entry("precision", SmdWriter::precisionValue(1.0))})), "unable to read version of SMD file"},
        {withHeader(empty), "unable to read version of SMD file"},
        {twoBytes, "unexpected EOF"},
        {withHeader(smx), "no smd file (missing magic bytes)"},
    };
    SmdFiles files;
    for (const Case& c : cases) EXPECT_EQ(files.failure(c.w), c.expected) << c.expected;
    EXPECT_EQ(withHeader(empty).size(), 8u);
    // A part that is no decimal number: the runtime's integer parsing throws.
    for (const char* text : {"a.3", "+0.3", "0..3", ""}) {
        EXPECT_THROW(files.open(versioned(text)), lang::NumberFormatExceptionPtr) << text;
    }
}

TEST(SMDLoaderTest, VersionNumbersAndTexts) {
    const std::pair<const char*, std::int32_t> parsed[] = {
        {"0.3", 0x00030000}, {"0.2", 0x00020000}, {"1.2.3.4", 0x01020304}, {"1.2.3", 0x01020300},
        {"256.1", 0x00010000}, {"0.2.0.0", 0x00020000}, {"1.2.3.4.5", -1}, {"7", 0x07000000},
    };
    for (const auto& [text, v] : parsed) EXPECT_EQ(SMDLoader::parseVersion(lang::String::fromUTF8(text)), v) << text;
    const std::pair<std::int32_t, const char*> texts[] = {
        {0x00030000, "0.3"}, {0x01020304, "1.2.3.4"}, {0x01020300, "1.2.3"}, {0x01020005, "1.2.0.5"}, {0x00020000, "0.2"},
    };
    for (const auto& [v, expected] : texts) EXPECT_EQ(text(SMDLoader::versionText(v)), expected) << v;
}

TEST(SMDLoaderTest, BoundsUseThePrecisionReadBefore) {
    SmdFiles files;
    const SmdWriter::Bytes box = SmdWriter::boundsValue(10, -4, 6, 8);
    SmdWriter::Header after = usualHeader();
    after.entries[1] = entry("precision", SmdWriter::precisionValue(0.5));
    after.entries.push_back(entry("bounds", box));
    const ::com::kest::map::tarnel::geo::BoundingBoxPtr out(new ::com::kest::map::tarnel::geo::BoundingBox());
    files.open(withHeader(after))->getBounds(out);
    EXPECT_EQ(out->x, 5.0);
    EXPECT_EQ(out->y, -2.0);
    EXPECT_EQ(out->width, 3.0);
    EXPECT_EQ(out->height, 4.0);
    SmdWriter::Header before = usualHeader();
    before.entries.insert(before.entries.begin(), entry("bounds", box));
    before.entries[2] = entry("precision", SmdWriter::precisionValue(0.5));
    files.open(withHeader(before))->getBounds(out);
    EXPECT_EQ(out->x, 0.0);
    EXPECT_EQ(out->y, 0.0);
    EXPECT_EQ(out->width, 0.0);
    EXPECT_EQ(out->height, 0.0);
}

TEST(SMDLoaderTest, UnknownEntriesAreSkippedWhateverTheirLength) {
    SmdFiles files;
    SmdWriter::Header h = usualHeader({"x", "y"});
    h.entries.insert(h.entries.begin() + 1, entry("zero", {}));
    h.entries.insert(h.entries.begin() + 2, entry("one", {0xFF}));
    h.entries.insert(h.entries.begin() + 3, entry("long", SmdWriter::Bytes(300, 0x81)));
    const SMDLoaderPtr l = files.open(withHeader(h));
    EXPECT_EQ(l->precision, 1.0);
    ASSERT_EQ(l->getTypecodes()->length, 2);
    EXPECT_EQ(text((*l->getTypecodes())[1]), "y");
}

TEST(SMDLoaderTest, SectionsBecomeRequestsInFileOrder) {
    SmdWriter w;
    w.header(usualHeader());
    SmdWriter::DataSection first;
    first.typeIndexes = {0, 1};
    first.items = {item(0, 1), item(2, 2)};
    const SmdWriter::SectionLayout s1 = w.dataSection(first);
    w.section(5, {1, 2, 3});
    SmdWriter::DataSection second;
    second.typeIndexes = {1};
    second.items = {item(4, 3)};
    second.refinements = {{0.5, {item(4, 9)}, {}}, {2.0, {item(4, 8)}, {}}};
    const SmdWriter::SectionLayout s2 = w.dataSection(second);
    SmdFiles files;
    const SMDLoaderPtr l = files.open(w);
    l->readSections();
    ASSERT_EQ(l->loadRequests->length, 2);
    const auto& r1 = (*l->loadRequests)[0];
    const auto& r2 = (*l->loadRequests)[1];
    // The first refinement offset equals the section end: no refinement blocks.
    EXPECT_EQ(r1->dataStart, static_cast<std::int32_t>(s1.treeStart));
    EXPECT_EQ(r1->dataEnd, static_cast<std::int32_t>(s1.end));
    EXPECT_TRUE(r1->refineIndexes.isNull());
    EXPECT_EQ(r1->singleTypeIndex, -1);
    EXPECT_EQ(r1->tree->getRootOffset(), static_cast<std::int32_t>(s1.treeStart));
    EXPECT_EQ(r2->dataStart, static_cast<std::int32_t>(s2.treeStart));
    EXPECT_EQ(r2->dataEnd, static_cast<std::int32_t>(s2.refinementStarts[0]));
    EXPECT_EQ(r2->singleTypeIndex, 1);
    ASSERT_FALSE(r2->refineIndexes.isNull());
    ASSERT_EQ(r2->refineIndexes->length, 2);
    EXPECT_EQ((*r2->refineIndexes)[0]->threshold, 0.5);
    EXPECT_EQ((*r2->refineIndexes)[1]->threshold, 2.0);
    EXPECT_EQ((*r2->refineIndexes)[1]->getRootOffset(), static_cast<std::int32_t>(s2.refinementStarts[1] + 12));
    // a in the first section only; b in both, the later wins; c in none.
    EXPECT_EQ((*l->typecodeInfos)[0]->request.get(), r1.get());
    EXPECT_EQ((*l->typecodeInfos)[1]->request.get(), r2.get());
    EXPECT_TRUE((*l->typecodeInfos)[2]->request.isNull());
    EXPECT_EQ(r1->minWidth, lang::Integer::MAX_VALUE);
    EXPECT_FALSE(r1->active);
    // Read once.
    const auto requests = l->loadRequests;
    l->readSections();
    EXPECT_EQ(l->loadRequests.get(), requests.get());
}

TEST(SMDLoaderTest, OldSectionsHaveNoRefinementsAndNoSingleIndex) {
    SmdWriter w;
    SmdWriter::Header h = usualHeader();
    h.entries[0] = entry("version", SmdWriter::versionValue("0.2"));
    w.header(h);
    SmdWriter::DataSection old;
    old.version03 = false;
    old.typeIndexes = {2};
    old.items = {item(0, 5)};
    const SmdWriter::SectionLayout s = w.dataSection(old);
    SmdFiles files;
    const SMDLoaderPtr l = files.open(w);
    l->readSections();
    ASSERT_EQ(l->loadRequests->length, 1);
    const auto& r = (*l->loadRequests)[0];
    EXPECT_EQ(r->dataStart, static_cast<std::int32_t>(s.treeStart));
    EXPECT_EQ(r->dataEnd, static_cast<std::int32_t>(s.end));
    EXPECT_EQ(r->singleTypeIndex, -1);
    EXPECT_TRUE(r->refineIndexes.isNull());
    EXPECT_EQ((*l->typecodeInfos)[2]->request.get(), r.get());
}

TEST(SMDLoaderTest, AccessorsSettersAndClose) {
    SmdFiles files;
    const SMDLoaderPtr l = files.open(withHeader(usualHeader()));
    EXPECT_NE(text(l->getName()).find("map0.smd"), std::string::npos);
    const auto codes = l->getTypecodes();
    ASSERT_EQ(codes->length, 3);
    EXPECT_EQ(text((*codes)[0]) + text((*codes)[1]) + text((*codes)[2]), "abc");
    EXPECT_EQ(l->loadRequests->length, 0);
    const auto registry = l->partRegistry;
    const feature::FeatureCollectionPtr c(new feature::FeatureCollection(lang::String::fromUTF8("c")));
    l->setCollection(c);
    EXPECT_NE(l->partRegistry.get(), registry.get());
    EXPECT_EQ(l->getCollection().get(), c.get());
    l->setCompressShapes(true);
    l->setEditable(true);
    l->setFileIndex(4);
    EXPECT_TRUE(l->compressShapes);
    EXPECT_TRUE(l->editable);
    EXPECT_EQ(l->fileIndex, 4);
    EXPECT_EQ(l->nodeCache.isNull(), false);
    EXPECT_EQ(l->charBuffer->value->length, 128);
    const SMDLoaderPtr copy(new SMDLoader(*l));
    EXPECT_EQ(copy->reader.get(), l->reader.get());
    EXPECT_EQ(copy->typecodeInfos.get(), l->typecodeInfos.get());
    l->close();
    EXPECT_TRUE(l->getCollection().isNull());
    EXPECT_TRUE(l->loader.isNull());
}

TEST(SMDLoaderTest, MissingTablesCountAsEmpty) {
    SmdWriter w;
    w.header(headerWith({entry("version", SmdWriter::versionValue("0.3"))}));
    SmdFiles files;
    const SMDLoaderPtr l = files.open(w);
    EXPECT_EQ(l->getTypecodes()->length, 0);
    SmdWriter listing;
    listing.header(headerWith({entry("version", SmdWriter::versionValue("0.3"))}));
    SmdWriter::DataSection s;
    s.typeIndexes = {0};
    const SmdWriter::SectionLayout at = listing.dataSection(s);
    // Preamble 5, block length 4, the count 1: the index is the section's byte 10.
    EXPECT_EQ(files.failure(listing), "malformed smd file: type index 0 at offset " + std::to_string(at.start + 10));
}

}  // namespace

namespace {

// A header with a, b, c and one data section of two items and one refinement block; the
// variant is applied to the section before it is written.
struct Variant {
    std::string name;
    std::function<void(SmdWriter::DataSection&, const SmdWriter::SectionLayout& model)> change;
    std::function<std::string(const SmdWriter::SectionLayout& s)> expected;
};

SmdWriter::DataSection oneSection() {
    SmdWriter::DataSection s;
    s.typeIndexes = {0, 2};
    s.items = {item(0, 1), item(3, 2)};
    s.refinements = {{1.0, {item(0, 7)}, {}}, {4.0, {item(3, 6)}, {}}};
    return s;
}

// The file with the section as given, and the section's layout.
std::pair<SmdWriter, SmdWriter::SectionLayout> fileWith(const SmdWriter::DataSection& s) {
    SmdWriter w;
    w.header(usualHeader());
    const SmdWriter::SectionLayout layout = w.dataSection(s);
    return {w, layout};
}

std::string at(const char* what, std::uint64_t value, std::size_t offset) {
    return std::string("malformed smd file: ") + what + " " + std::to_string(value) + " at offset " + std::to_string(offset);
}

TEST(SMDLoaderTest, MalformedFilesFailOnceAndContributeNothing) {
    // The model of the unchanged file places every value the variants change.
    const SmdWriter::SectionLayout m = fileWith(oneSection()).second;
    const std::size_t fileSize = m.end;
    const std::size_t blockAt = m.start + 5;
    const std::size_t firstAt = m.treeStart - 4;
    const std::vector<Variant> variants = {
        {"sectionEnd 0", [](auto& s, auto&) { s.sectionEnd = 0; },
         [](auto& l) { return at("section end", 0, l.start); }},
        {"sectionEnd behind the preamble", [](auto& s, auto& l) { s.sectionEnd = static_cast<std::uint32_t>(l.start + 4); },
         [](auto& l) { return at("section end", l.start + 4, l.start); }},
        {"sectionEnd past the end", [&](auto& s, auto&) { s.sectionEnd = static_cast<std::uint32_t>(fileSize + 1); },
         [&](auto& l) { return at("section end", fileSize + 1, l.start); }},
        {"sectionEnd 0xFFFFFFFF", [](auto& s, auto&) { s.sectionEnd = 0xFFFFFFFFu; },
         [](auto& l) { return at("section end", 0xFFFFFFFFu, l.start); }},
        {"block length -1", [](auto& s, auto&) { s.blockLength = -1; },
         [&](auto&) { return "malformed smd file: block length -1 at offset " + std::to_string(blockAt); }},
        {"block length past the section", [](auto& s, auto&) { s.blockLength = 100000; },
         [&](auto&) { return at("block length", 100000, blockAt); }},
        {"type index at the table's size", [](auto& s, auto&) { s.typeIndexes = {0, 3}; },
         [&](auto&) { return at("type index", 3, blockAt + 6); }},
        {"refinement offset before the tree", [](auto& s, auto& l) { s.firstRefinement = static_cast<std::uint32_t>(l.treeStart - 1); },
         [&](auto& l) { return at("refinement offset", l.treeStart - 1, firstAt); }},
        {"refinement offset after the section", [](auto& s, auto& l) { s.firstRefinement = static_cast<std::uint32_t>(l.end + 1); },
         [&](auto& l) { return at("refinement offset", l.end + 1, firstAt); }},
        {"chain pointing to itself",
         [](auto& s, auto& l) { s.refinements[0].next = static_cast<std::uint32_t>(l.refinementStarts[0]); },
         [](auto& l) { return at("next refinement offset", l.refinementStarts[0], l.refinementStarts[0]); }},
        {"chain pointing backwards",
         [](auto& s, auto& l) { s.refinements[1].next = static_cast<std::uint32_t>(l.refinementStarts[0]); },
         [](auto& l) { return at("next refinement offset", l.refinementStarts[0], l.refinementStarts[1]); }},
        {"block without room for its header", [](auto& s, auto& l) { s.refinements[0].next = static_cast<std::uint32_t>(l.end - 11); },
         [](auto& l) { return at("refinement block", l.end - 11, l.end - 11); }},
        // The block holds the count 2 alone.
        {"count past the block", [](auto& s, auto&) { s.blockLength = 1; },
         [](auto&) { return std::string("unexpected EOF"); }},
    };
    SmdFiles files;
    for (const Variant& v : variants) {
        SmdWriter::DataSection s = oneSection();
        v.change(s, m);
        const auto [w, layout] = fileWith(s);
        EXPECT_EQ(files.failure(w), v.expected(m)) << v.name;
        // Read once: the failure is not retried and the file offers nothing afterwards.
        const SMDLoaderPtr l = files.open(w);
        try {
            l->readSections();
        } catch (const lang::ThrowablePtr&) {
        }
        EXPECT_NO_THROW(l->readSections()) << v.name;
        if (v.expected(m) != "<ok>") {
            EXPECT_EQ(l->loadRequests->length, 0) << v.name;
            EXPECT_EQ(l->getTypecodes()->length, 3) << v.name;
        }
    }
    // Header faults.
    SmdWriter::Header shortEnd = usualHeader();
    shortEnd.sectionEnd = 5;
    EXPECT_EQ(files.failure(withHeader(shortEnd)), at("header end", 5, 3));
    SmdWriter::Header longEnd = usualHeader();
    longEnd.sectionEnd = 1000;
    EXPECT_EQ(files.failure(withHeader(longEnd)), at("header end", 1000, 3));
    SmdWriter::Header longValue = usualHeader();
    longValue.entries[1].declaredLength = 200;
    EXPECT_EQ(files.failure(withHeader(longValue)), "unexpected EOF");
    longValue.entries[1].declaredLength = 0xFFFFFFFFu;
    EXPECT_EQ(files.failure(withHeader(longValue)), "unexpected EOF");
}

TEST(SMDLoaderTest, EveryCutFailsWithAKnownTextOrOpens) {
    SmdWriter w;
    w.header(usualHeader());
    w.dataSection(oneSection());
    SmdWriter::DataSection other;
    other.typeIndexes = {1};
    other.items = {item(1, 4)};
    w.dataSection(other);
    SmdWriter::NameNode root;
    root.children = {{"a", {1}, {}, {}, {}, {}}};
    w.nameIndexSection({{"/default", 1, root, {}}});
    const std::vector<std::string> known = {"unexpected EOF", "no smd file (missing magic bytes)",
                                            "unable to read version of SMD file", "malformed smd file: "};
    SmdFiles files;
    std::size_t opened = 0;
    for (std::size_t n = 0; n <= w.size(); ++n) {
        SmdWriter cut = w;
        cut.truncate(n);
        const std::string got = files.failure(cut);
        if (got == "<ok>") {
            ++opened;
            continue;
        }
        bool isKnown = false;
        for (const std::string& k : known) isKnown = isKnown || got.rfind(k, 0) == 0;
        EXPECT_TRUE(isKnown) << n << ": " << got;
    }
    // The whole file and the cuts at the ends of the header and the sections.
    EXPECT_EQ(opened, 4u);
}

}  // namespace
