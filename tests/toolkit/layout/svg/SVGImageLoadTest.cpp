// Loading SVG files: reads that fail, the configuration keys, the per-image cache, file names
// made from feature values, encodings, and painting only what loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SvgTestImages.h"
#include "base/KESTByteAllocator.h"
#include "debug/Debug.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "support/FeatureSamples.h"
#include "support/RecordingRenderEngine.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/render/RenderColor.h"

namespace {

using namespace velmo::test::svg;
namespace render = ::com::kest::map::tarnel::render;
namespace feature = ::com::kest::map::tarnel::feature;
using ::com::kest::debug::Debug;
using velmo::test::CapturingLogWriter;
using velmo::test::CapturingLogWriterPtr;
using velmo::test::featureOf;
using velmo::test::MemoryStreamLocator;
using velmo::test::MemoryStreamLocatorPtr;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::StdoutCapture;

std::string unit(const std::string& content) { return "<svg width=\"1\" height=\"1\">" + content + "</svg>"; }

std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

std::string nested(int depth) {
    std::string text = "<svg width=\"1\" height=\"1\">";
    for (int i = 0; i < depth; ++i) text += "<g>";
    text += "<path d=\"M 0 0 L 1 1\"/>";
    for (int i = 0; i < depth; ++i) text += "</g>";
    return text + "</svg>";
}

// Each failure makes load false with one stack trace naming it and keeps no drawing; the file
// is remembered as failed, so the next load neither opens it nor prints again.
TEST(SVGImageLoadTest, FailedReadsPrintOneTraceAndAreNotReadAgain) {
    struct Case {
        std::string text;
        std::string message;  // part of the trace's first line
    };
    const std::vector<Case> cases = {
        {unit("<path d=\"M 0 0 L 1 1/>"), "XmlPullParserException"},
        {"<svg width=\"1\" height=\"1\"><path d=\"M 0 0 L 1 1\"/><pa", "XmlPullParserException"},
        {"<svg width=\"1\" height=\"1\"><path d=\"M 0 0 L 1 1\"/>", "XmlPullParserException"},
        {unit("<path d=\"M 0 0 L 1\"/>"), "NoSuchElementException"},
        {unit("<path d=\"M 0 0 A 1 1 0 0\"/>"), "NoSuchElementException"},
        {"<svg width=\"1\" height=\"1\" viewBox=\"0 0 1\"></svg>", "NoSuchElementException"},
        {unit("<path d=\"M 0 0\" transform=\"translate(1\"/>"), "NoSuchElementException"},
        {unit("<path d=\"M 0 0\" transform=\"matrix(1 0 0 1 0)\"/>"), "NoSuchElementException"},
        {unit("<path d=\"M 0 0\" style=\"fill:black;stroke\"/>"), "NoSuchElementException"},
        {unit("<path d=\"M 0 0\" style=\"fill:black;font\"/>"), "NoSuchElementException"},
        {unit("<path d=\"M 0 0\" style=\"fill:rgb(1,2,3)\"/>"), "Could not parse color value 'rgb(1,2,3)'"},
        {unit("<path d=\"M 0 0\" style=\"fill:Black\"/>"), "Could not parse color value 'Black'"},
        {unit("<path d=\"M 0 0\" style=\"fill:#ggg\"/>"), "NumberFormatException"},
        {unit("<path d=\"M 0 0\" style=\"stroke:#12345z\"/>"), "NumberFormatException"},
        {unit("<g id=\"anchor\"></g>"), "NoSuchElementException"},
        {"<svg height=\"1\"></svg>", "missing attribute 'width' of <svg>"},
        {"<svg width=\"1\"></svg>", "missing attribute 'height' of <svg>"},
        {unit("<path/>"), "missing attribute 'd' of <path>"},
        {unit("<polygon/>"), "missing attribute 'points' of <polygon>"},
        {unit("<circle cx=\"1\" cy=\"1\"/>"), "missing attribute 'r' of <circle>"},
        {unit("<rect y=\"0\" width=\"1\" height=\"1\"/>"), "missing attribute 'x' of <rect>"},
        {unit("<ellipse cx=\"1\" cy=\"1\" rx=\"1\"/>"), "missing attribute 'ry' of <ellipse>"},
        {unit("<line x1=\"1\" y1=\"1\" x2=\"1\"/>"), "missing attribute 'y2' of <line>"},
        {"<svg width=\"0\" height=\"1\"></svg>", "invalid width '0' of <svg>"},
        {"<svg width=\"1\" height=\"-2px\"></svg>", "invalid height '-2px' of <svg>"},
        {"<svg width=\"1e999\" height=\"1\"></svg>", "invalid width '1e999' of <svg>"},
        {"<svg width=\"1\" height=\"x\"></svg>", "invalid height 'x' of <svg>"},
        {"<svg width=\"1\" height=\"1\" viewBox=\"0 0 0 1\"></svg>", "invalid viewBox '0 0 0 1' of <svg>"},
        {"<svg width=\"1\" height=\"1\" viewBox=\"0 0 1 1e999\"></svg>", "invalid viewBox '0 0 1 1e999' of <svg>"},
        {nested(257), "SVG groups nested too deeply"},
        // The limits of one file: 262144 bytes, 32768 points.
        {unit("<path d=\"M 0 0" + std::string(262144, ' ') + "\"/>"), "holds more than 262144 bytes"},
        {unit("<path d=\"M 0 0" + repeated(" L 1 1", 32768) + "\"/>"), "holds more than 32768 points"},
        // Four points an element (after M, pairs continue the line), 237 KB in all.
        {unit(repeated("<path d=\"M 0 0 1 1 2 2 3 3\"/>", 8193)), "holds more than 32768 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
        files->add("a.svg", c.text);
        const SVGImagePtr image = configured(files);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            StdoutCapture capture;
            const bool ok = image->load(nullptr);
            const std::string printed = capture.text();
            EXPECT_FALSE(ok);
            const std::vector<std::string> heads = traceHeads(printed);
            if (attempt == 1) {
                ASSERT_EQ(heads.size(), 1u) << printed;
                EXPECT_NE(heads[0].find(c.message), std::string::npos) << heads[0];
            } else {
                EXPECT_TRUE(heads.empty()) << printed;
            }
            EXPECT_EQ(image->elements->size(), 0);
            EXPECT_EQ(files->opens("a.svg"), 1);
        }
    }
}

// What stays readable: 256 nested groups, an arc before any point, numbers that are not numbers.
TEST(SVGImageLoadTest, EdgesThatLoad) {
    const std::vector<std::string> texts = {
        nested(256),
        unit("<path d=\"A 5 5 0 0 1 10 0 L 1 1\"/>"),
        unit("<path d=\"a 5 5 0 0 1 10 0\"/>"),
        unit("<path d=\"M 0 0 A 0 5 0 0 1 10 0\"/>"),
        unit("<path d=\"z z M 1 1\"/>"),
        unit("<path d=\"\" style=\"\"/>"),
        unit("<polygon points=\"\"/>"),
        // Just within the limits: 32768 points, 262144 bytes.
        unit("<path d=\"M 0 0" + repeated(" L 1 1", 32767) + "\"/>"),
        [] {
            const std::string frame = unit("<path d=\"M 0 0 L 1 1\"/>");
            return unit("<path d=\"M 0 0 L 1 1" + std::string(262144 - frame.size(), ' ') + "\"/>");
        }(),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 120));
        const Loaded loaded = loadText(text);
        EXPECT_TRUE(loaded.ok) << loaded.printed;
        EXPECT_EQ(loaded.printed, "");
        EXPECT_EQ(loaded.image->elements->size(), 1);
    }
    // An arc on a path without points adds nothing; with a radius of 0 it is a straight line.
    const Loaded arc = loadText(unit("<path d=\"a 5 5 0 0 1 10 0\"/><path d=\"M 0 0 A 0 5 0 0 1 10 0\"/>"));
    EXPECT_EQ(elementAt(arc.image, 0)->size, 0);
    expectPoints(elementAt(arc.image, 1), {{A, 0, 0}, {C, 10, 0}});
}

