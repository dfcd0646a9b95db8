#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureStringFactory.h"
#include "toolkit/feature/PropertyEnumeration.h"
#include "toolkit/feature/props/ArrayPropertySet.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::FeatureStringFactory;
using com::kest::map::tarnel::feature::FeatureStringFactoryPtr;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using lang::String;
using lang::StringPtr;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }

std::string text(const StringPtr& t) { return t.isNull() ? std::string("<null>") : std::string(t->toUTF8()); }

// Id 42, type "31011010", name = "Hauptstrasse", number = "12".
FeaturePtr streetFeature() {
    FeaturePtr f(new Feature());
    f->id = 42;
    f->type = s("31011010");
    ArrayPropertySetPtr props(new ArrayPropertySet());
    props->setProperty(s("name"), s("Hauptstrasse"));
    props->setProperty(s("number"), s("12"));
    f->setProperties(props);
    return f;
}

std::vector<std::string> names(const FeatureStringFactoryPtr& factory) {
    std::vector<std::string> out;
    util::EnumerationPtr e = factory->getPropertyNames();
    while (e->hasMoreElements()) out.push_back(text(StringPtr(e->nextElement())));
    return out;
}

}  // namespace

// The worked examples and the edge cases: the text for the street feature and the names listed.
TEST(FeatureStringFactoryTest, TemplatesGiveTextsAndListTheirNames) {
    struct Case {
        const char* pattern;
        const char* expected;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"${name} ${number}", "Hauptstrasse 12", {"name", "number"}},
        {"Nr. ${number}${missing}", "Nr. 12", {"number", "missing"}},
        {"${id}:${type}", "42:31011010", {}},
        {"${name}", "Hauptstrasse", {"name"}},
        {"${id}", "42", {"id"}},
        {"${type}", "31011010", {"type"}},
        {"", "", {}},
        {"plain text", "plain text", {}},
        {"abc${", "abc", {""}},
        {"abc${name", "abcHauptstrasse", {"name"}},
        {"${ name }", "<null>", {" name "}},
        {"$name} ${number}", "$name} 12", {"number"}},
        {"<${source}|${type}>", "<null|31011010>", {}},
        {"${}", "<null>", {""}},
        {"${id}-${name}-${source}", "42-Hauptstrasse-null", {"name"}},
    };
    const FeaturePtr f = streetFeature();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        FeatureStringFactoryPtr factory(new FeatureStringFactory(s(c.pattern)));
        EXPECT_EQ(text(factory->createString(f)), c.expected);
        EXPECT_EQ(names(factory), c.listed);
        EXPECT_EQ(text(factory->pattern), c.pattern);
    }
}

TEST(FeatureStringFactoryTest, ParsedFormKeepsLiteralsAtEvenPlacesAndSharesKeyObjects) {
    FeatureStringFactoryPtr single(new FeatureStringFactory(s("${source}")));
    EXPECT_TRUE(single->parts.isNull());
    EXPECT_TRUE(single->singleKey == FeatureStringFactory::keySource());

    FeatureStringFactoryPtr two(new FeatureStringFactory(s("${a}${id}")));
    EXPECT_TRUE(two->singleKey.isNull());
    ASSERT_FALSE(two->parts.isNull());
    ASSERT_EQ(two->parts->length, 5);
    EXPECT_TRUE((*two->parts)[0] == FeatureStringFactory::emptyPart());
    EXPECT_EQ(text((*two->parts)[1]), "a");
    EXPECT_TRUE((*two->parts)[2] == FeatureStringFactory::emptyPart());
    EXPECT_TRUE((*two->parts)[3] == FeatureStringFactory::keyId());
    EXPECT_TRUE((*two->parts)[4] == FeatureStringFactory::emptyPart());

    // A key is matched case-sensitively; other names stay the object given.
    const StringPtr other = s("Id");
    EXPECT_TRUE(two->internKey(other) == other);
    EXPECT_TRUE(two->internKey(s("type")) == FeatureStringFactory::keyType());

    // A new template replaces the parsed form entirely.
    two->setPattern(s("${name}"));
    EXPECT_TRUE(two->parts.isNull());
    EXPECT_EQ(text(two->singleKey), "name");
    single->setPattern(s("x${name}"));
    EXPECT_TRUE(single->singleKey.isNull());
    EXPECT_EQ(single->parts->length, 3);
}

