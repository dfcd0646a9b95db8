#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/props/EmptyPropertySet.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "toolkit/geo/shape/EmptyShape.h"
#include "toolkit/util/holder/IntHolder.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using com::kest::map::tarnel::feature::props::EmptyPropertySet;
using com::kest::map::tarnel::feature::props::PropertySet;
using com::kest::map::tarnel::feature::props::PropertySetPtr;
using com::kest::map::tarnel::geo::shape::DoubleGeometryShape;
using com::kest::map::tarnel::geo::shape::DoubleRefGeometryShape;
using com::kest::map::tarnel::geo::shape::EmptyShape;
using com::kest::map::tarnel::geo::shape::ShapePtr;
using com::kest::map::tarnel::util::holder::IntHolder;
using com::kest::map::tarnel::util::holder::IntHolderPtr;
using lang::String;
using lang::StringPtr;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }

std::vector<std::string> lines(const FeaturePtr& f) {
    const std::string all = f->toString()->toUTF8();
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at = all.find('\n'); at != std::string::npos; at = all.find('\n', start)) {
        out.push_back(all.substr(start, at - start));
        start = at + 1;
    }
    EXPECT_EQ(start, all.size()) << "the text ends with a line feed";
    return out;
}

// prefix followed by a lower-case hexadecimal hash.
void expectObjectText(const std::string& line, const std::string& prefix) {
    ASSERT_EQ(line.substr(0, prefix.size()), prefix) << line;
    const std::string hash = line.substr(prefix.size());
    EXPECT_FALSE(hash.empty());
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << line;
}

IntHolderPtr holderOf(std::int32_t value) {
    const IntHolderPtr h(new IntHolder());
    h->value = value;
    return h;
}

}  // namespace

TEST(FeatureTest, NewFeatureAndItsText) {
    const FeaturePtr f(new Feature());
    EXPECT_EQ(f->id, -1);
    EXPECT_TRUE(f->type.isNull());
    EXPECT_EQ(f->flags, 0);
    EXPECT_EQ(f->getShape().getObject(), EmptyShape::getInstance().get());
    EXPECT_EQ(f->getProperties().get(), EmptyPropertySet::instance().get());
    const std::vector<std::string> text = lines(f);
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[0], "id: -1");
    EXPECT_EQ(text[1], "type: (null)");
    EXPECT_EQ(text[2], "flags:");
    expectObjectText(text[3], "properties: com.kest.map.tarnel.feature.props.EmptyPropertySet@");
    expectObjectText(text[4], "geometry: com.kest.map.tarnel.geo.shape.EmptyShape@");
    EXPECT_EQ(text[3], std::string("properties: ") + EmptyPropertySet::instance()->toString()->toUTF8());
}

TEST(FeatureTest, TextOfAFilledFeature) {
    const FeaturePtr f(new Feature());
    f->id = 1234567890123LL;
    f->type = s("street");
    f->setFlags(Feature::isChangable | Feature::isMarked);
    const ArrayPropertySetPtr p(new ArrayPropertySet());
    p->setProperty(s("name"), s("Main"));
    p->setProperty(s("lanes"), lang::ObjectPtr());
    f->setProperties(p);
    EXPECT_EQ(lines(f)[0], "id: 1234567890123");
    EXPECT_EQ(lines(f)[1], "type: street");
    EXPECT_EQ(lines(f)[2], "flags: isChangable isMarked");
    EXPECT_EQ(lines(f)[3], "properties: [name:Main,lanes:null]");
    f->flags = 127;
    EXPECT_EQ(lines(f)[2], "flags: isChangable propChanged shapeChanged hasLevel isDisplay isMarked userMark");
    f->id = INT64_MIN;
    EXPECT_EQ(lines(f)[0], "id: -9223372036854775808");
}

// Loaders write the fields directly; a null one prints the runtime's "null".
TEST(FeatureTest, NullFieldsPrintNull) {
    const FeaturePtr f(new Feature());
    f->shape = ShapePtr();
    f->properties = PropertySetPtr();
    const std::vector<std::string> text = lines(f);
    EXPECT_EQ(text[3], "properties: null");
    EXPECT_EQ(text[4], "geometry: null");
    EXPECT_EQ(f->getLevel(), 0);
    f->setLevel(Feature::noLevel);
    EXPECT_TRUE(f->properties.isNull());
    f->setLevel(2);
    EXPECT_EQ(f->getLevel(), 2);
}

