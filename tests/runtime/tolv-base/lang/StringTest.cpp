#include "tolv/base/java/lang/String.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "TextTestSupport.h"

namespace {

using namespace tolv::base::java::lang;
using namespace text_test;

StringPtr S(const char* s) { return String::fromUTF8(s); }
StringPtr W(const char16_t* s) { return String::fromWide(s); }
std::u16string U(const StringPtr& s) { return std::u16string(s->units()); }
std::string T(const StringPtr& s) { return s->toUTF8(); }

TEST(StringTest, NullPointersAndNullStrings) {
    EXPECT_TRUE(String::fromUTF8(nullptr).isNull());
    EXPECT_TRUE(String::fromWide(static_cast<const wchar_t*>(nullptr)).isNull());
    EXPECT_TRUE(String::fromWide(static_cast<const char16_t*>(nullptr)).isNull());
    EXPECT_EQ(U(StringPtr(new String(static_cast<const char*>(nullptr)))), u"(null)");
    EXPECT_EQ(U(StringPtr(new String(static_cast<const char*>(nullptr), 3))), u"(null)");
    EXPECT_EQ(U(StringPtr(new String(static_cast<const wchar_t*>(nullptr)))), u"(null)");
    EXPECT_EQ(U(StringPtr(new String(StringPtr()))), u"(null)");
    StringPtr none;
    EXPECT_EQ(U(S("abc") + none), u"abc(null)");
    EXPECT_EQ(U(none + S("abc")), u"(null)abc");
    EXPECT_EQ(U(S("abc") + static_cast<const char*>(nullptr)), u"abc(null)");
    // valueOf and objects give "null" instead.
    EXPECT_EQ(U(String::valueOf(ObjectPtr())), u"null");
    EXPECT_EQ(U(S("abc") + ObjectPtr()), u"abcnull");
    EXPECT_EQ(U(ObjectPtr() + S("abc")), u"nullabc");
    none += S("x");
    ASSERT_FALSE(none.isNull());
    EXPECT_EQ(U(none), u"(null)x");
}

TEST(StringTest, NegativeCountsGiveTheEmptyText) {
    EXPECT_EQ(U(StringPtr(new String("abc", -1))), u"");
    EXPECT_EQ(U(StringPtr(new String(L"abc", -1))), u"");
    EXPECT_EQ(U(StringPtr(new String(u"abc", -1))), u"");
    EXPECT_EQ(U(StringPtr(new String("abc", 2))), u"ab");
}

TEST(StringTest, HashCodes) {
    // Computed with OpenJDK 17: System.out.println(s.hashCode()) for each text.
    const struct {
        const char16_t* text;
        std::int32_t hash;
    } cases[] = {
        {u"", 0},
        {u"A", 65},
        {u"AB", 2081},
        {u"\u4E2D", 0x4E2D},
        {u"hello", 99162322},
        {u"Hello, World!", 1498789909},
        {u"\u00E4\u00F6\u00FC\u00DF", 7036789},
        {u"\u4E2D\u6587", 646394},
        {u"\U0001F600", 1772899},
        {u"tolv.base.java.lang.String", 615772153},
        {u"The quick brown fox jumps over the lazy dog", -609428141},
        {u"zzzzzzzzzzzzzzzzzzzz", 1718487168},
        {u"\uFFFF\uFFFF\uFFFF", 65076255},
    };
    for (const auto& c : cases) {
        StringPtr s = W(c.text);
        EXPECT_EQ(s->hashCode(), c.hash) << T(s);
        EXPECT_EQ(s->hashCode(), c.hash) << "cached: " << T(s);
    }
}

TEST(StringTest, AppendResetsTheCaches) {
    StringPtr s = S("abc");
    StringPtr other = s;
    const std::int32_t before = s->hashCode();
    const char* first = s->toUTF8();
    EXPECT_EQ(s->toUTF8(), first);
    s += S("def");
    // Both references see the longer text.
    EXPECT_EQ(other.get(), s.get());
    EXPECT_EQ(s->hashCode(), S("abcdef")->hashCode());
    EXPECT_NE(s->hashCode(), before);
    EXPECT_STREQ(s->toUTF8(), "abcdef");

    StringPtr c = S("abc");
    c->hashCode();
    StringPtr same = c->concat(S("def"));
    EXPECT_EQ(same.get(), c.get());
    EXPECT_EQ(c->hashCode(), S("abcdef")->hashCode());
    EXPECT_TRUE(throwsNullPointer([&] { c->concat(StringPtr()); }));

    // operator+ makes a new String and leaves its operands alone.
    StringPtr left = S("ab");
    StringPtr sum = left + S("cd");
    EXPECT_NE(sum.get(), left.get());
    EXPECT_EQ(U(left), u"ab");
    EXPECT_EQ(sum->hashCode(), S("abcd")->hashCode());
}

TEST(StringTest, EveryEvaluationMakesANewObject) {
    StringPtr a = S("same");
    StringPtr b = S("same");
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->equals(ObjectPtr(b)));
    EXPECT_EQ(a->intern().get(), a.get());
    EXPECT_EQ(a->toString().get(), a.get());
}