TEST(SVGImageLoadTest, Configuration) {
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("a.svg", unit("<path d=\"M 0 0 L 1 1\"/><path d=\"M 0 0 L 1 1\" style=\"fill:#00f;fill-opacity:0.5\"/>"));
    const SVGImagePtr none(new SVGImage());
    const std::string missing = velmo::test::failureOf<lang::ExceptionPtr>(
        [&] { none->init(velmo::test::parsedText("transparency = \"0.5\""), files); });
    EXPECT_NE(missing.find("property 'file' not found"), std::string::npos) << missing;

    struct Case {
        const char* transparency;
        float defaultAlpha, styledAlpha;
    };
    // 1 - 0.3 in float; 1.5 gives a negative opacity, which the default fill turns opaque.
    const Case cases[] = {{"0.3", 1.0f - 0.3f, 0.5f * (1.0f - 0.3f)}, {"1.5", 1.0f, 0.5f * -0.5f}, {"0", 1.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparency);
        const SVGImagePtr image = configured(files, "a.svg", std::string("transparency = \"") + c.transparency + "\"");
        EXPECT_EQ(image->opacity, 1.0f - lang::Float::parseFloat(lang::String::fromUTF8(c.transparency)));
        ASSERT_TRUE(image->load(nullptr));
        EXPECT_EQ(elementAt(image, 0)->fillColor->alpha, c.defaultAlpha);
        EXPECT_EQ(elementAt(image, 0)->fillColor->red, 0.0f);
        EXPECT_EQ(elementAt(image, 1)->fillColor->alpha, c.styledAlpha);
    }
    EXPECT_EQ(files->opens("a.svg"), 3);
}