TEST(FeatureTest, NullSettersStoreTheSharedEmptyObjects) {
    const FeaturePtr f(new Feature());
    f->setShape(ShapePtr(new DoubleGeometryShape()));
    f->setProperties(PropertySetPtr(new ArrayPropertySet()));
    f->setShape(ShapePtr());
    f->setProperties(PropertySetPtr());
    EXPECT_EQ(f->getShape().getObject(), EmptyShape::getInstance().get());
    EXPECT_EQ(f->getProperties().get(), EmptyPropertySet::instance().get());
}

TEST(FeatureTest, LevelLivesAmongTheProperties) {
    EXPECT_EQ(std::string(Feature::levelKey()->toUTF8()), ".level");
    EXPECT_EQ(Feature::noLevel, lang::Integer::MIN_VALUE);
    const FeaturePtr f(new Feature());
    EXPECT_EQ(f->getLevel(), 0);
    f->setLevel(3);
    EXPECT_EQ(f->flags, Feature::hasLevel);
    ASSERT_NE(f->properties.get(), EmptyPropertySet::instance().get());
    EXPECT_TRUE(ArrayPropertySet::classInfo()->isInstance(f->properties));
    const lang::ObjectPtr stored = f->properties->getProperty(s(".level"));
    ASSERT_TRUE(IntHolder::classInfo()->isInstance(stored));
    EXPECT_EQ(IntHolderPtr(stored)->value, 3);
    EXPECT_EQ(f->getLevel(), 3);
    const PropertySet* own = f->properties.get();

    f->setLevel(Feature::noLevel);
    EXPECT_EQ(f->flags, 0);
    EXPECT_EQ(f->properties.get(), own);
    EXPECT_EQ(f->properties->size(), 0);
    EXPECT_EQ(std::string(f->properties->toString()->toUTF8()), "[]");
    EXPECT_EQ(f->getLevel(), 0);
}

// A feature holding an empty set of its own (a copy of the shared one) is given an array set
// as with the shared one, both for the level and for other writes.
TEST(FeatureTest, LevelOnAnOwnEmptySet) {
    const FeaturePtr f(new Feature());
    f->properties = PropertySetPtr(new EmptyPropertySet());
    f->setLevel(Feature::noLevel);
    EXPECT_EQ(f->flags, 0);
    f->setLevel(-2);
    EXPECT_TRUE(ArrayPropertySet::classInfo()->isInstance(f->properties));
    EXPECT_EQ(f->getLevel(), -2);
    const FeaturePtr g(new Feature());
    g->properties = PropertySetPtr(new EmptyPropertySet());
    g->writableProperties()->setProperty(s("name"), s("Quäderle"));
    EXPECT_EQ(std::string(lang::StringPtr(g->properties->getProperty(s("name")))->toUTF8()), "Quäderle");
}

TEST(FeatureTest, LevelNeedsTheFlagAndAnIntHolder) {
    const FeaturePtr f(new Feature());
    const ArrayPropertySetPtr p(new ArrayPropertySet());
    p->setProperty(Feature::levelKey(), holderOf(7));
    f->setProperties(p);
    EXPECT_EQ(f->getLevel(), 0);
    f->setFlags(Feature::hasLevel);
    EXPECT_EQ(f->getLevel(), 7);
    // A value of another class counts as no level.
    p->setProperty(Feature::levelKey(), s("5"));
    EXPECT_EQ(f->getLevel(), 0);
    p->setProperty(Feature::levelKey(), lang::ObjectPtr());
    EXPECT_EQ(f->getLevel(), 0);
    p->removeProperty(Feature::levelKey());
    EXPECT_EQ(f->getLevel(), 0);
    // The plain key "level" is another key.
    p->setProperty(s("level"), holderOf(9));
    EXPECT_EQ(f->getLevel(), 0);
}

