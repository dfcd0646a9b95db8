#include "tolv/base/java/util/Random.h"

#include <algorithm>

#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/System.h"

namespace tolv::base::java::util {

namespace {
constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kAddend = 0xBULL;
constexpr std::uint64_t kMask = (std::uint64_t{1} << 48) - 1;
}  // namespace

Random::Random() {
    // setSeed takes the monitor, which counts a reference to this object.
    const lang::ConstructionGuard hold(this);
    setSeed(lang::System::currentTimeMillis());
}

Random::Random(const Random& other) : Extends(other), seed(other.seed.load()) {
    lang::MonitorGuard guard(const_cast<Random*>(&other));
    nextNextGaussian = other.nextNextGaussian;
    haveNextNextGaussian = other.haveNextNextGaussian;
}

Random::~Random() = default;

void Random::setSeed(std::int64_t s) {
    lang::MonitorGuard guard(this);
    seed.store(static_cast<std::int64_t>((static_cast<std::uint64_t>(s) ^ kMultiplier) & kMask));
    haveNextNextGaussian = false;
}

std::int32_t Random::next(std::int32_t bits) {
    bits = std::clamp(bits, 1, 32);
    std::int64_t old = seed.load(std::memory_order_relaxed);
    std::uint64_t advanced;
    do {
        advanced = (static_cast<std::uint64_t>(old) * kMultiplier + kAddend) & kMask;
    } while (!seed.compare_exchange_weak(old, static_cast<std::int64_t>(advanced), std::memory_order_relaxed));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(advanced >> (48 - bits)));
}

void Random::nextBytes(const lang::ByteArrayPtr& bytes) {
    const std::int32_t len = bytes->length;
    for (std::int32_t i = 0; i < len;) {
        std::int32_t rnd = nextInt();
        for (std::int32_t n = std::min(len - i, 4); n-- > 0; rnd >>= 8) bytes->data[i++] = static_cast<std::int8_t>(rnd);
    }
}

std::int32_t Random::nextInt() { return next(32); }

std::int64_t Random::nextLong() {
    const auto first = static_cast<std::uint64_t>(static_cast<std::int64_t>(next(32)));
    const auto second = static_cast<std::uint64_t>(static_cast<std::int64_t>(next(32)));
    return static_cast<std::int64_t>((first << 32) + second);
}

float Random::nextFloat() { return static_cast<float>(next(24)) / static_cast<float>(1 << 24); }

double Random::nextDouble() {
    const std::int64_t high = next(26);
    const std::int64_t low = next(27);
    return static_cast<double>((high << 27) + low) * 0x1.0p-53;
}

double Random::nextGaussian() {
    lang::MonitorGuard guard(this);
    if (haveNextNextGaussian) {
        haveNextNextGaussian = false;
        return nextNextGaussian;
    }
    double v1;
    double v2;
    double s;
    do {
        v1 = 2 * nextDouble() - 1;
        v2 = 2 * nextDouble() - 1;
        s = v1 * v1 + v2 * v2;
        // s = 0 would give 0/0.
    } while (s >= 1 || s == 0);
    const double multiplier = lang::Math::sqrt(-2 * lang::Math::log(s) / s);
    nextNextGaussian = v2 * multiplier;
    haveNextNextGaussian = true;
    return v1 * multiplier;
}

TOLV_REGISTER_CLASS_AT_LOAD(Random)

}  // namespace tolv::base::java::util
