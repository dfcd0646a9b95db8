// The character converters on their own: decoding through ByteToCharConverter, its contract of
// positions, held bytes and owed units, and the names it accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "tolv/base/java/io/ByteToCharConverter.h"
#include "tolv/base/java/io/CharToByteConverter.h"
#include "tolv/base/java/io/ConversionBufferFullException.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using io::ByteToCharConverter;
using io::ByteToCharConverterPtr;
using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::CharArray;
using lang::CharArrayPtr;
using lang::String;
using Full = io::InputStreamReader::InputConversionBufferFullExceptionPtr;

namespace {

ByteArrayPtr bytes(const std::vector<int>& values) {
    ByteArrayPtr b(new ByteArray(static_cast<std::int32_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) b->data[i] = static_cast<std::int8_t>(values[i]);
    return b;
}

ByteToCharConverterPtr converter(const char* name) {
    return ByteToCharConverterPtr(new ByteToCharConverter(String::fromUTF8(name)));
}

// Decodes the bytes in the pieces that end at the cuts and at the end of the input, into output
// ranges of at most `room` units, going on after each full range from the positions it gives;
// then ends the input, again in ranges of at most `room`.
std::u16string decode(const ByteToCharConverterPtr& c, const std::vector<int>& input, const std::vector<std::size_t>& cuts,
                      std::int32_t room) {
    const ByteArrayPtr in = bytes(input);
    const CharArrayPtr out(new CharArray(4 * static_cast<std::int32_t>(input.size()) + 4));
    std::vector<std::size_t> ends = cuts;
    ends.push_back(input.size());
    std::int32_t written = 0;
    std::int32_t start = 0;
    // Every call that fills its range gives at least one unit: a bound instead of a hang.
    std::size_t callsLeft = 8 * input.size() + 16;
    for (const std::size_t pieceEnd : ends) {
        const auto end = static_cast<std::int32_t>(pieceEnd);
        for (bool done = false; !done && callsLeft > 0; --callsLeft) {
            try {
                written += c->convert(in, start, end, out, written, std::min(out->length, written + room));
                done = true;
            } catch (const Full&) {
                EXPECT_GT(c->charPosition, written);
                written = c->charPosition;
                start = c->bytePosition;
            }
        }
        EXPECT_EQ(c->bytePosition, end);
        start = end;
    }
    for (std::int32_t n = -1; n != 0 && callsLeft > 0; --callsLeft) {
        n = c->flush(out, written, std::min(out->length, written + room));
        written += n;
    }
    EXPECT_GT(callsLeft, 0u) << "no progress";
    return std::u16string(out->data, out->data + written);
}

constexpr std::int32_t kRoom = 1 << 20;

// Decodes the bytes in pieces of `piece` bytes, with room enough, then ends the input.
std::u16string decodeInPieces(const ByteToCharConverterPtr& c, const std::vector<int>& input, std::size_t piece) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = piece; at < input.size(); at += piece) cuts.push_back(at);
    return decode(c, input, cuts, kRoom);
}

struct DecodingCase {
    const char* encoding;
    std::vector<int> input;
    std::u16string expected;
};

