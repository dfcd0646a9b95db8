#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CollectionSamples.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "support/Failures.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/EnumFeatureEnumeration.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureEnumerationEnum.h"
#include "toolkit/util/EmptyEnumeration.h"
#include "toolkit/feature/MarkedFeatureFilter.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::Feature;
using feature::FeatureCollection;
using feature::FeatureCollectionPtr;
using feature::FeaturePtr;
using feature::FeatureSelectorPtr;
using velmo::test::str;
using velmo::test::collection::featureAt;
using velmo::test::collection::idsOf;
using velmo::test::collection::selectorOf;
using velmo::test::collection::selectorsOf;

namespace {

using Ids = std::multiset<std::int64_t>;

Ids idsIn(const util::buffer::ObjectBufferPtr& out) {
    Ids ids;
    for (std::int32_t i = 0; i < out->size; ++i) ids.insert(FeaturePtr(out->array->data[i])->id);
    return ids;
}

// What query, appendQuery and a drained select give for the selectors at the level.
struct Answers {
    Ids queried, appended, selected;
};

Answers answersOf(const FeatureCollectionPtr& c, const FeatureCollection::SelectorsPtr& selectors, std::int32_t level) {
    Answers a;
    const util::buffer::ObjectBufferPtr out(new util::buffer::ObjectBuffer());
    out->add(featureAt(12345, "stale"));
    c->query(selectors, out, level);
    a.queried = idsIn(out);
    const util::buffer::ObjectBufferPtr appended(new util::buffer::ObjectBuffer());
    c->appendQuery(selectors, appended, level);
    a.appended = idsIn(appended);
    a.selected = idsOf(c->select(selectors, level));
    return a;
}

void expectAll(const FeatureCollectionPtr& c, const FeatureCollection::SelectorsPtr& selectors, std::int32_t level,
               const Ids& expected) {
    const Answers a = answersOf(c, selectors, level);
    EXPECT_EQ(a.queried, expected);
    EXPECT_EQ(a.appended, expected);
    EXPECT_EQ(a.selected, expected);
}

FeaturePtr withProperties(std::int64_t id, const char* type, std::initializer_list<std::pair<const char*, lang::ObjectPtr>> p) {
    const FeaturePtr f = featureAt(id, type);
    const feature::props::ArrayPropertySetPtr set(new feature::props::ArrayPropertySet());
    for (const auto& [k, v] : p) set->setProperty(str(k), v);
    f->properties = set;
    return f;
}

}  // namespace

// A feature passes when it reaches the minimum in either dimension.
TEST(FeatureCollectionSelectionTest, MinimumSizeInEitherDimension) {
    const FeatureCollectionPtr c(new FeatureCollection(str("c")));
    c->add(featureAt(1, "A", 0, 0, 5, 20));
    c->add(featureAt(2, "A", 0, 0, 20, 5));
    c->add(featureAt(3, "A", 0, 0, 5, 5));
    c->add(featureAt(4, "A", 0, 0, 10, 9.5));
    const FeatureSelectorPtr s = selectorOf("type = A");
    s->min_bb_width = 10;
    s->min_bb_height = 10;
    expectAll(c, selectorsOf({s}), 0, Ids{1, 2, 4});
}

TEST(FeatureCollectionSelectionTest, RegionFlagsConditionsAndLevel) {
    const FeatureCollectionPtr c(new FeatureCollection(str("c")));
    c->add(featureAt(1, "A", 0, 0, 1, 1));
    c->add(featureAt(2, "A", 10, 10, 1, 1));
    const FeatureSelectorPtr region = selectorOf("");
    region->setBoundingBox(geo::BoundingRegionPtr(new geo::BoundingRegion(9, 9, 1.5, 1.5)));
    expectAll(c, selectorsOf({region}), 0, Ids{2});

    c->clear();
    const std::int32_t flagSets[] = {0, 1, 64, 65};
    for (std::int32_t i = 0; i < 4; ++i) {
        const FeaturePtr f = featureAt(i, "A");
        f->flags = flagSets[i];
        c->add(f);
    }
    const FeatureSelectorPtr masked = selectorOf("type = A");
    masked->flagMask = 65;
    expectAll(c, selectorsOf({masked}), 0, Ids{3});
    masked->flagMask = 1;
    expectAll(c, selectorsOf({masked}), 0, (Ids{1, 3}));

    c->clear();
    c->add(withProperties(1, "A", {{"k", str("v")}}));
    c->add(withProperties(2, "A", {{"k", str("w")}}));
    c->add(withProperties(3, "A", {{"k", lang::ObjectPtr(new lang::Integer(5))}}));  // not a String
    c->add(withProperties(4, "A", {{"other", str("v")}}));
    c->add(withProperties(5, "A", {{"k", str("v")}, {"j", str("x")}}));
    expectAll(c, selectorsOf({selectorOf("k = v")}), 0, (Ids{1, 5}));
    expectAll(c, selectorsOf({selectorOf("k = v, j = x")}), 0, Ids{5});
    expectAll(c, selectorsOf({selectorOf("k = 5")}), 0, Ids{});

    c->clear();
    c->add(featureAt(1, "A"));
    const FeaturePtr bound = featureAt(2, "A");
    bound->setLevel(3, true);
    c->add(bound);
    const FeaturePtr levelled = featureAt(3, "A");
    levelled->setLevel(4, false);  // a level without the display flag binds nothing
    c->add(levelled);
    expectAll(c, selectorsOf({selectorOf("")}), 3, (Ids{1, 2, 3}));
    expectAll(c, selectorsOf({selectorOf("")}), 2, (Ids{1, 3}));
    EXPECT_EQ(idsOf(c->select(selectorsOf({selectorOf("")}))), (Ids{1, 2, 3}));  // no level test
}

