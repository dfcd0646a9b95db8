#include "tolv/base/java/lang/StringBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "tolv/base/java/lang/String.h"

namespace {

using namespace tolv::base::java::lang;

std::u16string U(const StringBufferPtr& b) { return std::u16string(b->toString()->units()); }

}  // namespace

TEST(StringBufferTest, ConcurrentAppendsDoNotInterleave) {
    StringBufferPtr b(new StringBuffer());
    constexpr int kAppends = 100;
    constexpr std::size_t kUnits = 100;
    auto writer = [&](char16_t unit) {
        StringPtr chunk(new String(std::u16string(kUnits, unit)));
        for (int i = 0; i < kAppends; ++i) b->append(chunk);
    };
    std::thread one(writer, u'a');
    std::thread two(writer, u'b');
    one.join();
    two.join();
    const std::u16string text = U(b);
    ASSERT_EQ(text.size(), 2 * kAppends * kUnits);
    for (std::size_t at = 0; at < text.size(); at += kUnits) {
        EXPECT_EQ(text.substr(at, kUnits), std::u16string(kUnits, text[at])) << "at " << at;
    }
}
