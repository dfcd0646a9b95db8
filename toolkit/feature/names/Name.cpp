#include "toolkit/feature/names/Name.h"

#include "toolkit/feature/names/CoordinateText.h"
#include "toolkit/util/EmptyEnumeration.h"

namespace com::kest::map::tarnel::feature::names {

namespace lang = java::lang;
using lang::String;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

using Component = StringPtr Name::*;

// One row of the key table: the component, its first key (the one the writers use) and its
// second key, if any.
struct KeyRow {
    Component field;
    StringPtr first;
    StringPtr second;
};

enum Row { COUNTRY, STATE, COUNTY, ZIP, CITY, DISTRICT, STREET, STREETNUMBER, SIGHT, HOUSENUMBER, CROSSING, OTHER, ROWS };

const KeyRow* keyTable() {
    static const KeyRow rows[ROWS] = {
        {&Name::country, String::fromUTF8("country"), String::fromUTF8("Staat")},
        {&Name::state, String::fromUTF8("state"), String::fromUTF8("Land")},
        {&Name::county, String::fromUTF8("county"), String::fromUTF8("Landkreis")},
        {&Name::zip, String::fromUTF8("zip"), String::fromUTF8("Postleitzahl")},
        {&Name::city, String::fromUTF8("city"), String::fromUTF8("Stadtname")},
        {&Name::district, String::fromUTF8("district"), String::fromUTF8("Bezirk")},
        {&Name::street, String::fromUTF8("street"), String::fromUTF8("Strassenname")},
        {&Name::streetnumber, String::fromUTF8("streetnumber"), String::fromUTF8("Strassennummer")},
        {&Name::sight, String::fromUTF8("sight"), String::fromUTF8("Sehenswuerdigkeit")},
        {&Name::housenumber, String::fromUTF8("housenumber"), String::fromUTF8("Hausnummer")},
        {&Name::crossing, String::fromUTF8("crossing"), String::fromUTF8("Kreuzung")},
        {&Name::other, String::fromUTF8("other"), String::fromUTF8("msg")},
    };
    return rows;
}

const StringPtr& longitudeKey() {
    static const StringPtr key = String::fromUTF8("longitude");
    return key;
}

const StringPtr& latitudeKey() {
    static const StringPtr key = String::fromUTF8("latitude");
    return key;
}

const StringPtr& separator() {
    static const StringPtr text = String::fromUTF8(", ");
    return text;
}

// The fields of the one-line description, in its order.
constexpr Row kDescribed[] = {COUNTRY, STATE, COUNTY, CITY, DISTRICT, STREET, STREETNUMBER, SIGHT, HOUSENUMBER, CROSSING};
// The fields of the key/value list, in its order.
constexpr Row kListed[] = {SIGHT, COUNTRY, STATE, COUNTY, DISTRICT, CITY, STREET, STREETNUMBER, HOUSENUMBER, CROSSING};

void appendCoordinatePair(const StringBufferPtr& sb, const StringPtr& key, double value) {
    sb->append(separator());
    sb->append(key);
    sb->append(u'=');
    appendCoordinate(sb, value);
}

}  // namespace

Name::~Name() = default;

StringPtr Name::toString() {
    const StringBufferPtr sb(new lang::StringBuffer());
    appendTo(sb);
    return sb->toString();
}

void Name::copyFrom(const NamePtr& from) {
    for (std::int32_t r = 0; r < ROWS; ++r) this->*keyTable()[r].field = from.get()->*keyTable()[r].field;
    kind = from->kind;
    name = from->name;
    ext = from->ext;
    fids = from->fids;
    fidCount = from->fidCount;
    longitude = from->longitude;
    latitude = from->latitude;
    tag = from->tag;
    extensions = from->extensions.isNull() ? util::table::OOHashtablePtr()
                                           : util::table::OOHashtablePtr(new util::table::OOHashtable(from->extensions));
}

void Name::appendTo(const StringBufferPtr& sb) {
    sb->append(kind);
    sb->append(u'=');
    sb->append(name);
    const auto field = [&](Row r) {
        const StringPtr& value = this->*keyTable()[r].field;
        if (value.isNull()) return;
        sb->append(separator());
        sb->append(keyTable()[r].first);
        sb->append(u'=');
        sb->append(value);
    };
    for (Row r : kDescribed) field(r);
    if (longitude != undefinedCoordinate) appendCoordinatePair(sb, longitudeKey(), longitude);
    if (latitude != undefinedCoordinate) appendCoordinatePair(sb, latitudeKey(), latitude);
    field(OTHER);
    if (!extensions.isNull()) {
        const java::util::EnumerationPtr keys = extensions->keys();
        while (keys->hasMoreElements()) {
            const lang::ObjectPtr key = keys->nextElement();
            sb->append(separator());
            sb->append(String::valueOf(key));
            sb->append(u'=');
            sb->append(String::valueOf(extensions->get(key)));
        }
    }
    if (!ext.isNull()) {
        sb->append(String::fromUTF8(", ext="));
        sb->append(ext);
    }
    sb->append(String::fromUTF8(", fids="));
    sb->append(fidCount);
    if (!tag.isNull()) {
        sb->append(String::fromUTF8(", tag="));
        sb->append(String::valueOf(tag));
    }
}

