#include "tolv/base/java/text/MessageFormat.h"

#include "LocaleElements.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/ChoiceFormat.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/text/Utility.h"

namespace tolv::base::java::text {

using lang::IntArray;
using lang::IntArrayPtr;
using lang::ObjectArray;
using lang::ObjectArrayPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringArray;
using lang::StringArrayPtr;
using lang::StringBuffer;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

const StringArrayPtr& typeList() {
    static const StringArrayPtr list = detail::textArray({"number", "date", "time", "choice"});
    return list;
}

const StringArrayPtr& modifierList() {
    static const StringArrayPtr list = detail::textArray({"currency", "percent", "integer"});
    return list;
}

const StringArrayPtr& dateModifierList() {
    static const StringArrayPtr list = detail::textArray({"short", "medium", "long", "full"});
    return list;
}

[[noreturn]] void patternError(const char* message) {
    throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(String::fromUTF8(message)));
}

bool isInstance(const ObjectPtr& object, const lang::ClassPtr& type) {
    return lang::Object::instanceOf(object, type.get());
}

// The date styles of dateModifierList in order.
constexpr std::int32_t kDateStyles[] = {DateFormat::SHORT, DateFormat::MEDIUM, DateFormat::LONG, DateFormat::FULL};

}  // namespace

MessageFormat::MessageFormat(const StringPtr& newPattern) : MessageFormat(newPattern, util::LocalePtr()) {}

MessageFormat::MessageFormat(const StringPtr& newPattern, const util::LocalePtr& theLocale)
    : locale(theLocale.isNull() ? util::Locale::getDefault() : util::LocalePtr(theLocale->clone())),
      pattern(String::fromUTF8("")),
      formats(new FormatArray(kPlaces)),
      offsets(new IntArray(kPlaces)),
      argumentNumbers(new IntArray(kPlaces)) {
    applyPattern(newPattern);
}

MessageFormat::MessageFormat(const MessageFormat& other) = default;

MessageFormat::~MessageFormat() = default;

void MessageFormat::setLocale(const util::LocalePtr& theLocale) { locale = theLocale; }

util::LocalePtr MessageFormat::getLocale() { return locale; }

void MessageFormat::applyPattern(const StringPtr& newPattern) {
    const StringBufferPtr segments[4] = {StringBufferPtr(new StringBuffer()), StringBufferPtr(new StringBuffer()),
                                         StringBufferPtr(new StringBuffer()), StringBufferPtr(new StringBuffer())};
    std::int32_t part = 0;
    std::int32_t formatNumber = 0;
    bool inQuote = false;
    std::int32_t braceStack = 0;
    maxOffset = -1;
    const std::int32_t length = newPattern->length();
    for (std::int32_t i = 0; i < length; ++i) {
        const char16_t ch = newPattern->charAt(i);
        if (part == 0) {
            if (ch == u'\'') {
                if (i + 1 < length && newPattern->charAt(i + 1) == u'\'') {
                    segments[0]->append(ch);
                    ++i;
                } else {
                    inQuote = !inQuote;
                }
            } else if (ch == u'{' && !inQuote) {
                part = 1;
            } else {
                segments[0]->append(ch);
            }
        } else if (inQuote) {
            segments[part]->append(ch);
            if (ch == u'\'') inQuote = false;
        } else if (ch == u',' && part < 3) {
            ++part;
        } else if (ch == u'{') {
            ++braceStack;
            segments[part]->append(ch);
        } else if (ch == u'}') {
            if (braceStack == 0) {
                part = 0;
                makeFormat(i, formatNumber, segments);
                ++formatNumber;
            } else {
                --braceStack;
                segments[part]->append(ch);
            }
        } else {
            if (ch == u'\'') inQuote = true;
            segments[part]->append(ch);
        }
    }
    pattern = segments[0]->toString();
}

