#include "tolv/base/java/util/TimeZone.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Hashtable.h"
#include "tolv/base/java/util/TimeZoneData.h"

namespace tolv::base::java::util {

using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

// Identifiers a default zone may be named by, and what they stand for before the short
// identifier is taken. They differ from the table's aliases in places ("EET" here is Cairo).
const HashtablePtr& idSubstitutions() {
    static const HashtablePtr table = [] {
        static constexpr const char* kPairs[][2] = {
            {"GMT", "Africa/Casablanca"},
            {"ECT", "Europe/Paris"},
            {"EET", "Africa/Cairo"},
            {"EAT", "Asia/Riyadh"},
            {"MET", "Asia/Tehran"},
            {"NET", "Asia/Yerevan"},
            {"PLT", "Asia/Karachi"},
            {"IST", "Asia/Calcutta"},
            {"BST", "Asia/Dacca"},
            {"VST", "Asia/Bangkok"},
            {"CTT", "Asia/Shanghai"},
            {"JST", "Asia/Tokyo"},
            {"ACT", "Australia/Darwin"},
            {"AET", "Australia/Sydney"},
            {"SST", "Pacific/Guadalcanal"},
            {"NST", "Pacific/Fiji"},
            {"MIT", "Pacific/Apia"},
            {"HST", "Pacific/Honolulu"},
            {"AST", "America/Anchorage"},
            {"PST", "America/Los_Angeles"},
            {"MST", "America/Denver"},
            {"CST", "America/Chicago"},
            {"EST", "America/New_York"},
            {"PRT", "America/Caracas"},
            {"CNT", "America/St_Johns"},
            {"AGT", "America/Buenos_Aires"},
            {"BET", "America/Sao_Paulo"},
            {"CAT", "Atlantic/Cape_Verde"},
            {"America/Costa_Rica", "America/Chicago"},
            {"Asia/Beirut", "Europe/Istanbul"},
            {"Africa/Johannesburg", "Africa/Cairo"},
            {"Asia/Jerusalem", "Europe/Istanbul"},
            {"Europe/Moscow", "Asia/Riyadh"},
            {"Asia/Vladivostok", "Australia/Sydney"},
            {"Australia/Hobart", "Australia/Sydney"},
        };
        HashtablePtr pairs(new Hashtable(35));
        for (const auto& pair : kPairs) pairs->put(String::fromUTF8(pair[0]), String::fromUTF8(pair[1]));
        return pairs;
    }();
    return table;
}

// Chosen by the first getDefault, under the TimeZone class monitor, and never replaced.
TimeZonePtr& defaultZone() {
    static TimeZonePtr zone;
    return zone;
}

}  // namespace

TimeZone::TimeZone() : ID(String::fromUTF8("")) {}

TimeZone::TimeZone(const TimeZone& other) : Extends(other), ID(other.ID) {}

TimeZone::~TimeZone() = default;

ObjectPtr TimeZone::clone() {
    const ObjectPtr copy = Object::clone();
    TimeZonePtr(copy)->setID(ID);
    return copy;
}

std::int32_t TimeZone::getOffset(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    lang::throwNotImplemented();
}

void TimeZone::setRawOffset(std::int32_t) { lang::throwNotImplemented(); }

std::int32_t TimeZone::getRawOffset() { lang::throwNotImplemented(); }

StringPtr TimeZone::getID() { return ID; }

void TimeZone::setID(const StringPtr& id) { ID = id; }

bool TimeZone::useDaylightTime() { lang::throwNotImplemented(); }

bool TimeZone::inDaylightTime(const DatePtr&) { lang::throwNotImplemented(); }

TimeZonePtr TimeZone::getTimeZone(const StringPtr& id) {
    const lang::MonitorGuard guard(classInfo());
    TimeZonePtr zone;
    if (!id.isNull() && id->length() <= 3) zone = TimeZoneData::get(id);
    if (zone.isNull()) zone = TimeZoneData::get(String::fromUTF8("GMT"));
    return zone;
}

TimeZonePtr TimeZone::getDefault() {
    const lang::MonitorGuard guard(classInfo());
    TimeZonePtr& zone = defaultZone();
    if (zone.isNull()) {
        StringPtr id = lang::System::getProperty(String::fromUTF8("user.timezone"), String::fromUTF8("GMT"));
        const ObjectPtr substitute = idSubstitutions()->get(id);
        if (!substitute.isNull()) id = StringPtr(substitute);
        zone = getTimeZone(shortIDFor(id));
    }
    return TimeZonePtr(zone->clone());
}

StringPtr TimeZone::shortIDFor(const StringPtr& id) {
    for (const TimeZoneData::Alias& alias : TimeZoneData::aliasIDs) {
        if (id->equals(alias.longID)) return String::fromUTF8(alias.shortID);
    }
    return id;
}

TOLV_REGISTER_CLASS_AT_LOAD(TimeZone)

}  // namespace tolv::base::java::util
