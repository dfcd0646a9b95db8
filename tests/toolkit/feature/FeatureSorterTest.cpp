#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "support/Failures.h"
#include "support/FeatureSamples.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "toolkit/feature/FeatureSorter.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/geo/shape/EmptyShape.h"
#include "toolkit/geo/shape/Shape.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace lang = tolv::base::java::lang;
namespace tarnel = com::kest::map::tarnel;
using tarnel::feature::Feature;
using tarnel::feature::FeaturePtr;
using tarnel::feature::FeatureSorter;
using tarnel::feature::FeatureSorterPtr;
using tarnel::util::buffer::ObjectBuffer;
using tarnel::util::buffer::ObjectBufferPtr;
using velmo::test::featureOf;
using velmo::test::str;

namespace {

constexpr double kMax = lang::Double::MAX_VALUE;

// A feature of the id whose property "k" holds value (none for null), shaped as the box.
FeaturePtr keyed(std::int64_t id, const lang::ObjectPtr& value, double w = 1.0, double h = 1.0) {
    const FeaturePtr f = featureOf("T", {}, 0.0, 0.0, w, h);
    f->id = id;
    const tarnel::feature::props::ArrayPropertySetPtr set(new tarnel::feature::props::ArrayPropertySet());
    if (!value.isNull()) set->setProperty(str("k"), value);
    f->properties = set;
    return f;
}

lang::ObjectPtr integer(std::int32_t v) { return lang::ObjectPtr(new lang::Integer(v)); }

ObjectBufferPtr bufferOf(const std::vector<FeaturePtr>& features) {
    const ObjectBufferPtr b(new ObjectBuffer());
    for (const FeaturePtr& f : features) b->add(f);
    return b;
}

std::vector<std::int64_t> idsIn(const ObjectBufferPtr& b) {
    std::vector<std::int64_t> ids;
    for (std::int32_t i = 0; i < b->size; ++i) ids.push_back(FeaturePtr(b->array->data[i])->id);
    return ids;
}

std::vector<std::int64_t> sorted(const char* property, bool ascending, const std::vector<FeaturePtr>& features) {
    const FeatureSorterPtr sorter(new FeatureSorter(str(property), 2, ascending));
    const ObjectBufferPtr out(new ObjectBuffer());
    sorter->sort(bufferOf(features), out);
    return idsIn(out);
}

// A value whose text cannot be had.
TOLV_DECLARE_PTR(BrokenValue, lang::ObjectPtr);
class BrokenValue : public lang::Extends<BrokenValue, lang::Object> {
    TOLV_CLASS(BrokenValue, "velmo.test.BrokenValue", None)
public:
    BrokenValue() = default;
    BrokenValue(const BrokenValue&) = default;
    lang::StringPtr toString() override { throw lang::ExceptionPtr(new lang::Exception(str("no text"))); }
};

// A property set that cannot be read: the base's operations throw "NOT IMPLEMENTED".
TOLV_DECLARE_PTR(UnreadableSet, tarnel::feature::props::PropertySetPtr);
class UnreadableSet : public lang::Extends<UnreadableSet, tarnel::feature::props::PropertySet> {
    TOLV_CLASS(UnreadableSet, "velmo.test.UnreadableSet", None)
public:
    UnreadableSet() = default;
    UnreadableSet(const UnreadableSet&) = default;
};

// A shape whose box cannot be had.
TOLV_DECLARE_PTR(BrokenShape, lang::ObjectPtr);
class BrokenShape : public lang::Extends<BrokenShape, lang::Object, tarnel::geo::shape::Shape> {
    TOLV_CLASS(BrokenShape, "velmo.test.BrokenShape", None)
public:
    BrokenShape() = default;
    BrokenShape(const BrokenShape&) = default;
    void getBoundingBox(const tarnel::geo::BoundingBoxPtr&) override {
        throw lang::ExceptionPtr(new lang::Exception(str("no box")));
    }
};

}  // namespace

