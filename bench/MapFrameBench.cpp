// Whole street-map frames on the empty engine, still and moving, over a generated map file
// loaded through the map frame fixture, against a plain loop that applies the view's six linear
// coefficients to the same features' points, once for every pass a feature is drawn in. The
// counters give the loaded features, the lines with a level, the levels drawn, the named lines,
// the floating and sign labels placed in the last still frame and the process pool's free bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "base/MemoryFigures.h"
#include "support/MapFrameFixture.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/layout/labeling/floatline/FloatLineLabel.h"
#include "toolkit/layout/labeling/sign/SignLabel.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"
#include "toolkit/util/ObjectEnumeration.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
namespace street = com::kest::map::tarnel::layout::street;
namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace feature = com::kest::map::tarnel::feature;
namespace util = com::kest::map::tarnel::util;
using velmo::test::SmdWriter;

constexpr std::int32_t kWidth = 800;
constexpr std::int32_t kHeight = 480;
constexpr std::int32_t kExtent = 20000;
// File units to map units: the map spans 80 x 80 units, inside the view's valid area; the view
// shows all of it, 6 pixels a unit.
constexpr double kPrecision = 0.004;
constexpr double kSide = kExtent * kPrecision;
constexpr double kPpu = kHeight / kSide;

// Sixteen style variations: types t0 .. t11 as lines with casings, half of them with arrows and
// half with centre lines, in widths and colours of their own, their names as floating labels;
// t12 .. t15 as joined areas; the generator's points as circle symbols with sign labels. Areas,
// lines and symbols are three draw groups, so every level's casings lie under its fills across
// all line layers; street names are placed before the symbols' labels, and the symbols reserve
// no room of their own. Passes per feature: three, two and one.
constexpr int kTypes = 16;
constexpr int kLineTypes = 12;

std::string layerName(int i) { return "l" + std::to_string(i); }

std::string theme() {
    std::string t =
        "labelGenerator = {\n"
        "  names = { type = \"float\" font = \"A,9\" }\n"
        "  signs = { type = \"sign\" font = \"A,9\" positioning = \"0,0,east\" }\n"
        "}\n"
        "layers = {\n";
    std::string areas, lines;
    for (int i = 0; i < kTypes; ++i) {
        const std::string type = "t" + std::to_string(i);
        const std::string shade = std::to_string(100 + 9 * i);
        t += "  " + layerName(i) + " = { ";
        if (i < kLineTypes) {
            lines += " \"" + layerName(i) + "\"";
            t += "features = { type = \"" + type + "\" loadProperties = \"level\" } type = \"line\" width = \"" +
                 std::to_string(4 + i % 5) + "\" borderColor = \"64,64,64\" borderWidth = \"1\" fillColor = \"" + shade +
                 ",200,255\" labelGenerator = { n = { key = \"name\" generator = \"names\" } } ";
            if (i % 2 == 0) {
                t += "arrowColor = \"black\" arrowWidth = \"0.8\" arrowLength = \"1\" arrowDist = \"4\" arrowShaftLength = \"1\" "
                     "arrowShaftWidth = \"0.25\" }\n";
            } else {
                t += "centerColor = \"red\" centerWidth = \"1\" }\n";
            }
        } else {
            areas += " \"" + layerName(i) + "\"";
            t += "features = { type = \"" + type + "\" } type = \"area\" fillColor = \"120," + shade +
                 ",120\" borderColor = \"0,100,0\" borderWidth = \"1\" joinAreas = \"true\" }\n";
        }
    }
    t += "  pts = { type = \"symbol\" allowLabelOverlapping = \"true\" features = { type = \"pt\" } "
         "symbol = { type = \"circle\" fillColor = \"200,0,0\" size = \"10\" } "
         "labelGenerator = { s = { key = \"p0\" generator = \"signs\" } } }\n}\n";
    t += "drawGroups = [ [" + areas + " ] [" + lines + " ] [ \"pts\" ] ]\n";
    t += "labelOrder = [" + lines + " \"pts\" ]\n";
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
    g.areaTypes = kTypes - kLineTypes;
    g.pointEvery = 14;  // 1,000 points
    g.levels = 3;
    g.nameEvery = 19;  // about 500 named lines
    g.step = 1000;     // streets long enough to carry their names
    SmdWriter::FeatureFile f = SmdWriter::generatedFile(g);
    f.precision = kPrecision;
    return f;
}

// Every loaded feature, under its collection's lock.
template <class Visit>
void forEachFeature(const feature::FeatureDatabasePtr& db, Visit visit) {
    const util::ObjectEnumerationPtr collections = db->getCollections();
    for (lang::ObjectPtr o = collections->nextElement(); !o.isNull(); o = collections->nextElement()) {
        const feature::FeatureCollectionPtr c(o);
        const lang::MonitorGuard guard(c->getLock());
        const feature::FeatureEnumerationPtr all = c->getFeatures();
        for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) visit(f);
    }
}

