#pragma once
// The number format of the runtime: a pattern such as "#,##0.###;-#,##0.###" sets its affixes,
// digit limits, grouping and multiplier; numbers are written and read with the characters of its
// DecimalFormatSymbols, through its DigitList.
#include <cstdint>

#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/text/DecimalFormatSymbols.h"
#include "tolv/base/java/text/DigitList.h"
#include "tolv/base/java/text/NumberFormat.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(DecimalFormat, NumberFormatPtr);

// Settings are not synchronised; formatting and parsing hold the digit list's monitor, which
// copies and clones share.
class DecimalFormat : public lang::Extends<DecimalFormat, NumberFormat> {
    TOLV_CLASS(DecimalFormat, "tolv.base.java.text.DecimalFormat", Default)
public:
    // The default locale's first "NumberPatterns" with its symbols; MissingResourceException
    // when the locale has no such data.
    DecimalFormat();
    // With the symbols of the default locale.
    explicit DecimalFormat(const lang::StringPtr& pattern);
    // With a private clone of the symbols.
    DecimalFormat(const lang::StringPtr& pattern, const DecimalFormatSymbolsPtr& symbols);
    // Shares the digit list and the symbols.
    DecimalFormat(const DecimalFormat& other);
    ~DecimalFormat() override;

    std::int32_t hashCode() override;
    // The settings, affixes, multiplier, grouping size, separator flag and symbols.
    bool equals(const lang::ObjectPtr& other) override;
    // With a clone of the symbols; the digit list stays shared.
    lang::ObjectPtr clone() override;

    using NumberFormat::format;
    using NumberFormat::parse;
    lang::StringBufferPtr format(std::int64_t number, const lang::StringBufferPtr& result,
                                 const FieldPositionPtr& fieldPosition) override;
    lang::StringBufferPtr format(double number, const lang::StringBufferPtr& result,
                                 const FieldPositionPtr& fieldPosition) override;
    // A Long or a Double, or null with the index unchanged; an index outside the text fails.
    lang::NumberPtr parse(const lang::StringPtr& text, const ParsePositionPtr& parsePosition) override;

    // Writes the digit list with the affixes; the caller holds the list's monitor.
    virtual lang::StringBufferPtr subformat(const lang::StringBufferPtr& result, const FieldPositionPtr& fieldPosition,
                                            bool isNegative, bool isInteger);
    // A clone, or null when cloning fails.
    virtual DecimalFormatSymbolsPtr getDecimalFormatSymbols();
    // Keeps a clone; nothing changes when cloning fails.
    virtual void setDecimalFormatSymbols(const DecimalFormatSymbolsPtr& newSymbols);
    virtual lang::StringPtr getPositivePrefix();
    virtual void setPositivePrefix(const lang::StringPtr& newValue);
    virtual lang::StringPtr getNegativePrefix();
    virtual void setNegativePrefix(const lang::StringPtr& newValue);
    virtual lang::StringPtr getPositiveSuffix();
    virtual void setPositiveSuffix(const lang::StringPtr& newValue);
    virtual lang::StringPtr getNegativeSuffix();
    virtual void setNegativeSuffix(const lang::StringPtr& newValue);
    virtual std::int32_t getMultiplier();
    virtual void setMultiplier(std::int32_t newValue);
    virtual std::int32_t getGroupingSize();
    // Keeps the low eight bits, as a signed byte.
    virtual void setGroupingSize(std::int32_t newValue);
    virtual bool isDecimalSeparatorAlwaysShown();
    virtual void setDecimalSeparatorAlwaysShown(bool newValue);
    // The settings as a pattern, with the fixed or the symbols' characters; affixes unquoted.
    virtual lang::StringPtr toPattern(bool localized);
    virtual lang::StringPtr toPattern();
    virtual lang::StringPtr toLocalizedPattern();
    // IllegalArgumentException for a malformed pattern, which leaves the format partly changed.
    virtual void applyPattern(const lang::StringPtr& pattern, bool localized);
    virtual void applyPattern(const lang::StringPtr& pattern);
    virtual void applyLocalizedPattern(const lang::StringPtr& pattern);
    // "NOT IMPLEMENTED".
    virtual void readObject();

protected:
    // Reads one number with its affixes into digits; false (index unchanged) when there is none.
    // status[0]: the infinity text was read; status[1]: the positive affixes matched.
    bool subparse(const lang::StringPtr& text, const ParsePositionPtr& parsePosition, DigitList& digits,
                  bool isExponent, bool status[2]);

private:
    DigitListPtr digitList;
    lang::StringPtr positivePrefix;
    lang::StringPtr positiveSuffix;
    lang::StringPtr negativePrefix;
    lang::StringPtr negativeSuffix;
    std::int32_t multiplier = 1;
    std::int8_t groupingSize = 3;
    bool decimalSeparatorAlwaysShown = false;
    bool isCurrencyFormat = false;
    DecimalFormatSymbolsPtr symbols;
};

}  // namespace tolv::base::java::text