// The colour map takes the parsed colour, before opacities, whatever its written form.
TEST(SVGImageLoadTest, ColourMap) {
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("a.svg", unit("<path d=\"M 0 0 L 1 1\" style=\"fill:#000\"/>"
                             "<path d=\"M 0 0 L 1 1\" style=\"fill:#000000;stroke:black\"/>"
                             "<path d=\"M 0 0 L 1 1\" style=\"fill:black;fill-opacity:0.5\"/>"
                             "<path d=\"M 0 0 L 1 1\" style=\"fill:#f00;stroke:#FFFFFF\"/>"
                             "<path d=\"M 0 0 L 1 1\"/>"));
    const SVGImagePtr image = configured(files, "a.svg", "colorMap = \"BLACK:#0000FF\t#fff:255,0,0\"");
    ASSERT_EQ(image->colorMap->size(), 2);
    ASSERT_TRUE(image->load(nullptr));
    for (std::int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const render::RenderColorPtr c = elementAt(image, i)->fillColor;
        EXPECT_EQ(c->red, 0.0f);
        EXPECT_EQ(c->blue, 1.0f);
        EXPECT_EQ(c->alpha, i == 2 ? 0.5f : 1.0f);
    }
    EXPECT_EQ(elementAt(image, 1)->strokeColor->blue, 1.0f);
    EXPECT_EQ(elementAt(image, 1)->strokeColor->red, 0.0f);
    // Red is not mapped; white becomes red.
    EXPECT_EQ(elementAt(image, 3)->fillColor->red, 1.0f);
    EXPECT_EQ(elementAt(image, 3)->strokeColor->red, 1.0f);
    EXPECT_EQ(elementAt(image, 3)->strokeColor->green, 0.0f);
    // The default fill is not a colour of the file: it is not mapped.
    EXPECT_EQ(elementAt(image, 4)->fillColor->blue, 0.0f);
    // The mapped targets themselves are shared and stay opaque.
    EXPECT_EQ(render::RenderColorPtr(image->colorMap->get(SVGImage::namedColors()->get(lang::String::fromUTF8("black"))))->alpha,
              1.0f);

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"black:blue white", "<no message>"},
        {"black:rgb(0,0,1)", "Could not parse color value 'rgb(0,0,1)'"},
    };
    for (const auto& [map, message] : bad) {
        SCOPED_TRACE(map);
        const SVGImagePtr failing(new SVGImage());
        EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>(
                      [&] { failing->init(velmo::test::parsedText("file = \"a.svg\" colorMap = \"" + map + "\""), files); }),
                  message);
    }
}

// A name without placeholders is opened once for any number of paints and size queries.
TEST(SVGImageLoadTest, OneFileOpenedOnce) {
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("a.svg", unit("<path d=\"M 0 0 L 1 1\"/>"));
    const SVGImagePtr image = configured(files);
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    for (int i = 0; i < 5; ++i) {
        image->paint(nullptr, engine, featureOf("x"), 10, 10, 20, 0);
        image->paint(nullptr, engine, featureOf("y"), geo::AffineMatrixPtr(new geo::AffineMatrix()));
        EXPECT_EQ(image->getBoundingBox(featureOf("z"))->width, 1.0);
        EXPECT_EQ(image->getReferencePoint(nullptr)->x, 0.5);
    }
    EXPECT_EQ(files->opens("a.svg"), 1);
    EXPECT_EQ(engine->calls().size(), 10u);
    // Copies share the cache.
    const SVGImagePtr copy(new SVGImage(*image));
    EXPECT_TRUE(copy->load(nullptr));
    EXPECT_EQ(files->opens("a.svg"), 1);
}

