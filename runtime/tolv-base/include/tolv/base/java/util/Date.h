#pragma once
// A point in time in milliseconds since 1970. For now it can only be made for the current time
// and written as UTC text; the full date class comes with the date formats.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Date, lang::ObjectPtr);
class Date : public lang::Extends<Date, lang::Object> {
    TOLV_CLASS(Date, "tolv.base.java.util.Date", Default)
public:
    // The current time.
    Date();
    Date(const Date&) = default;
    ~Date() override;

    // "EEE MMM dd HH:mm:ss GMT yyyy" in UTC with English names: "Thu Jan 01 00:00:00 GMT 1970".
    lang::StringPtr toString() override;

    // The text toString gives for a time in milliseconds since 1970.
    static lang::StringPtr utcText(std::int64_t millis);

private:
    std::int64_t time;
};

}  // namespace tolv::base::java::util
