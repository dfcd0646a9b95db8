// The converters' UTF-8 step (well-formed runs by hand, iconv from the first byte they stop at)
// against glibc's iconv alone from "UTF-8" to "UTF-16LE": the same result code, bytes taken and
// units written for every input and room, so the converters built on the step behave as over iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/tolv-base/src/io/IconvConverter.h"

namespace {

using tolv::base::java::io::detail::IconvDescriptor;

struct Outcome {
    int result;
    std::size_t taken;
    std::vector<unsigned char> written;
    bool operator==(const Outcome&) const = default;
};

class Utf8DecodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        cd_ = iconv_open("UTF-16LE", "UTF-8");
        ASSERT_NE(cd_, reinterpret_cast<iconv_t>(-1));
    }
    void TearDown() override {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }

    Outcome viaIconv(const std::vector<unsigned char>& in, std::size_t room) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::vector<unsigned char> out(room + 1);
        char* inPtr = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
        std::size_t inLeft = in.size();
        char* outPtr = reinterpret_cast<char*>(out.data());
        std::size_t outLeft = room;
        const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
        const int result = r == static_cast<std::size_t>(-1) ? errno : 0;
        out.resize(room - outLeft);
        return {result, in.size() - inLeft, out};
    }

    static Outcome viaStep(const std::vector<unsigned char>& in, std::size_t room) {
        // Exactly `room` bytes of storage, so a write past the room shows under the sanitizers.
        std::vector<unsigned char> out(room);
        const unsigned char* inPtr = in.data();
        std::size_t inLeft = in.size();
        unsigned char* outPtr = out.data();
        std::size_t outLeft = room;
        IconvDescriptor step("UTF-16LE", "UTF-8");
        const int result = step.step(inPtr, inLeft, outPtr, outLeft);
        EXPECT_EQ(static_cast<std::size_t>(inPtr - in.data()), in.size() - inLeft);
        EXPECT_EQ(static_cast<std::size_t>(outPtr - out.data()), room - outLeft);
        out.resize(room - outLeft);
        return {result, in.size() - inLeft, out};
    }

    static std::string describe(const std::vector<unsigned char>& in, std::size_t room) {
        std::string text = "room " + std::to_string(room) + ", bytes";
        char hex[4];
        for (unsigned char b : in) {
            std::snprintf(hex, sizeof hex, " %02X", b);
            text += hex;
        }
        return text;
    }

    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// Rules by hand for the cases that decide the converters' behaviour.
TEST_F(Utf8DecodingTest, ResultCodes) {
    struct Case {
        std::vector<unsigned char> in;
        std::size_t room;
        int result;
        std::size_t taken;
        std::size_t written;
    };
    const std::vector<Case> cases = {
        {{0x41, 0xC3, 0x9F}, 8, 0, 3, 4},                  // 'A' U+00DF
        {{0xF0, 0x9F, 0x98, 0x80}, 4, 0, 4, 4},            // U+1F600 as a pair
        {{0xF0, 0x9F, 0x98, 0x80}, 2, E2BIG, 0, 0},        // a pair wants two units
        {{0x41, 0x42}, 2, E2BIG, 1, 2},                    // room for one unit
        {{0xE2, 0x82}, 8, EINVAL, 0, 0},                   // cut off
        {{0xE0, 0x80}, 8, EINVAL, 0, 0},                   // glibc: only continuation bytes count here
        {{0xE0, 0x80, 0x80}, 8, EILSEQ, 0, 0},             // overlong
        {{0xED, 0xA0, 0x80}, 8, EILSEQ, 0, 0},             // surrogate
        {{0xC0, 0x80}, 8, EILSEQ, 0, 0},                   // C0 leads nothing
        {{0xF4, 0x90, 0x80, 0x80}, 8, EILSEQ, 0, 0},       // past U+10FFFF
        {{0xF4, 0x90, 0x80, 0x80}, 0, E2BIG, 0, 0},        // ... refused only with room
        {{0xF8, 0x88, 0x80, 0x80}, 8, EINVAL, 0, 0},       // an old five-byte form, cut off
        {{0xFE}, 8, EILSEQ, 0, 0},
        {{0x41, 0x80}, 0, E2BIG, 0, 0},                    // no room for 'A'
        {{0x80, 0x41}, 0, EILSEQ, 0, 0},                   // ill-formed before room
    };
    for (const Case& c : cases) {
        const Outcome got = viaStep(c.in, c.room);
        EXPECT_EQ(got.result, c.result) << describe(c.in, c.room);
        EXPECT_EQ(got.taken, c.taken) << describe(c.in, c.room);
        EXPECT_EQ(got.written.size(), c.written) << describe(c.in, c.room);
    }
}

