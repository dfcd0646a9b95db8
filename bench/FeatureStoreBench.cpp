// The feature collection's selections and the feature sorter against plain loops over the same
// features. 20,000 features of 5 types with one-box shapes, a String property and some levels;
// 10 selectors, half of them typed, with regions, minimum sizes and some with a condition. The
// references walk a std::vector of the same features and apply the same tests inline (shape box,
// flags, level, size, region, condition); the sort reference builds (key, id, feature) triples
// inside the timed loop and sorts them with std::sort. Everything fits the 32 MiB object pool.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureSorter.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace tarnel = com::kest::map::tarnel;
using tarnel::feature::Feature;
using tarnel::feature::FeatureCollection;
using tarnel::feature::FeatureCollectionPtr;
using tarnel::feature::FeaturePtr;
using tarnel::feature::FeatureSelector;
using tarnel::feature::FeatureSelectorPtr;
using tarnel::util::buffer::ObjectBuffer;
using tarnel::util::buffer::ObjectBufferPtr;

constexpr int kFeatures = 20000;
constexpr int kSorted = 10000;
constexpr std::int32_t kLevel = 1;

struct Fixture {
    FeatureCollectionPtr collection;
    std::vector<FeaturePtr> features;
    FeatureCollection::SelectorsPtr selectors;
    lang::StringPtr valueKey = lang::String::fromUTF8("rank");

    Fixture() : collection(new FeatureCollection(lang::String::fromUTF8("bench"))) {
        std::mt19937 random(54);
        const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const char* const types[] = {"road", "river", "poi", "area", "rail"};
        const char* const kinds[] = {"a", "b", "c"};
        lang::StringPtr typeTexts[5];
        for (int t = 0; t < 5; ++t) typeTexts[t] = lang::String::fromUTF8(types[t]);
        const lang::StringPtr kindKey = lang::String::fromUTF8("kind");
        for (int i = 0; i < kFeatures; ++i) {
            const FeaturePtr f(new Feature());
            f->id = i;
            // Loaders deliver runs of one type.
            f->type = typeTexts[(i / 100) % 5];
            f->shape = tarnel::geo::shape::ShapePtr(
                new tarnel::geo::BoundingRegion(uniform(0, 1000), uniform(0, 1000), uniform(0, 20), uniform(0, 20)));
            const tarnel::feature::props::ArrayPropertySetPtr set(new tarnel::feature::props::ArrayPropertySet());
            set->setProperty(kindKey, lang::String::fromUTF8(kinds[pick(3)]));
            set->setProperty(valueKey, lang::ObjectPtr(new lang::Double(uniform(-100, 100))));
            f->properties = set;
            f->flags = pick(2);
            if (pick(8) == 0) f->setLevel(pick(3), true);
            collection->add(f);
            features.push_back(f);
        }
        selectors = new FeatureCollection::Selectors(10);
        for (std::int32_t k = 0; k < 10; ++k) {
            const FeatureSelectorPtr s(new FeatureSelector());
            std::string pattern = k % 2 == 0 ? std::string("type = ") + types[pick(5)] : std::string();
            if (k % 3 == 0) pattern += (pattern.empty() ? "" : ", ") + std::string("kind = ") + kinds[pick(3)];
            s->parse(lang::String::fromUTF8(pattern.c_str()));
            s->flagMask = k % 4 == 0 ? 1 : 0;
            s->min_bb_width = uniform(0, 10);
            s->min_bb_height = uniform(0, 10);
            s->ppu = 1.0;
            s->setBoundingBox(tarnel::geo::BoundingRegionPtr(
                new tarnel::geo::BoundingRegion(uniform(0, 500), uniform(0, 500), uniform(100, 500), uniform(100, 500))));
            (*selectors)[k] = s;
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The selection rules written out over the vector.
void referenceQuery(const Fixture& f, std::vector<Feature*>& out) {
    out.clear();
    const tarnel::geo::BoundingBoxPtr box(new tarnel::geo::BoundingBox());
    lang::Class* stringClass = lang::String::classInfo().get();
    for (std::int32_t k = 0; k < f.selectors->length; ++k) {
        FeatureSelector& s = *(*f.selectors)[k];
        if (!(0.0 <= s.ppu && s.ppu <= lang::Double::MAX_VALUE)) continue;
        for (const FeaturePtr& p : f.features) {
            Feature& feature = *p;
            if (!s.type.isNull() && !s.type->equals(feature.type)) continue;
            if ((feature.flags & s.flagMask) != s.flagMask) continue;
            if (!feature.isShownAtLevel(kLevel)) continue;
            feature.shape->getBoundingBox(box);
            if (box->width < s.min_bb_width && box->height < s.min_bb_height) continue;
            if (!s.boundingbox.isNull() && !s.boundingbox->intersects(box)) continue;
            bool all = true;
            for (std::int32_t c = 0; c < s.propertyCount && all; ++c) {
                const auto& condition = (*s.properties)[c];
                const lang::ObjectPtr v = feature.properties->getProperty(condition->name);
                all = stringClass->isInstance(v) && v->equals(condition->value);
            }
            if (all) out.push_back(&feature);
        }
    }
}

void BM_StoreAppendQuery(benchmark::State& state) {
    Fixture& f = fixture();
    const ObjectBufferPtr out(new ObjectBuffer());
    for (auto _ : state) {
        out->clear();
        f.collection->appendQuery(f.selectors, out, kLevel);
        benchmark::DoNotOptimize(out->size);
    }
    state.counters["found"] = out->size;
}

void BM_StoreSelect(benchmark::State& state) {
    Fixture& f = fixture();
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        const tarnel::feature::FeatureEnumerationPtr e = f.collection->select(f.selectors, kLevel);
        for (FeaturePtr x = e->nextFeature(); !x.isNull(); x = e->nextFeature()) ++found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}

void BM_ReferenceQuery(benchmark::State& state) {
    const Fixture& f = fixture();
    std::vector<Feature*> out;
    for (auto _ : state) {
        referenceQuery(f, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["found"] = static_cast<double>(out.size());
}

void BM_StoreSort(benchmark::State& state) {
    Fixture& f = fixture();
    const ObjectBufferPtr in(new ObjectBuffer());
    for (int i = 0; i < kSorted; ++i) in->add(f.features[static_cast<std::size_t>(i)]);
    const ObjectBufferPtr out(new ObjectBuffer());
    const tarnel::feature::FeatureSorterPtr sorter(new tarnel::feature::FeatureSorter(f.valueKey, 2, true));
    for (auto _ : state) {
        sorter->sort(in, out);
        benchmark::DoNotOptimize(out->array.get());
    }
}

void BM_ReferenceSort(benchmark::State& state) {
    const Fixture& f = fixture();
    lang::Class* doubleClass = lang::Double::classInfo().get();
    std::vector<std::tuple<double, std::int64_t, Feature*>> triples;
    for (auto _ : state) {
        triples.clear();
        for (int i = 0; i < kSorted; ++i) {
            Feature& feature = *f.features[static_cast<std::size_t>(i)];
            const lang::ObjectPtr v = feature.properties->getProperty(f.valueKey);
            const double key = doubleClass->isInstance(v) ? lang::DoublePtr(v)->doubleValue() : lang::Double::MAX_VALUE;
            triples.emplace_back(key, feature.id, &feature);
        }
        std::sort(triples.begin(), triples.end());
        benchmark::DoNotOptimize(triples.data());
    }
}

BENCHMARK(BM_StoreAppendQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceQuery)->Name("BM_ReferenceAppendQuery")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceQuery)->Name("BM_ReferenceSelect")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceSort)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Store", "Reference"); }
