#pragma once
// The format of message patterns with argument places: "{0} of {1,number,integer} at
// {2,date,short}". The pattern is split once into its literal text and up to ten places, each
// with the argument it shows and, for typed places, a format made for the message's locale.
#include <cstdint>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/text/Format.h"
#include "tolv/base/java/text/NumberFormat.h"
#include "tolv/base/java/util/Locale.h"

namespace tolv::base::java::text {

TOLV_DECLARE_PTR(MessageFormat, FormatPtr);
using FormatArray = lang::TypedObjectArray<FormatPtr>;
using FormatArrayPtr = lang::TypedObjectArrayPtr<FormatPtr>;

// Not synchronised.
class MessageFormat : public lang::Extends<MessageFormat, Format> {
    TOLV_CLASS(MessageFormat, "tolv.base.java.text.MessageFormat", None)
public:
    // The number of argument places a pattern can hold, and of arguments it can name (0-9).
    static constexpr std::int32_t kPlaces = 10;

    // For the default locale. IllegalArgumentException for a faulty pattern.
    explicit MessageFormat(const lang::StringPtr& pattern);
    // For a clone of the locale.
    MessageFormat(const lang::StringPtr& pattern, const util::LocalePtr& locale);
    // Shares the locale, the pattern and the three arrays.
    MessageFormat(const MessageFormat& other);
    ~MessageFormat() override;

    // The pattern's hash.
    std::int32_t hashCode() override;
    // Every field, the arrays over all ten entries.
    bool equals(const lang::ObjectPtr& other) override;
    // With its own arrays and clones of the formats.
    lang::ObjectPtr clone() override;

    using Format::format;
    using Format::parseObject;
    // parse(source, status).
    lang::ObjectPtr parseObject(const lang::StringPtr& source, const ParsePositionPtr& status) override;

    // Formats already made keep their locale.
    virtual void setLocale(const util::LocalePtr& theLocale);
    virtual util::LocalePtr getLocale();
    // IllegalArgumentException "argument number too large at ", "unknown format type at ",
    // "Pattern incorrect or locale does not support formats, error at " or "Choice Pattern
    // incorrect, error at "; the places read before the error stay.
    virtual void applyPattern(const lang::StringPtr& newPattern);
    virtual lang::StringPtr toPattern();
    // A new ten-entry array of at most the first ten formats; null changes nothing.
    virtual void setFormats(const FormatArrayPtr& newFormats);
    // ArrayIndexOutOfBoundsException for a place outside 0-9.
    virtual void setFormat(std::int32_t variable, const FormatPtr& newFormat);
    // A copy of all ten entries.
    virtual FormatArrayPtr getFormats();
    // IllegalArgumentException "Argument # > Arg length" for a missing argument, after the text
    // before its place; null arguments count as none.
    virtual lang::StringBufferPtr format(const lang::ObjectArrayPtr& arguments, const lang::StringBufferPtr& result,
                                         const FieldPositionPtr& status);
    // ParseException "MessageFormat parse error!" with offset 0 when nothing was read.
    virtual lang::ObjectArrayPtr parse(const lang::StringPtr& source);
    // Ten entries, or null with the index unchanged when the text does not fit.
    virtual lang::ObjectArrayPtr parse(const lang::StringPtr& source, const ParsePositionPtr& status);
    virtual void makeFormat(std::int32_t position, std::int32_t offsetNumber, const lang::StringBufferPtr* segments);
    virtual NumberFormatPtr getIntegerFormat(const util::LocalePtr& locale);

    lang::StringPtr format(const lang::ObjectArrayPtr& arguments);
    static lang::StringPtr format(const lang::StringPtr& messagePattern, const lang::ObjectArrayPtr& arguments);

private:
    static void copyAndFixQuotes(const lang::StringPtr& source, std::int32_t start, std::int32_t end,
                                 const lang::StringBufferPtr& target);
    // The index of the trimmed, lower-cased text in the list, or -1.
    static std::int32_t findKeyword(const lang::StringPtr& text, const lang::StringArrayPtr& list);

    util::LocalePtr locale;
    lang::StringPtr pattern;
    FormatArrayPtr formats;
    lang::IntArrayPtr offsets;
    lang::IntArrayPtr argumentNumbers;
    std::int32_t maxOffset = -1;
};

}  // namespace tolv::base::java::text
