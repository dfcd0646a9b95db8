// Byte-stream sniffing, declared encodings and constructs that straddle the source buffer's
// block boundaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/XmlTestInput.h"

namespace {

using namespace velmo::test;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;
namespace lang = ::tolv::base::java::lang;
using Lines = std::vector<std::string>;

// The code points of the text, encoded in 2 or 4 bytes per unit, big or little end first.
std::string encoded(const std::u32string& text, int width, bool bigEndian) {
    std::vector<std::uint32_t> units;
    for (char32_t c : text) {
        if (width == 2 && c >= 0x10000) {
            units.push_back(0xD800 + ((c - 0x10000) >> 10));
            units.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units.push_back(c);
        }
    }
    std::string out;
    for (std::uint32_t u : units) {
        for (int i = 0; i < width; ++i) {
            const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
            out += static_cast<char>((u >> shift) & 0xFF);
        }
    }
    return out;
}

struct SniffCase {
    const char* what;
    std::string bytes;
    // The first chars the parser delivers, read one token at a time, and what follows.
    Lines expected;
};

const std::u32string kDocument = U"<r>\u00E9\u20AC\U0001F600</r>";
const std::u32string kDeclared = U"<?xml version='1.0'?><r>\u00E9\u20AC\U0001F600</r>";
const Lines kEvents = {"START_TAG r", "TEXT \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "END_TAG r", "END_DOCUMENT"};

class Sniffing : public ::testing::TestWithParam<SniffCase> {};

TEST_P(Sniffing, DecodesWhatItFinds) {
    const SniffCase& c = GetParam();
    KXmlParserPtr parser = parserOverBytes(c.bytes);
    EXPECT_TRUE(parser->getInputEncoding().isNull()) << c.what;
    EXPECT_EQ(traceEvents(parser, true), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sniffing,
    ::testing::Values(
        SniffCase{"UTF-32BE with a mark", encoded(U"\uFEFF" + kDocument, 4, true), kEvents},
        SniffCase{"UTF-32LE with a mark", encoded(U"\uFEFF" + kDocument, 4, false), kEvents},
        SniffCase{"UTF-32BE without a mark", encoded(kDocument, 4, true), kEvents},
        SniffCase{"UTF-32LE without a mark", encoded(kDocument, 4, false), kEvents},
        SniffCase{"UTF-16BE declaration", encoded(kDeclared, 2, true), kEvents},
        SniffCase{"UTF-16LE declaration", encoded(kDeclared, 2, false), kEvents},
        SniffCase{"UTF-16BE with a mark", encoded(U"\uFEFF" + kDocument, 2, true), kEvents},
        SniffCase{"UTF-16LE with a mark", encoded(U"\uFEFF" + kDocument, 2, false), kEvents},
        SniffCase{"UTF-8 with a mark", "\xEF\xBB\xBF<r>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</r>", kEvents},
        SniffCase{"declaration with double quotes", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>",
                  {"START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}},
        SniffCase{"declaration with single quotes", "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE9</r>",
                  {"START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}},
        SniffCase{"declaration without an encoding", "<?xml version='1.0'?><r>\xC3\xA9</r>",
                  {"START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}},
        SniffCase{"no declaration", "<r> \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</r>",
                  {"START_TAG r", "TEXT  \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "END_TAG r", "END_DOCUMENT"}},
        // A character whose bytes straddle the fourth byte stays whole.
        SniffCase{"no declaration, a character across the fourth byte", "<r>\xC3\xA9</r>",
                  {"START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}},
        SniffCase{"a name beyond ASCII at once", "<\xE4\xB8\xADx/>", {"START_TAG \xE4\xB8\xADx", "END_TAG \xE4\xB8\xADx", "END_DOCUMENT"}},
        SniffCase{"UTF-8 mark before a character beyond ASCII", "\xEF\xBB\xBF\xC3\xA9<r/>",
                  {"TEXT \xC3\xA9", "START_TAG r", "END_TAG r", "END_DOCUMENT"}},
        // Sniffed bytes beyond ASCII go to the reader, which decodes them with the rest.
        SniffCase{"no declaration, text beyond ASCII at once", "\xC3\xA9<r>\xC3\xA9</r>",
                  {"TEXT \xC3\xA9", "START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}},
        // A name glibc does not know decodes as UTF-8.
        SniffCase{"unknown encoding name", "<?xml version='1.0' encoding='no-such-code'?><r>\xC3\xA9</r>",
                  {"START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}}));

TEST(KXmlParserInput, GivenEncodingIsUsedAndReported) {
    KXmlParserPtr parser = parserOverBytes("<r>\xE9</r>", {}, jstr(u"ISO-8859-1"));
    EXPECT_EQ(XmlEventList::utf8(parser->getInputEncoding()), "ISO-8859-1");
    EXPECT_EQ(traceEvents(parser, false), (Lines{"START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}));
}

TEST(KXmlParserInput, DeclarationLongerThanTheSourceBuffer) {
    // The sniff stops at the end of the buffer before it sees the encoding, so UTF-8 decodes the
    // rest; the declaration itself still names ISO-8859-1.
    const std::string bytes = "<?xml version='1.0'" + std::string(9000, ' ') + "encoding='ISO-8859-1'?><r>\xC3\xA9</r>";
    KXmlParserPtr parser = parserOverBytes(bytes);
    EXPECT_EQ(traceEvents(parser, false), (Lines{"START_TAG r", "TEXT \xC3\xA9", "END_TAG r", "END_DOCUMENT"}));
    EXPECT_EQ(XmlEventList::utf8(parser->getInputEncoding()), "ISO-8859-1");
}

TEST(KXmlParserInput, DeclarationWithoutItsEndAtTheEndOfInput) {
    EXPECT_EQ(traceEvents(parserOverBytes("<?xml version='1.0' encoding='UTF-8'"), false), (Lines{"! Unexpected EOF"}));
    EXPECT_EQ(traceEvents(parserOverBytes(std::string("<?xm") + std::string(10000, 'l')), false),
              (Lines{"! Unexpected EOF"}));
}

// A document of filler text inside <r> whose construct begins `before` chars ahead of `boundary`.
struct Straddle {
    const char* what;
    std::u16string construct;
    int before;
    Lines after;  // the events from the construct on; the filler's text leads the first TEXT
};

std::string ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }

class BlockBoundary : public ::testing::TestWithParam<Straddle> {};

TEST_P(BlockBoundary, ConstructsAcrossBlocksReadAsInOne) {
    const Straddle& c = GetParam();
    for (const int boundary : {128, 8192}) {
        const std::u16string filler(static_cast<std::size_t>(boundary - c.before - 3), u'x');
        const std::u16string text = u"<r>" + filler + c.construct + u"y</r>";
        Lines expected = {"START_TAG r"};
        Lines after = c.after;
        after.front().insert(5, ascii(filler));  // behind "TEXT "
        expected.insert(expected.end(), after.begin(), after.end());
        expected.push_back("END_TAG r");
        expected.push_back("END_DOCUMENT");
        // Short blocks of the boundary's size, one whole block, and the byte stream.
        EXPECT_EQ(traceEvents(parserOverText(text, {.block = boundary}), false), expected) << c.what << boundary;
        EXPECT_EQ(traceEvents(parserOverText(text), false), expected) << c.what << boundary;
        EXPECT_EQ(traceEvents(parserOverBytes(ascii(text)), false), expected) << c.what << boundary;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BlockBoundary,
                         ::testing::Values(Straddle{"CR LF", u"\r\n", 1, {"TEXT \ny"}},
                                           Straddle{"entity", u"&amp;", 2, {"TEXT &y"}},
                                           Straddle{"character reference", u"&#x20AC;", 4, {"TEXT \xE2\x82\xACy"}},
                                           Straddle{"tag", u"<e a='1'/>", 3, {"TEXT ", "START_TAG e", "END_TAG e", "TEXT y"}},
                                           Straddle{"comment", u"<!-- c -->", 5, {"TEXT y"}},
                                           Straddle{"CDATA", u"<![CDATA[<]]>", 6, {"TEXT <y"}}));

TEST(KXmlParserInput, LineCountAcrossABlockBoundary) {
    const std::u16string text = u"<r>" + std::u16string(124, u'x') + u"\r\n<e/></r>";
    KXmlParserPtr parser = parserOverText(text, {.block = 128});
    parser->next();
    parser->next();
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_EQ(parser->getLineNumber(), 2);
}

}  // namespace