// UTF-8 rows: Python 3's bytes.decode('utf-8', 'replace'), which gives one U+FFFD per maximal
// subpart as the converter does. The other rows: glibc's iconv command, except where the
// converter's rules differ from it: an ill-formed unit (one U+FFFD each) and a character cut off
// by the end of the input, where iconv stops; "UTF-16" and "UTF-32" without a mark, which read
// big-endian as Java 17 does (iconv reads them in host order, or refuses); "WCHAR_T", the runtime's
// chars; names iconv does not know, which decode as UTF-8 (iconv refuses them).
const std::vector<DecodingCase>& decodingCases() {
    static const std::vector<DecodingCase> cases = {
        {"UTF-8", {0x41, 0x61, 0x7F}, {0x0041, 0x0061, 0x007F}},
        {"UTF-8", {0xC3, 0xA4, 0xE2, 0x82, 0xAC}, {0x00E4, 0x20AC}},
        // Java gives one U+FFFD for an encoded surrogate; each maximal subpart has one here.
        {"UTF-8", {0x41, 0xED, 0xA0, 0x80, 0x42}, {0x0041, 0xFFFD, 0xFFFD, 0xFFFD, 0x0042}},
        {"UTF-8", {0xC0, 0x80}, {0xFFFD, 0xFFFD}},
        {"UTF-8", {0xE2, 0x82, 0x41}, {0xFFFD, 0x0041}},
        {"UTF-8", {0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}},
        {"UTF-8", {0xF0, 0x9F, 0x41}, {0xFFFD, 0x0041}},
        {"UTF-8", {0xF0, 0x80, 0x80, 0x41}, {0xFFFD, 0xFFFD, 0xFFFD, 0x0041}},
        {"UTF-8", {0xE0, 0x80, 0x80}, {0xFFFD, 0xFFFD, 0xFFFD}},
        {"UTF-8", {0xF4, 0x90, 0x80, 0x80}, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"UTF-8", {0xF5, 0x41}, {0xFFFD, 0x0041}},
        {"UTF-8", {0x80}, {0xFFFD}},
        {"UTF-8", {0x80, 0xBF, 0x41}, {0xFFFD, 0xFFFD, 0x0041}},
        {"UTF-8", {0x61, 0xFF, 0x62}, {0x0061, 0xFFFD, 0x0062}},
        {"UTF-8", {0xEF, 0xBB, 0xBF, 0x3C}, {0xFEFF, 0x003C}},
        {"UTF-8", {0xE2, 0x82}, {0xFFFD}},
        // Ill-formed at the end of the input: one each per maximal subpart (Java 17 agrees).
        {"UTF-8", {0xF0, 0x80, 0x80}, {0xFFFD, 0xFFFD, 0xFFFD}},
        {"UTF-8", {0xF0, 0x80}, {0xFFFD, 0xFFFD}},
        {"UTF-8", {0xE0, 0x80}, {0xFFFD, 0xFFFD}},
        {"UTF-8", {0x41, 0xF4, 0x90}, {0x0041, 0xFFFD, 0xFFFD}},
        {"UTF-8", {0xF0, 0x90, 0x80}, {0xFFFD}},
        {"UTF-8", {0x41, 0xF0, 0x9F, 0x98}, {0x0041, 0xFFFD}},
        {"UTF8", {0xC3, 0xA4}, {0x00E4}},
        {"UTF-16", {0x00, 0x41}, {0x0041}},
        {"UTF-16", {0xFE, 0xFF, 0x00, 0x41, 0xFE, 0xFF}, {0x0041, 0xFEFF}},
        {"UTF-16", {0xFF, 0xFE, 0x41, 0x00}, {0x0041}},
        {"UTF_16", {0xFF, 0xFE, 0x41, 0x00}, {0x0041}},
        {"UTF-16BE", {0xFE, 0xFF, 0x00, 0x41}, {0xFEFF, 0x0041}},
        {"UTF-16LE", {0xFF, 0xFE, 0x41, 0x00}, {0xFEFF, 0x0041}},
        {"UTF-16BE", {0xDC, 0x00, 0x00, 0x41}, {0xFFFD, 0x0041}},
        // Java drops the unit after an unpaired high surrogate too; one unit is one sequence here.
        {"UTF-16BE", {0xD8, 0x00, 0x00, 0x41}, {0xFFFD, 0x0041}},
        {"UTF-16LE", {0x00, 0xD8, 0x41, 0x00}, {0xFFFD, 0x0041}},
        {"UTF-16BE", {0xD8, 0x3D, 0xDE, 0x00}, {0xD83D, 0xDE00}},
        {"UTF-16BE", {0x00, 0x41, 0x00}, {0x0041, 0xFFFD}},
        {"UTF-32", {0x00, 0x00, 0x00, 0x41}, {0x0041}},
        {"UTF-32", {0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41}, {0x0041}},
        {"UTF-32", {0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}, {0x0041}},
        // Java drops this mark; a name with an order reads it as text here.
        {"UTF-32BE", {0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41}, {0xFEFF, 0x0041}},
        {"UTF-32BE", {0x00, 0x01, 0xF6, 0x00}, {0xD83D, 0xDE00}},
        {"UTF-32BE", {0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x41}, {0xFFFD, 0x0041}},
        {"ISO-8859-1", {0x61, 0xE4, 0xFF}, {0x0061, 0x00E4, 0x00FF}},
        {"ISO8859_1", {0xE4}, {0x00E4}},
        {"US-ASCII", {0x61, 0x80, 0x62}, {0x0061, 0xFFFD, 0x0062}},
        {"Cp1252", {0x80, 0x81, 0x9F}, {0x20AC, 0xFFFD, 0x0178}},
        {"SJIS", {0x82, 0xA0, 0xB1, 0x41}, {0x3042, 0xFF71, 0x0041}},
        {"SJIS", {0x41, 0x82}, {0x0041, 0xFFFD}},
        {"WCHAR_T", {0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, {0x0041, 0xD83D, 0xDE00}},
        {"x-foo", {0xC3, 0xA4, 0x61}, {0x00E4, 0x0061}},
        {"", {0xC3, 0xA4, 0x61}, {0x00E4, 0x0061}},
    };
    return cases;
}

// Each row whole; split once at every cut point; byte by byte; and into output ranges of one
// unit, whole and byte by byte: held bytes, owed units and the mark decision must not depend on
// the pieces. `name` gives the encoding name to use for the row's.
template <class Name>
void expectDecodingTable(Name&& name) {
    for (const DecodingCase& c : decodingCases()) {
        const std::string encoding = name(c.encoding);
        const auto conv = [&] { return converter(encoding.c_str()); };
        std::vector<std::size_t> everyByte;
        EXPECT_EQ(decode(conv(), c.input, {}, kRoom), c.expected) << encoding;
        for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
            EXPECT_EQ(decode(conv(), c.input, {cut}, kRoom), c.expected) << encoding << " cut at " << cut;
            everyByte.push_back(cut);
        }
        EXPECT_EQ(decode(conv(), c.input, everyByte, kRoom), c.expected) << encoding << " byte by byte";
        EXPECT_EQ(decode(conv(), c.input, {}, 1), c.expected) << encoding << " one unit of room";
        EXPECT_EQ(decode(conv(), c.input, everyByte, 1), c.expected) << encoding << " byte by byte, one unit of room";
    }
}

