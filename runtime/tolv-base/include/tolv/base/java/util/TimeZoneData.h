#pragma once
// Every zone the library knows: 35 base zones with their raw offsets and daylight-saving rules,
// and 33 aliases that repeat a base zone under a short identifier. The table is built on first
// use and never changed; get hands out copies.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Hashtable.h"
#include "tolv/base/java/util/TimeZone.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(TimeZoneData, lang::ObjectPtr);
using TimeZoneArray = lang::TypedObjectArray<TimeZonePtr>;
using TimeZoneArrayPtr = lang::TypedObjectArrayPtr<TimeZonePtr>;

class TimeZoneData : public lang::Extends<TimeZoneData, lang::Object> {
    TOLV_CLASS(TimeZoneData, "tolv.base.java.util.TimeZoneData", Default)
public:
    static constexpr std::int32_t ONE_HOUR = 3600000;

    struct Alias {
        const char* shortID;
        const char* longID;
    };
    // In their order: the first alias of a long identifier gives its short identifier.
    static constexpr Alias aliasIDs[] = {
        {"GMT", "Africa/Casablanca"},   {"UTC", "Africa/Casablanca"},  {"ECT", "Europe/Paris"},
        {"CET", "Europe/Paris"},        {"EET", "Europe/Istanbul"},    {"ART", "Africa/Cairo"},
        {"EAT", "Asia/Riyadh"},         {"MET", "Asia/Tehran"},        {"NET", "Asia/Yerevan"},
        {"PLT", "Asia/Karachi"},        {"IST", "Asia/Calcutta"},      {"BST", "Asia/Dacca"},
        {"VST", "Asia/Bangkok"},        {"CTT", "Asia/Shanghai"},      {"JST", "Asia/Tokyo"},
        {"ACT", "Australia/Darwin"},    {"AET", "Australia/Sydney"},   {"SST", "Pacific/Guadalcanal"},
        {"NST", "Pacific/Fiji"},        {"MIT", "Pacific/Apia"},       {"HST", "Pacific/Honolulu"},
        {"AST", "America/Anchorage"},   {"PST", "America/Los_Angeles"}, {"PNT", "America/Phoenix"},
        {"MST", "America/Denver"},      {"CST", "America/Chicago"},    {"EST", "America/New_York"},
        {"IET", "America/Indianapolis"}, {"PRT", "America/Caracas"},   {"CNT", "America/St_Johns"},
        {"AGT", "America/Buenos_Aires"}, {"BET", "America/Sao_Paulo"}, {"CAT", "Atlantic/Cape_Verde"},
    };

    TimeZoneData();
    TimeZoneData(const TimeZoneData&) = default;
    ~TimeZoneData() override;

    // A new copy of the zone with exactly that identifier, or null.
    static TimeZonePtr get(const lang::StringPtr& id);

private:
    // The 35 base zones in table order, then the 33 aliases in alias order; never handed out.
    static const TimeZoneArrayPtr& zones();
    // Identifier -> zone, all 68 identifiers.
    static const HashtablePtr& zonesByID();
    struct Table;
    static const Table& table();
};

}  // namespace tolv::base::java::util
