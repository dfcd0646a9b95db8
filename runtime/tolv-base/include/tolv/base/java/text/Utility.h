#pragma once
// Array comparisons for the formats' equality tests. Object arrays (typed ones included), int
// arrays and double arrays are told apart by their C++ types.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(Utility, lang::ObjectPtr);

class Utility : public lang::Extends<Utility, lang::Object> {
    TOLV_CLASS(Utility, "tolv.base.java.text.Utility", Default)
public:
    Utility() = default;
    Utility(const Utility&) = default;
    ~Utility() override;

    // A null source equals only a null target; a target of another array kind or length differs.
    static bool arrayEquals(const lang::ObjectArrayPtr& source, const lang::ObjectPtr& target);
    static bool arrayEquals(const lang::IntArrayPtr& source, const lang::ObjectPtr& target);
    static bool arrayEquals(const lang::DoubleArrayPtr& source, const lang::ObjectPtr& target);
    // By the kind of the source; a source that is no array answers through its equals.
    static bool arrayEquals(const lang::ObjectPtr& source, const lang::ObjectPtr& target);

    // Element by element; a len of 0 or less gives true, a range outside either array false.
    // Doubles compare with ==, so 0.0 matches -0.0 and NaN matches nothing.
    static bool arrayRegionMatches(const lang::ObjectArrayPtr& source, std::int32_t sourceStart,
                                   const lang::ObjectArrayPtr& target, std::int32_t targetStart, std::int32_t len);
    static bool arrayRegionMatches(const lang::IntArrayPtr& source, std::int32_t sourceStart,
                                   const lang::IntArrayPtr& target, std::int32_t targetStart, std::int32_t len);
    static bool arrayRegionMatches(const lang::DoubleArrayPtr& source, std::int32_t sourceStart,
                                   const lang::DoubleArrayPtr& target, std::int32_t targetStart, std::int32_t len);

    // A null source equals only a null target; otherwise the source's equals decides.
    static bool objectEquals(const lang::ObjectPtr& source, const lang::ObjectPtr& target);
};

}  // namespace tolv::base::java::text