TEST(FeatureCollectionSelectionTest, CandidatesByTypeAndRepeats) {
    const FeatureCollectionPtr c(new FeatureCollection(str("c")));
    c->add(featureAt(1, "A"));
    c->add(featureAt(2, "B"));
    expectAll(c, selectorsOf({selectorOf("type = C")}), 0, Ids{});
    expectAll(c, selectorsOf({selectorOf("")}), 0, (Ids{1, 2}));
    // Selected by two selectors, appended twice.
    expectAll(c, selectorsOf({selectorOf("type = A"), selectorOf(""), selectorOf("type = C")}), 0, (Ids{1, 1, 2}));
    expectAll(c, selectorsOf({}), 0, Ids{});
    const feature::FeatureEnumerationPtr drained = c->select(selectorsOf({selectorOf("type = B")}));
    EXPECT_EQ(drained->nextFeature()->id, 2);
    EXPECT_TRUE(drained->nextFeature().isNull());
    EXPECT_TRUE(drained->nextFeature().isNull());
}

TEST(FeatureCollectionSelectionTest, PpuRangeIsInclusive) {
    const FeatureCollectionPtr c(new FeatureCollection(str("c")));
    c->add(featureAt(1, "A"));
    const auto ppu = [](double v) {
        const FeatureSelectorPtr s = selectorOf("");
        s->ppu = v;
        return s;
    };
    // The defaults: 0 to Double.MAX_VALUE.
    EXPECT_TRUE(c->acceptsSelector(ppu(-1.0)).isNull());
    EXPECT_FALSE(c->acceptsSelector(ppu(0.0)).isNull());
    EXPECT_FALSE(c->acceptsSelector(ppu(lang::Double::MAX_VALUE)).isNull());

    c->setPpuRange(1.0, 4.0);
    struct Case {
        double ppu;
        bool accepted;
    };
    const Case cases[] = {{1.0, true}, {4.0, true}, {2.5, true}, {0.999, false}, {4.001, false}};
    for (const Case& k : cases) {
        const FeatureSelectorPtr s = ppu(k.ppu);
        EXPECT_EQ(c->acceptsSelector(s).get(), k.accepted ? s.get() : nullptr) << k.ppu;
        expectAll(c, selectorsOf({s}), 0, k.accepted ? Ids{1} : Ids{});
    }

    const FeatureCollection::SelectorsPtr all = selectorsOf({ppu(1.0), ppu(2.0), ppu(4.0)});
    EXPECT_EQ(c->filterSelectors(all).get(), all.get());
    const FeatureCollection::SelectorsPtr some = selectorsOf({ppu(0.5), ppu(2.0), ppu(9.0), ppu(3.0)});
    const FeatureCollection::SelectorsPtr passed = c->filterSelectors(some);
    ASSERT_EQ(passed->length, 2);
    EXPECT_EQ((*passed)[0].get(), (*some)[1].get());
    EXPECT_EQ((*passed)[1].get(), (*some)[3].get());
    EXPECT_EQ(c->filterSelectors(selectorsOf({ppu(0.5), ppu(9.0)}))->length, 0);
}

