#pragma once
// The base of the number formats: the settings they share (digit limits, grouping, integer-only
// parsing), formatting of numbers and Number objects, parsing into a Long or a Double, and the
// factories of a locale's number, currency and percent formats.
#include <cstdint>

#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/text/Format.h"
#include "tolv/base/java/util/Locale.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(NumberFormat, FormatPtr);

// Not synchronised. Cloneable through Format.
class NumberFormat : public lang::Extends<NumberFormat, Format> {
    TOLV_CLASS(NumberFormat, "tolv.base.java.text.NumberFormat", None)
public:
    // The field identifiers of the integer and the fraction part of a formatted number.
    static constexpr std::int32_t INTEGER_FIELD = 0;
    static constexpr std::int32_t FRACTION_FIELD = 1;

    NumberFormat();
    NumberFormat(const NumberFormat& other);
    ~NumberFormat() override;

    // maxIntegerDigits * 37 + maxFractionDigits.
    std::int32_t hashCode() override;
    // The same run-time class and the same six settings.
    bool equals(const lang::ObjectPtr& other) override;
    lang::ObjectPtr clone() override;

    using Format::format;
    using Format::parseObject;
    // A Long, or a BigInteger below 64 bits, as a long; any other Number as a double;
    // IllegalArgumentException "Cannot format given Object as a Number" otherwise.
    lang::StringBufferPtr format(const lang::ObjectPtr& obj, const lang::StringBufferPtr& toAppendTo,
                                 const FieldPositionPtr& pos) override;
    // parse(source, status).
    lang::ObjectPtr parseObject(const lang::StringPtr& source, const ParsePositionPtr& status) override;

    // "NOT IMPLEMENTED" here.
    virtual lang::StringBufferPtr format(std::int64_t number, const lang::StringBufferPtr& toAppendTo,
                                         const FieldPositionPtr& pos);
    virtual lang::StringBufferPtr format(double number, const lang::StringBufferPtr& toAppendTo,
                                         const FieldPositionPtr& pos);
    // ParseException `Unparseable number: "text"` with offset 0 when nothing was consumed.
    virtual lang::NumberPtr parse(const lang::StringPtr& text);
    // "NOT IMPLEMENTED" here.
    virtual lang::NumberPtr parse(const lang::StringPtr& text, const ParsePositionPtr& parsePosition);
    virtual bool isParseIntegerOnly();
    virtual void setParseIntegerOnly(bool value);
    virtual bool isGroupingUsed();
    virtual void setGroupingUsed(bool newValue);
    virtual std::int32_t getMaximumIntegerDigits();
    // Limited to 0..308; lowers the minimum to it.
    virtual void setMaximumIntegerDigits(std::int32_t newValue);
    virtual std::int32_t getMinimumIntegerDigits();
    // Limited to 0..127; raises the maximum to it.
    virtual void setMinimumIntegerDigits(std::int32_t newValue);
    virtual std::int32_t getMaximumFractionDigits();
    // Limited to 0..340; lowers the minimum to it.
    virtual void setMaximumFractionDigits(std::int32_t newValue);
    virtual std::int32_t getMinimumFractionDigits();
    // Limited to 0..127; raises the maximum to it.
    virtual void setMinimumFractionDigits(std::int32_t newValue);

    // The text of the number, for field 0.
    lang::StringPtr format(std::int64_t number);

    // New DecimalFormats from the locale's "NumberPatterns", or from the built-in patterns when
    // the locale has none.
    static NumberFormatPtr getInstance(const util::LocalePtr& locale);
    static NumberFormatPtr getNumberInstance(const util::LocalePtr& locale);
    static NumberFormatPtr getCurrencyInstance(const util::LocalePtr& locale);
    static NumberFormatPtr getPercentInstance(const util::LocalePtr& locale);

private:
    static NumberFormatPtr getInstance(const util::LocalePtr& locale, std::int32_t style);

    bool groupingUsed = true;
    std::int32_t maxIntegerDigits = 40;
    std::int32_t minIntegerDigits = 1;
    std::int32_t maxFractionDigits = 3;
    std::int32_t minFractionDigits = 0;
    bool parseIntegerOnly = false;
};

}  // namespace tolv::base::java::text
