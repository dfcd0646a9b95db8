#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "support/Failures.h"
#include "toolkit/feature/names/Name.h"
#include "toolkit/feature/names/NameFeatureLoader.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/util/EmptyEnumeration.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::names::EmptyNameEnumeration;
using com::kest::map::tarnel::feature::names::Name;
using com::kest::map::tarnel::feature::names::NamePtr;
using com::kest::map::tarnel::feature::names::NameQuery;
using com::kest::map::tarnel::feature::names::NameQueryPtr;
using velmo::test::str;
using velmo::test::utf8;

namespace {

using Field = lang::StringPtr Name::*;

NamePtr newName() { return NamePtr(new Name()); }

// A name with the components set through their first keys.
NamePtr nameOf(std::initializer_list<std::pair<const char*, const char*>> components) {
    const NamePtr n = newName();
    for (const auto& [key, value] : components) n->set(str(key), str(value));
    return n;
}

}  // namespace

TEST(NameTest, NewNameHasNothing) {
    const NamePtr n = newName();
    EXPECT_EQ(utf8(n->toString()), "null=null, fids=0");
    EXPECT_EQ(utf8(n->toKeyValueString()), "");
    EXPECT_EQ(n->longitude, lang::Double::MAX_VALUE);
    EXPECT_EQ(n->latitude, Name::undefinedCoordinate);
    EXPECT_FALSE(n->hasExtensions());
    EXPECT_EQ(n->extensionKeys().get(),
              static_cast<tolv::base::java::util::Enumeration*>(
                  com::kest::map::tarnel::util::EmptyEnumeration::instance().get()));
    EXPECT_TRUE(n->getExtension(str("foo")).isNull());
    n->updateKind();
    EXPECT_EQ(utf8(n->kind), "Unknown");
}

// Both keys of every row reach the row's component; other keys, in other case too, are
// extensions.
TEST(NameTest, SetByEitherKey) {
    const struct {
        Field field;
        const char* first;
        const char* second;
    } rows[] = {
        {&Name::country, "country", "Staat"},
        {&Name::state, "state", "Land"},
        {&Name::county, "county", "Landkreis"},
        {&Name::zip, "zip", "Postleitzahl"},
        {&Name::city, "city", "Stadtname"},
        {&Name::district, "district", "Bezirk"},
        {&Name::street, "street", "Strassenname"},
        {&Name::streetnumber, "streetnumber", "Strassennummer"},
        {&Name::sight, "sight", "Sehenswuerdigkeit"},
        {&Name::housenumber, "housenumber", "Hausnummer"},
        {&Name::crossing, "crossing", "Kreuzung"},
        {&Name::other, "other", "msg"},
    };
    for (const auto& r : rows) {
        for (const char* key : {r.first, r.second}) {
            SCOPED_TRACE(key);
            const NamePtr n = newName();
            n->set(str(key), str("v"));
            EXPECT_EQ(utf8(n.get()->*r.field), "v");
            EXPECT_FALSE(n->hasExtensions());
            // Setting leaves the display texts alone.
            EXPECT_TRUE(n->kind.isNull());
            EXPECT_TRUE(n->name.isNull());
            n->set(str(key), str("(null)"));
            n->set(str(key), lang::StringPtr());
            EXPECT_EQ(utf8(n.get()->*r.field), "v");
        }
    }
    const NamePtr n = newName();
    n->set(str("Country"), str("x"));
    n->set(str("foo"), str("1"));
    n->set(str("foo"), str("2"));
    n->set(lang::StringPtr(), str("3"));
    n->set(str("bar"), str("(null)"));
    EXPECT_TRUE(n->country.isNull());
    ASSERT_TRUE(n->hasExtensions());
    EXPECT_EQ(utf8(lang::StringPtr(n->getExtension(str("Country")))), "x");
    EXPECT_EQ(utf8(lang::StringPtr(n->getExtension(str("foo")))), "2");
    EXPECT_TRUE(n->getExtension(str("bar")).isNull());
    std::set<std::string> keys;
    const auto e = n->extensionKeys();
    while (e->hasMoreElements()) keys.insert(utf8(lang::StringPtr(e->nextElement())));
    EXPECT_EQ(keys, (std::set<std::string>{"Country", "foo"}));
}

TEST(NameTest, CoordinatesAreParsedByTheRuntime) {
    const NamePtr n = newName();
    n->set(str("latitude"), str("52.5"));
    n->set(str("longitude"), str("13.4"));
    EXPECT_EQ(n->latitude, 52.5);
    EXPECT_EQ(n->longitude, 13.4);
    EXPECT_EQ(utf8(n->toKeyValueString()), "[longitude=13.400000][latitude=52.500000]");
    n->set(str("latitude"), str("abc"));  // no number: the runtime gives 0
    EXPECT_EQ(n->latitude, 0.0);
    n->set(str("longitude"), str("-7.25e1x"));
    EXPECT_EQ(n->longitude, -72.5);
    EXPECT_FALSE(n->hasExtensions());
}