// Every string of up to three bytes over bytes at the edges of the lead and continuation ranges,
// four-byte strings over a smaller set, each against rooms of 0 to 9 bytes.
TEST_F(Utf8DecodingTest, ShortSequencesAsIconv) {
    const std::vector<unsigned char> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                              0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5,
                                              0xF7, 0xF8, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
    const std::vector<unsigned char> fewer = {0x41, 0x80, 0x90, 0xA0, 0xBF, 0xC2, 0xE0, 0xED,
                                              0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFC, 0xFF};
    int differences = 0;
    auto check = [&](const std::vector<unsigned char>& in) {
        for (std::size_t room = 0; room <= 9 && differences < 10; ++room) {
            if (viaStep(in, room) == viaIconv(in, room)) continue;
            ++differences;
            ADD_FAILURE() << describe(in, room);
        }
    };
    for (unsigned char a : edges) {
        check({a});
        for (unsigned char b : edges) {
            check({a, b});
            for (unsigned char c : edges) check({a, b, c});
        }
    }
    for (unsigned char a : fewer)
        for (unsigned char b : fewer)
            for (unsigned char c : fewer)
                for (unsigned char d : fewer) check({a, b, c, d});
}

// Longer texts, mostly well-formed with ASCII runs of every length and some ill-formed bytes,
// against rooms of every size up to the text's: the quick path and its hand-over to iconv.
TEST_F(Utf8DecodingTest, MixedTextsAsIconv) {
    const std::vector<std::string> characters = {"\xC3\x9F", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF",
                                                 "\xF4\x8F\xBF\xBF", "\xDF\xBF", "\xE0\xA0\x80", "\n"};
    const std::vector<unsigned char> illFormed = {0x80, 0xBF, 0xC0, 0xC2, 0xE0, 0xED, 0xF0, 0xF4, 0xF5, 0xF8, 0xFF};
    std::mt19937 random(11);
    int differences = 0;
    for (int n = 0; n < 20000 && differences < 10; ++n) {
        std::vector<unsigned char> in;
        const std::size_t length = random() % 100;
        const std::size_t asciiShare = 8 + random() % 8;
        while (in.size() < length) {
            const std::size_t k = random() % 17;
            if (k < asciiShare) {
                in.push_back(static_cast<unsigned char>(0x20 + random() % 95));
            } else if (k < 16) {
                const std::string& c = characters[random() % characters.size()];
                in.insert(in.end(), c.begin(), c.end());
            } else {
                in.push_back(illFormed[random() % illFormed.size()]);
            }
        }
        const std::size_t room = random() % (2 * in.size() + 3);
        if (viaStep(in, room) == viaIconv(in, room)) continue;
        ++differences;
        ADD_FAILURE() << describe(in, room);
    }
}

// ASCII runs of 0 to 40 bytes, then one character of each kind or an ill-formed byte, then more
// ASCII: every place of the character against the sixteen-byte steps, with every room.
TEST_F(Utf8DecodingTest, CharactersAtEveryPlaceOfTheAsciiSteps) {
    const std::vector<std::string> after = {"\xC3\x9F", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xE2\x82",
                                            "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\xFF"};
    int differences = 0;
    for (std::size_t run = 0; run <= 40; ++run) {
        for (const std::string& c : after) {
            std::vector<unsigned char> in(run, 'a');
            in.insert(in.end(), c.begin(), c.end());
            in.insert(in.end(), 20, 'b');
            for (std::size_t room = 0; room <= 2 * in.size() + 2 && differences < 10; ++room) {
                if (viaStep(in, room) == viaIconv(in, room)) continue;
                ++differences;
                ADD_FAILURE() << describe(in, room);
            }
        }
    }
}

}  // namespace
