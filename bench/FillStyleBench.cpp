// A line template filling its record for a view (border, centre line and arrows on) against a
// plain copy of the same seventeen record fields, 10^4 times per iteration. Argument 0: widths
// from interval functions (a scan, a division and a table look-up each); 1: constant widths.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "sdf/parser/SDFParser.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/style/LineStyleTemplate.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace style = com::kest::map::tarnel::layout::street::style;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformationPtr;

constexpr int kCalls = 10000;

const char* const kConfigs[] = {
    "fillColor = \"200,200,0\" widthFunction = \"500:1 5000:3 50000:8\" borderColor = \"black\" "
    "borderWidth = \"500:0.5 50000:2\" centerColor = \"white\" centerWidth = \"500:0.2 50000:1\" "
    "arrowColor = \"blue\" capRule = \"butt\"",
    "fillColor = \"200,200,0\" width = \"3\" borderColor = \"black\" borderWidth = \"1\" centerColor = \"white\" "
    "centerWidth = \"0.5\" arrowColor = \"blue\" capRule = \"butt\"",
};

style::LineStyleTemplatePtr lineTemplate(const benchmark::State& state) {
    const style::LineStyleTemplatePtr t(new style::LineStyleTemplate());
    t->init(com::kest::sdf::parser::SDFParserPtr(new com::kest::sdf::parser::SDFParser())
                ->parseText(lang::String::fromUTF8(kConfigs[state.range(0)])),
            {});
    return t;
}

LinearPointTransformationPtr view() {
    const LinearPointTransformationPtr t(new LinearPointTransformation());
    t->setOutput(0, 0, 400, 300);
    t->setView(10, 50, 0.2);
    return t;
}

void BM_FillStyle(benchmark::State& state) {
    const style::LineStyleTemplatePtr t = lineTemplate(state);
    const LinearPointTransformationPtr v = view();
    const style::LineStylePtr record(new style::LineStyle());
    const com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr view(v);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            t->fillStyle(view, record);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(record->width);
    }
}

// The seventeen fields the template writes, copied from a record filled once.
void BM_PlainCopy(benchmark::State& state) {
    const style::LineStyleTemplatePtr t = lineTemplate(state);
    const LinearPointTransformationPtr v = view();
    const style::LineStylePtr source(new style::LineStyle());
    t->fillStyle(v, source);
    const style::LineStylePtr record(new style::LineStyle());
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            const style::LineStyle& s = *source;
            style::LineStyle& r = *record;
            r.fillColor = s.fillColor;
            r.cap = s.cap;
            r.join = s.join;
            r.width = s.width;
            r.dashDistance = s.dashDistance;
            r.borderColor = s.borderColor;
            r.borderWidth = s.borderWidth;
            r.borderDashDistance = s.borderDashDistance;
            r.centerColor = s.centerColor;
            r.centerWidth = s.centerWidth;
            r.centerDashDistance = s.centerDashDistance;
            r.arrowColor = s.arrowColor;
            r.arrowWidth = s.arrowWidth;
            r.arrowLength = s.arrowLength;
            r.arrowDist = s.arrowDist;
            r.arrowShaftLength = s.arrowShaftLength;
            r.arrowShaftWidth = s.arrowShaftWidth;
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(record->width);
    }
}

}  // namespace

BENCHMARK(BM_FillStyle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "FillStyle", "PlainCopy"); }
