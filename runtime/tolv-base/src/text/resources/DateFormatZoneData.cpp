#include "tolv/base/java/text/resources/DateFormatZoneData.h"

#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::text::resources {

using lang::String;
using lang::StringArray;
using lang::StringArrayPtr;

namespace {

constexpr const char* kZoneRows[9][6] = {
    {"PST", "Pacific Standard Time", "PST", "Pacific Daylight Time", "PDT", "San Francisco"},
    {"MST", "Mountain Standard Time", "MST", "Mountain Daylight Time", "MDT", "Denver"},
    // Phoenix and Indianapolis keep standard time all year, so their daylight names are standard ones.
    {"PNT", "Mountain Standard Time", "MST", "Mountain Standard Time", "MST", "Phoenix"},
    {"CST", "Central Standard Time", "CST", "Central Daylight Time", "CDT", "Chicago"},
    {"EST", "Eastern Standard Time", "EST", "Eastern Daylight Time", "EDT", "New York"},
    {"IET", "Eastern Standard Time", "EST", "Eastern Standard Time", "EST", "Indianapolis"},
    {"PRT", "Atlantic Standard Time", "AST", "Atlantic Daylight Time", "ADT", "Halifax"},
    {"HST", "Hawaii Standard Time", "HST", "Hawaii Daylight Time", "HDT", "Honolulu"},
    {"AST", "Alaska Standard Time", "AST", "Alaska Daylight Time", "ADT", "Anchorage"},
};

}  // namespace

DateFormatZoneData::DateFormatZoneData() = default;

DateFormatZoneData::DateFormatZoneData(const DateFormatZoneData& other) = default;

DateFormatZoneData::~DateFormatZoneData() = default;

const ZoneStringsPtr& DateFormatZoneData::zoneTable() {
    static const ZoneStringsPtr table = [] {
        ZoneStringsPtr rows(new ZoneStrings(9));
        for (std::int32_t i = 0; i < 9; ++i) {
            const StringArrayPtr row(new StringArray(6));
            for (std::int32_t j = 0; j < 6; ++j) (*row)[j] = String::fromUTF8(kZoneRows[i][j]);
            (*rows)[i] = row;
        }
        return rows;
    }();
    return table;
}

const lang::StringPtr& DateFormatZoneData::patternLetters() {
    static const lang::StringPtr letters = String::fromUTF8("GyMdkHmsSEDFwWahKz");
    return letters;
}

util::BundleContentsPtr DateFormatZoneData::getContents() {
    static const util::BundleContentsPtr contents(new util::BundleContents(
        {lang::ObjectArrayPtr(new lang::ObjectArray({String::fromUTF8("zoneStrings"), zoneTable()})),
         lang::ObjectArrayPtr(new lang::ObjectArray({String::fromUTF8("localPatternChars"), patternLetters()}))}));
    return contents;
}

TOLV_REGISTER_CLASS_AT_LOAD(DateFormatZoneData)

}  // namespace tolv::base::java::text::resources