void MessageFormat::makeFormat(std::int32_t, std::int32_t offsetNumber, const StringBufferPtr* segments) {
    if (offsetNumber >= kPlaces) patternError("argument number too large at ");
    std::int32_t argumentNumber = 0;
    try {
        argumentNumber = lang::Integer::parseInt(segments[1]->toString());
    } catch (const lang::NumberFormatExceptionPtr&) {
        patternError("argument number too large at ");
    }
    if (argumentNumber < 0 || argumentNumber >= kPlaces) patternError("argument number too large at ");
    maxOffset = offsetNumber;
    (*offsets)[offsetNumber] = segments[0]->length();
    (*argumentNumbers)[offsetNumber] = argumentNumber;

    const StringPtr style = segments[3]->toString();
    FormatPtr newFormat;
    const StringPtr type = segments[2]->toString()->trim();
    if (type->length() > 0) {
        const std::int32_t typeIndex = findKeyword(type, typeList());
        switch (typeIndex) {
            case 0: {
                NumberFormatPtr number;
                switch (findKeyword(style, modifierList())) {
                    case 0:
                        number = NumberFormat::getCurrencyInstance(locale);
                        break;
                    case 1:
                        number = NumberFormat::getPercentInstance(locale);
                        break;
                    case 2:
                        number = getIntegerFormat(locale);
                        break;
                    default:
                        number = NumberFormat::getInstance(locale);
                        if (style->trim()->length() > 0) {
                            try {
                                DecimalFormatPtr(number)->applyPattern(style);
                            } catch (const lang::ExceptionPtr&) {
                                patternError("Pattern incorrect or locale does not support formats, error at ");
                            }
                        }
                        break;
                }
                newFormat = number;
                break;
            }
            case 1:
            case 2: {
                const std::int32_t styleIndex =
                    style->trim()->length() == 0 ? 1 : findKeyword(style, dateModifierList());
                const std::int32_t dateStyle = styleIndex >= 0 ? kDateStyles[styleIndex] : DateFormat::DEFAULT;
                const DateFormatPtr date = typeIndex == 1 ? DateFormat::getDateInstance(dateStyle, locale)
                                                          : DateFormat::getTimeInstance(dateStyle, locale);
                if (styleIndex < 0) {
                    try {
                        SimpleDateFormatPtr(date)->applyPattern(style);
                    } catch (const lang::ExceptionPtr&) {
                        patternError("Pattern incorrect or locale does not support formats, error at ");
                    }
                }
                newFormat = date;
                break;
            }
            case 3:
                try {
                    newFormat = ChoiceFormatPtr(new ChoiceFormat(style));
                } catch (const lang::ExceptionPtr&) {
                    patternError("Choice Pattern incorrect, error at ");
                }
                break;
            default:
                patternError("unknown format type at ");
        }
    }
    (*formats)[offsetNumber] = newFormat;
    for (std::int32_t i = 1; i < 4; ++i) segments[i]->setLength(0);
}

NumberFormatPtr MessageFormat::getIntegerFormat(const util::LocalePtr& theLocale) {
    const NumberFormatPtr result = NumberFormat::getInstance(theLocale);
    if (isInstance(result, DecimalFormat::classInfo())) {
        const DecimalFormatPtr decimal(result);
        decimal->setMaximumFractionDigits(0);
        decimal->setDecimalSeparatorAlwaysShown(false);
        decimal->setParseIntegerOnly(true);
    }
    return result;
}

StringPtr MessageFormat::toPattern() {
    const StringBufferPtr result(new StringBuffer());
    std::int32_t lastOffset = 0;
    for (std::int32_t i = 0; i <= maxOffset; ++i) {
        copyAndFixQuotes(pattern, lastOffset, (*offsets)[i], result);
        lastOffset = (*offsets)[i];
        result->append(u'{');
        result->append((*argumentNumbers)[i]);
        const FormatPtr& place = (*formats)[i];
        if (isInstance(place, DecimalFormat::classInfo())) {
            if (place->equals(ObjectPtr(NumberFormat::getInstance(locale)))) {
                result->append(String::fromUTF8(",number"));
            } else if (place->equals(ObjectPtr(NumberFormat::getCurrencyInstance(locale)))) {
                result->append(String::fromUTF8(",number,currency"));
            } else if (place->equals(ObjectPtr(NumberFormat::getPercentInstance(locale)))) {
                result->append(String::fromUTF8(",number,percent"));
            } else if (place->equals(ObjectPtr(getIntegerFormat(locale)))) {
                result->append(String::fromUTF8(",number,integer"));
            } else {
                result->append(String::fromUTF8(",number,"));
                result->append(DecimalFormatPtr(place)->toPattern());
            }
        } else if (isInstance(place, SimpleDateFormat::classInfo())) {
            static constexpr std::int32_t kStyles[] = {DateFormat::DEFAULT, DateFormat::SHORT, DateFormat::LONG,
                                                       DateFormat::FULL};
            static constexpr const char* kNames[] = {"", ",short", ",long", ",full"};
            bool found = false;
            for (std::int32_t kind = 0; kind < 2 && !found; ++kind) {
                for (std::int32_t s = 0; s < 4 && !found; ++s) {
                    const DateFormatPtr candidate = kind == 0 ? DateFormat::getDateInstance(kStyles[s], locale)
                                                              : DateFormat::getTimeInstance(kStyles[s], locale);
                    if (place->equals(ObjectPtr(candidate))) {
                        result->append(String::fromUTF8(kind == 0 ? ",date" : ",time"));
                        result->append(String::fromUTF8(kNames[s]));
                        found = true;
                    }
                }
            }
            if (!found) {
                result->append(String::fromUTF8(",date,"));
                result->append(SimpleDateFormatPtr(place)->toPattern());
            }
        } else if (isInstance(place, ChoiceFormat::classInfo())) {
            result->append(String::fromUTF8(",choice,"));
            result->append(ChoiceFormatPtr(place)->toPattern());
        }
        result->append(u'}');
    }
    copyAndFixQuotes(pattern, lastOffset, pattern->length(), result);
    return result->toString();
}