TEST(FeatureCollectionSelectionTest, RetainKeepsQualifyingAndPremarkedFeatures) {
    const FeatureCollectionPtr c(new FeatureCollection(str("c")));
    for (std::int64_t id = 1; id <= 6; ++id) c->add(featureAt(id, id % 2 == 0 ? "A" : "B"));
    c->getFeature(3)->setLevel(7, true);
    c->getFeature(4)->setLevel(8, true);
    c->getFeature(6)->setLevel(8, true);
    c->getFeature(6)->setFlags(Feature::isMarked);  // marked before: survives
    c->retainLevel(7);
    EXPECT_EQ(idsOf(c->getFeatures()), (Ids{1, 2, 3, 5, 6}));
    EXPECT_EQ(c->getFeatureCount(), 5);
    for (std::int64_t id : {1, 2, 3, 5, 6}) EXPECT_EQ(c->getFeature(id)->flags & Feature::isMarked, 0) << id;

    c->getFeature(5)->setFlags(Feature::isMarked);
    // No level test in retainSelected: feature 6 is selected though bound to level 8.
    c->retainSelected(selectorsOf({selectorOf("type = A")}));
    EXPECT_EQ(idsOf(c->getFeatures()), (Ids{2, 5, 6}));
    EXPECT_EQ(idsOf(c->select(selectorsOf({selectorOf("type = B")}))), Ids{5});
    for (std::int64_t id : {2, 5, 6}) EXPECT_EQ(c->getFeature(id)->flags & Feature::isMarked, 0) << id;
}

TEST(FeatureCollectionSelectionTest, MarkedFeatureFilterTestsTheMark) {
    const feature::MarkedFeatureFilterPtr filter = feature::MarkedFeatureFilter::instance();
    EXPECT_EQ(filter.get(), feature::MarkedFeatureFilter::instance().get());
    const FeaturePtr f = featureAt(1, "A");
    EXPECT_FALSE(filter->accept(f));
    f->setFlags(Feature::isMarked);
    EXPECT_TRUE(filter->accept(f));
    f->flags = ~Feature::isMarked;
    EXPECT_FALSE(filter->accept(f));
}

