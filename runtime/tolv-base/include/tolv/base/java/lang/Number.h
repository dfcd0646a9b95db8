#pragma once
// Base of the number wrappers.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Number, ObjectPtr);
class Number : public Extends<Number, Object, io::Serializable> {
    TOLV_CLASS(Number, "tolv.base.java.lang.Number", None)
public:
    Number() = default;
    Number(const Number&) = default;
    ~Number() override;

    // "NOT IMPLEMENTED" here; every value class gives them.
    virtual std::int32_t intValue();
    virtual std::int64_t longValue();
    virtual float floatValue();
    virtual double doubleValue();
    // The low 8 and 16 bits of intValue, signed.
    virtual std::int8_t byteValue();
    virtual std::int16_t shortValue();
};

}  // namespace tolv::base::java::lang

// The operations that every value class replaces.
#define TOLV_NUMBER_VALUE_OPERATIONS                                \
    std::int32_t hashCode() override;                               \
    bool equals(const ::tolv::base::java::lang::ObjectPtr& other) override; \
    ::tolv::base::java::lang::StringPtr toString() override;        \
    std::int32_t intValue() override;                               \
    std::int64_t longValue() override;                              \
    float floatValue() override;                                    \
    double doubleValue() override;                                  \
    std::int8_t byteValue() override;                               \
    std::int16_t shortValue() override;