// Types a, b, a: each file read once; the third load restores a's elements, point and box.
TEST(SVGImageLoadTest, CacheRestoresElementsPointAndBox) {
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("icons/a.svg", "<svg width=\"2\" height=\"1\"><path d=\"M 0 0 L 2 1\"/></svg>");
    files->add("icons/b.svg", "<svg width=\"1\" height=\"4\"><path d=\"M 0 0 L 1 4\"/><path d=\"M 0 0 L 1 1\"/></svg>");
    files->add("icons/c.svg", "<svg width=\"1\" height=\"4\"><bad></svg>");
    const SVGImagePtr image = configured(files, "icons/${type}.svg");
    ASSERT_TRUE(image->load(featureOf("a")));
    const lang::ObjectPtr aElements = image->elements;
    ASSERT_TRUE(image->load(featureOf("b")));
    EXPECT_EQ(image->elements->size(), 2);
    EXPECT_EQ(image->boundingBox->width, 0.25);
    EXPECT_EQ(image->referencePoint->y, 0.5);
    const lang::ObjectPtr box = image->boundingBox;
    const lang::ObjectPtr point = image->referencePoint;

    ASSERT_TRUE(image->load(featureOf("a")));
    EXPECT_EQ(image->elements.get(), aElements.get());
    EXPECT_EQ(image->referencePoint->x, 0.5);
    EXPECT_EQ(image->referencePoint->y, 0.25);
    EXPECT_EQ(image->boundingBox->width, 1.0);
    EXPECT_EQ(image->boundingBox->height, 0.5);
    // The image keeps its own box and point objects: the values are copied in.
    EXPECT_EQ(image->boundingBox.get(), box.get());
    EXPECT_EQ(image->referencePoint.get(), point.get());
    EXPECT_EQ(files->opens("icons/a.svg"), 1);
    EXPECT_EQ(files->opens("icons/b.svg"), 1);

    // A failed read leaves the box and point of a.
    {
        StdoutCapture capture;
        EXPECT_FALSE(image->load(featureOf("c")));
        EXPECT_EQ(traceHeads(capture.text()).size(), 1u);
    }
    EXPECT_EQ(image->boundingBox->width, 1.0);
    EXPECT_EQ(image->boundingBox->height, 0.5);
    EXPECT_EQ(image->referencePoint->y, 0.25);
    EXPECT_EQ(image->getBoundingBox(featureOf("c"))->width, 1.0);
    // No type: no name, nothing opened.
    EXPECT_FALSE(image->load(featureOf(nullptr)));
    // a and b, and c remembered as failed.
    EXPECT_EQ(image->cache->size(), 3);
}

// A file that is not there warns on every call and is asked for again; nothing is drawn.
TEST(SVGImageLoadTest, MissingFileWarnsEveryTime) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    const SVGImagePtr image = configured(files, "gone.svg");
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    image->paint(nullptr, engine, nullptr, 0, 0, 10, 0);
    EXPECT_FALSE(image->load(nullptr));
    EXPECT_TRUE(image->getBoundingBox(nullptr)->isEmpty());
    EXPECT_EQ(files->opens("gone.svg"), 3);
    EXPECT_EQ(log->messages(), std::vector<std::string>(3, "could not load SVG file: gone.svg"));
    EXPECT_TRUE(engine->calls().empty());
    EXPECT_EQ(engine->getLineCap(), RecordingRenderEnginePtr(new RecordingRenderEngine())->getLineCap());

    // An open that throws counts as a failed read.
    files->failOn("gone.svg");
    StdoutCapture capture;
    EXPECT_FALSE(image->load(nullptr));
    const std::vector<std::string> heads = traceHeads(capture.text());
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_NE(heads[0].find("cannot open gone.svg"), std::string::npos);
}

feature::FeaturePtr withProperty(const char16_t* value) {
    const feature::FeaturePtr f = featureOf("t");
    const feature::props::ArrayPropertySetPtr set(new feature::props::ArrayPropertySet());
    set->setProperty(lang::String::fromUTF8("name"), lang::StringPtr(new lang::String(value)));
    f->properties = set;
    return f;
}