// Restores the process locale when it goes.
class LocaleScope {
public:
    LocaleScope() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

}  // namespace

TEST(CharacterConverterTest, DecodingTable) {
    expectDecodingTable([](const char* name) { return std::string(name); });
}

TEST(CharacterConverterTest, NamesOpenTheSameInEveryLocale) {
    // Lower-case names ("iso8859_1", "utf-8", "sjis") open as their upper-case forms also where the
    // locale's own case mapping of 'i' is another letter.
    const LocaleScope restore;
    for (const char* locale : {"tr_TR.UTF-8", "de_DE.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        expectDecodingTable([](const char* name) {
            std::string lower(name);
            for (char& ch : lower) {
                if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            }
            return lower;
        });
    }
}

TEST(CharacterConverterTest, ConvertContract) {
    const ByteToCharConverterPtr c = converter("UTF-8");
    const ByteArrayPtr in = bytes({'a', 'b', 'c', 'd', 'e', 'f'});
    const CharArrayPtr out(new CharArray(10));
    EXPECT_EQ(c->bytePosition, 0);
    EXPECT_EQ(c->charPosition, 0);

    // An empty input range.
    EXPECT_EQ(c->convert(in, 3, 3, out, 2, 10), 0);
    EXPECT_EQ(c->bytePosition, 3);
    EXPECT_EQ(c->charPosition, 2);

    // Empty ranges may name offsets past arrays without storage.
    EXPECT_EQ(c->convert(ByteArrayPtr(new ByteArray(0)), 5, 5, CharArrayPtr(new CharArray(0)), 7, 7), 0);
    EXPECT_EQ(c->bytePosition, 5);
    EXPECT_EQ(c->charPosition, 7);
    EXPECT_EQ(c->flush(CharArrayPtr(new CharArray(0)), 9, 9), 0);

    // No room with input pending: nothing written, positions at the starts.
    EXPECT_THROW(c->convert(in, 1, 6, out, 4, 4), Full);
    EXPECT_EQ(c->bytePosition, 1);
    EXPECT_EQ(c->charPosition, 4);

    // The range fills: the positions say where to go on.
    EXPECT_THROW(c->convert(in, 0, 6, out, 1, 5), Full);
    EXPECT_EQ(c->bytePosition, 4);
    EXPECT_EQ(c->charPosition, 5);
    EXPECT_EQ(c->convert(in, 4, 6, out, 5, 10), 2);
    EXPECT_EQ(std::u16string(out->data + 1, out->data + 7), u"abcdef");

    // ASCII gives one char per byte, with the byte's value.
    EXPECT_EQ(c->convert(in, 0, 6, out, 0, 10), 6);
    EXPECT_EQ(c->bytePosition, 6);
    EXPECT_EQ(c->charPosition, 6);
}

