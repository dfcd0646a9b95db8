#pragma once
// The built-in zone names of the date formats: the nine-row table of US zones and the pattern
// letters, as a list bundle found under its bare name for every locale.
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/util/ListResourceBundle.h"

namespace tolv::base::java::text {

// A table of zone names: rows of texts, [0] the zone identifier.
using ZoneStrings = lang::TypedObjectArray<lang::StringArrayPtr>;
using ZoneStringsPtr = lang::TypedObjectArrayPtr<lang::StringArrayPtr>;

}  // namespace tolv::base::java::text

namespace tolv::base::java::text::resources {

TOLV_DECLARE_PTR(DateFormatZoneData, util::ListResourceBundlePtr);

class DateFormatZoneData : public lang::Extends<DateFormatZoneData, util::ListResourceBundle> {
    TOLV_CLASS(DateFormatZoneData, "tolv.base.java.text.resources.DateFormatZoneData", Default)
public:
    DateFormatZoneData();
    DateFormatZoneData(const DateFormatZoneData& other);
    ~DateFormatZoneData() override;

    // One shared array, the same object on every call: {"zoneStrings", the zone table} and
    // {"localPatternChars", the letters}.
    util::BundleContentsPtr getContents() override;

    // The zone table itself (rows of six texts), shared with the built-in date symbols.
    static const ZoneStringsPtr& zoneTable();
    // "GyMdkHmsSEDFwWahKz", one shared text.
    static const lang::StringPtr& patternLetters();
};

}  // namespace tolv::base::java::text::resources