// Substituted feature values that could leave the symbol folder are refused before anything is
// opened; the pattern itself may hold a folder.
TEST(SVGImageLoadTest, UnsafeFeatureValuesAreRefused) {
    const CapturingLogWriterPtr log(new CapturingLogWriter());
    Debug::setLogWriter(log);
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("sym/x.svg", unit("<path d=\"M 0 0 L 1 1\"/>"));
    files->add("sym/x", unit("<path d=\"M 0 0 L 1 1\"/>"));
    files->add("sym/xt", unit("<path d=\"M 0 0 L 1 1\"/>"));
    struct Case {
        const char* pattern;
        feature::FeaturePtr feature;
        const char* name;  // the name made, null when it is accepted
    };
    feature::FeaturePtr source = featureOf("t");
    source->auxText = lang::String::fromUTF8("a\\b");
    const Case cases[] = {
        {"sym/${type}.svg", featureOf("../x"), "sym/../x.svg"},
        {"sym/${type}", featureOf(".."), "sym/.."},
        {"sym/${type}", featureOf("."), "sym/."},
        {"sym/${name}.svg", withProperty(u"a/b"), "sym/a/b.svg"},
        {"sym/${name}", withProperty(u".."), "sym/.."},
        {"${name}", withProperty(u"/etc/passwd"), "/etc/passwd"},
        {"sym/${source}.svg", source, "sym/a\\b.svg"},
        {"sym/${type}.svg", featureOf("x"), nullptr},
        {"sym/${name}.svg", withProperty(u"x"), nullptr},
        {"sym/${name}${type}", withProperty(u"x"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const SVGImagePtr image = configured(files, c.pattern);
        const std::size_t before = log->messages().size();
        const bool ok = image->load(c.feature);
        const std::vector<std::string> logged = log->messages();
        if (c.name == nullptr) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(logged.size(), before);
        } else {
            EXPECT_FALSE(ok);
            ASSERT_EQ(logged.size(), before + 1);
            EXPECT_EQ(logged.back(), std::string("invalid SVG file name: ") + c.name);
            EXPECT_EQ(files->opens(c.name), 0);
            EXPECT_EQ(image->cache->size(), 0);
        }
    }
    // A NUL inside a value.
    const char16_t withNul[] = {u'x', 0, u'y', 0};
    const feature::FeaturePtr f = featureOf("t");
    const feature::props::ArrayPropertySetPtr set(new feature::props::ArrayPropertySet());
    set->setProperty(lang::String::fromUTF8("name"), lang::StringPtr(new lang::String(withNul, 3)));
    f->properties = set;
    EXPECT_FALSE(configured(files, "sym/${name}.svg")->load(f));
    EXPECT_EQ(log->messages().back().rfind("invalid SVG file name: sym/x", 0), 0u);
}

// The parser picks the encoding: a byte-order mark before the declaration, UTF-16 with its mark.
TEST(SVGImageLoadTest, EncodingsFromTheBytes) {
    const std::string body = "<svg width=\"2\" height=\"1\"><path d=\"M 0 0 L 2 1\"/></svg>";
    const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
    std::vector<std::uint8_t> utf8Bom = {0xEF, 0xBB, 0xBF};
    utf8Bom.insert(utf8Bom.end(), declared.begin(), declared.end());
    std::vector<std::uint8_t> utf16 = {0xFF, 0xFE};
    const std::string declared16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body;
    for (const char ch : declared16) {
        utf16.push_back(static_cast<std::uint8_t>(ch));
        utf16.push_back(0);
    }
    const std::string latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><svg width=\"2\" height=\"1\">"
                              "<path id=\"\xE9\" d=\"M 0 0 L 2 1\"/></svg>";
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"plain", std::vector<std::uint8_t>(body.begin(), body.end())},
        {"utf-8 with mark", utf8Bom},
        {"utf-16le with mark", utf16},
        {"latin-1 declared", std::vector<std::uint8_t>(latin.begin(), latin.end())},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const MemoryStreamLocatorPtr locator(new MemoryStreamLocator());
        locator->add("a.svg", bytes);
        const SVGImagePtr image = configured(locator);
        StdoutCapture capture;
        EXPECT_TRUE(image->load(nullptr)) << capture.text();
        ASSERT_EQ(image->elements->size(), 1);
        expectPoints(elementAt(image, 0), {{A, 0, 0}, {C, 1, 0.5}});
    }
}

}  // namespace

