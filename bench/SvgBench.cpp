// SVG symbols: reading a generated 100 KB symbol file into a fresh image against the pull parser
// alone over the same bytes (every event to the end, taking the attributes the reader takes);
// and painting a cached symbol at a position on the empty engine against painting a plain
// vector image that holds the same element list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "RatioReporter.h"
#include "support/MemoryStreamLocator.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureStringFactory.h"
#include "toolkit/layout/svg/SVGImage.h"
#include "toolkit/layout/svg/VectorImage.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"
#include "xml/org/kxml2/io/KXmlParser.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace io = tolv::base::java::io;
using com::kest::map::tarnel::feature::FeatureStringFactory;
using com::kest::map::tarnel::feature::FeatureStringFactoryPtr;
using com::kest::map::tarnel::layout::svg::SVGImage;
using com::kest::map::tarnel::layout::svg::SVGImagePtr;
using com::kest::map::tarnel::layout::svg::VectorImage;
using com::kest::map::tarnel::layout::svg::VectorImagePtr;
using com::kest::map::tarnel::render::RenderEnginePtr;
using com::kest::map::tarnel::render::debug::RenderEngineEmpty;
using org::kxml2::io::KXmlParser;
using org::kxml2::io::KXmlParserPtr;
using org::xmlpull::v1::XmlPullParser;
using velmo::test::MemoryStreamLocator;
using velmo::test::MemoryStreamLocatorPtr;

// Groups of styled, transformed paths with lines, curves and arcs, about 100 KB.
const std::string& symbolFile() {
    static const std::string text = [] {
        std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\" viewBox=\"0 0 640 480\">\n";
        for (int i = 0; s.size() < 100 * 1024; ++i) {
            if (i % 20 == 0) s += i == 0 ? "<g transform=\"translate(1 2)\">\n" : "</g>\n<g transform=\"rotate(3)\">\n";
            char buffer[400];
            std::snprintf(buffer, sizeof buffer,
                          "<path id=\"p%d\" d=\"M %d %d L %d %d C 10 20 30 40 %d 50 Q 5 6 %d 8 A 20 20 0 0 1 %d %d z\" "
                          "style=\"fill:#%02x80c0;fill-opacity:0.8;stroke:black;stroke-width:1.5\" "
                          "transform=\"translate(%d %d) scale(1.5 1.5)\"/>\n",
                          i, i % 600, i % 400, i % 600 + 10, i % 400 + 20, i % 500, i % 300, i % 600 + 30, i % 400,
                          i % 256, i % 7, i % 11);
            s += buffer;
        }
        return s + "</g>\n</svg>\n";
    }();
    return text;
}

const char* const kAttributes[] = {"width", "height", "viewBox", "style", "id", "transform", "d"};

void BM_SvgLoad(benchmark::State& state) {
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("s.svg", symbolFile());
    for (auto _ : state) {
        const SVGImagePtr image(new SVGImage());
        image->fileName = FeatureStringFactoryPtr(new FeatureStringFactory(lang::String::fromUTF8("s.svg")));
        image->locator = files;
        if (!image->load(nullptr)) state.SkipWithError("the symbol file did not load");
        benchmark::DoNotOptimize(image->elements->size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * symbolFile().size()));
}

void BM_ReferenceLoad(benchmark::State& state) {
    const std::string& text = symbolFile();
    const lang::ByteArrayPtr bytes(new lang::ByteArray(static_cast<std::int32_t>(text.size()), text.data()));
    lang::StringPtr names[std::size(kAttributes)];
    for (std::size_t i = 0; i < std::size(kAttributes); ++i) names[i] = lang::String::fromUTF8(kAttributes[i]);
    for (auto _ : state) {
        const KXmlParserPtr parser(new KXmlParser());
        parser->setFeature(XmlPullParser::FEATURE_PROCESS_NAMESPACES(), false);
        parser->setInput(io::InputStreamPtr(new io::ByteArrayInputStream(bytes)), lang::StringPtr());
        std::int32_t found = 0;
        for (std::int32_t e = parser->next(); e != XmlPullParser::END_DOCUMENT; e = parser->next()) {
            if (e != XmlPullParser::START_TAG) continue;
            benchmark::DoNotOptimize(parser->getName());
            for (const lang::StringPtr& name : names) {
                if (!parser->getAttributeValue(lang::StringPtr(), name).isNull()) ++found;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

SVGImagePtr cachedImage() {
    static const SVGImagePtr image = [] {
        const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
        files->add("s.svg", symbolFile());
        const SVGImagePtr made(new SVGImage());
        made->fileName = FeatureStringFactoryPtr(new FeatureStringFactory(lang::String::fromUTF8("s.svg")));
        made->locator = files;
        made->load(nullptr);
        return made;
    }();
    return image;
}

void BM_SvgPaint(benchmark::State& state) {
    const SVGImagePtr image = cachedImage();
    const RenderEnginePtr engine(new RenderEngineEmpty());
    for (auto _ : state) image->paint(nullptr, engine, nullptr, 100.0, 100.0, 64.0, 0.3);
}

void BM_ReferencePaint(benchmark::State& state) {
    const SVGImagePtr svg = cachedImage();
    const VectorImagePtr image(new VectorImage());
    image->elements = svg->elements;
    image->setBoundingBox(svg->boundingBox->x, svg->boundingBox->y, svg->boundingBox->width, svg->boundingBox->height);
    image->setReferencePoint(svg->referencePoint->x, svg->referencePoint->y);
    const RenderEnginePtr engine(new RenderEngineEmpty());
    for (auto _ : state) image->paint(nullptr, engine, nullptr, 100.0, 100.0, 64.0, 0.3);
}

}  // namespace

BENCHMARK(BM_SvgLoad);
BENCHMARK(BM_ReferenceLoad);
BENCHMARK(BM_SvgPaint);
BENCHMARK(BM_ReferencePaint);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Svg", "Reference"); }