TEST(FeatureSorterTest, PropertyKeysMissingLastTiesById) {
    const std::vector<FeaturePtr> features = {keyed(1, integer(5)), keyed(2, {}), keyed(3, integer(2))};
    EXPECT_EQ(sorted("k", true, features), (std::vector<std::int64_t>{3, 1, 2}));
    EXPECT_EQ(sorted("k", false, features), (std::vector<std::int64_t>{1, 3, 2}));

    const std::vector<FeaturePtr> ties = {keyed(9, integer(4)), keyed(-3, integer(4)), keyed(5, integer(4)),
                                          keyed(7, {}), keyed(-8, {})};
    EXPECT_EQ(sorted("k", true, ties), (std::vector<std::int64_t>{-3, 5, 9, -8, 7}));
    EXPECT_EQ(sorted("k", false, ties), (std::vector<std::int64_t>{-3, 5, 9, -8, 7}));
}

// Numbers by value whatever their class; any other value by its text as the runtime parses it;
// a value that cannot be read counts as missing.
TEST(FeatureSorterTest, ValuesOfEveryClass) {
    const FeaturePtr unreadable = keyed(8, {});
    unreadable->properties = tarnel::feature::props::PropertySetPtr(new UnreadableSet());
    const std::vector<FeaturePtr> features = {
        keyed(1, str("7.5")),
        keyed(2, lang::ObjectPtr(new lang::Double(7.0))),
        keyed(3, lang::ObjectPtr(new lang::Long(std::int64_t{-20}))),
        keyed(4, lang::ObjectPtr(new lang::Float(7.25f))),
        keyed(5, str("abc")),  // 0
        keyed(6, str("12x")),  // 12
        keyed(7, lang::ObjectPtr(new BrokenValue())),
        unreadable,
        keyed(9, integer(-2147483647 - 1)),
    };
    EXPECT_EQ(sorted("k", true, features), (std::vector<std::int64_t>{9, 3, 5, 2, 4, 1, 6, 7, 8}));
    EXPECT_EQ(sorted("k", false, features), (std::vector<std::int64_t>{6, 1, 4, 2, 5, 3, 9, 7, 8}));
}

TEST(FeatureSorterTest, AreaKey) {
    const FeaturePtr empty = keyed(4, {});
    empty->shape = tarnel::geo::shape::EmptyShape::getInstance();  // the box -1 by -1: area 1
    const std::vector<FeaturePtr> features = {keyed(1, {}, 2, 2), keyed(2, {}, 3, 3), keyed(3, {}, 0.5, 2), empty,
                                              keyed(5, {}, 0.25, 0.5)};
    EXPECT_EQ(sorted("#FeatureArea", false, features), (std::vector<std::int64_t>{2, 1, 3, 4, 5}));
    EXPECT_EQ(sorted("#FeatureArea", true, features), (std::vector<std::int64_t>{5, 3, 4, 1, 2}));
    EXPECT_EQ(sorted(nullptr, true, features), (std::vector<std::int64_t>{5, 3, 4, 1, 2}));

    const FeatureSorterPtr sorter(new FeatureSorter(str("#FeatureArea"), 1, true));
    EXPECT_EQ(sorter->kind, FeatureSorter::KIND_AREA);
    EXPECT_FALSE(sorter->areaBox.isNull());
    const FeatureSorterPtr byValue(new FeatureSorter(str("k"), 1, true));
    EXPECT_EQ(byValue->kind, 1);
    EXPECT_TRUE(byValue->areaBox.isNull());
    const FeatureSorterPtr copy(new FeatureSorter(*sorter));
    EXPECT_EQ(copy->entries.get(), sorter->entries.get());
    EXPECT_EQ(copy->areaBox.get(), sorter->areaBox.get());
}