TEST(StringTest, Equality) {
    StringPtr abc = S("abc");
    EXPECT_TRUE(abc->equals(ObjectPtr(abc)));
    EXPECT_TRUE(abc->equals(ObjectPtr(S("abc"))));
    EXPECT_FALSE(abc->equals(ObjectPtr(S("abd"))));
    EXPECT_FALSE(abc->equals(ObjectPtr()));
    EXPECT_FALSE(abc->equals(ObjectPtr(new Object())));
    EXPECT_TRUE(abc->equals("abc"));
    EXPECT_FALSE(abc->equals("ab"));
    EXPECT_FALSE(abc->equals(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(abc->equals(L"abc"));
    EXPECT_TRUE(abc->equals(u"abc"));
    EXPECT_FALSE(abc->equals(static_cast<const wchar_t*>(nullptr)));
    EXPECT_TRUE(W(u"\U0001F600")->equals(L"\U0001F600"));
    EXPECT_FALSE(abc->equalsIgnoreCase(StringPtr()));
}

// Equality by text whether or not the hashes are known yet: "Aa" and "BB" share the hash 2112
// (65 * 31 + 97 = 66 * 31 + 66), "" has the hash 0, which is never kept as known.
TEST(StringTest, EqualityWithAndWithoutKnownHashes) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool equal;
    } cases[] = {
        {u"Aa", u"BB", false}, {u"Aa", u"Aa", true},   {u"", u"", true},       {u"", u"a", false},
        {u"abc", u"abd", false}, {u"abc", u"ab", false}, {u"k\u00E9y", u"k\u00E9y", true},
    };
    for (const auto& c : cases) {
        for (int known = 0; known < 4; ++known) {
            StringPtr a = W(c.a);
            StringPtr b = W(c.b);
            if (known & 1) a->hashCode();
            if (known & 2) b->hashCode();
            EXPECT_EQ(a->equals(ObjectPtr(b)), c.equal) << known;
            EXPECT_EQ(b->equals(ObjectPtr(a)), c.equal) << known;
        }
    }
    EXPECT_EQ(W(u"Aa")->hashCode(), 2112);
    EXPECT_EQ(W(u"BB")->hashCode(), 2112);
}