void Name::appendKeyValue(const StringBufferPtr& sb, const StringPtr& key, const StringPtr& value) {
    if (!isPresent(key) || !isPresent(value)) return;
    sb->append(u'[');
    sb->append(key);
    sb->append(u'=');
    sb->append(value);
    sb->append(u']');
}

void Name::appendKeyValues(const StringBufferPtr& sb) {
    for (Row r : kListed) appendKeyValue(sb, keyTable()[r].first, this->*keyTable()[r].field);
    if (!extensions.isNull()) {
        const java::util::EnumerationPtr keys = extensions->keys();
        while (keys->hasMoreElements()) {
            const lang::ObjectPtr key = keys->nextElement();
            const lang::ObjectPtr value = extensions->get(key);
            // set stores Strings; what else was put there directly counts by its text.
            appendKeyValue(sb, String::valueOf(key), value.isNull() ? StringPtr() : String::valueOf(value));
        }
    }
    const auto coordinate = [&](const StringPtr& key, double value) {
        if (value == undefinedCoordinate) return;
        const StringBufferPtr text(new lang::StringBuffer());
        appendCoordinate(text, value);
        appendKeyValue(sb, key, text->toString());
    };
    coordinate(longitudeKey(), longitude);
    coordinate(latitudeKey(), latitude);
}

StringPtr Name::toKeyValueString() {
    const StringBufferPtr sb(new lang::StringBuffer());
    appendKeyValues(sb);
    return sb->toString();
}

void Name::set(const StringPtr& key, const StringPtr& value) {
    if (key.isNull() || value.isNull() || value->equals(u"(null)")) return;
    for (std::int32_t r = 0; r < ROWS; ++r) {
        const KeyRow& row = keyTable()[r];
        if (key->equals(row.first) || key->equals(row.second)) {
            this->*row.field = value;
            return;
        }
    }
    if (key->equals(longitudeKey())) {
        longitude = lang::Double::parseDouble(value);
        return;
    }
    if (key->equals(latitudeKey())) {
        latitude = lang::Double::parseDouble(value);
        return;
    }
    if (extensions.isNull()) extensions = new util::table::OOHashtable();
    extensions->put(key, value);
}

bool Name::hasExtensions() { return !extensions.isNull(); }

java::util::EnumerationPtr Name::extensionKeys() {
    if (extensions.isNull()) return util::EmptyEnumeration::instance();
    return extensions->keys();
}

lang::ObjectPtr Name::getExtension(const StringPtr& key) {
    if (extensions.isNull()) return lang::ObjectPtr();
    return extensions->get(key);
}

void Name::updateTexts() {
    const StringBufferPtr main(new lang::StringBuffer());
    const auto joined = [](const StringBufferPtr& sb, const StringPtr& lead, const StringPtr& part) {
        if (sb->length() > 0) sb->append(lead);
        sb->append(part);
    };
    if (isPresent(sight)) main->append(sight);
    if (isPresent(crossing)) main->append(crossing);
    if (isPresent(street)) {
        joined(main, String::fromUTF8("/"), street);
        if (isPresent(streetnumber)) {
            main->append(String::fromUTF8(" ("));
            main->append(streetnumber);
            main->append(u')');
        }
    }
    if (isPresent(housenumber)) {
        if (isPresent(street)) main->append(u' ');
        main->append(housenumber);
    }
    if (isPresent(zip)) joined(main, separator(), zip);
    if (isPresent(city)) {
        if (isPresent(zip)) {
            main->append(u' ');
            main->append(city);
        } else {
            joined(main, separator(), city);
        }
    }
    if (isPresent(other)) joined(main, separator(), other);

    const StringBufferPtr context(new lang::StringBuffer());
    for (const StringPtr& part : {district, county, state, country}) {
        if (isPresent(part)) joined(context, separator(), part);
    }

    if (main->length() > 0) {
        name = main->toString();
        ext = context->toString();
    } else if (context->length() > 0) {
        name = context->toString();
    } else {
        name = toKeyValueString();
    }
}

void Name::updateKind() {
    const struct {
        Component field;
        const char* kind;
    } ranks[] = {
        {&Name::other, "Other Information"}, {&Name::sight, "Point of Interest"}, {&Name::housenumber, "Postal Address"},
        {&Name::street, "Street"},           {&Name::city, "Settlement"},         {&Name::zip, "Zip Area"},
        {&Name::district, "District"},       {&Name::county, "County"},           {&Name::state, "State"},
        {&Name::country, "Country"},         {&Name::crossing, "Crossing"},
    };
    for (const auto& r : ranks) {
        if (isPresent(this->*r.field)) {
            kind = String::fromUTF8(r.kind);
            return;
        }
    }
    kind = String::fromUTF8("Unknown");
}

TOLV_REGISTER_CLASS_AT_LOAD(Name)

}  // namespace com::kest::map::tarnel::feature::names
