#include "tolv/base/java/util/TimeZoneData.h"

#include <iterator>

#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/SimpleTimeZone.h"

namespace tolv::base::java::util {

using lang::String;

namespace {

// Offsets and times in minutes, so that the half hours are exact.
struct BaseZone {
    const char* id;
    std::int32_t rawOffset;
    bool daylight;
    std::int32_t startMonth, startDay, startDayOfWeek, startTime;
    std::int32_t endMonth, endDay, endDayOfWeek, endTime;
};

constexpr std::int32_t H = 60;

constexpr BaseZone kBaseZones[] = {
    {"Pacific/Apia", -11 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Pacific/Honolulu", -10 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"America/Anchorage", -9 * H, true, 3, 1, -1, 2 * H, 9, -1, 1, 2 * H},
    {"America/Los_Angeles", -8 * H, true, 3, 1, -1, 2 * H, 9, -1, 1, 2 * H},
    {"America/Phoenix", -7 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"America/Denver", -7 * H, true, 3, 1, -1, 2 * H, 9, -1, 1, 2 * H},
    {"America/Chicago", -6 * H, true, 3, 1, -1, 2 * H, 9, -1, 1, 2 * H},
    {"America/Indianapolis", -5 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"America/New_York", -5 * H, true, 3, 1, -1, 2 * H, 9, -1, 1, 2 * H},
    {"America/Caracas", -4 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"America/Halifax", -4 * H, true, 3, 1, -1, 2 * H, 9, -1, 1, 2 * H},
    {"America/St_Johns", -3 * H - 30, true, 3, 1, -1, 2 * H, 9, -1, 1, 2 * H},
    {"America/Buenos_Aires", -3 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"America/Sao_Paulo", -3 * H, true, 9, 1, -1, 0, 1, 11, -1, 0},
    {"Atlantic/Cape_Verde", -1 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Atlantic/Azores", -1 * H, true, 2, -1, 1, 0, 9, -1, 1, 0},
    {"Africa/Casablanca", 0, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Europe/Paris", 1 * H, true, 2, -1, 1, 2 * H, 9, -1, 1, 2 * H},
    {"Europe/Istanbul", 2 * H, true, 2, -1, 1, 3 * H, 9, -1, 1, 3 * H},
    {"Africa/Cairo", 2 * H, true, 3, -1, 6, 0, 8, -1, 6, 0},
    {"Asia/Riyadh", 3 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Asia/Tehran", 3 * H + 30, true, 2, 4, 0, 0, 8, 4, 0, 0},
    {"Asia/Yerevan", 4 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Asia/Karachi", 5 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Asia/Calcutta", 5 * H + 30, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Asia/Dacca", 6 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Asia/Bangkok", 7 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Asia/Shanghai", 8 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Asia/Tokyo", 9 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Australia/Darwin", 9 * H + 30, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Australia/Adelaide", 9 * H + 30, true, 9, -1, 1, 2 * H, 2, -1, 1, 3 * H},
    {"Australia/Sydney", 10 * H, true, 9, -1, 1, 2 * H, 2, -1, 1, 3 * H},
    {"Pacific/Guadalcanal", 11 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Pacific/Fiji", 12 * H, false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Pacific/Auckland", 12 * H, true, 9, 1, -1, 2 * H, 2, 15, -1, 3 * H},
};

constexpr std::int32_t kBaseCount = static_cast<std::int32_t>(std::size(kBaseZones));
constexpr std::int32_t kAliasCount = static_cast<std::int32_t>(std::size(TimeZoneData::aliasIDs));

constexpr std::int32_t millis(std::int32_t minutes) { return minutes * (TimeZoneData::ONE_HOUR / 60); }

TimeZonePtr makeZone(const BaseZone& z) {
    const lang::StringPtr id = String::fromUTF8(z.id);
    if (!z.daylight) return TimeZonePtr(new SimpleTimeZone(millis(z.rawOffset), id));
    return TimeZonePtr(new SimpleTimeZone(millis(z.rawOffset), id, z.startMonth, z.startDay, z.startDayOfWeek,
                                          millis(z.startTime), z.endMonth, z.endDay, z.endDayOfWeek,
                                          millis(z.endTime), TimeZoneData::ONE_HOUR));
}

}  // namespace

struct TimeZoneData::Table {
    TimeZoneArrayPtr zones;
    HashtablePtr zonesByID;
};

TimeZoneData::TimeZoneData() = default;

TimeZoneData::~TimeZoneData() = default;

const TimeZoneData::Table& TimeZoneData::table() {
    static const Table built = [] {
        Table t;
        t.zones = TimeZoneArrayPtr(new TimeZoneArray(kBaseCount + kAliasCount));
        t.zonesByID = HashtablePtr(new Hashtable(kBaseCount));
        for (std::int32_t i = 0; i < kBaseCount; ++i) {
            (*t.zones)[i] = makeZone(kBaseZones[i]);
            t.zonesByID->put((*t.zones)[i]->getID(), (*t.zones)[i]);
        }
        for (std::int32_t k = 0; k < kAliasCount; ++k) {
            const TimeZonePtr base(t.zonesByID->get(String::fromUTF8(aliasIDs[k].longID)));
            const TimeZonePtr alias(base->clone());
            alias->setID(String::fromUTF8(aliasIDs[k].shortID));
            (*t.zones)[kBaseCount + k] = alias;
            t.zonesByID->put(alias->getID(), alias);
        }
        return t;
    }();
    return built;
}

const TimeZoneArrayPtr& TimeZoneData::zones() { return table().zones; }

const HashtablePtr& TimeZoneData::zonesByID() { return table().zonesByID; }

TimeZonePtr TimeZoneData::get(const lang::StringPtr& id) {
    const TimeZonePtr zone(zonesByID()->get(id));
    return zone.isNull() ? zone : TimeZonePtr(zone->clone());
}

TOLV_REGISTER_CLASS_AT_LOAD(TimeZoneData)

}  // namespace tolv::base::java::util