// 2,000 features of 4 types against 5 selectors, each answer compared with a plain loop over
// the same features that applies the selection rules: type, flag mask, level, minimum size in
// either dimension, region, String conditions, and the ppu range per selector.
TEST(FeatureCollectionSelectionTest, MatchesAPlainLoopOverRandomFeatures) {
    struct Box {
        double x, y, w, h;
    };
    struct Plain {
        std::int64_t id;
        std::string type;
        Box box;
        std::int32_t flags;
        bool display;
        std::int32_t level;
        std::map<std::string, std::string> props;
    };
    struct PlainSelector {
        std::string type;  // "" for any
        std::int32_t flagMask;
        double minW, minH;
        std::vector<Box> region;  // empty: no region
        std::vector<std::pair<std::string, std::string>> conditions;
        double ppu;
    };
    const char* const types[] = {"road", "river", "poi", "area"};
    const char* const keys[] = {"kind", "name"};
    const char* const values[] = {"x", "y", "z"};

    std::mt19937 random(54);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    std::vector<Plain> plain;
    const FeatureCollectionPtr c(new FeatureCollection(str("c")));
    c->setPpuRange(0.5, 8.0);
    for (int i = 0; i < 2000; ++i) {
        Plain p;
        p.id = i % 7 == 0 ? -i - 1 : i * 13;
        p.type = types[pick(4)];
        p.box = {uniform(0, 100), uniform(0, 100), uniform(0, 12), uniform(0, 12)};
        p.flags = (pick(2) != 0 ? 1 : 0) | (pick(2) != 0 ? 64 : 0);
        p.display = pick(4) == 0;
        p.level = pick(3);
        for (const char* k : keys) {
            if (pick(3) != 0) p.props[k] = values[pick(3)];
        }
        const FeaturePtr f = featureAt(p.id, p.type.c_str(), p.box.x, p.box.y, p.box.w, p.box.h);
        const feature::props::ArrayPropertySetPtr set(new feature::props::ArrayPropertySet());
        for (const auto& [k, v] : p.props) set->setProperty(str(k.c_str()), str(v.c_str()));
        if (pick(10) == 0) set->setProperty(str("name"), lang::ObjectPtr(new lang::Integer(1)));  // never matches
        f->properties = set;
        f->flags = p.flags;
        if (p.display) f->setLevel(p.level, true);
        if (f->properties->getProperty(str("name")).isNull() == false &&
            !lang::String::classInfo()->isInstance(f->properties->getProperty(str("name")))) {
            p.props.erase("name");
        }
        c->add(f);
        plain.push_back(p);
    }

    const auto intersects = [](const Box& a, const Box& b) {
        return !(b.x + b.w < a.x || b.y + b.h < a.y || a.x + a.w < b.x || a.y + a.h < b.y);
    };
    const auto reference = [&](const std::vector<PlainSelector>& selectors, bool levelCheck, std::int32_t level) {
        Ids ids;
        for (const PlainSelector& s : selectors) {
            if (!(0.5 <= s.ppu && s.ppu <= 8.0)) continue;
            for (const Plain& p : plain) {
                if (!s.type.empty() && s.type != p.type) continue;
                if ((p.flags & s.flagMask) != s.flagMask) continue;
                if (levelCheck && p.display && p.level != level) continue;
                if (p.box.w < s.minW && p.box.h < s.minH) continue;
                if (!s.region.empty() &&
                    std::none_of(s.region.begin(), s.region.end(), [&](const Box& r) { return intersects(r, p.box); })) {
                    continue;
                }
                bool all = true;
                for (const auto& [k, v] : s.conditions) {
                    const auto it = p.props.find(k);
                    all = all && it != p.props.end() && it->second == v;
                }
                if (all) ids.insert(p.id);
            }
        }
        return ids;
    };

    std::size_t selectedInAll = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<PlainSelector> plainSelectors;
        const FeatureCollection::SelectorsPtr selectors(new FeatureCollection::Selectors(5));
        for (std::int32_t k = 0; k < 5; ++k) {
            PlainSelector s;
            s.type = pick(3) == 0 ? "" : types[pick(4)];
            s.flagMask = std::array<std::int32_t, 4>{0, 1, 64, 65}[static_cast<std::size_t>(pick(4))];
            s.minW = pick(2) != 0 ? uniform(0, 10) : 0.0;
            s.minH = pick(2) != 0 ? uniform(0, 10) : 0.0;
            const int boxes = pick(3);
            for (int b = 0; b < boxes; ++b) s.region.push_back({uniform(0, 90), uniform(0, 90), uniform(5, 40), uniform(5, 40)});
            if (pick(2) != 0) s.conditions.emplace_back(keys[pick(2)], values[pick(3)]);
            s.ppu = std::array<double, 4>{0.5, 2.0, 8.0, 9.0}[static_cast<std::size_t>(pick(4))];

            std::string pattern = s.type.empty() ? "" : "type = " + s.type;
            for (const auto& [key, value] : s.conditions) pattern += (pattern.empty() ? "" : ", ") + key + " = " + value;
            const FeatureSelectorPtr selector = selectorOf(pattern.c_str());
            selector->flagMask = s.flagMask;
            selector->min_bb_width = s.minW;
            selector->min_bb_height = s.minH;
            selector->ppu = s.ppu;
            if (!s.region.empty()) {
                const geo::BoundingRegionPtr r(new geo::BoundingRegion());
                for (const Box& b : s.region) r->add(b.x, b.y, b.w, b.h);
                selector->setBoundingBox(r);
            }
            (*selectors)[k] = selector;
            plainSelectors.push_back(s);
        }
        const std::int32_t level = pick(3);
        const Ids expected = reference(plainSelectors, true, level);
        selectedInAll += expected.size();
        const Answers a = answersOf(c, selectors, level);
        EXPECT_EQ(a.queried, expected);
        EXPECT_EQ(a.appended, expected);
        EXPECT_EQ(a.selected, expected);
        EXPECT_EQ(idsOf(c->select(selectors)), reference(plainSelectors, false, 0));
    }
    // The rounds select enough to mean something, and not everything.
    EXPECT_GT(selectedInAll, 1000u);
    EXPECT_LT(selectedInAll, 12u * 5u * 2000u / 2u);
}

namespace {

// Implementations that provide nothing of their own: the interfaces' bodies answer.
TOLV_DECLARE_PTR(SilentFeatures, lang::ObjectPtr);
class SilentFeatures : public lang::Extends<SilentFeatures, lang::Object, feature::FeatureEnumeration> {
    TOLV_CLASS(SilentFeatures, "velmo.test.SilentFeatures", None)
public:
    SilentFeatures() = default;
    SilentFeatures(const SilentFeatures&) = default;
};

}  // namespace

TEST(FeatureCollectionSelectionTest, EnumerationsOverAnyEnumeration) {
    const tolv::base::java::util::VectorPtr v(new tolv::base::java::util::Vector());
    v->addElement(featureAt(3, "A"));
    v->addElement(featureAt(-4, "B"));
    const feature::FeatureEnumerationPtr e(new feature::FeatureEnumerationEnum(v->elements()));
    EXPECT_EQ(e->nextFeature()->id, 3);
    EXPECT_EQ(e->nextFeature()->id, -4);
    EXPECT_TRUE(e->nextFeature().isNull());
    EXPECT_TRUE(e->nextFeature().isNull());
    const feature::FeatureEnumerationPtr tracked(
        new feature::EnumFeatureEnumeration(com::kest::map::tarnel::util::EmptyEnumeration::instance()));
    EXPECT_TRUE(tracked->nextFeature().isNull());

    const feature::FeatureEnumerationPtr silent(new SilentFeatures());
    EXPECT_TRUE(velmo::test::notImplemented([&] { silent->nextFeature(); }));
}