TEST(NameTest, CoordinateTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {13.4, "13.400000"},
        {-0.5, "-0.500000"},
        {0.0, "0.000000"},
        {123456789.0, "123456789.000000"},
        {1e20, "100000000000000000000.000000"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "+inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        const NamePtr n = newName();
        n->longitude = c.value;
        EXPECT_EQ(utf8(n->toString()), std::string("null=null, longitude=") + c.text + ", fids=0") << c.text;
        EXPECT_EQ(utf8(n->toKeyValueString()), std::string("[longitude=") + c.text + "]") << c.text;
    }
}

// The decimal point stays a point under a locale that writes a comma.
TEST(NameTest, CoordinateTextIgnoresTheProcessLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const NamePtr n = nameOf({{"longitude", "13.4"}, {"latitude", "52.5"}});
    EXPECT_EQ(n->longitude, 13.4);
    EXPECT_EQ(utf8(n->toKeyValueString()), "[longitude=13.400000][latitude=52.500000]");
    EXPECT_EQ(utf8(n->toString()), "null=null, longitude=13.400000, latitude=52.500000, fids=0");
    std::setlocale(LC_ALL, "C");
}

TEST(NameTest, WrittenForms) {
    const NamePtr n = newName();
    n->kind = str("Street");
    n->name = str("N");
    n->ext = str("E");
    n->set(str("country"), str("C"));
    n->set(str("Land"), str("S"));
    n->set(str("county"), str("K"));
    n->set(str("zip"), str("Z"));
    n->set(str("city"), str("Ci"));
    n->set(str("district"), str("D"));
    n->set(str("street"), str("St"));
    n->set(str("streetnumber"), str("7"));
    n->set(str("sight"), str("Si"));
    n->set(str("housenumber"), str("H"));
    n->set(str("crossing"), str("X"));
    n->set(str("msg"), str("O"));
    n->set(str("foo"), str("bar"));
    n->set(str("longitude"), str("13.4"));
    n->set(str("latitude"), str("52.5"));
    n->fids = new lang::LongArray(3);
    n->fidCount = 2;
    n->tag = str("T");
    EXPECT_EQ(utf8(n->toString()),
              "Street=N, country=C, state=S, county=K, city=Ci, district=D, street=St, streetnumber=7, sight=Si, "
              "housenumber=H, crossing=X, longitude=13.400000, latitude=52.500000, other=O, foo=bar, ext=E, fids=2, "
              "tag=T");
    EXPECT_EQ(utf8(n->toKeyValueString()),
              "[sight=Si][country=C][state=S][county=K][district=D][city=Ci][street=St][streetnumber=7]"
              "[housenumber=H][crossing=X][foo=bar][longitude=13.400000][latitude=52.500000]");

    // The description writes every non-null field, empty ones too; the pairs only present ones.
    const NamePtr sparse = newName();
    sparse->city = str("");
    sparse->street = str("Ring");
    EXPECT_EQ(utf8(sparse->toString()), "null=null, city=, street=Ring, fids=0");
    EXPECT_EQ(utf8(sparse->toKeyValueString()), "[street=Ring]");
    const auto sb = lang::StringBufferPtr(new lang::StringBuffer());
    sparse->appendKeyValue(sb, str("k"), str(""));
    sparse->appendKeyValue(sb, str(""), str("v"));
    sparse->appendKeyValue(sb, lang::StringPtr(), str("v"));
    sparse->appendKeyValue(sb, str("k"), str("v"));
    EXPECT_EQ(utf8(sb->toString()), "[k=v]");
}

