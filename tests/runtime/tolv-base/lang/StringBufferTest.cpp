#include "tolv/base/java/lang/StringBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tolv/base/java/lang/String.h"
#include "TextTestSupport.h"

namespace {

using namespace tolv::base::java::lang;
using namespace text_test;

StringPtr S(const char* s) { return String::fromUTF8(s); }

StringBufferPtr buffer(const char* text) { return StringBufferPtr(new StringBuffer(S(text))); }

std::u16string U(const StringBufferPtr& b) { return std::u16string(b->toString()->units()); }

TEST(StringBufferTest, Growth) {
    StringBufferPtr b(new StringBuffer());
    EXPECT_EQ(b->capacity(), 16);
    EXPECT_EQ(b->length(), 0);
    b->append(S("12345678901234567"));
    EXPECT_EQ(b->capacity(), 34);
    EXPECT_EQ(b->length(), 17);

    StringBufferPtr e(new StringBuffer());
    e->ensureCapacity(40);
    EXPECT_EQ(e->capacity(), 40);
    e->ensureCapacity(10);
    EXPECT_EQ(e->capacity(), 40);
    // Growth beats a smaller minimum: (40 + 1) * 2.
    e->ensureCapacity(41);
    EXPECT_EQ(e->capacity(), 82);

    EXPECT_EQ(StringBufferPtr(new StringBuffer(5))->capacity(), 5);
    EXPECT_EQ(StringBufferPtr(new StringBuffer(-3))->capacity(), 0);
    StringBufferPtr fromText = buffer("abc");
    EXPECT_EQ(fromText->capacity(), 19);
    EXPECT_EQ(U(fromText), u"abc");
    StringBufferPtr zero(new StringBuffer(0));
    zero->append(u'x');
    EXPECT_EQ(zero->capacity(), 2);
}

TEST(StringBufferTest, SetLength) {
    StringBufferPtr b = buffer("abcdef");
    const std::int32_t capacity = b->capacity();
    b->setLength(3);
    EXPECT_EQ(U(b), u"abc");
    EXPECT_EQ(b->capacity(), capacity);
    b->setLength(5);
    EXPECT_EQ(U(b), std::u16string(u"abc\0\0", 5));

    StringBufferPtr ab = buffer("ab");
    ab->setLength(5);
    EXPECT_EQ(U(ab), std::u16string(u"ab\0\0\0", 5));
    EXPECT_EQ(indexFailure([&] { ab->setLength(-1); }), "String index out of range: -1");
}

TEST(StringBufferTest, IndexChecks) {
    StringBufferPtr b = buffer("abc");
    EXPECT_EQ(b->charAt(1), u'b');
    EXPECT_EQ(indexFailure([&] { b->charAt(-1); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { b->charAt(3); }), "String index out of range: 3");
    b->setCharAt(0, u'x');
    EXPECT_EQ(U(b), u"xbc");
    EXPECT_EQ(indexFailure([&] { b->setCharAt(3, u'y'); }), "String index out of range: 3");

    // srcBegin 0 is not below count 0, even for an empty range.
    StringBufferPtr empty(new StringBuffer());
    CharArrayPtr dst(new CharArray(4));
    EXPECT_EQ(indexFailure([&] { empty->getChars(0, 0, dst, 0); }), "String index out of range: 0");
    EXPECT_EQ(indexFailure([&] { b->getChars(3, 3, dst, 0); }), "String index out of range: 3");
    EXPECT_EQ(indexFailure([&] { b->getChars(0, 4, dst, 0); }), "String index out of range: 4");
    b->getChars(1, 3, dst, 2);
    EXPECT_EQ(std::u16string(dst->data, 4), std::u16string(u"\0\0bc", 4));
}

TEST(StringBufferTest, RangeErrorsLeaveTheDestinationAlone) {
    StringBufferPtr b = buffer("abc");
    CharArrayPtr small(new CharArray(2));
    EXPECT_EQ(indexFailure([&] { b->getChars(0, 3, small, 0); }), "String index out of range: 3");
    EXPECT_EQ(indexFailure([&] { b->getChars(0, 2, small, -1); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { b->getChars(0, 2, small, 1); }), "String index out of range: 3");
    EXPECT_EQ(std::u16string(small->data, 2), std::u16string(u"\0\0", 2));
    EXPECT_TRUE(throwsNullPointer([&] { b->getChars(0, 1, CharArrayPtr(), 0); }));

    CharArrayPtr source(new CharArray(3, u"xyz"));
    EXPECT_EQ(indexFailure([&] { b->append(source, -1, 1); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { b->append(source, 0, -1); }), "String index out of range: -1");
    EXPECT_EQ(indexFailure([&] { b->append(source, 2, 2); }), "String index out of range: 4");
    EXPECT_EQ(indexFailure([&] { b->insert(4, u'q'); }), "-");
    EXPECT_EQ(indexFailure([&] { b->insert(-1, 'q'); }), "-");
    EXPECT_EQ(U(b), u"abc");
    b->append(source, 1, 2);
    EXPECT_EQ(U(b), u"abcyz");
    b->append(source);
    EXPECT_EQ(U(b), u"abcyzxyz");

    EXPECT_TRUE(throwsNullPointer([&] { b->append(CharArrayPtr()); }));
    EXPECT_TRUE(throwsNullPointer([&] { b->append(CharArrayPtr(), 0, 0); }));
    EXPECT_TRUE(throwsNullPointer([&] { b->insert(0, CharArrayPtr()); }));
    EXPECT_TRUE(throwsNullPointer([] { StringBuffer s{StringPtr()}; }));
}

TEST(StringBufferTest, Insert) {
    StringBufferPtr b = buffer("abcd");
    b->insert(2, S("xy"));
    EXPECT_EQ(U(b), u"abxycd");
    StringBufferPtr c = buffer("abcd");
    EXPECT_EQ(indexFailure([&] { c->insert(5, S("xy")); }), "-");
    c->insert(4, S("xy"));
    EXPECT_EQ(U(c), u"abcdxy");
    StringBufferPtr n = buffer("ab");
    n->insert(0, StringPtr());
    EXPECT_EQ(U(n), u"nullab");
    n->insert(4, u'-');
    EXPECT_EQ(U(n), u"null-ab");
    n->insert(0, CharArrayPtr(new CharArray(2, u"<>")));
    EXPECT_EQ(U(n), u"<>null-ab");
    n->insert(2, ObjectPtr());
    EXPECT_EQ(U(n), u"<>nullnull-ab");
    // Inserting the buffer's own array into itself.
    StringBufferPtr tiny(new StringBuffer(4));
    tiny->append(S("ab"));
    tiny->insert(1, tiny->getValue());
    EXPECT_EQ(U(tiny), std::u16string(u"aab\0\0b", 6));
}

TEST(StringBufferTest, AppendsOfValues) {
    StringBufferPtr b(new StringBuffer());
    b->append(StringPtr());
    b->append(ObjectPtr());
    b->append(' ');
    b->append(42);
    b->append(std::int64_t{-9000000000});
    b->append(1LL);
    b->append(true);
    b->append(1.5);
    b->append(1.1f);
    b->append(0.1);
    b->append(u'\u4E2D');
    b->append('\xE4');
    b->append(ObjectPtr(S("!")));
    EXPECT_EQ(U(b), u"nullnull 42-90000000001true1.51.10.1\u4E2D\u00E4!");

    StringBufferPtr i = buffer("[]");
    i->insert(1, 7);
    i->insert(1, std::int64_t{8});
    i->insert(1, 9LL);
    i->insert(1, false);
    i->insert(1, 2.5);
    i->insert(1, 0.5f);
    EXPECT_EQ(U(i), u"[0.52.5false987]");
}

TEST(StringBufferTest, Reverse) {
    EXPECT_EQ(U(buffer("abc")->reverse()), u"cba");
    EXPECT_EQ(U(buffer("abcd")->reverse()), u"dcba");
    EXPECT_EQ(U(buffer("")->reverse()), u"");
    EXPECT_EQ(U(buffer("x")->reverse()), u"x");
    // Surrogate pairs are split.
    StringBufferPtr pair(new StringBuffer());
    pair->append(char16_t{0xD83D});
    pair->append(char16_t{0xDE00});
    EXPECT_EQ(U(pair->reverse()), (std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}));
}

TEST(StringBufferTest, CloneCopiesOnWrite) {
    StringBufferPtr original = buffer("abc");
    StringBufferPtr copy(original->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->getValue().get(), original->getValue().get());
    copy->setCharAt(0, u'x');
    EXPECT_EQ(U(copy), u"xbc");
    EXPECT_EQ(U(original), u"abc");
    EXPECT_NE(copy->getValue().get(), original->getValue().get());

    StringBufferPtr second(original->clone());
    original->append(u'd');
    EXPECT_EQ(U(original), u"abcd");
    EXPECT_EQ(U(second), u"abc");
    second->reverse();
    EXPECT_EQ(U(second), u"cba");
    EXPECT_EQ(U(original), u"abcd");

    StringBufferPtr third(original->clone());
    third->setLength(2);
    original->insert(0, u'>');
    EXPECT_EQ(U(third), u"ab");
    EXPECT_EQ(U(original), u">abcd");
}

TEST(StringBufferTest, StringFromBuffer) {
    StringBufferPtr b = buffer("hello");
    b->setLength(4);
    StringPtr s(new String(b));
    EXPECT_EQ(std::u16string(s->units()), u"hell");
    EXPECT_TRUE(throwsNullPointer([] { String t{StringBufferPtr()}; }));
}

}  // namespace