TEST(CharacterConverterTest, SplitCharactersAreHeldUntilCompleted) {
    struct Case {
        const char* encoding;
        std::vector<int> first, second;
        std::u16string fromFirst, fromSecond;
    };
    const Case cases[] = {
        {"UTF-8", {'x', 0xC3}, {0xA4, 'y'}, u"x", u"\u00E4y"},
        {"UTF-8", {0xE2, 0x82}, {0xAC}, u"", u"\u20AC"},
        {"UTF-8", {0xF0}, {0x9F, 0x98, 0x80}, u"", u"\U0001F600"},
        // The first bytes of a text without an order decide it, also when they come in pieces.
        {"UTF-16", {0xFF}, {0xFE, 0x41, 0x00}, u"", u"A"},
        {"UTF-16", {0x00}, {0x41}, u"", u"A"},
        {"UTF-32", {0x00, 0x00}, {0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41}, u"", u"A"},
        {"UTF-32", {0x00, 0x00, 0x00}, {0x41}, u"", u"A"},
        // A complete character that ends the first piece is not held back.
        {"UTF-8", {0xC3, 0xA4}, {'z'}, u"\u00E4", u"z"},
    };
    for (const Case& c : cases) {
        const ByteToCharConverterPtr conv = converter(c.encoding);
        const ByteArrayPtr first = bytes(c.first);
        const ByteArrayPtr second = bytes(c.second);
        const CharArrayPtr out(new CharArray(8));
        const std::int32_t n1 = conv->convert(first, 0, first->length, out, 0, 8);
        EXPECT_EQ(conv->bytePosition, first->length) << c.encoding;
        EXPECT_EQ(std::u16string(out->data, out->data + n1), c.fromFirst) << c.encoding;
        const std::int32_t n2 = conv->convert(second, 0, second->length, out, 0, 8);
        EXPECT_EQ(std::u16string(out->data, out->data + n2), c.fromSecond) << c.encoding;
        EXPECT_EQ(conv->flush(out, 0, 8), 0) << c.encoding;
    }
}