// A loader or a copied set may hold the level under a String of its own, equal to the key.
TEST(FeatureTest, LevelUnderAnEqualKeyOfAnotherObject) {
    const FeaturePtr f(new Feature());
    const ArrayPropertySetPtr p(new ArrayPropertySet());
    const StringPtr own = String::create(std::string(".level"));
    ASSERT_NE(own.get(), Feature::levelKey().get());
    p->setProperty(s("name"), s("x"));
    p->setProperty(own, holderOf(4));
    f->setProperties(p);
    f->setFlags(Feature::hasLevel);
    EXPECT_EQ(f->getLevel(), 4);
    f->setLevel(-2);
    EXPECT_EQ(f->getLevel(), -2);
    EXPECT_EQ(p->size(), 4);
    EXPECT_EQ(IntHolderPtr(p->getProperty(own))->value, -2);
    f->setLevel(Feature::noLevel);
    EXPECT_EQ(std::string(p->toString()->toUTF8()), "[name:x]");
    EXPECT_EQ(f->getLevel(), 0);
}

TEST(FeatureTest, ShownAtLevel) {
    const FeaturePtr f(new Feature());
    f->setLevel(5);
    EXPECT_TRUE(f->isShownAtLevel(4));
    f->setLevel(5, true);
    EXPECT_EQ(f->flags, Feature::hasLevel | Feature::isDisplay);
    EXPECT_TRUE(f->isShownAtLevel(5));
    EXPECT_FALSE(f->isShownAtLevel(4));
    f->setLevel(6, false);
    EXPECT_EQ(f->flags, Feature::hasLevel);
    EXPECT_TRUE(f->isShownAtLevel(4));
    EXPECT_EQ(f->getLevel(), 6);
}

TEST(FeatureTest, ChangedAndEditableByFlag) {
    const FeaturePtr f(new Feature());
    const struct {
        std::int32_t flags;
        bool changed;
    } cases[] = {{0, false}, {1, false}, {8, false}, {16, false}, {32, false}, {64, false},
                 {2, true},  {4, true},  {6, true},  {1 | 2, true}, {127, true}};
    for (const auto& c : cases) {
        f->flags = 0;
        f->setFlags(c.flags);
        EXPECT_EQ(f->isChanged(), c.changed) << c.flags;
    }
    f->clearFlags(2 | 4 | 8);
    EXPECT_EQ(f->flags, 127 & ~14);

    f->flags = Feature::isChangable;
    EXPECT_FALSE(f->isEditable());
    f->setShape(ShapePtr(new DoubleGeometryShape()));
    EXPECT_FALSE(f->isEditable());
    f->setShape(ShapePtr(new DoubleRefGeometryShape()));
    EXPECT_TRUE(f->isEditable());
    f->clearFlags(Feature::isChangable);
    EXPECT_FALSE(f->isEditable());
}

TEST(FeatureTest, CopySharesItsObjects) {
    const FeaturePtr f(new Feature());
    f->id = 42;
    f->type = s("park");
    f->auxText = s("collection");
    f->auxObject = holderOf(1);
    f->setFlags(Feature::isMarked);
    const ArrayPropertySetPtr p(new ArrayPropertySet());
    f->setProperties(p);
    const FeaturePtr copy(f->clone());
    EXPECT_EQ(copy->id, 42);
    EXPECT_EQ(copy->type.get(), f->type.get());
    EXPECT_EQ(copy->auxText.get(), f->auxText.get());
    EXPECT_EQ(copy->auxObject.get(), f->auxObject.get());
    EXPECT_EQ(copy->flags, Feature::isMarked);
    EXPECT_EQ(copy->getShape().getObject(), f->getShape().getObject());
    // The level goes into the shared set; the original's flags stay its own.
    copy->setLevel(4);
    EXPECT_EQ(IntHolderPtr(f->properties->getProperty(s(".level")))->value, 4);
    EXPECT_EQ(f->getLevel(), 0);
    f->setFlags(Feature::hasLevel);
    EXPECT_EQ(f->getLevel(), 4);

    // With the shared empty set the copy gets a set of its own.
    const FeaturePtr plain(new Feature());
    const FeaturePtr plainCopy(plain->clone());
    plainCopy->setLevel(1);
    EXPECT_EQ(plain->getProperties().get(), EmptyPropertySet::instance().get());
    EXPECT_EQ(plainCopy->getLevel(), 1);
}

TEST(FeatureTest, FactoryMakesANewFeature) {
    const FeaturePtr made(Feature::classInfo()->newInstance());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made->id, -1);
    EXPECT_EQ(made->getProperties().get(), EmptyPropertySet::instance().get());
}
