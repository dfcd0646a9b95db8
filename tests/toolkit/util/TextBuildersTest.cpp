#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/Base64Coder.h"
#include "toolkit/util/StringHelper.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::util::Base64Coder;
using com::kest::map::tarnel::util::StringHelper;
using lang::String;
using velmo::test::failureOf;

namespace {

struct Base64Case {
    std::vector<int> bytes;
    const char* encoded;
};

// Printed by tools/TextToolsOracle.java under OpenJDK 17 (java.util.Base64's basic encoder);
// `base64 -w0` gives the same text for every row.
const Base64Case kBase64Cases[] = {
    {{}, ""},
    {{-56}, "yA=="},
    {{-56, -19}, "yO0="},
    {{-56, -19, 18}, "yO0S"},
    {{-56, -19, 18, 55}, "yO0SNw=="},
    {{-56, -19, 18, 55, 92}, "yO0SN1w="},
    {{-56, -19, 18, 55, 92, -127}, "yO0SN1yB"},
    {{-56, -19, 18, 55, 92, -127, -90}, "yO0SN1yBpg=="},
    {{-56, -19, 18, 55, 92, -127, -90, -53}, "yO0SN1yBpss="},
    {{77,  97, 110, 121, 32,  104, 97,  110, 100, 115, 32,  109, 97, 107,
      101, 32, 108, 105, 103, 104, 116, 32,  119, 111, 114, 107, 46},
     "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu"},
    {{-1, -2, -3, 0, 0, 0, -8}, "//79AAAA+A=="},
};

lang::ByteArrayPtr bytesOf(const std::vector<int>& values) {
    lang::ByteArrayPtr array(new lang::ByteArray(static_cast<std::int32_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) array->data[i] = static_cast<std::int8_t>(values[i]);
    return array;
}

std::string text(const lang::CharArrayPtr& units) {
    std::string out;
    for (std::int32_t i = 0; i < units->length; ++i) out += static_cast<char>(units->data[i]);
    return out;
}

std::string utf8(const lang::StringPtr& s) { return s->toUTF8(); }

}  // namespace

TEST(Base64CoderTest, EncodesAsTheReferenceEncoder) {
    for (const Base64Case& c : kBase64Cases) {
        const lang::ByteArrayPtr bytes = bytesOf(c.bytes);
        EXPECT_EQ(text(Base64Coder::encode(bytes)), c.encoded) << c.bytes.size() << " bytes";
        EXPECT_EQ(text(Base64Coder::encode(bytes, bytes->length)), c.encoded);
    }
    // A prefix: the first length bytes only.
    const lang::ByteArrayPtr five = bytesOf(kBase64Cases[5].bytes);
    EXPECT_EQ(text(Base64Coder::encode(five, 3)), kBase64Cases[3].encoded);
    EXPECT_EQ(Base64Coder::encode(five, 0)->length, 0);
}

TEST(Base64CoderTest, LengthOutsideTheArrayIsRefused) {
    const lang::ByteArrayPtr three = bytesOf({1, 2, 3});
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { Base64Coder::encode(three, 4); }),
              "Array index out of range: 4");
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { Base64Coder::encode(three, -1); }),
              "Array index out of range: -1");
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([] { Base64Coder::encode(lang::ByteArrayPtr()); }),
              "<no message>");
}

TEST(StringHelperTest, RepeatsAndIndents) {
    EXPECT_EQ(utf8(StringHelper::repeat(u'x', 0)), "");
    EXPECT_EQ(utf8(StringHelper::repeat(u'-', 3)), "---");
    EXPECT_EQ(std::u16string(StringHelper::repeat(u'\u05D0', 2)->units()), u"\u05D0\u05D0");
    EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([] { StringHelper::repeat(u'x', -1); }),
              "<no message>");
    struct Case {
        const char* in;
        std::int32_t count;
        const char* out;
    };
    const Case cases[] = {
        {"a\n\nb", 2, "  a\n  b\n"}, {"", 3, ""},   {"a\r\nb", 1, " a\r\n b\n"}, {"\n\nx\n", 0, "x\n"},
        {"one", 4, "    one\n"},     {"\n", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(StringHelper::indent(String::fromUTF8(c.in), c.count)), c.out) << c.in;
}
