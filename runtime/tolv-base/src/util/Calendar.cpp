#include "tolv/base/java/util/Calendar.h"

#include <cassert>

#include "ResourceValues.h"
#include "Wrapping.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/CloneNotSupportedException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/InternalError.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/Hashtable.h"
#include "tolv/base/java/util/ResourceBundle.h"

namespace tolv::base::java::util {

using lang::IntArray;
using lang::IntArrayPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

// Locale -> {first day of week, minimal days in first week}; the arrays are never changed.
const HashtablePtr& cachedLocaleData() {
    static const HashtablePtr cache(new Hashtable(3));
    return cache;
}

IntArrayPtr copyOf(const IntArrayPtr& source) {
    IntArrayPtr copy(new IntArray(source->length));
    lang::System::arraycopy(source, 0, copy, 0, source->length);
    return copy;
}

// The locale's week rules, or null when its bundle has none that can be read.
IntArrayPtr readWeekData(const LocalePtr& locale) {
    try {
        const ResourceBundlePtr bundle = ResourceBundle::getBundle(
            String::fromUTF8("tolv.base.java.text.resources.LocaleElements"), locale);
        const lang::StringArrayPtr elements = bundle->getStringArray(String::fromUTF8("DateTimeElements"));
        if (elements->length < 2) return IntArrayPtr();
        return IntArrayPtr(new IntArray(lang::Integer::parseInt((*elements)[0]), lang::Integer::parseInt((*elements)[1])));
    } catch (const lang::ExceptionPtr&) {
        return IntArrayPtr();
    }
}

}  // namespace

Calendar::Calendar() : Calendar(TimeZone::getDefault(), Locale::getDefault()) {}

Calendar::Calendar(const TimeZonePtr& zoneValue, const LocalePtr& locale)
    : fields(new IntArray(FIELD_COUNT)), stamp(new IntArray(FIELD_COUNT)), zone(zoneValue) {
    if (zone.isNull()) lang::detail::throwNullPointer();
    setWeekCountData(locale);
}

// Own arrays at once: no two calendars ever share one.
Calendar::Calendar(const Calendar& other)
    : Extends(other),
      fields(copyOf(other.fields)),
      stamp(copyOf(other.stamp)),
      time(other.time),
      isTimeSet(other.isTimeSet),
      areFieldsSet(other.areFieldsSet),
      areAllFieldsSet(other.areAllFieldsSet),
      lenient(other.lenient),
      zone(other.zone),
      firstDayOfWeek(other.firstDayOfWeek),
      minimalDaysInFirstWeek(other.minimalDaysInFirstWeek),
      nextStamp(other.nextStamp) {}

Calendar::~Calendar() = default;

CalendarPtr Calendar::getInstance(const TimeZonePtr& zoneValue, const LocalePtr& locale) {
    const lang::MonitorGuard guard(classInfo());
    return CalendarPtr(new GregorianCalendar(zoneValue, locale));
}

bool Calendar::equals(const ObjectPtr&) { lang::throwNotImplemented(); }

ObjectPtr Calendar::clone() {
    const ObjectPtr copy = Object::clone();
    try {
        CalendarPtr(copy)->zone = TimeZonePtr(zone->clone());
    } catch (const lang::CloneNotSupportedExceptionPtr&) {
        throw lang::InternalErrorPtr(new lang::InternalError());
    }
    return copy;
}

StringPtr Calendar::toString() {
    const lang::StringBufferPtr text(new lang::StringBuffer(getClass()->getName()));
    auto flag = [&text](const char* name, bool value) {
        text->append(String::fromUTF8(name));
        text->append(value);
    };
    text->append(String::fromUTF8("[time="));
    if (isTimeSet) {
        text->append(time);
    } else {
        text->append(u'?');
    }
    flag(",areFieldsSet=", areFieldsSet);
    flag(",areAllFieldsSet=", areAllFieldsSet);
    flag(",lenient=", lenient);
    text->append(String::fromUTF8(",zone="));
    text->append(String::valueOf(ObjectPtr(zone)));
    text->append(String::fromUTF8(",firstDayOfWeek="));
    text->append(firstDayOfWeek);
    text->append(String::fromUTF8(",minimalDaysInFirstWeek="));
    text->append(minimalDaysInFirstWeek);
    for (std::int32_t i = 0; i < FIELD_COUNT; ++i) {
        text->append(String::fromUTF8(FIELD_NAME[i]));
        if ((*stamp)[i] == UNSET) {
            text->append(u'?');
        } else {
            text->append((*fields)[i]);
        }
    }
    text->append(u']');
    return text->toString();
}

