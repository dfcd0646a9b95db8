// Interning, run reversal and the tokenizer pool from several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "sdf/util/SDFStringTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "support/RuntimeThreads.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using com::kest::sdf::util::SDFStringTokenizer;
using com::kest::sdf::util::SDFStringTokenizerPtr;
using com::kest::sdf::util::StringUtil;
using lang::String;
using lang::StringPtr;
using velmo::test::onRuntimeThreads;

namespace {

constexpr int kThreads = 4;

// Blocks of Hebrew units separated by hyphens, and the same with each block reversed.
void runsOf(std::size_t length, std::u16string& text, std::u16string& reversed) {
    text.clear();
    reversed.clear();
    std::u16string block;
    for (std::size_t i = 0; i < length; ++i) {
        if (i % 6 == 5) {
            text += block + u"-";
            reversed += std::u16string(block.rbegin(), block.rend()) + u"-";
            block.clear();
        } else {
            block += static_cast<char16_t>(0x05D0 + (i * 7) % 27);
        }
    }
    text += block;
    reversed += std::u16string(block.rbegin(), block.rend());
}

}  // namespace

TEST(TextConcurrencyTest, InterningAndReversingAtOnce) {
    constexpr int kNames = 200;
    std::vector<std::vector<const lang::Object*>> interned(kThreads,
                                                           std::vector<const lang::Object*>(kNames));
    std::vector<StringPtr> keep;  // holds the canonical objects so that their addresses stay theirs
    std::mutex keepLock;
    std::atomic<int> wrongReversals{0};
    onRuntimeThreads(kThreads, [&](int t) {
        std::u16string text, reversed;
        for (int round = 0; round < kNames; ++round) {
            const int steps[kThreads] = {1, 3, 7, 9};  // coprime with kNames: each thread its own order
            const int i = (round * steps[t]) % kNames;
            const StringPtr canonical =
                StringUtil::intern(String::fromUTF8(("name-" + std::to_string(i)).c_str()));
            interned[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] = canonical.get();
            {
                std::lock_guard<std::mutex> guard(keepLock);
                keep.push_back(canonical);
            }
            // Lengths on both sides of the work buffer's 256 units, so that it grows meanwhile.
            runsOf(static_cast<std::size_t>(50 + 97 * t + 3 * round), text, reversed);
            if (StringUtil::reverseRightToLeft(new String(text))->units() != reversed) ++wrongReversals;
        }
    });
    EXPECT_EQ(wrongReversals.load(), 0);
    for (int i = 0; i < kNames; ++i) {
        const StringPtr again = StringUtil::intern(String::fromUTF8(("name-" + std::to_string(i)).c_str()));
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(interned[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], again.get()) << i;
        }
    }
}

TEST(TextConcurrencyTest, PoolNeverHandsOneTokenizerToTwoThreads) {
    std::mutex heldLock;
    std::set<const SDFStringTokenizer*> held;
    std::atomic<int> sharedHandOuts{0};
    std::atomic<int> wrongTokens{0};
    onRuntimeThreads(kThreads, [&](int t) {
        for (int round = 0; round < 2000; ++round) {
            const SDFStringTokenizerPtr tokenizer = SDFStringTokenizer::obtain();
            {
                std::lock_guard<std::mutex> guard(heldLock);
                if (!held.insert(tokenizer.get()).second) ++sharedHandOuts;
            }
            const std::string first = "t" + std::to_string(t) + "r" + std::to_string(round);
            tokenizer->reset(String::fromUTF8((first + ",,a b").c_str()), String::fromUTF8(", "));
            if (tokenizer->countTokens() != 3 || tokenizer->nextToken()->toUTF8() != first ||
                tokenizer->nextToken()->toUTF8() != std::string("a") ||
                tokenizer->nextToken()->toUTF8() != std::string("b")) {
                ++wrongTokens;
            }
            {
                std::lock_guard<std::mutex> guard(heldLock);
                held.erase(tokenizer.get());
            }
            SDFStringTokenizer::release(tokenizer);
        }
    });
    EXPECT_EQ(sharedHandOuts.load(), 0);
    EXPECT_EQ(wrongTokens.load(), 0);
    // Every tokenizer made is back: at most one per thread was ever needed.
    std::set<const SDFStringTokenizer*> backInPool;
    std::vector<SDFStringTokenizerPtr> taken;
    for (int k = 0; k < kThreads; ++k) {
        taken.push_back(SDFStringTokenizer::obtain());
        backInPool.insert(taken.back().get());
    }
    EXPECT_EQ(backInPool.size(), static_cast<std::size_t>(kThreads));
}
