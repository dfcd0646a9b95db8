#pragma once
// A structured place name as name searches answer it: the address components that locate it, a
// position, the ids of the features that carry it, and display texts made from the components.
// Components are set by key in English or German wording; what is not a known key is kept as an
// extension. Not synchronized; name indexes write name, ext, fids and fidCount directly.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/names/NameEnumeration.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::feature::names {

class Name : public java::lang::Extends<Name, java::lang::Object> {
    TOLV_CLASS(Name, "com.kest.map.tarnel.feature.names.Name", Default)
public:
    // The value of an unset coordinate.
    static constexpr double undefinedCoordinate = java::lang::Double::MAX_VALUE;

    // No components, no ids, no position.
    Name() = default;
    // Shares every object, the extension table and the id array included.
    Name(const Name&) = default;
    ~Name() override;

    // The one-line description of appendTo.
    java::lang::StringPtr toString() override;

    // Takes every field of other; the id array is shared, the extensions copied into a new table.
    virtual void copyFrom(const NamePtr& other);
    // kind "=" name, the components by their first keys, the position, other, the extensions,
    // ext, the id count and the tag; the postal code is left out.
    virtual void appendTo(const java::lang::StringBufferPtr& sb);
    // "[" key "=" value "]" when both are present, else nothing.
    virtual void appendKeyValue(const java::lang::StringBufferPtr& sb, const java::lang::StringPtr& key,
                                const java::lang::StringPtr& value);
    // The present components, extensions and coordinates as bracketed pairs; no postal code,
    // no other.
    virtual void appendKeyValues(const java::lang::StringBufferPtr& sb);
    virtual java::lang::StringPtr toKeyValueString();
    // Null key, null value and the value "(null)" change nothing; an unknown key goes to the
    // extensions. Coordinates are parsed by the runtime. Never fails.
    virtual void set(const java::lang::StringPtr& key, const java::lang::StringPtr& value);
    virtual bool hasExtensions();
    // The shared empty enumeration without extensions.
    virtual java::util::EnumerationPtr extensionKeys();
    // Null without extensions.
    virtual java::lang::ObjectPtr getExtension(const java::lang::StringPtr& key);
    // name and ext from the components; an empty main text keeps ext.
    virtual void updateTexts();
    // kind from the first present component by rank, "Unknown" without any.
    virtual void updateKind();

    // Non-null and at least one unit long.
    static bool isPresent(const java::lang::StringPtr& s) { return !s.isNull() && s->length() > 0; }

    java::lang::StringPtr kind;
    java::lang::StringPtr name;
    java::lang::StringPtr ext;
    java::lang::StringPtr country;
    java::lang::StringPtr state;
    java::lang::StringPtr county;
    java::lang::StringPtr zip;
    java::lang::StringPtr city;
    java::lang::StringPtr district;
    java::lang::StringPtr street;
    java::lang::StringPtr streetnumber;
    java::lang::StringPtr sight;
    java::lang::StringPtr housenumber;
    java::lang::StringPtr crossing;
    java::lang::StringPtr other;
    // Null until the first unknown key is set.
    util::table::OOHashtablePtr extensions;
    // The first fidCount entries are valid.
    java::lang::LongArrayPtr fids;
    std::int32_t fidCount = 0;
    double longitude = undefinedCoordinate;
    double latitude = undefinedCoordinate;
    // The caller's; only written out by toString.
    java::lang::ObjectPtr tag;
};

}  // namespace com::kest::map::tarnel::feature::names