void Calendar::computeTime() { lang::throwNotImplemented(); }

void Calendar::computeFields() { lang::throwNotImplemented(); }

std::int64_t Calendar::getTimeInMillis() {
    if (!isTimeSet) updateTime();
    return time;
}

void Calendar::setTimeInMillis(std::int64_t millis) {
    isTimeSet = true;
    areFieldsSet = false;
    time = millis;
    computeFields();
    areFieldsSet = true;
    areAllFieldsSet = true;
}

void Calendar::complete() {
    if (!isTimeSet) updateTime();
    if (!areFieldsSet) {
        computeFields();
        areFieldsSet = true;
        areAllFieldsSet = true;
    }
}

bool Calendar::before(const ObjectPtr&) { lang::throwNotImplemented(); }

bool Calendar::after(const ObjectPtr&) { lang::throwNotImplemented(); }

void Calendar::add(std::int32_t, std::int32_t) { lang::throwNotImplemented(); }

void Calendar::roll(std::int32_t, bool) { lang::throwNotImplemented(); }

void Calendar::setTimeZone(const TimeZonePtr& value) {
    if (value.isNull()) lang::detail::throwNullPointer();
    zone = value;
}

TimeZonePtr Calendar::getTimeZone() { return zone; }

void Calendar::setLenient(bool value) { lenient = value; }

bool Calendar::isLenient() { return lenient; }

void Calendar::setFirstDayOfWeek(std::int32_t value) { firstDayOfWeek = value; }

std::int32_t Calendar::getFirstDayOfWeek() { return firstDayOfWeek; }

void Calendar::setMinimalDaysInFirstWeek(std::int32_t value) { minimalDaysInFirstWeek = value; }

std::int32_t Calendar::getMinimalDaysInFirstWeek() { return minimalDaysInFirstWeek; }

std::int32_t Calendar::getMinimum(std::int32_t) { lang::throwNotImplemented(); }

std::int32_t Calendar::getMaximum(std::int32_t) { lang::throwNotImplemented(); }

std::int32_t Calendar::getGreatestMinimum(std::int32_t) { lang::throwNotImplemented(); }

std::int32_t Calendar::getLeastMaximum(std::int32_t) { lang::throwNotImplemented(); }

void Calendar::setWeekCountData(const LocalePtr& locale) {
    IntArrayPtr data(cachedLocaleData()->get(locale));
    if (data.isNull()) {
        data = readWeekData(locale);
        if (data.isNull()) {
            // Bad or missing data: Monday and four days, looked up again by the next calendar.
            data = IntArrayPtr(new IntArray(MONDAY, 4));
        } else {
            cachedLocaleData()->put(locale, data);
        }
    }
    firstDayOfWeek = (*data)[0];
    minimalDaysInFirstWeek = (*data)[1];
}

void Calendar::updateTime() {
    computeTime();
    if (isLenient() || !areAllFieldsSet) areFieldsSet = false;
    isTimeSet = true;
}

void Calendar::writeObject(const io::DataOutputPtr&) { lang::throwNotImplemented(); }

void Calendar::readObject(const io::DataInputPtr&) { lang::throwNotImplemented(); }

DatePtr Calendar::getTime() { return DatePtr(new Date(getTimeInMillis())); }

void Calendar::setTime(const DatePtr& date) { setTimeInMillis(date->getTime()); }

std::int32_t Calendar::get(std::int32_t field) {
    checkField(field);
    complete();
    return (*fields)[field];
}

void Calendar::set(std::int32_t field, std::int32_t value) {
    checkField(field);
    isTimeSet = false;
    (*fields)[field] = value;
    (*stamp)[field] = nextStamp;
    nextStamp = (WrapInt(nextStamp) + 1).v;
    areFieldsSet = false;
}

void Calendar::clear() {
    fields = IntArrayPtr(new IntArray(FIELD_COUNT));
    stamp = IntArrayPtr(new IntArray(FIELD_COUNT));
    areFieldsSet = false;
    areAllFieldsSet = false;
    isTimeSet = false;
}

bool Calendar::isSet(std::int32_t field) {
    checkField(field);
    return (*stamp)[field] != UNSET;
}

std::int32_t Calendar::internalGet(std::int32_t field) const {
    assert(field >= 0 && field < FIELD_COUNT);
    return (*fields)[field];
}

void Calendar::internalSet(std::int32_t field, std::int32_t value) {
    assert(field >= 0 && field < FIELD_COUNT);
    (*fields)[field] = value;
}

void Calendar::checkField(std::int32_t field) {
    if (field < 0 || field >= FIELD_COUNT) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(field));
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(Calendar)

}  // namespace tolv::base::java::util
