#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoldTable.h"
#include "SmdFiles.h"
#include "support/CapturingLogWriter.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "toolkit/feature/names/Name.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/feature/props/PropertyPattern.h"
#include "toolkit/feature/smd/NameFold.h"
#include "toolkit/feature/smd/SMDNameIndex.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
using feature::names::NameEnumerationPtr;
using feature::names::NamePtr;
using feature::names::NameQuery;
using feature::names::NameQueryPtr;
using velmo::test::SmdWriter;
using velmo::test::smd::SmdFiles;
using velmo::test::smd::usualHeader;
using Node = SmdWriter::NameNode;

lang::StringPtr s(const std::string& t) { return lang::String::fromUTF8(t.c_str()); }
std::string text(const lang::StringPtr& t) { return t.isNull() ? "<null>" : std::string(t->toUTF8()); }

// One answer as text: name, "#" ext when set, then the ids.
std::string answer(const NamePtr& n) {
    std::string out = text(n->name);
    if (!n->ext.isNull()) out += "#" + text(n->ext);
    out += " [";
    for (std::int32_t i = 0; i < n->fidCount; ++i) out += (i ? " " : "") + std::to_string((*n->fids)[i]);
    return out + "]";
}

std::vector<std::string> answers(const NameEnumerationPtr& e) {
    std::vector<std::string> out;
    const NamePtr n(new feature::names::Name());
    while (e->next(n) && out.size() < 100) out.push_back(answer(n));
    return out;
}

NameQueryPtr query(const char* key, const std::string& t, std::vector<std::pair<const char*, const char*>> conditions = {}) {
    const NameQueryPtr q(new NameQuery(key == nullptr ? lang::StringPtr() : s(key), s(t)));
    if (!conditions.empty()) {
        q->conditions = NameQuery::ConditionsPtr(new NameQuery::Conditions(static_cast<std::int32_t>(conditions.size())));
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            (*q->conditions)[static_cast<std::int32_t>(i)] =
                feature::props::PropertyPatternPtr(new feature::props::PropertyPattern(s(conditions[i].first), s(conditions[i].second)));
        }
    }
    return q;
}

// The tree of the "/default" key:
//   (root, no ids)
//     "Ber"         inner, ids -1 5 6
//       "lin"       1
//     "Köln#NRW"    7 9
//       "-Deutz"    8
//     "Aachen"      no ids (A = 0)
//       " Mitte"    3
//     "Straße"      4
//     "a b"         11
//     "Москва"      12
//     "Αθήνα"       13
Node defaultTree() {
    Node root;
    root.children = {
        {"Ber", {-1, 5, 6}, {{"lin", {1}, {}, {}, {}, {}}}, {}, {}, {}},
        {"Köln#NRW", {7, 9}, {{"-Deutz", {8}, {}, {}, {}, {}}}, {}, {}, {}},
        {"Aachen", {}, {{" Mitte", {3}, {}, {}, {}, {}}}, {}, {}, {}},
        {"Straße", {4}, {}, {}, {}, {}},
        {"a b", {11}, {}, {}, {}, {}},
        {"Москва", {12}, {}, {}, {}, {}},
        {"Αθήνα", {13}, {}, {}, {}, {}},
    };
    return root;
}

struct IndexFile {
    SmdFiles files;
    feature::smd::SMDLoaderPtr loader;
    SmdWriter::NameIndexLayout layout;

    explicit IndexFile(const std::vector<SmdWriter::NameTree>& trees) {
        SmdWriter w;
        w.header(usualHeader());
        layout = w.nameIndexSection(trees);
        loader = files.open(w);
        loader->readSections();
    }
    NameEnumerationPtr find(const NameQueryPtr& q) { return loader->nameIndex->findNames(q); }
};