TEST(StringTest, CompareTo) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        std::int32_t result;
    } cases[] = {
        {u"abc", u"abd", -1}, {u"ab", u"abc", -1}, {u"b", u"abc", 1},       {u"abc", u"abc", 0},
        {u"", u"", 0},         {u"", u"a", -1},     {u"\uFFFF", u"a", 1},   {u"abz", u"abc", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(W(c.a)->compareTo(W(c.b)), c.result) << T(W(c.a)) << " " << T(W(c.b));
    // 0 units are data here, unlike in the case-insensitive comparison.
    StringPtr x(new String(u"a\0b", 3));
    StringPtr y(new String(u"a\0c", 3));
    EXPECT_EQ(x->compareTo(y), -1);
    EXPECT_TRUE(x->equalsIgnoreCase(y));
    EXPECT_EQ(x->compareToIgnoreCase(y), 0);
    EXPECT_TRUE(throwsNullPointer([&] { x->compareTo(StringPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { x->compareToIgnoreCase(StringPtr()); }));
}

TEST(StringTest, CompareToIgnoreCase) {
    EXPECT_EQ(S("Hello")->compareToIgnoreCase(S("hELLO")), 0);
    EXPECT_EQ(S("abc")->compareToIgnoreCase(S("ABD")), u'c' - u'd');
    EXPECT_EQ(S("ab")->compareToIgnoreCase(S("abc")), -static_cast<std::int32_t>(u'c'));
    EXPECT_EQ(S("\u00C4rger")->compareToIgnoreCase(S("\u00E4RGER")), 0);
    EXPECT_TRUE(S("Stra\u00DFe")->equalsIgnoreCase(S("STRA\u00DFE")));
}

TEST(StringTest, CharSearch) {
    StringPtr abc = S("abc");
    StringPtr abcabc = S("abcabc");
    const struct {
        const StringPtr* text;
        char16_t ch;
        std::int32_t from;
        bool last;
        std::int32_t expected;
    } cases[] = {
        {&abc, u'c', -1, false, -1}, {&abc, u'c', 0, false, 2},    {&abc, u'c', 3, false, -1},
        {&abcabc, u'c', 3, false, 5}, {&abc, u'x', 0, false, -1},  {&abcabc, u'a', -1, true, 3},
        {&abcabc, u'a', 2, true, 0},  {&abcabc, u'c', 100, true, 5}, {&abcabc, u'x', 5, true, -1},
    };
    for (const auto& c : cases) {
        const std::int32_t got = c.last ? (*c.text)->lastIndexOf(c.ch, c.from) : (*c.text)->indexOf(c.ch, c.from);
        EXPECT_EQ(got, c.expected) << T(*c.text) << " " << static_cast<char>(c.ch) << " " << c.from;
    }
    EXPECT_EQ(abcabc->indexOf(u'b'), 1);
    EXPECT_EQ(abcabc->lastIndexOf(u'b'), 4);
    EXPECT_EQ(S("")->lastIndexOf(u'a'), -1);
    EXPECT_EQ(S("")->lastIndexOf(u'a', -1), -1);
}

TEST(StringTest, TextSearch) {
    const struct {
        const char* text;
        const char* needle;
        std::int32_t from;
        bool last;
        std::int32_t expected;
    } cases[] = {
        {"abc", "", 3, false, 3},       {"abc", "", 0, false, 0},        {"abc", "", 4, false, -1},
        {"abc", "", -1, false, -1},     {"abcabc", "bc", 0, false, 1},   {"abcabc", "bc", 2, false, 4},
        {"abcabc", "bc", -1, false, -1}, {"abcabc", "bc", 6, false, -1}, {"abc", "abcd", 0, false, -1},
        {"abcabc", "bc", 3, true, 1},   {"abcabc", "bc", 4, true, 4},    {"abcabc", "bc", -1, true, 4},
        {"abcabc", "bc", 100, true, 4}, {"abcabc", "bc", 0, true, -1},   {"abc", "abcd", -1, true, -1},
        {"abc", "", 1, true, 1},
    };
    for (const auto& c : cases) {
        StringPtr text = S(c.text);
        StringPtr needle = S(c.needle);
        const std::int32_t got = c.last ? text->lastIndexOf(needle, c.from) : text->indexOf(needle, c.from);
        EXPECT_EQ(got, c.expected) << c.text << " / " << c.needle << " from " << c.from << (c.last ? " last" : "");
    }
    EXPECT_EQ(S("abcabc")->indexOf(S("ca")), 2);
    EXPECT_EQ(S("abcabc")->lastIndexOf(S("ab")), 3);
    EXPECT_TRUE(S("abcabc")->contains(S("cab")));
    EXPECT_FALSE(S("abcabc")->contains(S("cc")));
    EXPECT_TRUE(throwsNullPointer([] { S("abc")->indexOf(StringPtr()); }));
    EXPECT_TRUE(throwsNullPointer([] { S("abc")->lastIndexOf(StringPtr()); }));
    EXPECT_TRUE(throwsNullPointer([] { S("abc")->contains(StringPtr()); }));
}

TEST(StringTest, PrefixAndSuffix) {
    StringPtr text = S("abcdef");
    EXPECT_TRUE(text->startsWith(S("abc")));
    EXPECT_TRUE(text->startsWith(S("")));
    EXPECT_FALSE(text->startsWith(S("abd")));
    EXPECT_FALSE(text->startsWith(S("abcdefg")));
    EXPECT_TRUE(text->startsWith(S("cd"), 2));
    EXPECT_TRUE(text->startsWith(S(""), 6));
    EXPECT_FALSE(text->startsWith(S("cd"), -1));
    EXPECT_FALSE(text->startsWith(S("ef"), 5));
    EXPECT_TRUE(text->endsWith(S("def")));
    EXPECT_TRUE(text->endsWith(S("")));
    EXPECT_FALSE(text->endsWith(S("xabcdef")));
    EXPECT_TRUE(throwsNullPointer([&] { text->startsWith(StringPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { text->startsWith(StringPtr(), 0); }));
    EXPECT_TRUE(throwsNullPointer([&] { text->endsWith(StringPtr()); }));
}

TEST(StringTest, RegionMatches) {
    StringPtr text = S("Hello World");
    const struct {
        std::int32_t toffset;
        const char* other;
        std::int32_t ooffset;
        std::int32_t len;
        bool ignoreCase;
        bool expected;
    } cases[] = {
        {6, "WORLD", 0, 5, true, true},  {6, "WORLD", 0, 5, false, false}, {6, "xWorld", 1, 5, false, true},
        {-1, "Hello", 0, 1, true, false}, {0, "Hello", -1, 1, true, false}, {7, "World", 0, 5, true, false},
        {0, "Hel", 0, 4, true, false},    {0, "zzz", 0, 0, false, true},     {0, "zzz", 0, -3, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text->regionMatches(c.ignoreCase, c.toffset, S(c.other), c.ooffset, c.len), c.expected)
            << c.toffset << " " << c.other << " " << c.ooffset << " " << c.len;
    }
    EXPECT_TRUE(throwsNotImplemented([&] { text->regionMatches(0, S("Hello"), 0, 5); }));
    EXPECT_TRUE(throwsNullPointer([&] { text->regionMatches(true, 0, StringPtr(), 0, 1); }));
}

TEST(StringTest, Trim) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {" \t x \n", "x \n"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\ta b\t", "a b"}, {"\nx", "\nx"},
    };
    for (const auto& c : cases) {
        StringPtr text = S(c.text);
        StringPtr trimmed = text->trim();
        EXPECT_EQ(T(trimmed), c.expected) << '"' << c.text << '"';
        EXPECT_NE(trimmed.get(), text.get());
    }
}

TEST(StringTest, Substring) {
    StringPtr text = S("abcdef");
    EXPECT_EQ(U(text->substring(2, 4)), u"cd");
    EXPECT_EQ(U(text->substring(3)), u"def");
    EXPECT_EQ(U(text->substring(6)), u"");
    EXPECT_EQ(indexFailure([&] { text->substring(2, 1); }), "-");
    EXPECT_EQ(indexFailure([&] { text->substring(-1, 1); }), "-");
    EXPECT_EQ(indexFailure([&] { text->substring(0, 7); }), "-");
    EXPECT_EQ(indexFailure([&] { text->substring(7); }), "-");
}

TEST(StringTest, CharAtAndGetChars) {
    StringPtr text = S("abc");
    EXPECT_EQ(text->charAt(2), u'c');
    EXPECT_EQ(indexFailure([&] { text->charAt(-1); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { text->charAt(3); }), "String index out of range: 3");

    CharArrayPtr dst(new CharArray(4));
    text->getChars(1, 3, dst, 2);
    EXPECT_EQ(std::u16string(dst->data, 4), std::u16string(u"\0\0bc", 4));
    EXPECT_EQ(indexFailure([&] { text->getChars(-1, 2, dst, 0); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { text->getChars(0, 4, dst, 0); }), "String index out of range: 4");
    EXPECT_EQ(indexFailure([&] { text->getChars(2, 1, dst, 0); }), "String index out of range: -1");
    // The destination is checked before anything is written.
    CharArrayPtr small(new CharArray(2));
    EXPECT_EQ(indexFailure([&] { text->getChars(0, 3, small, 0); }), "String index out of range: 3");
    EXPECT_EQ(indexFailure([&] { text->getChars(0, 1, small, -1); }), "String index out of range: -1");
    EXPECT_EQ(std::u16string(small->data, 2), std::u16string(u"\0\0", 2));
    EXPECT_TRUE(throwsNullPointer([&] { text->getChars(0, 1, CharArrayPtr(), 0); }));

    CharArrayPtr all = text->toCharArray();
    EXPECT_EQ(std::u16string(all->data, static_cast<std::size_t>(all->length)), u"abc");
}

TEST(StringTest, ArrayConstructorChecks) {
    CharArrayPtr chars(new CharArray(4, u"abcd"));
    EXPECT_EQ(U(StringPtr(new String(chars))), u"abcd");
    EXPECT_EQ(U(StringPtr(new String(chars, 1, 2))), u"bc");
    EXPECT_EQ(U(String::create(chars, 0, 4)), u"abcd");
    EXPECT_EQ(indexFailure([&] { String s(chars, -1, 2); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { String s(chars, 1, -2); }), "String index out of range: -2");
    EXPECT_EQ(indexFailure([&] { String s(chars, 2, 5); }), "String index out of range: 7");

    ByteArrayPtr abcd = bytes({'a', 'b', 'c', 'd'});
    EXPECT_EQ(U(StringPtr(new String(abcd, 1, 3))), u"bcd");
    EXPECT_EQ(indexFailure([&] { String s(abcd, -1, 2); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { String s(abcd, 0, -1); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { String s(abcd, 3, 2); }), "String index out of range: 5");
    EXPECT_EQ(indexFailure([&] { String s(abcd, 3, 2, S("UTF-8")); }), "String index out of range: 5");
    // The hibyte form checks like the others and then gives up.
    EXPECT_EQ(indexFailure([&] { String s(abcd, 0, 3, 2); }), "String index out of range: 5");
    EXPECT_TRUE(throwsNotImplemented([&] { String s(abcd, 0, 1, 2); }));

    EXPECT_TRUE(throwsNullPointer([] { String s{CharArrayPtr()}; }));
    EXPECT_TRUE(throwsNullPointer([] { String s(CharArrayPtr(), 0, 0); }));
    EXPECT_TRUE(throwsNullPointer([] { String s{ByteArrayPtr()}; }));
    EXPECT_TRUE(throwsNullPointer([] { String s(ByteArrayPtr(), 0, 0); }));
    EXPECT_TRUE(throwsNullPointer([&] { String s(abcd, 0, 1, StringPtr()); }));
}

TEST(StringTest, Utf8Bytes) {
    EXPECT_EQ(contents(W(u"\u00E4")->getBytes()), (std::vector<int>{0xC3, 0xA4}));
    EXPECT_EQ(U(StringPtr(new String(bytes({0x61, 0x00, 0x62}), 0, 3, S("utf-8")))), std::u16string(u"a\0b", 3));
    EXPECT_EQ(U(StringPtr(new String(bytes({0x61, 0xFF, 0x62})))), u"a");
    EXPECT_EQ(U(StringPtr(new String(bytes({})))), u"");
    EXPECT_EQ(U(StringPtr(new String(std::string("a\0b", 3)))), std::u16string(u"a\0b", 3));

    // U+1F600 both ways.
    StringPtr face = String::fromUTF8("\xF0\x9F\x98\x80");
    EXPECT_EQ(U(face), (std::u16string{char16_t{0xD83D}, char16_t{0xDE00}}));
    EXPECT_EQ(contents(face->getBytes()), (std::vector<int>{0xF0, 0x9F, 0x98, 0x80}));
    // The copy stops at an unpaired surrogate.
    StringPtr broken(new String(std::u16string{u'a', char16_t{0xD800}, u'b'}));
    EXPECT_STREQ(broken->toUTF8(), "a");
    StringPtr lowFirst(new String(std::u16string{u'a', char16_t{0xDC00}, char16_t{0xD800}}));
    EXPECT_STREQ(lowFirst->toUTF8(), "a");
    EXPECT_EQ(contents(broken->getBytes()), std::vector<int>{0x61});
}

TEST(StringTest, InvalidUtf8StopsDecoding) {
    const struct {
        std::vector<int> input;
        std::u16string expected;
    } cases[] = {
        {{0x61, 0xC3}, u"a"},                         // truncated
        {{0x61, 0xE2, 0x82}, u"a"},                   // truncated three-byte form
        {{0x61, 0xC0, 0x80, 0x62}, u"a"},             // overlong
        {{0x61, 0xED, 0xA0, 0x80, 0x62}, u"a"},       // surrogate code point
        {{0x61, 0xF4, 0x90, 0x80, 0x80, 0x62}, u"a"}, // above U+10FFFF
        {{0x61, 0x80, 0x62}, u"a"},                   // lone continuation byte
        {{0xC3, 0xA4, 0xFF}, u"\u00E4"},
        {{0xE2, 0x82, 0xAC, 0x62}, u"\u20ACb"},
    };
    for (const auto& c : cases) {
        std::string raw;
        for (int b : c.input) raw.push_back(static_cast<char>(b));
        ByteArrayPtr array(new ByteArray(static_cast<std::int32_t>(raw.size()), raw.data()));
        const auto n = array->length;
        EXPECT_EQ(U(StringPtr(new String(raw.c_str()))), c.expected) << raw;
        EXPECT_EQ(U(StringPtr(new String(array))), c.expected) << raw;
        // Decoded directly ...
        EXPECT_EQ(U(StringPtr(new String(array, 0, n, S("UTF-8")))), c.expected) << raw;
        // ... and through the converter.
        EXPECT_EQ(U(StringPtr(new String(array, 0, n, S("UTF8")))), c.expected) << raw;
    }
}

TEST(StringTest, WideCharactersAreUtf32) {
    EXPECT_EQ(U(String::fromWide(L"\U0001F600")), (std::u16string{char16_t{0xD83D}, char16_t{0xDE00}}));
    const wchar_t beyond[] = {L'a', static_cast<wchar_t>(0x110000), 0};
    EXPECT_EQ(U(String::fromWide(beyond)), u"a\uFFFD");
    const wchar_t lone[] = {static_cast<wchar_t>(0xD800), L'b', 0};
    EXPECT_EQ(U(String::fromWide(lone)), (std::u16string{char16_t{0xD800}, u'b'}));
    EXPECT_EQ(U(StringPtr(new String(std::wstring(L"x\U00010000")))),
              (std::u16string{u'x', char16_t{0xD800}, char16_t{0xDC00}}));
    EXPECT_EQ(U(StringPtr(new String(L"abc", 2))), u"ab");
    // char16_t forms take units unchanged.
    EXPECT_EQ(U(StringPtr(new String(std::u16string{char16_t{0xDC00}}))), std::u16string{char16_t{0xDC00}});
    EXPECT_EQ(U(String::create(std::u16string(u"xy"))), u"xy");
    EXPECT_EQ(U(String::create(std::wstring(L"xy"))), u"xy");
    EXPECT_EQ(U(String::create(std::string("xy"))), u"xy");
    EXPECT_EQ(U(StringPtr(new String('\xE4'))), u"\u00E4");
    EXPECT_EQ(U(StringPtr(new String(static_cast<unsigned short>(0x4E2D)))), u"\u4E2D");
    EXPECT_EQ(U(StringPtr(new String(u'\u4E2D'))), u"\u4E2D");
    EXPECT_EQ(W(u"abc")->wideChars()[3], u'\0');
}

TEST(StringTest, CaseMapping) {
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(U(W(u"\u00C0")->toLowerCase()), u"\u00E0");
    EXPECT_EQ(U(S("Hello \u00C4\u0394")->toUpperCase()), u"HELLO \u00C4\u0394");
    EXPECT_EQ(U(S("Hello \u00C4\u0394")->toLowerCase()), u"hello \u00E4\u03B4");
    // Surrogate units pass unchanged.
    const std::u16string pair{char16_t{0xD801}, char16_t{0xDC00}};
    EXPECT_EQ(U(StringPtr(new String(pair))->toLowerCase()), pair);
    StringPtr empty = S("");
    EXPECT_EQ(empty->toLowerCase().get(), empty.get());
    EXPECT_EQ(empty->toUpperCase().get(), empty.get());
    StringPtr upper = S("abc")->toUpperCase();
    EXPECT_EQ(upper->hashCode(), S("ABC")->hashCode());
    EXPECT_TRUE(throwsNotImplemented([] { S("a")->toLowerCase(tolv::base::java::util::LocalePtr()); }));
    EXPECT_TRUE(throwsNotImplemented([] { S("a")->toUpperCase(tolv::base::java::util::LocalePtr()); }));
}

TEST(StringTest, CaseMappingIgnoresTheProcessLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(U(W(u"\u00C0i")->toLowerCase()), u"\u00E0i");
    EXPECT_EQ(U(S("i\u00E9")->toUpperCase()), u"I\u00C9");
    EXPECT_EQ(S("\u00C4")->compareToIgnoreCase(S("\u00E4")), 0);
    std::setlocale(LC_ALL, "C");
}

TEST(StringTest, Replace) {
    StringPtr text = S("banana");
    StringPtr replaced = text->replace(u'a', u'o');
    EXPECT_EQ(U(replaced), u"bonono");
    EXPECT_EQ(U(text), u"banana");
    EXPECT_EQ(replaced->hashCode(), S("bonono")->hashCode());
}

TEST(StringTest, GetBytesIntoAnArray) {
    StringPtr text = W(u"a\u0142c");
    ByteArrayPtr dst(new ByteArray(4));
    text->getBytes(0, 3, dst, 1);
    // Low 8 bits of each unit.
    EXPECT_EQ(contents(dst), (std::vector<int>{0, 0x61, 0x42, 0x63}));
    ByteArrayPtr small(new ByteArray(2));
    EXPECT_EQ(indexFailure([&] { text->getBytes(0, 3, small, 0); }), "String index out of range: 3");
    EXPECT_EQ(indexFailure([&] { text->getBytes(0, 1, small, -1); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { text->getBytes(1, 2, small, 2); }), "String index out of range: 3");
    EXPECT_EQ(indexFailure([&] { text->getBytes(2, 1, small, 0); }), "String index out of range: -1");
    EXPECT_EQ(contents(small), (std::vector<int>{0, 0}));
}

TEST(StringTest, Concatenation) {
    StringPtr a = S("a");
    EXPECT_EQ(U(a + S("b")), u"ab");
    EXPECT_EQ(U("x" + a), u"xa");
    EXPECT_EQ(U(L"\u00E4" + a), u"\u00E4a");
    EXPECT_EQ(U(u"\u00E4" + a), u"\u00E4a");
    EXPECT_EQ(U(a + "\u00E4"), u"a\u00E4");
    EXPECT_EQ(U(a + L"\U0001F600"), (std::u16string{u'a', char16_t{0xD83D}, char16_t{0xDE00}}));
    EXPECT_EQ(U(a + u"y"), u"ay");
    EXPECT_EQ(U(a + '\xE4'), u"a\u00E4");
    EXPECT_EQ(U('c' + a), u"ca");
    EXPECT_EQ(U(a + true), u"atrue");
    EXPECT_EQ(U(a + false), u"afalse");
    StringPtr b = S("b");
    b += true;
    EXPECT_EQ(U(b), u"btrue");
    EXPECT_EQ(U(a + ObjectPtr(S("z"))), u"az");
    EXPECT_EQ(U(ObjectPtr(S("z")) + a), u"za");
}

TEST(StringTest, NumbersInTexts) {
    StringPtr a = S("a");
    EXPECT_EQ(U(a + 42), u"a42");
    EXPECT_EQ(U(-7 + a), u"-7a");
    EXPECT_EQ(U(a + std::int64_t{-9000000000}), u"a-9000000000");
    EXPECT_EQ(U(a + 9000000000LL), u"a9000000000");
    EXPECT_EQ(U(9000000000LL + a), u"9000000000a");
    EXPECT_EQ(U(std::int64_t{1} + a), u"1a");
    EXPECT_EQ(U(a + 1.5), u"a1.5");
    EXPECT_EQ(U(2.0 + a), u"2a");
    EXPECT_EQ(U(String::valueOf(std::int32_t{-2147483647 - 1})), u"-2147483648");
    EXPECT_EQ(U(String::valueOf(std::int64_t{-9223372036854775807LL - 1})), u"-9223372036854775808");
    EXPECT_EQ(U(String::valueOf(123LL)), u"123");
    EXPECT_EQ(U(String::valueOf(0.1)), u"0.1");
    EXPECT_EQ(U(String::valueOf(1.1f)), u"1.1");
    EXPECT_EQ(U(String::valueOf(true)), u"true");
    EXPECT_EQ(U(String::valueOf('\xE4')), u"\u00E4");
    EXPECT_EQ(U(String::valueOf(u'\u4E2D')), u"\u4E2D");
    EXPECT_EQ(U(String::valueOf(static_cast<unsigned short>(65))), u"A");
    EXPECT_EQ(U(String::valueOf(ObjectPtr(S("x")))), u"x");
}

TEST(StringTest, CopiesAndFactory) {
    StringPtr text = S("copy me");
    const std::int32_t hash = text->hashCode();
    text->toUTF8();
    StringPtr copy(new String(text));
    EXPECT_NE(copy.get(), text.get());
    EXPECT_EQ(U(copy), u"copy me");
    EXPECT_EQ(copy->hashCode(), hash);
    EXPECT_STREQ(copy->toUTF8(), "copy me");
    ObjectPtr cloned = text->clone();
    ASSERT_FALSE(cloned.isNull());
    EXPECT_NE(cloned.get(), text.get());
    EXPECT_TRUE(text->equals(cloned));
    ObjectPtr made = String::classInfo()->newInstance();
    ASSERT_TRUE(String::classInfo()->isInstance(made));
    EXPECT_TRUE(StringPtr(made)->isEmpty());
}

}  // namespace
