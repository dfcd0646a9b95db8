#include "tolv/base/java/text/DateFormat.h"

#include "LocaleElements.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/MissingResourceException.h"

namespace tolv::base::java::text {

using lang::ObjectPtr;
using lang::String;
using lang::StringBuffer;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

void checkStyle(std::int32_t style, const char* what) {
    if (style < DateFormat::FULL || style > DateFormat::SHORT) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(String::fromUTF8(what)->concat(String::valueOf(style))));
    }
}

}  // namespace

DateFormat::DateFormat() = default;

DateFormat::DateFormat(const DateFormat& other) = default;

DateFormat::~DateFormat() = default;

std::int32_t DateFormat::hashCode() { return numberFormat->hashCode(); }

bool DateFormat::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    if (other.isNull() || other->getClassObject() != getClassObject()) return false;
    const auto& o = static_cast<const DateFormat&>(*other);
    return calendar->getFirstDayOfWeek() == o.calendar->getFirstDayOfWeek() &&
           calendar->getMinimalDaysInFirstWeek() == o.calendar->getMinimalDaysInFirstWeek() &&
           calendar->isLenient() == o.calendar->isLenient() &&
           calendar->getTimeZone()->equals(ObjectPtr(o.calendar->getTimeZone())) &&
           numberFormat->equals(ObjectPtr(o.numberFormat));
}

ObjectPtr DateFormat::clone() {
    const DateFormatPtr copy(Format::clone());
    copy->calendar = util::CalendarPtr(calendar->clone());
    copy->numberFormat = NumberFormatPtr(numberFormat->clone());
    return copy;
}

StringBufferPtr DateFormat::format(const ObjectPtr& obj, const StringBufferPtr& toAppendTo, const FieldPositionPtr& pos) {
    if (lang::Object::instanceOf(obj, lang::Number::classInfo().get())) {
        return format(util::DatePtr(new util::Date(lang::NumberPtr(obj)->longValue())), toAppendTo, pos);
    }
    if (lang::Object::instanceOf(obj, util::Date::classInfo().get())) return format(util::DatePtr(obj), toAppendTo, pos);
    throw lang::IllegalArgumentExceptionPtr(
        new lang::IllegalArgumentException(String::fromUTF8("Cannot format given Object as a Date")));
}

ObjectPtr DateFormat::parseObject(const StringPtr& source, const ParsePositionPtr& pos) { return parse(source, pos); }

StringBufferPtr DateFormat::format(const util::DatePtr&, const StringBufferPtr&, const FieldPositionPtr&) {
    lang::throwNotImplemented();
}

util::DatePtr DateFormat::parse(const StringPtr&, const ParsePositionPtr&) { lang::throwNotImplemented(); }

util::DatePtr DateFormat::parse(const StringPtr& text) {
    const ParsePositionPtr pos(new ParsePosition(0));
    util::DatePtr result = parse(text, pos);
    if (pos->getIndex() == 0) {
        const StringBufferPtr message(new StringBuffer());
        message->append(String::fromUTF8("Unparseable date: \""));
        message->append(text);
        message->append(u'"');
        throw ParseExceptionPtr(new ParseException(message->toString(), 0));
    }
    return result;
}

void DateFormat::setCalendar(const util::CalendarPtr& newCalendar) { calendar = newCalendar; }
util::CalendarPtr DateFormat::getCalendar() { return calendar; }
void DateFormat::setNumberFormat(const NumberFormatPtr& newNumberFormat) { numberFormat = newNumberFormat; }
NumberFormatPtr DateFormat::getNumberFormat() { return numberFormat; }
void DateFormat::setTimeZone(const util::TimeZonePtr& zone) { calendar->setTimeZone(zone); }
util::TimeZonePtr DateFormat::getTimeZone() { return calendar->getTimeZone(); }
void DateFormat::setLenient(bool lenient) { calendar->setLenient(lenient); }
bool DateFormat::isLenient() { return calendar->isLenient(); }

StringPtr DateFormat::format(const util::DatePtr& date) {
    return format(date, StringBufferPtr(new StringBuffer()), FieldPositionPtr(new FieldPosition(0)))->toString();
}

DateFormatPtr DateFormat::getTimeInstance(std::int32_t style, const util::LocalePtr& locale) {
    checkStyle(style, "Illegal time style ");
    return createFormat(style, -1, locale);
}

DateFormatPtr DateFormat::getDateInstance(std::int32_t style, const util::LocalePtr& locale) {
    checkStyle(style, "Illegal date style ");
    return createFormat(-1, style + 4, locale);
}

DateFormatPtr DateFormat::getDateTimeInstance() {
    return createFormat(DEFAULT, DEFAULT + 4, util::Locale::getDefault());
}

DateFormatPtr DateFormat::getDateTimeInstance(std::int32_t dateStyle, std::int32_t timeStyle,
                                              const util::LocalePtr& locale) {
    checkStyle(timeStyle, "Illegal time style ");
    checkStyle(dateStyle, "Illegal date style ");
    return createFormat(timeStyle, dateStyle + 4, locale);
}

DateFormatPtr DateFormat::createFormat(std::int32_t timeIndex, std::int32_t dateIndex, const util::LocalePtr& locale) {
    try {
        detail::localeElements(locale);
        return DateFormatPtr(new SimpleDateFormat(timeIndex, dateIndex, locale));
    } catch (const util::MissingResourceExceptionPtr&) {
        return DateFormatPtr(new SimpleDateFormat(String::fromUTF8("M/d/yy h:mm a"), util::Locale::getDefault()));
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(DateFormat)

}  // namespace tolv::base::java::text