TEST(FeatureStringFactoryTest, FeatureFieldsAndPropertyValues) {
    FeaturePtr f = streetFeature();
    f->auxText = s("roads");
    f->id = -1;
    // A property named like a pseudo-property never hides the feature's own field.
    f->getProperties()->setProperty(s("id"), s("property id"));
    f->getProperties()->setProperty(s("count"), lang::IntegerPtr(new lang::Integer(7)));
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"${id}", "-1"},
        {"${source}", "roads"},
        {"[${id}] ${source}", "[-1] roads"},
        // A value of another class is left out, and a single reference to one gives null.
        {"${count}", "<null>"},
        {"n=${count}.", "n=."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        FeatureStringFactoryPtr factory(new FeatureStringFactory(s(c.pattern)));
        EXPECT_EQ(text(factory->createString(f)), c.expected);
    }
    f->id = INT64_MIN;
    EXPECT_EQ(text(FeatureStringFactoryPtr(new FeatureStringFactory(s("${id}!")))->createString(f)),
              "-9223372036854775808!");

    // A single reference hands out the stored value object itself.
    FeatureStringFactoryPtr name(new FeatureStringFactory(s("${name}")));
    EXPECT_TRUE(name->createString(f) == StringPtr(f->getProperties()->getProperty(s("name"))));

    // A feature of no type and no source writes "null" in the multi-part form, null alone.
    FeaturePtr bare(new Feature());
    EXPECT_EQ(text(FeatureStringFactoryPtr(new FeatureStringFactory(s("${type}/${source}")))->createString(bare)),
              "null/null");
    EXPECT_TRUE(FeatureStringFactoryPtr(new FeatureStringFactory(s("${type}")))->createString(bare).isNull());
}

TEST(FeatureStringFactoryTest, NullFeatureGivesTheTemplateItself) {
    const StringPtr pattern = s("${name} and ${id}");
    FeatureStringFactoryPtr factory(new FeatureStringFactory(pattern));
    EXPECT_TRUE(factory->createString(FeaturePtr()) == pattern);
}

TEST(FeatureStringFactoryTest, BufferIsReusedAndSharedByCopies) {
    FeatureStringFactoryPtr factory(new FeatureStringFactory(s("<${name}>")));
    const FeaturePtr f = streetFeature();
    EXPECT_EQ(text(factory->createString(f)), "<Hauptstrasse>");
    EXPECT_EQ(text(factory->createString(f)), "<Hauptstrasse>");

    FeatureStringFactoryPtr copy(lang::ObjectPtr(factory->newCopy()));
    EXPECT_TRUE(copy->buffer == factory->buffer);
    EXPECT_TRUE(copy->parts == factory->parts);
    EXPECT_EQ(text(copy->createString(f)), "<Hauptstrasse>");

    FeatureStringFactoryPtr empty(new FeatureStringFactory());
    EXPECT_TRUE(empty->pattern.isNull());
    EXPECT_FALSE(empty->getPropertyNames()->hasMoreElements());
}

TEST(FeatureStringFactoryTest, EnumerationPastItsEnd) {
    FeatureStringFactoryPtr multi(new FeatureStringFactory(s("${a} ${b}")));
    util::EnumerationPtr e = multi->getPropertyNames();
    e->nextElement();
    e->nextElement();
    EXPECT_FALSE(e->hasMoreElements());
    EXPECT_THROW(e->nextElement(), util::NoSuchElementExceptionPtr);

    FeatureStringFactoryPtr single(new FeatureStringFactory(s("${a}")));
    util::EnumerationPtr one = single->getPropertyNames();
    EXPECT_EQ(text(StringPtr(one->nextElement())), "a");
    EXPECT_FALSE(one->hasMoreElements());
    EXPECT_TRUE(one->nextElement().isNull());
}