// The map file has no level field: each loaded line takes its level from its "level" property,
// once, as a loader that knows levels would set it.
std::int32_t applyLevels(const feature::FeatureDatabasePtr& db) {
    const lang::StringPtr key = lang::String::fromUTF8("level");
    std::int32_t leveled = 0;
    forEachFeature(db, [&](const feature::FeaturePtr& f) {
        const lang::ObjectPtr level = f->getProperties()->getProperty(key);
        if (level.isNull()) return;
        f->setLevel(lang::Integer::parseInt(lang::StringPtr(level)));
        ++leveled;
    });
    return leveled;
}

std::int32_t countNamed(const feature::FeatureDatabasePtr& db) {
    const lang::StringPtr key = lang::String::fromUTF8("name");
    std::int32_t named = 0;
    forEachFeature(db, [&](const feature::FeaturePtr& f) {
        if (!f->getProperties()->getProperty(key).isNull()) ++named;
    });
    return named;
}

std::int32_t countLabels(const labeling::LabelMatcherPtr& matcher, lang::Class* kind) {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < matcher->labels->size; ++i) {
        if (lang::Object::instanceOf((*matcher->labels->array)[i], kind)) ++n;
    }
    return n;
}

// The levels the line layers were drawn at in the last frame, counted once each.
std::int32_t lineLevels(const street::StreetMapRenderablePtr& map) {
    std::int32_t n = 0;
    for (std::int32_t level = street::MapLayer::kMinLevel; level <= street::MapLayer::kMaxLevel; ++level) {
        bool in = false;
        for (int i = 0; i < kLineTypes; ++i) in = in || map->getLayer(lang::String::fromUTF8(layerName(i).c_str()))->isInLevel(level);
        if (in) ++n;
    }
    return n;
}

// The features' points and passes for the reference.
struct Shape {
    int passes = 0;
    std::vector<SmdWriter::RecordPoint> points;
};

struct Frames {
    Frames() : empty(new render::debug::RenderEngineEmpty()) {
        {
            SmdWriter::FeatureFile file = generated();
            f.writeSmd(file);
            for (SmdWriter::ModelFeature& m : file.features) shapes.push_back({passes(m.type), std::move(m.points)});
        }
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
        leveled = applyLevels(f.db);
        named = countNamed(f.db);
    }
    std::vector<Shape> shapes;
    velmo::test::MapFrameFixture f;
    const render::RenderEnginePtr empty;
    std::int32_t leveled = 0;
    std::int32_t named = 0;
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
    state.counters["leveled"] = s.leveled;
    state.counters["lineLevels"] = lineLevels(s.f.map);
    state.counters["poolFreeBytes"] = static_cast<double>(com::kest::base::freeMemory());
    state.counters["named"] = s.named;
    state.counters["floating"] = countLabels(s.f.map->labelMatcher, labeling::floatline::FloatLineLabel::classInfo().get());
    state.counters["signs"] = countLabels(s.f.map->labelMatcher, labeling::sign::SignLabel::classInfo().get());
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference: x' = a x + b y + c, y' = d x + e y + f over every point, per pass, into vectors
// reused from feature to feature as the layers reuse their draw geometry. (One output of all
// points, 2 MB a coordinate, takes the room the map's frames need in the process pool.)
void BM_Plain(benchmark::State& state) {
    const std::vector<Shape>& shapes = frames().shapes;
    const double a = kPrecision * kPpu, b = 0.0, c = kWidth / 2.0 - kSide / 2 * kPpu;
    const double d = 0.0, e = -kPrecision * kPpu, f = kHeight / 2.0 + kSide / 2 * kPpu;
    std::size_t most = 0;
    for (const Shape& shape : shapes) most = std::max(most, shape.points.size());
    std::vector<double> xs, ys;
    xs.reserve(most);
    ys.reserve(most);
    for (auto _ : state) {
        for (const Shape& shape : shapes) {
            for (int k = 0; k < shape.passes; ++k) {
                xs.clear();
                ys.clear();
                for (const auto& p : shape.points) {
                    xs.push_back(a * p.x + b * p.y + c);
                    ys.push_back(d * p.x + e * p.y + f);
                }
                benchmark::DoNotOptimize(xs.data());
                benchmark::DoNotOptimize(ys.data());
                benchmark::ClobberMemory();
            }
        }
    }
}
BENCHMARK(BM_Plain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Frame", "Plain"); }
