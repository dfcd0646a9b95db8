// Style matching per feature: getStyle over 10^4 features with 16 variations (scale, level and
// type pattern tests), all combinations cached, against a plain loop doing the same interval
// comparisons and wildcard tests on the same values and looking the key up in an
// std::unordered_map. Also the cost of a new combination (copy, merge and template set-up),
// reported per combination.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "sdf/parser/SDFParser.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/layout/street/style/LineStyleMatcher.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace style = com::kest::map::tarnel::layout::street::style;
namespace tarnel = com::kest::map::tarnel;
using com::kest::sdf::util::WildcardMatcher;
using com::kest::sdf::util::WildcardMatcherPtr;

constexpr int kFeatures = 10000;
constexpr int kVariations = 16;
constexpr double kPpu = 50.0;

struct Variation {
    double ppuMin, ppuMax, levelMin, levelMax;
    std::string type;
};

// Variation i: a scale range that holds the view for most i, a level range, a type pattern.
Variation variation(int i) {
    static const char* const types[] = {"road*", "r*", "rail", "*way", "river", "path", "*", "ro?d"};
    return {i % 5 == 4 ? 100.0 : 1.0, 1000.0 - i, static_cast<double>(-(i % 3)), static_cast<double>(i % 4),
            types[i % 8]};
}

std::string matcherText() {
    std::string sdf = "fillColor = \"red\" width = \"2\" variations = [ ";
    for (int i = 0; i < kVariations; ++i) {
        const Variation v = variation(i);
        sdf += "{ ppu = \"" + std::to_string(v.ppuMin) + " " + std::to_string(v.ppuMax) + "\" level = \"" +
               std::to_string(v.levelMin) + " " + std::to_string(v.levelMax) + "\" pattern = \"type=" + v.type +
               "\" fillColor = \"" + std::to_string(i * 10) + ",0,0\" } ";
    }
    return sdf + "]";
}

const std::vector<tarnel::feature::FeaturePtr>& features() {
    static const std::vector<tarnel::feature::FeaturePtr> all = [] {
        static const char* const types[] = {"road", "railway", "river", "path", "rail", "motorway", "park"};
        std::vector<tarnel::feature::FeaturePtr> v;
        for (int i = 0; i < kFeatures; ++i) {
            const tarnel::feature::FeaturePtr f(new tarnel::feature::Feature());
            f->id = i;
            f->type = lang::String::fromUTF8(types[i % 7]);
            f->setLevel(i % 4 - 1);
            f->setShape(tarnel::geo::shape::ShapePtr(new tarnel::geo::shape::DoublePointShape(i, i)));
            v.push_back(f);
        }
        return v;
    }();
    return all;
}

tarnel::layout::street::transform::DrawPointTransformationPtr view() {
    const tarnel::layout::street::transform::DrawPointTransformationPtr t(
        new tarnel::layout::street::transform::LinearPointTransformation());
    t->ppu = kPpu;
    return t;
}

style::LineStyleMatcherPtr matcher() {
    const style::LineStyleMatcherPtr m(new style::LineStyleMatcher());
    m->init(com::kest::sdf::parser::SDFParserPtr(new com::kest::sdf::parser::SDFParser())
                ->parseText(lang::String::fromUTF8(matcherText().c_str())),
            tarnel::util::locator::StreamLocatorPtr());
    return m;
}

void BM_MatcherCacheHit(benchmark::State& state) {
    const style::LineStyleMatcherPtr m = matcher();
    const auto t = view();
    const auto& fs = features();
    for (const auto& f : fs) m->getStyle(f, t);  // every combination cached
    for (auto _ : state) {
        std::uintptr_t sum = 0;
        for (const auto& f : fs) sum += reinterpret_cast<std::uintptr_t>(m->getStyle(f, t).get());
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PlainCacheHit(benchmark::State& state) {
    std::vector<Variation> vs;
    std::vector<WildcardMatcherPtr> patterns;
    for (int i = 0; i < kVariations; ++i) {
        vs.push_back(variation(i));
        patterns.push_back(WildcardMatcherPtr(new WildcardMatcher(lang::String::fromUTF8(vs.back().type.c_str()), true)));
    }
    const auto t = view();
    const auto& fs = features();
    // The same templates under the same keys.
    const style::LineStyleMatcherPtr m = matcher();
    std::unordered_map<std::int64_t, style::StyleTemplatePtr> cache;
    auto keyOf = [&](const tarnel::feature::FeaturePtr& f) {
        std::int64_t key = -1;
        const double ppu = t->ppu;
        for (int k = kVariations - 1; k >= 0; --k) {
            const Variation& v = vs[k];
            if (ppu < v.ppuMin || ppu > v.ppuMax) continue;
            const double level = f->getLevel();
            if (level < v.levelMin || level > v.levelMax) continue;
            if (!patterns[k]->matches(f->type)) continue;
            key = key == -1 ? k : key * kVariations + k;
        }
        return key;
    };
    for (const auto& f : fs) {
        const std::int64_t key = keyOf(f);
        if (key >= 0) cache[key] = m->getStyle(f, t);
    }
    for (auto _ : state) {
        std::uintptr_t sum = 0;
        for (const auto& f : fs) {
            const std::int64_t key = keyOf(f);
            if (key < 0) continue;
            const auto found = cache.find(key);
            if (found != cache.end()) sum += reinterpret_cast<std::uintptr_t>(found->second.get());
        }
        benchmark::DoNotOptimize(sum);
    }
}

// One feature per combination that the features bring, in the order they first bring it.
std::vector<tarnel::feature::FeaturePtr> oneFeaturePerCombination() {
    const style::LineStyleMatcherPtr m = matcher();
    const auto t = view();
    std::vector<tarnel::feature::FeaturePtr> out;
    for (const auto& f : features()) {
        const std::int32_t before = m->variations->styleCache->size();
        m->getStyle(f, t);
        if (m->variations->styleCache->size() > before) out.push_back(f);
    }
    return out;
}

// A fresh matcher per iteration (set-up not timed), then one look-up per new combination: each
// copies the default node, merges the variations and makes a template.
void BM_MatcherNewCombinations(benchmark::State& state) {
    const auto t = view();
    const std::vector<tarnel::feature::FeaturePtr> firsts = oneFeaturePerCombination();
    for (auto _ : state) {
        state.PauseTiming();
        const style::LineStyleMatcherPtr m = matcher();
        state.ResumeTiming();
        for (const auto& f : firsts) benchmark::DoNotOptimize(m->getStyle(f, t).get());
    }
    state.counters["combinations"] = static_cast<double>(firsts.size());
    state.counters["per_combination"] = benchmark::Counter(static_cast<double>(firsts.size()),
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_MatcherCacheHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCacheHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatcherNewCombinations)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Matcher", "Plain"); }