void MessageFormat::setFormats(const FormatArrayPtr& newFormats) {
    if (newFormats.isNull()) return;
    const FormatArrayPtr copy(new FormatArray(kPlaces));
    for (std::int32_t i = 0; i < kPlaces && i < newFormats->length; ++i) (*copy)[i] = (*newFormats)[i];
    formats = copy;
}

void MessageFormat::setFormat(std::int32_t variable, const FormatPtr& newFormat) {
    if (variable < 0 || variable >= formats->length) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(variable));
    }
    (*formats)[variable] = newFormat;
}

FormatArrayPtr MessageFormat::getFormats() { return FormatArrayPtr(new FormatArray(*formats)); }

StringBufferPtr MessageFormat::format(const ObjectArrayPtr& arguments, const StringBufferPtr& result,
                                      const FieldPositionPtr& status) {
    const std::int32_t argumentCount = arguments.isNull() ? 0 : arguments->length;
    std::int32_t lastOffset = 0;
    for (std::int32_t i = 0; i <= maxOffset; ++i) {
        result->append(pattern->substring(lastOffset, (*offsets)[i]));
        lastOffset = (*offsets)[i];
        const std::int32_t argumentNumber = (*argumentNumbers)[i];
        if (argumentNumber >= argumentCount) patternError("Argument # > Arg length");
        const ObjectPtr& argument = (*arguments)[argumentNumber];
        const FormatPtr& place = (*formats)[i];
        StringPtr text;
        if (!place.isNull()) {
            text = place->format(argument);
        } else if (isInstance(argument, lang::Number::classInfo())) {
            text = NumberFormat::getInstance(locale)->Format::format(argument);
        } else if (isInstance(argument, util::Date::classInfo())) {
            text = DateFormat::getDateTimeInstance(DateFormat::SHORT, DateFormat::SHORT, locale)->Format::format(argument);
        } else if (isInstance(argument, String::classInfo())) {
            text = StringPtr(argument);
        } else if (!argument.isNull()) {
            text = argument->toString();
        }
        if (text.isNull()) text = String::fromUTF8("null");
        if (isInstance(place, ChoiceFormat::classInfo()) && text->indexOf(u'{') >= 0) {
            // The chosen text is a message pattern of its own.
            MessageFormat(text, locale).format(arguments, result, status);
        } else {
            result->append(text);
        }
    }
    result->append(pattern->substring(lastOffset, pattern->length()));
    return result;
}

StringPtr MessageFormat::format(const ObjectArrayPtr& arguments) {
    return format(arguments, StringBufferPtr(new StringBuffer()), FieldPositionPtr(new FieldPosition(0)))->toString();
}

StringPtr MessageFormat::format(const StringPtr& messagePattern, const ObjectArrayPtr& arguments) {
    return MessageFormat(messagePattern).format(arguments);
}

ObjectArrayPtr MessageFormat::parse(const StringPtr& source) {
    const ParsePositionPtr status(new ParsePosition(0));
    const ObjectArrayPtr result = parse(source, status);
    if (status->getIndex() == 0) {
        throw ParseExceptionPtr(new ParseException(String::fromUTF8("MessageFormat parse error!"), 0));
    }
    return result;
}