TEST(CharacterConverterTest, CutOffCharacterAtTheEndGivesOneReplacement) {
    const ByteToCharConverterPtr c = converter("UTF-8");
    const ByteArrayPtr in = bytes({'a', 0xF0, 0x9F, 0x98});
    const CharArrayPtr out(new CharArray(4));
    EXPECT_EQ(c->convert(in, 0, 4, out, 0, 4), 1);
    // No room: the held bytes wait.
    EXPECT_EQ(c->flush(out, 1, 1), 0);
    EXPECT_EQ(c->flush(out, 1, 4), 1);
    EXPECT_EQ(out->data[1], u'\uFFFD');
    EXPECT_EQ(c->flush(out, 0, 4), 0);
}

TEST(CharacterConverterTest, SurrogatePairAgainstOneUnitOfRoom) {
    const ByteToCharConverterPtr c = converter("UTF-8");
    const ByteArrayPtr in = bytes({'x', 0xF0, 0x9F, 0x98, 0x80, 'y'});
    const CharArrayPtr out(new CharArray(3));
    // Room for 'x' and the high surrogate: the low one is kept.
    EXPECT_THROW(c->convert(in, 0, 6, out, 0, 2), Full);
    EXPECT_EQ(c->bytePosition, 5);
    EXPECT_EQ(c->charPosition, 2);
    EXPECT_EQ(out->data[1], u'\xD83D');
    EXPECT_TRUE(c->holdsChars());
    // The kept unit comes first, also with no input at all.
    EXPECT_EQ(c->convert(in, 5, 5, out, 0, 1), 1);
    EXPECT_EQ(out->data[0], u'\xDE00');
    EXPECT_FALSE(c->holdsChars());
    EXPECT_EQ(c->convert(in, 5, 6, out, 0, 3), 1);
    EXPECT_EQ(out->data[0], u'y');

    // Unit by unit through ranges of one.
    const ByteToCharConverterPtr single = converter("UTF-8");
    const ByteArrayPtr emoji = bytes({0xF0, 0x9F, 0x98, 0x80});
    EXPECT_EQ(single->convert(emoji, 0, 4, out, 0, 1), 1);
    EXPECT_EQ(single->bytePosition, 4);
    EXPECT_EQ(out->data[0], u'\xD83D');
    EXPECT_EQ(single->flush(out, 0, 1), 1);
    EXPECT_EQ(out->data[0], u'\xDE00');
}

TEST(CharacterConverterTest, UnknownNamesDecodeAsUtf8) {
    const std::vector<int> input = {0xC3, 0xA4, 'a'};
    for (const char* name : {"NO-SUCH-ENCODING", "", "UTF-8//IGNORE", "ISO-8859-1/"}) {
        const ByteToCharConverterPtr c = converter(name);
        EXPECT_TRUE(c->encodingName->equals(name));
        EXPECT_EQ(decodeInPieces(c, input, 3), u"\u00E4a") << name;
    }
    // A zero unit does not cut the name down to a known one.
    const std::u16string withZero(u"ISO-8859-1\0X", 12);
    const ByteToCharConverterPtr zeroName(new ByteToCharConverter(lang::StringPtr(new String(std::u16string_view(withZero)))));
    EXPECT_EQ(decodeInPieces(zeroName, input, 3), u"\u00E4a");
    // The factory form has no name and decodes UTF-8.
    const lang::ObjectPtr made = ByteToCharConverter::classInfo()->newInstance();
    const ByteToCharConverterPtr factory(made);
    EXPECT_TRUE(factory->encodingName.isNull());
    EXPECT_EQ(decodeInPieces(factory, input, 1), u"\u00E4a");
    EXPECT_THROW(ByteToCharConverter{lang::StringPtr()}, lang::NullPointerExceptionPtr);
}

