// Label placement and line label layout, each against a plain loop doing the same work:
// placement against vectors of the same boxes compared in the same order, layout against one
// pointAtDistance walk per character over the same polyline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "sdf/parser/SDFParser.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorBlock.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorFloat.h"
#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"
#include "toolkit/render/RenderEngine.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;

lang::StringPtr str(const char* s) { return lang::String::fromUTF8(s); }

// Fixed metrics: ascent 10, descent 2, 7 px per character.
class MetricsEngine;
using MetricsEnginePtr = lang::TypedPtr<MetricsEngine, render::RenderEnginePtr>;
class MetricsEngine : public lang::Extends<MetricsEngine, render::RenderEngine> {
    TOLV_CLASS(MetricsEngine, "velmo.bench.MetricsEngine", None)
public:
    MetricsEngine() = default;
    MetricsEngine(const MetricsEngine&) = default;
    double getFontAscent() override { return 10; }
    double getFontDescent() override { return 2; }
    double getFontWidth(const lang::StringPtr& t) override { return 7.0 * t->length(); }
    double getFontWidth(char16_t) override { return 7; }
};

template <class G>
lang::TypedPtr<G, labeling::LabelGeneratorPtr> configured(const char* sdf) {
    const lang::TypedPtr<G, labeling::LabelGeneratorPtr> g(new G());
    g->init(com::kest::sdf::parser::SDFParserPtr(new com::kest::sdf::parser::SDFParser())->parseText(str(sdf)),
            StreamLocatorPtr());
    return g;
}

// Hands out ready labels, one per placeLabel call, so that only the matcher is measured.
class ReplayGenerator;
using ReplayGeneratorPtr = lang::TypedPtr<ReplayGenerator, labeling::LabelGeneratorPtr>;
class ReplayGenerator : public lang::Extends<ReplayGenerator, labeling::LabelGenerator> {
    TOLV_CLASS(ReplayGenerator, "velmo.bench.ReplayGenerator", None)
public:
    ReplayGenerator() = default;
    ReplayGenerator(const ReplayGenerator&) = default;
    labeling::LabelPtr nextLabel(const labeling::LabelPtr&) override {
        if (offered) return labeling::LabelPtr();
        offered = true;
        return current;
    }
    void finish() override {}
    labeling::LabelPtr current;
    bool offered = false;
};

// The candidates of one frame: 2,000 signs at random points, 500 floating labels on random short
// lines (one sub-box per character), in a random order, over a 2000 x 1500 view.
struct Frame {
    std::vector<labeling::LabelPtr> labels;
};

const Frame& frame() {
    static const Frame f = [] {
        Frame out;
        const MetricsEnginePtr engine(new MetricsEngine());
        engine->setBounds(0, 0, 2000, 1500);
        const auto sign = configured<labeling::sign::LabelGeneratorSign>(
            "font = \"A,9\" sameGeneratorSameLabelDistance = \"40\" sameGeneratorDistance = \"4\" otherDistance = \"2\"");
        const auto floating = configured<labeling::floatline::LineLabelGeneratorFloat>(
            "font = \"A,9\" sameGeneratorDistance = \"6\"");
        std::mt19937 random(62);
        std::uniform_real_distribution<double> x(20, 1980), y(20, 1480), turn(-0.6, 0.6);
        const char* const names[] = {"Main", "High Street", "Mill Lane", "Oak", "Station Road", "Elm"};
        for (int i = 0; i < 2000; ++i) {
            const geo::DoubleGeometryPtr p(new geo::DoubleGeometry());
            p->addPointPart(x(random), y(random));
            sign->startLabels({}, engine, p, str(names[i % 6]), sign->fontList->getFont(0, {}));
            out.labels.push_back(sign->nextLabel({}));
        }
        while (out.labels.size() < 2500) {
            const geo::DoubleGeometryPtr line(new geo::DoubleGeometry());
            double px = x(random), py = y(random), a = turn(random);
            line->startLine(px, py);
            for (int k = 0; k < 6; ++k) {
                px += 25 * std::cos(a);
                py += 25 * std::sin(a);
                a += turn(random) * 0.3;
                line->lineTo(px, py);
            }
            floating->startLabels({}, engine, line, str(names[out.labels.size() % 6]), floating->fontList->getFont(0, {}));
            const labeling::LabelPtr l = floating->nextLabel({});
            if (!l.isNull()) out.labels.push_back(l);
        }
        std::shuffle(out.labels.begin(), out.labels.end(), random);
        return out;
    }();
    return f;
}