TEST(NameTest, DisplayTextsAndKind) {
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> components;
        const char* name;
        const char* ext;  // the earlier ext is "old"
        const char* kind;
    };
    const Case cases[] = {
        {{{"street", "Hauptstrasse"}, {"housenumber", "12"}, {"zip", "12345"}, {"city", "Musterstadt"},
          {"district", "Mitte"}, {"country", "Deutschland"}},
         "Hauptstrasse 12, 12345 Musterstadt", "Mitte, Deutschland", "Postal Address"},
        {{{"county", "Landkreis A"}, {"state", "B"}}, "Landkreis A, B", "old", "County"},
        {{{"zip", "12345"}, {"city", "Musterstadt"}}, "12345 Musterstadt", "", "Settlement"},
        {{{"crossing", "A-Strasse"}, {"street", "B-Weg"}}, "A-Strasse/B-Weg", "", "Street"},
        {{{"sight", "Museum"}, {"street", "B-Weg"}}, "Museum/B-Weg", "", "Point of Interest"},
        {{{"sight", "Museum"}, {"crossing", "A-Strasse"}}, "MuseumA-Strasse", "", "Point of Interest"},
        {{{"foo", "bar"}}, "[foo=bar]", "old", "Unknown"},
        {{}, "", "old", "Unknown"},
        {{{"longitude", "13.4"}}, "[longitude=13.400000]", "old", "Unknown"},
        {{{"street", "Ring"}, {"streetnumber", "7"}, {"housenumber", "3"}}, "Ring (7) 3", "", "Postal Address"},
        // A street number shows only after a street name.
        {{{"streetnumber", "7"}, {"city", "Ort"}}, "Ort", "", "Settlement"},
        {{{"housenumber", "5"}}, "5", "", "Postal Address"},
        {{{"city", "Ort"}, {"other", "note"}, {"state", "S"}}, "Ort, note", "S", "Other Information"},
        {{{"sight", "Tower"}, {"zip", "1"}}, "Tower, 1", "", "Point of Interest"},
        {{{"street", ""}, {"city", "Ort"}}, "Ort", "", "Settlement"},
        {{{"country", "DE"}}, "DE", "old", "Country"},
        {{{"district", "Mitte"}}, "Mitte", "old", "District"},
        {{{"crossing", "Kreuz"}, {"country", "DE"}}, "Kreuz", "DE", "Country"},
        {{{"crossing", "Kreuz"}}, "Kreuz", "", "Crossing"},
    };
    for (const Case& c : cases) {
        const NamePtr n = nameOf(c.components);
        n->ext = str("old");
        n->updateTexts();
        n->updateKind();
        SCOPED_TRACE(utf8(n->toKeyValueString()));
        EXPECT_EQ(utf8(n->name), c.name);
        EXPECT_EQ(utf8(n->ext), c.ext);
        EXPECT_EQ(utf8(n->kind), c.kind);
    }
}

TEST(NameTest, CopiesShareTheIdsButNotTheExtensions) {
    const NamePtr source = nameOf({{"street", "Ring"}, {"foo", "bar"}, {"latitude", "1.5"}});
    source->kind = str("Street");
    source->name = str("Ring");
    source->ext = str("E");
    source->fids = new lang::LongArray(2);
    source->fids->data[0] = 41;
    source->fidCount = 1;
    source->tag = str("T");

    const NamePtr copy = newName();
    copy->set(str("city"), str("gone"));
    copy->copyFrom(source);
    EXPECT_EQ(utf8(copy->toString()), utf8(source->toString()));
    EXPECT_TRUE(copy->city.isNull());
    EXPECT_EQ(copy->fids.get(), source->fids.get());
    copy->fids->data[0] = 42;
    EXPECT_EQ(source->fids->data[0], 42);
    ASSERT_TRUE(copy->hasExtensions());
    EXPECT_NE(copy->extensions.get(), source->extensions.get());
    copy->set(str("foo"), str("changed"));
    EXPECT_EQ(utf8(lang::StringPtr(source->getExtension(str("foo")))), "bar");
    copy->copyFrom(newName());
    EXPECT_FALSE(copy->hasExtensions());
    EXPECT_EQ(utf8(copy->toString()), "null=null, fids=0");

    const NamePtr twin(new Name(*source));  // the instance copy shares the table too
    EXPECT_EQ(twin->extensions.get(), source->extensions.get());
    EXPECT_EQ(twin->fids.get(), source->fids.get());
}

TEST(NameTest, EmptyAnswerAndQuery) {
    const auto& empty = EmptyNameEnumeration::instance();
    EXPECT_EQ(empty.get(), EmptyNameEnumeration::instance().get());
    const NamePtr n = nameOf({{"city", "Ort"}});
    EXPECT_FALSE(empty->next(n));
    EXPECT_EQ(utf8(n->toString()), "null=null, city=Ort, fids=0");

    const NameQueryPtr q(new NameQuery(str("street"), str("Haupt")));
    EXPECT_EQ(utf8(q->key), "street");
    EXPECT_EQ(utf8(q->text), "Haupt");
    EXPECT_TRUE(q->conditions.isNull());
    const NameQueryPtr blank(new NameQuery());
    EXPECT_TRUE(blank->key.isNull());
    EXPECT_TRUE(blank->text.isNull());
}

namespace {

// A loader and an answer that provide nothing of their own: the interfaces' bodies answer.
TOLV_DECLARE_PTR(SilentNames, lang::ObjectPtr);
class SilentNames : public lang::Extends<SilentNames, lang::Object, com::kest::map::tarnel::feature::names::NameEnumeration,
                                         com::kest::map::tarnel::feature::names::NameFeatureLoader> {
    TOLV_CLASS(SilentNames, "velmo.test.SilentNames", None)
public:
    SilentNames() = default;
    SilentNames(const SilentNames&) = default;
};

}  // namespace

TEST(NameTest, InterfaceBodiesAreNotImplemented) {
    const SilentNamesPtr silent(new SilentNames());
    const com::kest::map::tarnel::feature::names::NameEnumerationPtr answer(silent);
    const com::kest::map::tarnel::feature::names::NameFeatureLoaderPtr loader(silent);
    EXPECT_TRUE(velmo::test::notImplemented([&] { answer->next(newName()); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { loader->findNames(NameQueryPtr(new NameQuery())); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { loader->resetNames(); }));
}
