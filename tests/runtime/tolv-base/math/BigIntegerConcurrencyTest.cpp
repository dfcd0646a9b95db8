#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "support/RuntimeThreads.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/math/BigInteger.h"

using namespace tolv::base::java;
using math::BigInteger;
using math::BigIntegerPtr;

// The caches are filled by whichever thread asks first; every thread reads the same values.
TEST(BigIntegerConcurrency, CachesFilledByRacingThreadsAgree) {
    // -(2^71 + 1): magnitude 80 00 00 00 00 00 00 00 01; its complement 2^71 has one bit set.
    lang::ByteArrayPtr magnitude(new lang::ByteArray({-128, 0, 0, 0, 0, 0, 0, 0, 1}));
    for (int round = 0; round < 20; ++round) {
        const BigIntegerPtr v(new BigInteger(-1, magnitude));
        std::atomic<int> wrong{0};
        velmo::test::onRuntimeThreads(4, [&](int) {
            if (v->bitLength() != 72 || v->bitCount() != 1 || v->getLowestSetBit() != 0 ||
                v->firstNonzeroByteNum() != 0)
                ++wrong;
            if (v->shiftRight(71)->longValue() != -2) ++wrong;
        });
        EXPECT_EQ(wrong.load(), 0);
    }
}