ObjectArrayPtr MessageFormat::parse(const StringPtr& source, const ParsePositionPtr& status) {
    const std::int32_t start = status->getIndex();
    if (start < 0 || start > source->length()) return ObjectArrayPtr();
    const ObjectArrayPtr result(new ObjectArray(kPlaces));
    std::int32_t patternOffset = 0;
    std::int32_t sourceOffset = start;
    const ParsePositionPtr tempStatus(new ParsePosition(0));
    for (std::int32_t i = 0; i <= maxOffset; ++i) {
        const std::int32_t len = (*offsets)[i] - patternOffset;
        if (len != 0 && !pattern->regionMatches(false, patternOffset, source, sourceOffset, len)) {
            return ObjectArrayPtr();
        }
        sourceOffset += len;
        patternOffset += len;
        const std::int32_t argumentNumber = (*argumentNumbers)[i];
        const FormatPtr& place = (*formats)[i];
        if (place.isNull()) {
            const std::int32_t tempLength = i != maxOffset ? (*offsets)[i + 1] : pattern->length();
            const std::int32_t next = patternOffset >= tempLength
                                          ? source->length()
                                          : source->indexOf(pattern->substring(patternOffset, tempLength), sourceOffset);
            if (next < 0) return ObjectArrayPtr();
            (*result)[argumentNumber] = source->substring(sourceOffset, next);
            sourceOffset = next;
        } else {
            tempStatus->setIndex(sourceOffset);
            const ObjectPtr value = place->parseObject(source, tempStatus);
            if (tempStatus->getIndex() == sourceOffset) return ObjectArrayPtr();
            (*result)[argumentNumber] = value;
            sourceOffset = tempStatus->getIndex();
        }
    }
    const std::int32_t len = pattern->length() - patternOffset;
    if (len != 0 && !pattern->regionMatches(false, patternOffset, source, sourceOffset, len)) return ObjectArrayPtr();
    status->setIndex(sourceOffset + len);
    return result;
}

ObjectPtr MessageFormat::parseObject(const StringPtr& source, const ParsePositionPtr& status) {
    return parse(source, status);
}

void MessageFormat::copyAndFixQuotes(const StringPtr& source, std::int32_t start, std::int32_t end,
                                     const StringBufferPtr& target) {
    for (std::int32_t i = start; i < end; ++i) {
        const char16_t ch = source->charAt(i);
        if (ch == u'{') {
            target->append(String::fromUTF8("'{'"));
        } else if (ch == u'\'') {
            target->append(String::fromUTF8("''"));
        } else {
            target->append(ch);
        }
    }
}

std::int32_t MessageFormat::findKeyword(const StringPtr& text, const StringArrayPtr& list) {
    const StringPtr key = text->trim()->toLowerCase();
    for (std::int32_t i = 0; i < list->length; ++i) {
        if (key->equals(ObjectPtr((*list)[i]))) return i;
    }
    return -1;
}

std::int32_t MessageFormat::hashCode() { return pattern->hashCode(); }

bool MessageFormat::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    if (other.isNull() || other->getClassObject() != getClassObject()) return false;
    const auto& o = static_cast<const MessageFormat&>(*other);
    return maxOffset == o.maxOffset && pattern->equals(ObjectPtr(o.pattern)) && Utility::objectEquals(locale, o.locale) &&
           Utility::arrayEquals(offsets, o.offsets) && Utility::arrayEquals(argumentNumbers, o.argumentNumbers) &&
           Utility::arrayEquals(ObjectArrayPtr(formats), o.formats);
}

ObjectPtr MessageFormat::clone() {
    const MessageFormatPtr copy(Format::clone());
    copy->formats = FormatArrayPtr(new FormatArray(formats->length));
    for (std::int32_t i = 0; i < formats->length; ++i) {
        if (!(*formats)[i].isNull()) (*copy->formats)[i] = FormatPtr((*formats)[i]->clone());
    }
    copy->offsets = IntArrayPtr(new IntArray(*offsets));
    copy->argumentNumbers = IntArrayPtr(new IntArray(*argumentNumbers));
    return copy;
}

TOLV_REGISTER_CLASS_AT_LOAD(MessageFormat)

}  // namespace tolv::base::java::text