namespace {

// An engine whose pool ran dry while drawing: renderGeometry throws OutOfMemoryError.
class DryEngine;
using DryEnginePtr = lang::TypedPtr<DryEngine, RecordingRenderEnginePtr>;
class DryEngine : public lang::Extends<DryEngine, RecordingRenderEngine> {
    TOLV_CLASS(DryEngine, "velmo.test.DryEngine", None)
public:
    void renderGeometry(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g) override {
        RecordingRenderEngine::renderGeometry(g);
        throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    }
};

}  // namespace

// Running out of memory while a symbol is drawn stays inside paint: the symbol is not drawn
// again, in either form of paint, and is not read again either.
TEST(SVGImageLoadTest, AnErrorWhileDrawingStaysInPaintAndIsRemembered) {
    const CapturingLogWriterPtr log = CapturingLogWriter::install();
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("a.svg", unit("<path d=\"M 0 0 L 1 1 L 1 0 z\"/>"));
    const SVGImagePtr image = configured(files);
    const DryEnginePtr engine(new DryEngine());
    EXPECT_NO_THROW(image->paint(nullptr, engine, nullptr, 5, 5, 10, 0));
    EXPECT_EQ(engine->calls().size(), 1u);
    EXPECT_NO_THROW(image->paint(nullptr, engine, nullptr, 5, 5, 10, 0));
    EXPECT_NO_THROW(image->paint(nullptr, engine, nullptr, ::com::kest::map::tarnel::geo::AffineMatrixPtr(
                                                               new ::com::kest::map::tarnel::geo::AffineMatrix())));
    EXPECT_EQ(engine->calls().size(), 1u);
    EXPECT_FALSE(image->load(nullptr));
    EXPECT_EQ(files->opens("a.svg"), 1);
    ASSERT_FALSE(log->messages().empty());
    EXPECT_EQ(log->messages().back(), "could not draw SVG file a.svg");
}

// Running out of memory while a file is read (here: the pool taken up by other blocks, all but a
// little) is a failed read: load answers false, keeps nothing of the file, and the file is
// remembered as failed, so that it is not read again once memory is back.
TEST(SVGImageLoadTest, RunningOutOfMemoryWhileReadingIsAFailedRead) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer builds have no pool to run dry";
#else
    // 30000 points in about 200 KB: within the limits, far more than the little left.
    std::string path = "M 0 0";
    for (int i = 0; i < 29999; ++i) path += " L " + std::to_string(i % 97) + " " + std::to_string(i % 89);
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("big.svg", "<svg width=\"100\" height=\"100\"><path d=\"" + path + "\"/></svg>");
    files->add("small.svg", unit("<path d=\"M 0 0 L 1 1\"/>"));
    const SVGImagePtr image = configured(files, "${type}.svg");
    const feature::FeaturePtr big = featureOf("big");
    const feature::FeaturePtr small = featureOf("small");
    ASSERT_TRUE(image->load(small));
    const lang::ObjectPtr smallElements = image->elements;
    const double smallWidth = image->boundingBox->width;

    // Blocks of 64 KB, then of 1 KB, until the pool refuses; then 96 KB of them back.
    com::kest::base::KESTByteAllocator& allocator = com::kest::base::getKESTByteAllocator();
    std::vector<void*> taken;
    taken.reserve(1 << 16);
    for (const unsigned int size : {65536u, 1024u}) {
        while (taken.size() < taken.capacity()) {
            void* p = allocator.reallocate(nullptr, size);
            if (p == nullptr) break;
            taken.push_back(p);
        }
    }
    for (int i = 0; i < 96 && !taken.empty(); ++i) {
        allocator.reallocate(taken.back(), 0);
        taken.pop_back();
    }
    bool loaded = true;
    bool threw = false;
    {
        velmo::test::StdoutCapture quiet;
        try {
            loaded = image->load(big);
        } catch (...) {
            threw = true;
        }
    }
    const bool elementsEmpty = image->elements->size() == 0;
    const double widthAfter = image->boundingBox->width;
    for (void* p : taken) allocator.reallocate(p, 0);
    taken.clear();

    EXPECT_FALSE(threw);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(elementsEmpty);
    // The box of the file read before stays.
    EXPECT_EQ(widthAfter, smallWidth);
    EXPECT_EQ(files->opens("big.svg"), 1);
    // With memory back, the failed file is not read again; the other still comes from the cache.
    EXPECT_FALSE(image->load(big));
    EXPECT_EQ(files->opens("big.svg"), 1);
    ASSERT_TRUE(image->load(small));
    EXPECT_EQ(image->elements.get(), smallElements.get());
#endif
}