void BM_AlgPlacement(benchmark::State& state) {
    const Frame& f = frame();
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    const ReplayGeneratorPtr replay(new ReplayGenerator());
    const geo::BoundingBoxPtr view(new geo::BoundingBox(0, 0, 2000, 1500));
    std::int64_t accepted = 0;
    for (auto _ : state) {
        matcher->reset();
        matcher->setViewBox(view);
        for (const labeling::LabelPtr& l : f.labels) {
            replay->current = l;
            replay->offered = false;
            matcher->placeLabel(replay);
        }
        accepted = matcher->labels->size;
        matcher->spareLabel = nullptr;
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["accepted"] = static_cast<double>(accepted);
    state.counters["tests/s"] = benchmark::Counter(static_cast<double>(f.labels.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// The same candidates as plain values.
struct Box {
    double minX, minY, maxX, maxY;
};
struct Candidate {
    Box outer;
    std::vector<Box> boxes;
    const labeling::LabelTag* tag;
    lang::StringPtr text;
};

bool hits(const std::vector<Box>& mine, double x1, double y1, double x2, double y2) {
    for (const Box& b : mine) {
        if (x2 >= b.minX && y2 >= b.minY && x1 <= b.maxX && y1 <= b.maxY) return true;
    }
    return false;
}

// The shape test: l's boxes (or its outer box) against p's boxes (or its outer box) grown by d.
bool meets(const Candidate& l, const Candidate& p, double d) {
    const Box& o = l.outer;
    const Box& q = p.outer;
    if (!(o.minX <= q.maxX + d && o.minY <= q.maxY + d && q.minX <= o.maxX + d && q.minY <= o.maxY + d)) return false;
    if (l.boxes.empty() && p.boxes.empty()) return true;
    const auto inL = [&](double x1, double y1, double x2, double y2) {
        if (x2 < o.minX || y2 < o.minY || x1 > o.maxX || y1 > o.maxY) return false;
        return l.boxes.empty() || hits(l.boxes, x1, y1, x2, y2);
    };
    if (!inL(q.minX - d, q.minY - d, q.maxX + d, q.maxY + d)) return false;
    if (p.boxes.empty()) return true;
    for (const Box& b : p.boxes) {
        if (inL(b.minX - d, b.minY - d, b.maxX + d, b.maxY + d)) return true;
    }
    return false;
}

void BM_ReferencePlacement(benchmark::State& state) {
    std::vector<Candidate> candidates;
    for (const labeling::LabelPtr& l : frame().labels) {
        Candidate c{{l->minX, l->minY, l->maxX, l->maxY}, {}, l->tag.get(), l->text};
        for (std::int32_t i = 0; i < l->boxCount; ++i) {
            const double* b = l->boxes->data + 4 * i;
            c.boxes.push_back({b[0], b[1], b[2], b[3]});
        }
        candidates.push_back(std::move(c));
    }
    std::vector<const Candidate*> placed;
    placed.reserve(candidates.size());
    for (auto _ : state) {
        placed.clear();
        for (const Candidate& c : candidates) {
            const Box& o = c.outer;
            if (o.minX < 0 || o.minY < 0 || o.maxX > 2000 || o.maxY > 1500) continue;
            bool free = true;
            for (const Candidate* p : placed) {
                const double d = p->tag != c.tag ? c.tag->otherDistance
                                 : c.text->equals(p->text) ? c.tag->sameGeneratorSameLabelDistance
                                                           : c.tag->sameGeneratorDistance;
                if (meets(c, *p, d)) {
                    free = false;
                    break;
                }
            }
            if (free) placed.push_back(&c);
        }
        benchmark::DoNotOptimize(placed.data());
    }
    state.counters["accepted"] = static_cast<double>(placed.size());
    state.counters["tests/s"] = benchmark::Counter(static_cast<double>(candidates.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// A gentle 500 px wave and a 30-character text.
const geo::DoubleGeometryPtr& wave() {
    static const geo::DoubleGeometryPtr g = [] {
        const geo::DoubleGeometryPtr line(new geo::DoubleGeometry());
        line->startLine(0, 100);
        for (int i = 1; i <= 50; ++i) line->lineTo(9.6 * i, 100 + 12 * std::sin(i / 4.0));
        return line;
    }();
    return g;
}

const char* const kText = "Thirty characters of some name";

template <class G>
void layout(benchmark::State& state, const char* sdf) {
    const auto g = configured<G>(sdf);
    const MetricsEnginePtr engine(new MetricsEngine());
    const lang::StringPtr text = str(kText);
    const render::RenderFontPtr font = g->fontList->getFont(0, {});
    labeling::LabelPtr label;
    for (auto _ : state) {
        g->startLabels({}, engine, wave(), text, font);
        label = g->nextLabel(label);
        if (label.isNull()) {
            state.SkipWithError("no label");
            break;
        }
    }
}

void BM_AlgLayoutFloat(benchmark::State& state) {
    layout<labeling::floatline::LineLabelGeneratorFloat>(state, "font = \"A,9\"");
}
void BM_AlgLayoutBlock(benchmark::State& state) {
    layout<labeling::floatline::LineLabelGeneratorBlock>(state, "font = \"A,9\"");
}

void walks(benchmark::State& state) {
    const geo::DoubleGeometryPtr& g = wave();
    const double length = geo::GeometryUtils::polylineLength(g, 0, g->size);
    const geo::DoublePointPtr out(new geo::DoublePoint());
    const geo::DoublePointPtr direction(new geo::DoublePoint());
    for (auto _ : state) {
        for (int k = 0; k < 30; ++k) {
            geo::GeometryUtils::pointAtDistance(g, 0, g->size, length * 0.5 + 7.0 * (k - 15), out, direction);
        }
        benchmark::DoNotOptimize(out->x);
    }
}
void BM_ReferenceLayoutFloat(benchmark::State& state) { walks(state); }
void BM_ReferenceLayoutBlock(benchmark::State& state) { walks(state); }

BENCHMARK(BM_AlgPlacement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencePlacement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgLayoutFloat);
BENCHMARK(BM_ReferenceLayoutFloat);
BENCHMARK(BM_AlgLayoutBlock);
BENCHMARK(BM_ReferenceLayoutBlock);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Alg", "Reference"); }
