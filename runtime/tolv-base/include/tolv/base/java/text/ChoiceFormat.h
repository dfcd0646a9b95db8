#pragma once
// The number format that maps a number to one of a list of texts by ranges: each text has a
// lower limit, and a number gets the text of the last limit it reaches ("0#none|1#one|1<many").
#include <cstdint>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/text/NumberFormat.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(ChoiceFormat, NumberFormatPtr);

// Not synchronised. The NumberFormat settings are carried but unused.
class ChoiceFormat : public lang::Extends<ChoiceFormat, NumberFormat> {
    TOLV_CLASS(ChoiceFormat, "tolv.base.java.text.ChoiceFormat", None)
public:
    static constexpr std::uint64_t SIGN = 0x8000000000000000ULL;
    static constexpr std::uint64_t POSITIVEINFINITY = 0x7FF0000000000000ULL;

    // IllegalArgumentException without message for a faulty pattern.
    explicit ChoiceFormat(const lang::StringPtr& pattern);
    // Shares both arrays with the source.
    ChoiceFormat(const ChoiceFormat& other);
    ~ChoiceFormat() override;

    // The number of choices, exclusive-or the hash of the last text.
    std::int32_t hashCode() override;
    // The same run-time class, limits and texts.
    bool equals(const lang::ObjectPtr& other) override;
    // With its own copies of both arrays; the texts are shared.
    lang::ObjectPtr clone() override;

    using NumberFormat::format;
    using NumberFormat::parse;
    lang::StringBufferPtr format(std::int64_t number, const lang::StringBufferPtr& toAppendTo,
                                 const FieldPositionPtr& status) override;
    // Appends nothing when there are no choices.
    lang::StringBufferPtr format(double number, const lang::StringBufferPtr& toAppendTo,
                                 const FieldPositionPtr& status) override;
    // The limit of the longest matching text as a Double; NaN with the index unchanged when
    // nothing matches or the index lies outside the text.
    lang::NumberPtr parse(const lang::StringPtr& text, const ParsePositionPtr& status) override;

    // Replaces the lists only when the whole pattern is sound.
    virtual void applyPattern(const lang::StringPtr& newPattern);
    virtual lang::StringPtr toPattern();
    // Stores both references; uneven lengths act as the shorter one, null as empty.
    virtual void setChoices(const lang::DoubleArrayPtr& limits, const lang::StringArrayPtr& formats);
    virtual lang::DoubleArrayPtr getLimits();
    virtual lang::StringArrayPtr getFormats();

    // The neighbouring double above (positive) or below; +infinity stays above itself.
    static double nextDouble(double d, bool positive);

private:
    // The number of usable choices: the shorter of the two arrays.
    std::int32_t choiceCount() const;

    lang::DoubleArrayPtr choiceLimits;
    lang::StringArrayPtr choiceFormats;
};

}  // namespace tolv::base::java::text