TEST(FeatureSorterTest, EntriesAreKeptAndEmptied) {
    const FeatureSorterPtr sorter(new FeatureSorter(str("k"), 1, true));
    EXPECT_EQ(sorter->entries->length, 0);
    std::vector<FeaturePtr> ten;
    for (std::int32_t i = 0; i < 10; ++i) ten.push_back(keyed(i, integer(10 - i)));
    const ObjectBufferPtr out(new ObjectBuffer());
    sorter->sort(bufferOf(ten), out);
    EXPECT_EQ(idsIn(out), (std::vector<std::int64_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    const FeatureSorter::EntriesPtr grown = sorter->entries;
    ASSERT_EQ(grown->length, 10);
    sorter->sort(bufferOf({ten[0], ten[5], ten[9]}), out);
    EXPECT_EQ(idsIn(out), (std::vector<std::int64_t>{9, 5, 0}));
    EXPECT_EQ(sorter->entries.get(), grown.get());
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_TRUE((*sorter->entries)[i]->feature.isNull()) << i;

    // The same buffer in and out.
    const ObjectBufferPtr both = bufferOf({ten[2], ten[7], ten[4]});
    sorter->sort(both, both);
    EXPECT_EQ(idsIn(both), (std::vector<std::int64_t>{7, 4, 2}));

    const ObjectBufferPtr none(new ObjectBuffer());
    sorter->sort(none, out);
    EXPECT_EQ(out->size, 0);
}

TEST(FeatureSorterTest, ShapeFailurePassesOut) {
    const FeatureSorterPtr sorter(new FeatureSorter(lang::StringPtr(), 0, false));
    const FeaturePtr broken = keyed(2, {});
    broken->shape = tarnel::geo::shape::ShapePtr(new BrokenShape());
    const ObjectBufferPtr out(new ObjectBuffer());
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { sorter->sort(bufferOf({keyed(1, {}), broken, keyed(3, {})}), out); }),
              "no box");
    for (std::int32_t i = 0; i < sorter->entries->length; ++i) EXPECT_TRUE((*sorter->entries)[i]->feature.isNull());
}

// 1,000 features with Integer, Double, String and missing values, and boxes, against
// std::stable_sort of (key, id) with the keys worked out here.
TEST(FeatureSorterTest, MatchesAStableSortByKeyAndId) {
    std::mt19937 random(133);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<FeaturePtr> features;
    std::vector<double> values;  // the ascending key of each feature
    std::vector<double> areas;
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t id = (pick(2) == 0 ? -1 : 1) * static_cast<std::int64_t>(pick(100000));
        const double w = pick(20) * 0.5;
        const double h = pick(20) * 0.25;
        lang::ObjectPtr value;
        double key = kMax;
        switch (pick(4)) {
            case 0: {
                const int v = pick(50) - 25;
                value = integer(v);
                key = v;
                break;
            }
            case 1: {
                const double v = (pick(400) - 200) * 0.125;
                value = lang::ObjectPtr(new lang::Double(v));
                key = v;
                break;
            }
            case 2: {
                const std::string text = std::to_string(pick(60) - 30) + "." + std::to_string(pick(10));
                value = str(text.c_str());
                key = std::strtod(text.c_str(), nullptr);
                break;
            }
            default:
                break;
        }
        features.push_back(keyed(id, value, w, h));
        values.push_back(key);
        areas.push_back(w * h);
    }
    const auto expected = [&](const std::vector<double>& keys, bool ascending, bool negateMissing) {
        std::vector<std::tuple<double, std::int64_t>> order;
        for (std::size_t i = 0; i < features.size(); ++i) {
            double k = keys[i];
            if (!ascending && (negateMissing || k != kMax)) k = -k;
            order.emplace_back(k, features[i]->id);
        }
        std::stable_sort(order.begin(), order.end());
        std::vector<std::int64_t> ids;
        for (const auto& [k, id] : order) ids.push_back(id);
        return ids;
    };
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        EXPECT_EQ(sorted("k", ascending, features), expected(values, ascending, false));
        EXPECT_EQ(sorted("#FeatureArea", ascending, features), expected(areas, ascending, true));
    }
}