TEST(NameIndexTest, QueriesWalkTheTreeDepthFirst) {
    Node cityTree;
    cityTree.children = {{"Berlin", {20}, {}, {}, {}, {}}};
    Node equalsTree;
    equalsTree.children = {{"b", {30}, {}, {}, {}, {}}, {"c", {31}, {}, {}, {}, {}}};
    IndexFile index({{"/default", 7, defaultTree(), {}}, {"/country=DE/city", 1, cityTree, {}}, {"/default=a", 2, equalsTree, {}}});
    struct Case {
        NameQueryPtr q;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The empty query: every child of the root; the inner node once without ids and not
        // expanded; the node without ids not answered but walked. Written out by hand.
        {query(nullptr, ""),
         {"Ber []", "Köln#NRW [7 9]", "Köln#NRW-Deutz [8]", "Aachen Mitte [3]", "Straße [4]", "a b [11]", "Москва [12]",
          "Αθήνα [13]"}},
        // At the query's length the inner node answers its ids without the -1, the name unsplit.
        {query(nullptr, "Ber"), {"Ber [5 6]", "Berlin [1]"}},
        {query(nullptr, "berl"), {"Berlin [1]"}},
        {query(nullptr, "KÖLN"), {"Köln#NRW [7 9]", "Köln#NRW-Deutz [8]"}},
        {query(nullptr, "koln nrw-d"), {"Köln#NRW-Deutz [8]"}},
        {query(nullptr, "aachen m"), {"Aachen Mitte [3]"}},
        {query(nullptr, "aachen"), {"Aachen Mitte [3]"}},
        // 'ß' has no pair; '/' folds to a space; 'Ä' folds to 'a'.
        {query(nullptr, "strasse"), {}},
        {query(nullptr, "stra"), {"Straße [4]"}},
        {query(nullptr, "a/b"), {"a b [11]"}},
        {query(nullptr, "Ä b"), {"a b [11]"}},
        // Cyrillic (1024 and up) keeps its case, Greek capitals are lowered.
        {query(nullptr, "москва"), {}},
        {query(nullptr, "Москва"), {"Москва [12]"}},
        {query(nullptr, "αθ"), {"Αθήνα [13]"}},
        {query("city", "Ber", {{"country", "DE"}}), {"Berlin [20]"}},
        // Split at the last '=': the key "/default=a", the value "b".
        {query(nullptr, "a=b"), {"b [30]"}},
        {query("default", "a="), {"b [30]", "c [31]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(answers(index.find(c.q)), c.expected) << text(c.q->text);
    // No tree for the key: the shared empty enumeration.
    EXPECT_EQ(index.find(query("street", "x")).get(),
              NameEnumerationPtr(feature::names::EmptyNameEnumeration::instance()).get());
    EXPECT_EQ(index.find(query(nullptr, "x", {{"country", "FR"}})).get(),
              NameEnumerationPtr(feature::names::EmptyNameEnumeration::instance()).get());
}

TEST(NameIndexTest, IdsAreRunningSumsIn32Bits) {
    Node root;
    root.children = {{"wrap", {0x7FFFFFFF, -2147483648LL, -2147483647LL}, {}, {}, {}, {}},
                     {"own", {-1, 2}, {}, {}, {}, {}}};
    IndexFile index({{"/default", 1, root, {}}});
    EXPECT_EQ(answers(index.find(query(nullptr, "wrap"))), (std::vector<std::string>{"wrap [2147483647 -2147483648 -2147483647]"}));
    // An inner node with one more id, at the query's length.
    EXPECT_EQ(answers(index.find(query(nullptr, "own"))), (std::vector<std::string>{"own [2]"}));
    // The root answers when it has a name of its own.
    Node named;
    named.ids = {5};
    named.children = {{"x", {6}, {}, {}, {}, {}}};
    IndexFile rooted({{"/default", 1, named, {}}});
    EXPECT_EQ(answers(rooted.find(query(nullptr, ""))), (std::vector<std::string>{" [5]", "x [6]"}));
}

TEST(NameIndexTest, DamagedNodesAreLoggedAndTheirSiblingsAnswer) {
    struct Case {
        const char* what;
        Node broken;
    };
    const Case cases[] = {
        {"A past the subtree", {"bad", {1}, {}, 100u, {}, {}}},
        {"B past the subtree", {"bad", {1}, {}, {}, 100u, {}}},
        {"a child past its parent", {"bad", {1}, {}, {}, {}, 1000u}},
        {"an id past the id part", {"bad", {300}, {}, 1u, {}, {}}},
    };
    for (const Case& c : cases) {
        const auto log = velmo::test::CapturingLogWriter::install();
        Node root;
        root.children = {{"good", {1}, {}, {}, {}, {}}, c.broken, {"later", {2}, {}, {}, {}, {}}};
        if (std::string(c.what) == "a child past its parent") root.children.pop_back();
        IndexFile index({{"/default", 1, root, {}}});
        log->clear();
        const std::vector<std::string> got = answers(index.find(query(nullptr, "")));
        std::size_t badAt = 0;
        for (const auto& n : index.layout.nodes) {
            if (n.fullName == "bad") badAt = n.offset;
        }
        const std::vector<std::string> expected =
            std::string(c.what) == "a child past its parent" ? std::vector<std::string>{"good [1]"}
                                                              : std::vector<std::string>{"good [1]", "later [2]"};
        EXPECT_EQ(got, expected) << c.what;
        ASSERT_EQ(log->messages().size(), 1u) << c.what;
        EXPECT_EQ(log->messages()[0], "damaged name index node at " + std::to_string(badAt)) << c.what;
    }
}

TEST(NameIndexTest, CutFilesAndBadHeadersFailOrLog) {
    // A cut inside a tree: the section end passes the file, so reading the sections fails.
    SmdWriter w;
    w.header(usualHeader());
    const SmdWriter::NameIndexLayout layout = w.nameIndexSection({{"/default", 1, defaultTree(), {}}});
    SmdFiles files;
    for (std::size_t n = layout.section.start + 5; n < layout.section.end; n += 7) {
        SmdWriter cut = w;
        cut.truncate(n);
        EXPECT_EQ(files.failure(cut).rfind("malformed smd file: section end", 0), 0u) << n;
    }
    // A header length past the section, and a tree past the section.
    SmdWriter longHeader;
    longHeader.header(usualHeader());
    const auto lh = longHeader.nameIndexSection({{"/default", 1, defaultTree(), {}}}, 5000u);
    EXPECT_EQ(files.failure(longHeader), "malformed smd file: name index header length 5000 at offset " + std::to_string(lh.section.start + 5));
    SmdWriter longTree;
    longTree.header(usualHeader());
    const auto lt = longTree.nameIndexSection({{"/default", 1, defaultTree(), 100000u}});
    const std::string got = files.failure(longTree);
    EXPECT_EQ(got, "malformed smd file: name tree size 100000 at offset " + std::to_string(lt.section.start + 6));
    (void)lt;
    // After the failure the file has no name index.
    const feature::smd::SMDLoaderPtr l = files.open(longTree);
    EXPECT_ANY_THROW(l->readSections());
    EXPECT_TRUE(l->nameIndex.isNull());
    EXPECT_EQ(l->loadRequests->length, 0);
}

TEST(NameIndexTest, WriterModelPlacesEveryNode) {
    // A hand-assembled index of two nodes: root without ids and one child "ab" with id 3.
    SmdWriter w;
    Node root;
    root.children = {{"ab", {3}, {}, {}, {}, {}}};
    const SmdWriter::NameIndexLayout l = w.nameIndexSection({{"/k", 2, root, {}}});
    // Child "ab": A = 1, id 3, B = 0. Root: A = 0, B = 4 ("ab" as string 02 61 62, size 3).
    const SmdWriter::Bytes tree = {0x00, 0x04, 0x02, 0x61, 0x62, 0x03, 0x01, 0x03, 0x00};
    // Header: "/k" (02 2F 6B), count 2, size 9; its length 5.
    const SmdWriter::Bytes body = {0x05, 0x02, 0x2F, 0x6B, 0x02, 0x09};
    SmdWriter::Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x03};
    expected.insert(expected.end(), body.begin(), body.end());
    expected.insert(expected.end(), tree.begin(), tree.end());
    const auto end = static_cast<std::uint8_t>(expected.size());
    expected[0] = end;
    EXPECT_EQ(w.bytes(), expected);
    ASSERT_EQ(l.nodes.size(), 2u);
    EXPECT_EQ(l.nodes[0].offset, 11u);
    EXPECT_EQ(l.nodes[1].offset, 17u);
    EXPECT_EQ(l.nodes[1].fullName, "ab");
    EXPECT_EQ(l.treeStarts, std::vector<std::size_t>{11});
}

TEST(NameIndexTest, FoldMapMatchesTheTable) {
    const auto& map = feature::smd::nameFoldMap();
    for (std::size_t u = 0; u < 1024; ++u) EXPECT_EQ(map[u], velmo::test::smd::kExpectedFold[u]) << std::hex << u;
    EXPECT_EQ(text(feature::smd::foldName(s("Ä-Straße/Москва#Ω"))), "a straße Москва ω");
}

}  // namespace

namespace {

TEST(NameIndexTest, TreesFromCommonPrefixes) {
    const Node root = SmdWriter::nameTreeOf(
        {{"Bernau", {3}}, {"Berlin", {1}}, {"Bonn", {4}}, {"Bern", {2}}, {"Köln#NRW", {5}}, {"Köpenick", {6}}, {"Bern", {7}}});
    // Split at whole characters: "K" and then "ö" as one suffix.
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].suffix, "B");
    EXPECT_EQ(root.children[1].suffix, "Kö");
    IndexFile index({{"/default", 7, root, {}}});
    EXPECT_EQ(answers(index.find(query(nullptr, "ber"))), (std::vector<std::string>{"Berlin [1]", "Bern [2 7]", "Bernau [3]"}));
    EXPECT_EQ(answers(index.find(query(nullptr, "ko"))), (std::vector<std::string>{"Köln#NRW [5]", "Köpenick [6]"}));
    EXPECT_EQ(answers(index.find(query(nullptr, "b"))).size(), 4u);
}

}  // namespace
