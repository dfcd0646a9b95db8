#pragma once
// The characters and texts with which a decimal format writes and reads numbers for one locale,
// from the locale's "NumberElements" and "CurrencyElements", or German-style built-in values
// (decimal comma, grouping full stop, "EURO") when the locale has none.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Locale.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(DecimalFormatSymbols, lang::ObjectPtr);

// Not synchronised.
class DecimalFormatSymbols
    : public lang::Extends<DecimalFormatSymbols, lang::Object, lang::Cloneable, io::Serializable> {
    TOLV_CLASS(DecimalFormatSymbols, "tolv.base.java.text.DecimalFormatSymbols", Default)
public:
    // For the default locale.
    DecimalFormatSymbols();
    explicit DecimalFormatSymbols(const util::LocalePtr& locale);
    // Every field; the texts are shared.
    DecimalFormatSymbols(const DecimalFormatSymbols& other);
    ~DecimalFormatSymbols() override;

    // Every field but exponential and serialVersionOnStream.
    bool equals(const lang::ObjectPtr& other) override;
    // (zeroDigit * 37 + groupingSeparator) * 37 + decimalSeparator.
    std::int32_t hashCode() override;
    lang::ObjectPtr clone() override;

    virtual char16_t getZeroDigit();
    virtual void setZeroDigit(char16_t c);
    virtual char16_t getGroupingSeparator();
    virtual void setGroupingSeparator(char16_t c);
    virtual char16_t getDecimalSeparator();
    virtual void setDecimalSeparator(char16_t c);
    virtual char16_t getPerMill();
    virtual void setPerMill(char16_t c);
    virtual char16_t getPercent();
    virtual void setPercent(char16_t c);
    virtual char16_t getDigit();
    virtual void setDigit(char16_t c);
    virtual char16_t getPatternSeparator();
    virtual void setPatternSeparator(char16_t c);
    virtual lang::StringPtr getInfinity();
    virtual void setInfinity(const lang::StringPtr& s);
    virtual lang::StringPtr getNaN();
    virtual void setNaN(const lang::StringPtr& s);
    virtual char16_t getMinusSign();
    virtual void setMinusSign(char16_t c);
    virtual char16_t getExponentialSymbol();
    virtual void setExponentialSymbol(char16_t c);
    virtual lang::StringPtr getCurrencySymbol();
    virtual void setCurrencySymbol(const lang::StringPtr& s);
    virtual lang::StringPtr getInternationalCurrencySymbol();
    virtual void setInternationalCurrencySymbol(const lang::StringPtr& s);
    virtual char16_t getMonetaryDecimalSeparator();
    virtual void setMonetaryDecimalSeparator(char16_t c);
    // The fields from the locale's arrays, read once per locale and cached, or from the built-in
    // values, which are never cached.
    virtual void initialize(const util::LocalePtr& locale);
    // Nothing to do: the runtime has no object streams.
    virtual void readObject();

private:
    char16_t zeroDigit = 0;
    char16_t groupingSeparator = 0;
    char16_t decimalSeparator = 0;
    char16_t perMill = 0;
    char16_t percent = 0;
    char16_t digit = 0;
    char16_t patternSeparator = 0;
    lang::StringPtr infinity;
    lang::StringPtr NaN;
    char16_t minusSign = 0;
    lang::StringPtr currencySymbol;
    lang::StringPtr intlCurrencySymbol;
    char16_t monetarySeparator = 0;
    char16_t exponential = 0;
    // Always 1; kept for the serialised form, which the runtime never writes.
    [[maybe_unused]] std::int32_t serialVersionOnStream = 1;
};

}  // namespace tolv::base::java::text
