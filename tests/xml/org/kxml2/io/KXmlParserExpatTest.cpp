// The parser against expat over the same bytes, in strict mode, without and with namespace
// processing: a corpus of small documents, generated documents, documents expat rejects, and the
// one table of the places where this parser differs on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ExpatEventList.h"
#include "support/XmlDocumentGenerator.h"
#include "support/XmlEventList.h"

namespace {

using namespace velmo::test;
namespace fs = std::filesystem;

struct Document {
    std::string name;
    std::string bytes;
};

std::vector<Document> corpus(const char* folder) {
    std::vector<Document> out;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMO_XML_DATA_DIR) / folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out.push_back({entry.path().filename().string(), bytes.str()});
    }
    std::sort(out.begin(), out.end(), [](const Document& a, const Document& b) { return a.name < b.name; });
    return out;
}

// UTF-8 to code points; the corpus is valid UTF-8.
std::u32string decodeUtf8(const std::string& bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string utf16WithMark(const std::u32string& text, bool bigEndian) {
    std::string out;
    auto unit = [&](std::uint32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    unit(0xFEFF);
    for (char32_t c : text) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

// The same document in ISO-8859-1 with a declaration naming it; empty when a char lies beyond.
std::string latin1Declared(const std::u32string& text) {
    std::string out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    for (char32_t c : text) {
        if (c > 0xFF) return "";
        out += static_cast<char>(c);
    }
    return out;
}

void expectSameEvents(const std::string& what, const std::string& bytes) {
    for (const bool namespaces : {false, true}) {
        const XmlEventLines expat = ExpatEventList::read(bytes, namespaces);
        const XmlEventLines ours = XmlEventList::read(bytes, namespaces);
        ASSERT_FALSE(expat.failed) << what << " ns=" << namespaces << ": expat: " << expat.error;
        EXPECT_FALSE(ours.failed) << what << " ns=" << namespaces << ": " << ours.error;
        EXPECT_EQ(ours.lines, expat.lines) << what << " ns=" << namespaces;
    }
}

TEST(KXmlParserExpat, WellFormedCorpus) {
    const std::vector<Document> documents = corpus("well-formed");
    ASSERT_GE(documents.size(), 30u);
    for (const Document& d : documents) {
        expectSameEvents(d.name, d.bytes);
        // A declaration naming UTF-8 would contradict the other encodings.
        if (d.bytes.find("encoding=") != std::string::npos) continue;
        std::string body = d.bytes;
        if (body.rfind("<?xml", 0) == 0) body = body.substr(body.find("?>") + 2);
        const std::u32string text = decodeUtf8(body);
        expectSameEvents(d.name + " as UTF-16BE", utf16WithMark(text, true));
        expectSameEvents(d.name + " as UTF-16LE", utf16WithMark(text, false));
        const std::string latin1 = latin1Declared(text);
        if (!latin1.empty()) expectSameEvents(d.name + " as ISO-8859-1", latin1);
    }
}

// Instructions whose target begins with "xm" but are no declaration; "<?xm?>" used to run to the
// end of the document, losing the text after it.
TEST(KXmlParserExpat, InstructionsBeginningWithXm) {
    expectSameEvents("an instruction named xm", "<d><?xm?>c</d>");
    expectSameEvents("named xm twice, text between", "<d>a<?xm?>b<?XM?>c</d>");
    expectSameEvents("named xmlx and xm0", "<d><?xmlx?>b<?xm0 y?>c</d>");
}

TEST(KXmlParserExpat, LineEnds) {
    expectSameEvents("CR LF and CR in text", "<d>a\r\nb\rc\r\r\nd</d>");
    expectSameEvents("CR LF and CR in a value", "<d a='x\r\ny\rz'/>");
    expectSameEvents("CR LF across tags", "<d>\r\n<e/>\r</d>\r\n");
}

TEST(KXmlParserExpat, GeneratedDocuments) {
    int compared = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        const std::string bytes = XmlDocumentGenerator(seed).document();
        for (const bool namespaces : {false, true}) {
            const XmlEventLines expat = ExpatEventList::read(bytes, namespaces);
            const XmlEventLines ours = XmlEventList::read(bytes, namespaces);
            ASSERT_FALSE(expat.failed) << "seed " << seed << ": expat: " << expat.error << "\n" << bytes;
            ASSERT_FALSE(ours.failed) << "seed " << seed << ": " << ours.error << "\n" << bytes;
            ASSERT_EQ(ours.lines, expat.lines) << "seed " << seed << " ns=" << namespaces << "\n" << bytes;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 4000);
}

TEST(KXmlParserExpat, NotWellFormedCorpusIsRejected) {
    const std::vector<Document> documents = corpus("not-well-formed");
    ASSERT_GE(documents.size(), 25u);
    for (const Document& d : documents) {
        const bool onlyWithNamespaces = d.name.rfind("ns-", 0) == 0;
        for (const bool namespaces : {false, true}) {
            if (onlyWithNamespaces && !namespaces) continue;
            EXPECT_TRUE(ExpatEventList::read(d.bytes, namespaces).failed) << d.name << ": expat accepts it";
            const XmlEventLines ours = XmlEventList::read(d.bytes, namespaces);
            EXPECT_TRUE(ours.failed) << d.name << " ns=" << namespaces << " accepted: "
                                     << ::testing::PrintToString(ours.lines);
        }
    }
}

// Where this parser and expat part on purpose. Each row: the document, what expat does, what this
// parser does, and why.
TEST(KXmlParserExpat, Divergences) {
    const struct {
        std::string bytes;
        bool namespaces;
        bool expatAccepts;
        bool weAccept;
        const char* reason;
    } rows[] = {
        {"<d a=\"1\" a=\"2\"/>", false, false, true, "duplicate attributes are accepted, the last wins"},
        {"<d a=\"<\"/>", false, false, true, "'<' is accepted inside attribute values"},
        {"<d><!-- a -- b --></d>", false, false, true, "only \"--->\" ends a comment badly"},
        {"<a/><b/>", false, false, true, "several root elements are accepted"},
        {"x<d/>y", false, false, true, "text at depth 0 is accepted"},
        {"", false, false, true, "an empty document is accepted"},
        {"<\xC3\x97/>", false, false, true, "names may start with any char from 0xC0 on"},
        {"<!DOCTYPE d [ not a declaration ]><d/>", false, false, true, "a DOCTYPE is skipped, not read"},
        {"<d>\x01</d>", false, false, true, "chars are not checked against the XML char classes"},
        {"<d>&#0;</d>", false, false, true, "character references are not checked against the char classes"},
        {"<d a='1'b='2'/>", false, false, true, "attributes need no blank between them"},
        {"<d/ >", false, false, true, "blanks may follow the '/' of an empty-element tag"},
        {"<d a=\"]]>\"/>", false, true, false, "\"]]>\" is refused in attribute values as in text"},
        {"<!DOCTYPE d [<!ENTITY e \"x\">]><d>&e;</d>", false, true, false,
         "no DTD is read: entities it declares are unknown"},
        {"<p:d xmlns:p=\"u\" xmlns:q=\"u\" p:a=\"1\" q:a=\"2\"/>", true, false, true,
         "attributes are not checked for equal expanded names"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(!ExpatEventList::read(row.bytes, row.namespaces).failed, row.expatAccepts) << row.reason;
        EXPECT_EQ(!XmlEventList::read(row.bytes, row.namespaces).failed, row.weAccept) << row.reason;
    }
    // Both accept a tab in an attribute value; expat normalises it to a blank, this parser keeps it.
    const std::string tab = "<d a=\"x\ty\"/>";
    EXPECT_EQ(ExpatEventList::read(tab, false).lines, (std::vector<std::string>{"START d a='x y'", "END d"}));
    EXPECT_EQ(XmlEventList::read(tab, false).lines, (std::vector<std::string>{"START d a='x\\ty'", "END d"}));
}

}  // namespace
