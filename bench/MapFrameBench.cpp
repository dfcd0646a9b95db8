// Whole street-map frames on the empty engine, still and moving, over a generated map file
// loaded through the map frame fixture, against a plain loop that applies the view's six linear
// coefficients to the same features' points, once for every pass a feature is drawn in.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "support/MapFrameFixture.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
namespace street = com::kest::map::tarnel::layout::street;
using velmo::test::SmdWriter;

constexpr std::int32_t kWidth = 800;
constexpr std::int32_t kHeight = 480;
constexpr std::int32_t kExtent = 20000;
// File units to map units: the map spans 80 x 80 units, inside the view's valid area; the view
// shows all of it, 6 pixels a unit.
constexpr double kPrecision = 0.004;
constexpr double kSide = kExtent * kPrecision;
constexpr double kPpu = kHeight / kSide;

// Sixteen style variations: types t0 .. t9 as lines with casings, half of them with arrows and
// half with centre lines, in widths and colours of their own; t10 .. t15 as joined areas; the
// generator's points as circle symbols. Passes per feature: three, three, two and one.
constexpr int kTypes = 16;
constexpr int kLineTypes = 10;

std::string theme() {
    std::string t = "layers = {\n";
    for (int i = 0; i < kTypes; ++i) {
        const std::string type = "t" + std::to_string(i);
        const std::string shade = std::to_string(100 + 9 * i);
        t += "  l" + std::to_string(i) + " = { features = { type = \"" + type + "\" } ";
        if (i < kLineTypes) {
            t += "type = \"line\" width = \"" + std::to_string(4 + i % 5) + "\" borderColor = \"64,64,64\" borderWidth = \"1\" fillColor = \"" +
                 shade + ",200,255\" ";
            if (i % 2 == 0) {
                t += "arrowColor = \"black\" arrowWidth = \"0.8\" arrowLength = \"1\" arrowDist = \"4\" arrowShaftLength = \"1\" "
                     "arrowShaftWidth = \"0.25\" }\n";
            } else {
                t += "centerColor = \"red\" centerWidth = \"1\" }\n";
            }
        } else {
            t += "type = \"area\" fillColor = \"120," + shade + ",120\" borderColor = \"0,100,0\" borderWidth = \"1\" joinAreas = \"true\" }\n";
        }
    }
    t += "  pts = { type = \"symbol\" features = { type = \"pt\" } symbol = { type = \"circle\" fillColor = \"200,0,0\" size = \"10\" } }\n}\n";
    return t;
}

int passes(const std::string& type) {
    if (type == "pt") return 1;
    return std::stoi(type.substr(1)) < kLineTypes ? 3 : 2;
}

SmdWriter::FeatureFile generated() {
    SmdWriter::Generated g;
    g.seed = 65;
    g.records = 14000;
    g.extent = kExtent;
    g.maxPoints = 12;
    g.typeCount = kTypes;
    g.pointEvery = 14;  // 1,000 points
    g.levels = 3;
    SmdWriter::FeatureFile f = SmdWriter::generatedFile(g);
    f.precision = kPrecision;
    return f;
}

struct Frames {
    Frames() : file(generated()), empty(new render::debug::RenderEngineEmpty()) {
        f.writeSmd(file);
        f.configureMap(theme());
        f.map->setFrameImageEnabled(false);
        const lang::TypedPtr<street::transform::LinearPointTransformation, street::transform::DrawPointTransformationPtr>
            view(f.map->getTransformation());
        view->autoAdjustByLatitude = false;
        view->setOutput(0, 0, kWidth, kHeight);
        view->setView(kSide / 2, kSide / 2, kWidth / kPpu);
        empty->setBounds(0, 0, kWidth, kHeight);
        f.paint(empty);
        f.map->setAutoLoad(false);
    }
    SmdWriter::FeatureFile file;
    velmo::test::MapFrameFixture f;
    const render::RenderEnginePtr empty;
};

Frames& frames() {
    static Frames instance;
    return instance;
}

void BM_Frame(benchmark::State& state) {
    Frames& s = frames();
    s.f.context->setMoving(state.range(0) == 1);
    for (auto _ : state) s.f.paint(s.empty);
    s.f.context->setMoving(false);
    state.counters["features"] = s.f.db->getFeatureCount();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference: x' = a x + b y + c, y' = d x + e y + f over every point, per pass.
void BM_Plain(benchmark::State& state) {
    Frames& s = frames();
    const double a = kPrecision * kPpu, b = 0.0, c = kWidth / 2.0 - kSide / 2 * kPpu;
    const double d = 0.0, e = -kPrecision * kPpu, f = kHeight / 2.0 + kSide / 2 * kPpu;
    std::vector<int> pass(s.file.features.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < s.file.features.size(); ++i) {
        pass[i] = passes(s.file.features[i].type);
        total += pass[i] * s.file.features[i].points.size();
    }
    std::vector<double> xs, ys;
    xs.reserve(total);
    ys.reserve(total);
    for (auto _ : state) {
        xs.clear();
        ys.clear();
        for (std::size_t i = 0; i < s.file.features.size(); ++i) {
            const auto& points = s.file.features[i].points;
            for (int k = 0; k < pass[i]; ++k) {
                for (const auto& p : points) {
                    xs.push_back(a * p.x + b * p.y + c);
                    ys.push_back(d * p.x + e * p.y + f);
                }
            }
        }
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
    }
}
BENCHMARK(BM_Plain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Frame", "Plain");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