TEST(CharacterConverterTest, CopyHasItsOwnDescriptor) {
    const ByteToCharConverterPtr c = converter("UTF-16");
    const ByteArrayPtr in = bytes({0xFF, 0xFE, 0x41});
    const CharArrayPtr out(new CharArray(4));
    // The mark, then half a unit.
    EXPECT_EQ(c->convert(in, 0, 3, out, 0, 4), 0);
    const ByteToCharConverterPtr copy(c->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), c.get());
    EXPECT_TRUE(copy->encodingName->equals("UTF-16"));
    EXPECT_EQ(copy->bytePosition, 0);
    EXPECT_EQ(copy->charPosition, 0);
    // The copy starts a text of its own: no order yet, nothing held.
    EXPECT_EQ(decodeInPieces(copy, {0x00, 0x42}, 2), u"B");
    // The original still holds its cut-off unit and its little-endian order.
    const ByteArrayPtr rest = bytes({0x00});
    EXPECT_EQ(c->convert(rest, 0, 1, out, 0, 4), 1);
    EXPECT_EQ(out->data[0], u'A');
}

TEST(CharacterConverterTest, RangesAreChecked) {
    const ByteToCharConverterPtr c = converter("UTF-8");
    const ByteArrayPtr in = bytes({'a', 'b', 'c'});
    const CharArrayPtr out(new CharArray(3));
    struct Case {
        std::int32_t inStart, inEnd, outStart, outEnd, index;
    };
    const Case cases[] = {
        {-1, 2, 0, 3, -1},   // off outside the array
        {1, 4, 0, 3, 3},     // len beyond the end: the length
        {2, 1, 0, 3, -1},    // a negative len: the len
        {0, 3, 0, 4, 3},
        {0, 3, 3, 4, 3},
        {0, 3, 2, 0, -2},
        {std::int32_t{-2147483647} - 1, 1, 0, 3, -2147483647 - 1},
    };
    for (const Case& k : cases) {
        try {
            c->convert(in, k.inStart, k.inEnd, out, k.outStart, k.outEnd);
            ADD_FAILURE() << "no throw for " << k.inStart << " " << k.inEnd << " " << k.outStart << " " << k.outEnd;
        } catch (const lang::ArrayIndexOutOfBoundsExceptionPtr& e) {
            EXPECT_TRUE(e->getMessage()->equals(("Array index out of range: " + std::to_string(k.index)).c_str()))
                << e->getMessage()->toUTF8();
        }
    }
    EXPECT_EQ(out->data[0], u'\0');
    EXPECT_THROW(c->convert(ByteArrayPtr(), 0, 0, out, 0, 3), lang::NullPointerExceptionPtr);
    EXPECT_THROW(c->convert(in, 0, 3, CharArrayPtr(), 0, 0), lang::NullPointerExceptionPtr);
}

TEST(CharacterConverterTest, Registration) {
    struct Case {
        const char* name;
        const char* superclass;
    };
    const Case cases[] = {
        {"tolv.base.java.io.ByteToCharConverter", "tolv.base.java.lang.Object"},
        {"tolv.base.java.io.CharToByteConverter", "tolv.base.java.lang.Object"},
        {"tolv.base.java.io.ConversionBufferFullException", "tolv.base.java.lang.Object"},
        {"tolv.base.java.io.InputConversionBufferFullException", "tolv.base.java.lang.Exception"},
    };
    for (const Case& c : cases) {
        const lang::ClassPtr k = lang::Class::forName(String::fromUTF8(c.name));
        EXPECT_TRUE(k->getSuperclass()->getName()->equals(c.superclass)) << c.name;
        const lang::ObjectPtr made = k->newInstance();
        ASSERT_FALSE(made.isNull()) << c.name;
        EXPECT_TRUE(k->isInstance(made)) << c.name;
    }
    const io::CharToByteConverterPtr factory(io::CharToByteConverter::classInfo()->newInstance());
    EXPECT_TRUE(factory->encodingName->equals("WCHAR_T"));
    // The conversion signal is an exception without message; the other class is no throwable.
    const io::InputStreamReader::InputConversionBufferFullExceptionPtr signal(
        new io::InputStreamReader::InputConversionBufferFullException());
    EXPECT_TRUE(signal->getMessage().isNull());
    EXPECT_FALSE(lang::Throwable::classInfo()->isInstance(
        lang::ObjectPtr(new io::ConversionBufferFullException())));
}
