#pragma once
// The base of time zones: an identifier and the offset operations that SimpleTimeZone provides.
// Zones are handed out by identifier from the built-in table, and the process-wide default zone
// is chosen once from "user.timezone". Every zone handed out is a copy of its own.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Date, lang::ObjectPtr);
TOLV_DECLARE_PTR(TimeZone, lang::ObjectPtr);

class TimeZone : public lang::Extends<TimeZone, lang::Object, io::Serializable, lang::Cloneable> {
    TOLV_CLASS(TimeZone, "tolv.base.java.util.TimeZone", None)
public:
    ~TimeZone() override;

    // The copy of the dynamic class, with this identifier.
    lang::ObjectPtr clone() override;

    // Offset from GMT in milliseconds of a local standard time. The five operations below but
    // getID and setID throw "NOT IMPLEMENTED" here.
    virtual std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
                                   std::int32_t dayOfWeek, std::int32_t milliseconds);
    virtual void setRawOffset(std::int32_t offsetMillis);
    virtual std::int32_t getRawOffset();
    virtual lang::StringPtr getID();
    virtual void setID(const lang::StringPtr& id);
    virtual bool useDaylightTime();
    virtual bool inDaylightTime(const DatePtr& date);

    // A copy of the table's zone. Identifiers are case-sensitive; only those of at most three
    // characters are looked up, and every other one (null included) gives the "GMT" zone.
    static TimeZonePtr getTimeZone(const lang::StringPtr& id);
    // A copy of the default zone, chosen on the first call from "user.timezone" (default "GMT"):
    // substituted, then turned into its short identifier.
    static TimeZonePtr getDefault();
    // The short identifier of the first alias of a long one, else the identifier itself.
    static lang::StringPtr shortIDFor(const lang::StringPtr& id);

protected:
    // The identifier is empty until the subclass sets it.
    TimeZone();
    TimeZone(const TimeZone& other);

private:
    lang::StringPtr ID;
};

}  // namespace tolv::base::java::util
