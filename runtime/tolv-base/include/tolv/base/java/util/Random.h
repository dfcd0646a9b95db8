#pragma once
// The 48-bit linear congruential generator. One generator may be shared by threads: each step
// advances the seed atomically, so concurrent draws never repeat or lose a step.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Random, lang::ObjectPtr);
class Random : public lang::Extends<Random, lang::Object, io::Serializable> {
    TOLV_CLASS(Random, "tolv.base.java.util.Random", Default)
public:
    // Seeded from the current time in milliseconds: generators made in the same millisecond draw
    // the same sequence.
    Random();
    Random(const Random& other);
    ~Random() override;

    // Drops a saved Gaussian value.
    virtual void setSeed(std::int64_t s);
    // The next `bits` (1 to 32) high bits of the advanced seed, as a signed value.
    virtual std::int32_t next(std::int32_t bits);
    // Four bytes per draw, the low byte first; an empty array draws nothing.
    virtual void nextBytes(const lang::ByteArrayPtr& bytes);
    virtual std::int32_t nextInt();
    virtual std::int64_t nextLong();
    virtual float nextFloat();
    virtual double nextDouble();
    // The polar method: two values per accepted pair, the second saved for the next call.
    virtual double nextGaussian();

private:
    std::atomic<std::int64_t> seed{0};
    double nextNextGaussian = 0;
    bool haveNextNextGaussian = false;
};

}  // namespace tolv::base::java::util
