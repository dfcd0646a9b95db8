#include "toolkit/layout/svg/SVGImage.h"

#include <cmath>
#include <functional>
#include <new>
#include <string_view>

#include "debug/Debug.h"
#include "sdf/util/PooledTokenizer.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Error.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Math.h"
#include "toolkit/geo/PooledGeometry.h"
#include "toolkit/layout/svg/SVGImageCacheEntry.h"
#include "toolkit/util/sdf/ParseUtil.h"
#include "xml/org/kxml2/io/KXmlParser.h"

namespace com::kest::map::tarnel::layout::svg {

namespace lang = java::lang;
namespace io = java::io;
using ::com::kest::debug::Debug;
using ::com::kest::map::tarnel::feature::FeaturePtr;
using ::com::kest::map::tarnel::feature::FeatureStringFactory;
using ::com::kest::map::tarnel::feature::FeatureStringFactoryPtr;
using ::com::kest::map::tarnel::geo::AffineMatrix;
using ::com::kest::map::tarnel::geo::AffineMatrixPtr;
using ::com::kest::map::tarnel::geo::BoundingBox;
using ::com::kest::map::tarnel::geo::BoundingBoxPtr;
using ::com::kest::map::tarnel::geo::DoubleGeometry;
using ::com::kest::map::tarnel::geo::DoublePoint;
using ::com::kest::map::tarnel::geo::DoublePointPtr;
using ::com::kest::map::tarnel::geo::PooledGeometry;
using ::com::kest::map::tarnel::render::RenderColor;
using ::com::kest::map::tarnel::render::RenderColorPtr;
using ::com::kest::map::tarnel::render::RenderContextPtr;
using ::com::kest::map::tarnel::render::RenderEnginePtr;
using ::com::kest::map::tarnel::util::sdf::ParseUtil;
using ::com::kest::map::tarnel::util::table::OOHashtable;
using ::com::kest::map::tarnel::util::table::OOHashtablePtr;
using ::com::kest::sdf::util::PooledTokenizer;
using ::org::xmlpull::v1::XmlPullParser;

namespace {

lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }

// Delimiters of the reader's texts, made once.
const lang::StringPtr& blankComma() {
    static const lang::StringPtr d = s(" ,");
    return d;
}
const lang::StringPtr& transformDelimiters() {
    static const lang::StringPtr d = s(" ,()");
    return d;
}
const lang::StringPtr& styleDelimiters() {
    static const lang::StringPtr d = s(" :;");
    return d;
}
const lang::StringPtr& colorMapDelimiters() {
    static const lang::StringPtr d = s(" \n\t:");
    return d;
}

// The attribute names the reader asks for, made once.
struct AttributeNames {
    const lang::StringPtr width = s("width");
    const lang::StringPtr height = s("height");
    const lang::StringPtr viewBox = s("viewBox");
    const lang::StringPtr style = s("style");
    const lang::StringPtr id = s("id");
    const lang::StringPtr transform = s("transform");
    const lang::StringPtr d = s("d");
    const lang::StringPtr x = s("x");
    const lang::StringPtr y = s("y");
    const lang::StringPtr rx = s("rx");
    const lang::StringPtr ry = s("ry");
    const lang::StringPtr cx = s("cx");
    const lang::StringPtr cy = s("cy");
    const lang::StringPtr r = s("r");
    const lang::StringPtr x1 = s("x1");
    const lang::StringPtr y1 = s("y1");
    const lang::StringPtr x2 = s("x2");
    const lang::StringPtr y2 = s("y2");
    const lang::StringPtr points = s("points");
};

const AttributeNames& names() {
    static const AttributeNames made;
    return made;
}

[[noreturn]] void fail(const lang::StringPtr& message) { throw lang::ExceptionPtr(new lang::Exception(message)); }

bool named(const lang::StringPtr& text, const char16_t* name) { return !text.isNull() && text->equals(name); }

double number(PooledTokenizer& tokens) { return tokens->nextNumber(); }

double radians(double degrees) { return degrees * lang::Math::PI / 180.0; }

std::int32_t hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

std::int32_t hexDigits(const lang::StringPtr& text, std::int32_t from, std::int32_t count) {
    // Plain digits need no String; signs and bad digits take parseInt's own rules and errors.
    std::int32_t value = 0;
    for (std::int32_t i = from; i < from + count; ++i) {
        const std::int32_t digit = hexValue(text->charAt(i));
        if (digit < 0) return lang::Integer::parseInt(text->substring(from, from + count), 16);
        value = value * 16 + digit;
    }
    return value;
}

// One of the fifteen path commands; every other token is a number.
bool isPathCommand(char16_t c) {
    for (const char16_t* p = u"MmLlQqCcAazVvHh"; *p != 0; ++p) {
        if (*p == c) return true;
    }
    return false;
}

// A substituted value that could leave the symbol folder or cut the name short.
bool unsafeNamePart(const lang::StringPtr& value) {
    if (value.isNull()) return false;
    if (value->equals(u".") || value->equals(u"..")) return true;
    for (const char16_t c : value->units()) {
        if (c == u'/' || c == u'\\' || c == u'\0') return true;
    }
    return false;
}

// Closes the symbol file however the read ends. Failing to close an input stream that has been
// read loses nothing, so such a failure is dropped.
class ClosingStream {
public:
    explicit ClosingStream(io::InputStreamPtr stream) : stream_(std::move(stream)) {}
    ~ClosingStream() {
        try {
            stream_->close();
        } catch (const lang::ExceptionPtr&) {
        }
    }
    ClosingStream(const ClosingStream&) = delete;
    ClosingStream& operator=(const ClosingStream&) = delete;

private:
    io::InputStreamPtr stream_;
};

// The whole file, closed afterwards; a file over the byte limit fails before it is parsed.
lang::ByteArrayPtr boundedContent(const io::InputStreamPtr& stream, const lang::StringPtr& name) {
    const ClosingStream closing(stream);
    const io::ByteArrayOutputStreamPtr content(new io::ByteArrayOutputStream());
    const lang::ByteArrayPtr chunk(new lang::ByteArray(4096));
    for (;;) {
        const std::int32_t n = stream->read(chunk, 0, chunk->length);
        if (n <= 0) break;
        if (n > SVGImage::MAX_FILE_BYTES - content->size()) {
            fail("SVG file " + name + " holds more than " + lang::String::valueOf(SVGImage::MAX_FILE_BYTES) +
                 " bytes");
        }
        content->write(chunk, 0, n);
    }
    return content->toByteArray();
}

std::int32_t arrayLength(const DoubleGeometry& g) { return g.x.isNull() ? 0 : g.x->length; }

// A pooled scratch geometry for path data. The pool gets it back without the arrays that an
// unusually long path grew, however the read ends.
class PathScratch {
public:
    PathScratch() : lentLength_(arrayLength(*pooled_.geometry)) {}
    ~PathScratch() {
        const std::int32_t length = arrayLength(*pooled_.geometry);
        if (length > SVGImage::PATH_SCRATCH_KEPT && length > lentLength_) pooled_.geometry->dispose();
    }
    PathScratch(const PathScratch&) = delete;
    PathScratch& operator=(const PathScratch&) = delete;

    const com::kest::map::tarnel::geo::DoubleGeometryPtr& geometry() const { return pooled_.geometry; }

private:
    const PooledGeometry pooled_;
    const std::int32_t lentLength_;
};

// Counts one open group for the time of its handler.
class GroupLevel {
public:
    explicit GroupLevel(std::int32_t& depth) : depth_(depth) {
        if (depth_ >= SVGImage::MAX_GROUP_DEPTH) fail(s("SVG groups nested too deeply"));
        ++depth_;
    }
    ~GroupLevel() { --depth_; }
    GroupLevel(const GroupLevel&) = delete;
    GroupLevel& operator=(const GroupLevel&) = delete;

private:
    std::int32_t& depth_;
};

}  // namespace

SVGImage::SVGImage() : defaultFill(RenderColor::BLACK()), cache(new OOHashtable()) {}

SVGImage::~SVGImage() = default;

OOHashtablePtr SVGImage::makeNamedColors() {
    const OOHashtablePtr table(new OOHashtable());
    table->put(s("black"), RenderColorPtr(new RenderColor(0, 0, 0)));
    table->put(s("white"), RenderColorPtr(new RenderColor(255, 255, 255)));
    return table;
}

// ---- configuration and cache ----

void SVGImage::init(const ::com::kest::sdf::SDFNodePtr& node,
                    const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr& streamLocator) {
    VectorImage::init(node, streamLocator);
    const lang::StringPtr file = node->getString(s("file"));
    locator = streamLocator;
    try {
        fileName = FeatureStringFactoryPtr(new FeatureStringFactory(file));
    } catch (const lang::ExceptionPtr&) {
        node->throwError("invalid svg file name pattern '" + file + "'");
    }
    colorMap = parseColorMap(node->getString(s("colorMap"), lang::StringPtr()));
    opacity = 1.0f - node->getFloat(s("transparency"), 0.0f);
    defaultFill = RenderColorPtr(new RenderColor(0.0f, 0.0f, 0.0f, opacity));
}

OOHashtablePtr SVGImage::parseColorMap(const lang::StringPtr& text) {
    if (text.isNull()) return OOHashtablePtr();
    const OOHashtablePtr table(new OOHashtable());
    PooledTokenizer tokens;
    tokens->reset(text, colorMapDelimiters());
    while (tokens->hasMoreTokens()) {
        const RenderColorPtr source = parseColor(tokens->nextToken()->toLowerCase());
        const RenderColorPtr target = parseColor(tokens->nextToken()->toLowerCase());
        table->put(source, target);
    }
    return table;
}

lang::StringPtr SVGImage::substitutedValue(const FeaturePtr& feature, const lang::StringPtr& key) {
    // The id is a number: nothing to check.
    if (key == FeatureStringFactory::keyId()) return lang::StringPtr();
    if (key == FeatureStringFactory::keyType()) return feature->type;
    if (key == FeatureStringFactory::keySource()) return feature->auxText;
    return fileName->propertyText(feature, key);
}

bool SVGImage::safeValues(const FeaturePtr& feature) {
    if (feature.isNull()) return true;
    if (!fileName->singleKey.isNull()) return !unsafeNamePart(substitutedValue(feature, fileName->singleKey));
    const std::int32_t count = fileName->parts.isNull() ? 0 : fileName->parts->length;
    for (std::int32_t i = 1; i < count; i += 2) {
        if (unsafeNamePart(substitutedValue(feature, (*fileName->parts)[i]))) return false;
    }
    return true;
}

bool SVGImage::load(const FeaturePtr& feature) {
    // An image that was never configured has no file.
    if (fileName.isNull()) return false;
    const lang::StringPtr name = fileName->createString(feature);
    if (name.isNull()) return false;
    if (!safeValues(feature)) {
        if (Debug::warningEnabled) Debug::warning("invalid SVG file name: " + name);
        return false;
    }
    const lang::ObjectPtr hit = cache->get(name);
    if (!hit.isNull()) {
        const SVGImageCacheEntryPtr entry(hit);
        // Failed before: not read again.
        if (entry->elements.isNull()) return false;
        elements = entry->elements;
        setReferencePoint(entry->referencePoint->x, entry->referencePoint->y);
        const BoundingBoxPtr& box = entry->boundingBox;
        setBoundingBox(box->x, box->y, box->width, box->height);
        return true;
    }
    return read(name);
}

bool SVGImage::read(const lang::StringPtr& name) {
    // A failed read leaves the box and the point of the last file read, and keeps nothing. The
    // objects for that are made first, so that a failure for want of memory needs no more.
    BoundingBoxPtr keptBox;
    DoublePointPtr keptPoint;
    SVGImageCacheEntryPtr entry;
    java::util::VectorPtr none;
    try {
        keptBox = BoundingBoxPtr(new BoundingBox(boundingBox));
        keptPoint = DoublePointPtr(new DoublePoint(referencePoint->x, referencePoint->y));
        entry = SVGImageCacheEntryPtr(new SVGImageCacheEntry());
        none = java::util::VectorPtr(new java::util::Vector());
    } catch (const lang::ThrowablePtr&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto failed = [&](const lang::ThrowablePtr& e) {
        elements = none;
        anchorElement = VectorDrawElementPtr();
        entry->elements = java::util::VectorPtr();
        setBoundingBox(keptBox->x, keptBox->y, keptBox->width, keptBox->height);
        setReferencePoint(keptPoint->x, keptPoint->y);
        try {
            // Remembered: the file is not read again for the life of the image.
            cache->put(name, entry);
            if (!e.isNull()) e->printStackTrace();
        } catch (...) {
            // Memory ran out again: the file may be read once more next time.
        }
        return false;
    };
    try {
        const io::InputStreamPtr stream = locator.isNull() ? io::InputStreamPtr() : locator->openStream(name);
        if (stream.isNull()) {
            if (Debug::warningEnabled) Debug::warning("could not load SVG file: " + name);
            return false;
        }
        const lang::ByteArrayPtr bytes = boundedContent(stream, name);
        elements = java::util::VectorPtr(new java::util::Vector());
        anchorElement = VectorDrawElementPtr();
        // Each file reads alike whatever was read before it.
        defaultFillRule = 0;
        groupDepth = 0;
        pointCount = 0;
        const ::org::kxml2::io::KXmlParserPtr parser(new ::org::kxml2::io::KXmlParser());
        parser->setFeature(XmlPullParser::FEATURE_PROCESS_NAMESPACES(), false);
        parser->setInput(io::InputStreamPtr(new io::ByteArrayInputStream(bytes)), lang::StringPtr());
        parse(parser);
        parser->setInput(io::ReaderPtr());

        entry->elements = elements;
        entry->referencePoint = DoublePointPtr(new DoublePoint(referencePoint->x, referencePoint->y));
        entry->boundingBox = BoundingBoxPtr(new BoundingBox(boundingBox));
        cache->put(name, entry);
        return true;
    } catch (const lang::ThrowablePtr& e) {
        // Exceptions of the content, and errors such as running out of memory on the way.
        return failed(e);
    } catch (const std::bad_alloc&) {
        return failed(lang::ThrowablePtr());
    }
}

BoundingBoxPtr SVGImage::getBoundingBox(const FeaturePtr& feature) {
    load(feature);
    return VectorImage::getBoundingBox(feature);
}

DoublePointPtr SVGImage::getReferencePoint(const FeaturePtr& feature) {
    load(feature);
    return VectorImage::getReferencePoint(feature);
}

void SVGImage::paint(const RenderContextPtr& context, const RenderEnginePtr& engine, const FeaturePtr& feature,
                     const AffineMatrixPtr& matrix) {
    paintGuarded(feature, [&] {
        if (load(feature)) VectorImage::paint(context, engine, feature, matrix);
    });
}

void SVGImage::paint(const RenderContextPtr& context, const RenderEnginePtr& engine, const FeaturePtr& feature,
                     double x, double y, double size, double angle) {
    paintGuarded(feature, [&] {
        if (load(feature)) VectorImage::paint(context, engine, feature, x, y, size, angle);
    });
}

void SVGImage::paintGuarded(const FeaturePtr& feature, const std::function<void()>& draw) {
    try {
        draw();
        return;
    } catch (const lang::ErrorPtr&) {
    } catch (const std::bad_alloc&) {
    }
    // A symbol the frame cannot draw (memory ran out on the way) is not drawn again: the frame
    // goes on without it.
    try {
        const lang::StringPtr name = fileName->createString(feature);
        const SVGImageCacheEntryPtr failed(new SVGImageCacheEntry());
        if (!name.isNull()) cache->put(name, failed);
        if (Debug::errorEnabled) Debug::error("could not draw SVG file " + name);
    } catch (...) {
    }
}

// ---- the reader ----

lang::StringPtr SVGImage::attribute(const ParserPtr& parser, const lang::StringPtr& name) {
    return parser->getAttributeValue(lang::StringPtr(), name);
}

lang::StringPtr SVGImage::requiredAttribute(const ParserPtr& parser, const lang::StringPtr& name, const char* element) {
    const lang::StringPtr value = attribute(parser, name);
    if (value.isNull()) fail(s("missing attribute '") + name + "' of <" + element + ">");
    return value;
}

double SVGImage::requiredNumber(const ParserPtr& parser, const lang::StringPtr& name, const char* element) {
    return lang::Double::parseDouble(requiredAttribute(parser, name, element));
}

void SVGImage::parse(const ParserPtr& parser) {
    for (std::int32_t event = parser->next(); event != XmlPullParser::END_DOCUMENT; event = parser->next()) {
        if (event == XmlPullParser::START_TAG && named(parser->getName(), u"svg")) parseSvg(parser);
    }
}

void SVGImage::parseSvg(const ParserPtr& parser) {
    const AffineMatrixPtr m(new AffineMatrix());
    const lang::StringPtr widthText = requiredAttribute(parser, names().width, "svg");
    const lang::StringPtr heightText = requiredAttribute(parser, names().height, "svg");
    const double w = parseLength(widthText);
    const double h = parseLength(heightText);
    // Either would make the normalisation infinite or NaN.
    if (!(w > 0.0) || !std::isfinite(w)) fail("invalid width '" + widthText + "' of <svg>");
    if (!(h > 0.0) || !std::isfinite(h)) fail("invalid height '" + heightText + "' of <svg>");
    const double scale = 1.0 / lang::Math::max(w, h);
    m->scale(scale, scale);

    const lang::StringPtr viewBox = attribute(parser, names().viewBox);
    if (!viewBox.isNull()) {
        PooledTokenizer tokens;
        tokens->reset(viewBox, blankComma());
        const double vx = number(tokens);
        const double vy = number(tokens);
        const double vw = number(tokens);
        const double vh = number(tokens);
        if (vw == 0.0 || vh == 0.0 || !std::isfinite(vx) || !std::isfinite(vy) || !std::isfinite(vw) ||
            !std::isfinite(vh)) {
            fail("invalid viewBox '" + viewBox + "' of <svg>");
        }
        m->scale(w / vw, h / vh);
        m->translate(-vx, -vy);
    }

    setBoundingBox(0.0, 0.0, scale * w, scale * h);
    setReferencePoint(scale * w * 0.5, scale * h * 0.5);

    const lang::StringPtr style = attribute(parser, names().style);
    if (!style.isNull()) {
        const VectorDrawElementPtr scratch(new VectorDrawElement());
        parseStyle(style, scratch);
        defaultFillRule = scratch->fillRule;
    }

    for (std::int32_t event = parser->next(); event != XmlPullParser::END_DOCUMENT; event = parser->next()) {
        if (event == XmlPullParser::END_TAG && named(parser->getName(), u"svg")) break;
        if (event == XmlPullParser::START_TAG) parseElement(parser);
    }

    const std::int32_t count = elements->size();
    for (std::int32_t i = 0; i < count; ++i) transformElement(m, VectorDrawElementPtr(elements->elementAt(i)));

    if (!anchorElement.isNull()) {
        elements->removeElement(anchorElement);
        const BoundingBoxPtr box(new BoundingBox());
        for (std::int32_t i = 0; i < anchorElement->size; ++i) {
            box->extend(anchorElement->x->data[i], anchorElement->y->data[i]);
        }
        setReferencePoint(box->x + box->width * 0.5, box->y + box->height * 0.5);
    }
    parser->next();
}

void SVGImage::parseElement(const ParserPtr& parser) {
    const lang::StringPtr name = parser->getName();
    const lang::StringPtr id = attribute(parser, names().id);
    if (named(name, u"g")) {
        parseGroup(parser);
    } else if (named(name, u"line")) {
        parseLine(parser);
    } else if (named(name, u"rect")) {
        parseRect(parser);
    } else if (named(name, u"circle")) {
        parseCircle(parser);
    } else if (named(name, u"ellipse")) {
        parseEllipse(parser);
    } else if (named(name, u"polygon")) {
        parsePolygon(parser);
    } else if (named(name, u"path")) {
        parsePath(parser);
    }
    if (!id.isNull() && id->equals(anchorId())) anchorElement = VectorDrawElementPtr(elements->lastElement());
}

void SVGImage::parseGroup(const ParserPtr& parser) {
    const GroupLevel level(groupDepth);
    const std::int32_t first = elements->size();
    const lang::StringPtr transform = attribute(parser, names().transform);
    for (std::int32_t event = parser->next(); event != XmlPullParser::END_DOCUMENT; event = parser->next()) {
        if (event == XmlPullParser::END_TAG && named(parser->getName(), u"g")) break;
        if (event == XmlPullParser::START_TAG) parseElement(parser);
    }
    if (transform.isNull()) return;
    const AffineMatrixPtr g = parseTransform(transform);
    const std::int32_t count = elements->size();
    for (std::int32_t i = first; i < count; ++i) transformElement(g, VectorDrawElementPtr(elements->elementAt(i)));
}

void SVGImage::countPoints(std::int32_t points) {
    if (points > MAX_POINTS - pointCount) {
        fail("SVG file holds more than " + lang::String::valueOf(MAX_POINTS) + " points");
    }
    pointCount += points;
}

void SVGImage::finishShape(const ParserPtr& parser, const VectorDrawElementPtr& element) {
    countPoints(element->size);
    applyStyleAttribute(parser, element);
    applyTransformAttribute(parser, element);
    addElement(element);
    parser->next();
}

void SVGImage::parsePath(const ParserPtr& parser) {
    const VectorDrawElementPtr element(new VectorDrawElement());
    parsePathData(requiredAttribute(parser, names().d, "path"), element);
    element->trim();
    finishShape(parser, element);
}

void SVGImage::parseRect(const ParserPtr& parser) {
    const double x = requiredNumber(parser, names().x, "rect");
    const double y = requiredNumber(parser, names().y, "rect");
    const double x2 = x + requiredNumber(parser, names().width, "rect");
    const double y2 = y + requiredNumber(parser, names().height, "rect");
    lang::StringPtr rxText = attribute(parser, names().rx);
    lang::StringPtr ryText = attribute(parser, names().ry);
    const VectorDrawElementPtr e(new VectorDrawElement());
    if (rxText.isNull() && ryText.isNull()) {
        e->startArea(x, y);
        e->lineTo(x2, y);
        e->lineTo(x2, y2);
        e->lineTo(x, y2);
        e->lineTo(x, y);
    } else {
        if (rxText.isNull()) rxText = ryText;
        if (ryText.isNull()) ryText = rxText;
        const double rx = lang::Double::parseDouble(rxText);
        const double ry = lang::Double::parseDouble(ryText);
        e->startArea(x + rx, y);
        e->lineTo(x2 - rx, y);
        e->arcTo(rx, ry, 0.0, true, true, x2, y + ry);
        e->lineTo(x2, y2 - ry);
        e->arcTo(rx, ry, 0.0, true, true, x2 - rx, y2);
        e->lineTo(x + rx, y2);
        e->arcTo(rx, ry, 0.0, true, true, x, y2 - ry);
        e->lineTo(x, y + ry);
        e->arcTo(rx, ry, 0.0, true, true, x + rx, y);
    }
    finishShape(parser, e);
}

void SVGImage::parseCircle(const ParserPtr& parser) {
    const double cx = requiredNumber(parser, names().cx, "circle");
    const double cy = requiredNumber(parser, names().cy, "circle");
    const double r = requiredNumber(parser, names().r, "circle");
    finishShape(parser, ellipseArea(cx, cy, r, r));
}

void SVGImage::parseEllipse(const ParserPtr& parser) {
    const double cx = requiredNumber(parser, names().cx, "ellipse");
    const double cy = requiredNumber(parser, names().cy, "ellipse");
    const double rx = requiredNumber(parser, names().rx, "ellipse");
    const double ry = requiredNumber(parser, names().ry, "ellipse");
    finishShape(parser, ellipseArea(cx, cy, rx, ry));
}

VectorDrawElementPtr SVGImage::ellipseArea(double cx, double cy, double rx, double ry) {
    const VectorDrawElementPtr e(new VectorDrawElement());
    e->startArea(cx + rx, cy);
    e->arcTo(rx, ry, 0.0, true, true, cx - rx, cy);
    e->arcTo(rx, ry, 0.0, true, true, cx + rx, cy);
    return e;
}

void SVGImage::parseLine(const ParserPtr& parser) {
    const double x1 = requiredNumber(parser, names().x1, "line");
    const double y1 = requiredNumber(parser, names().y1, "line");
    const double x2 = requiredNumber(parser, names().x2, "line");
    const double y2 = requiredNumber(parser, names().y2, "line");
    const VectorDrawElementPtr e(new VectorDrawElement());
    e->startLine(x1, y1);
    e->lineTo(x2, y2);
    finishShape(parser, e);
}

void SVGImage::parsePolygon(const ParserPtr& parser) {
    const lang::StringPtr points = requiredAttribute(parser, names().points, "polygon");
    const VectorDrawElementPtr e(new VectorDrawElement());
    PooledTokenizer tokens;
    tokens->reset(points, blankComma());
    const std::int32_t pairs = tokens->countTokens() / 2;
    e->setCapacity(pairs);
    for (std::int32_t i = 0; i < pairs; ++i) {
        const double x = number(tokens);
        const double y = number(tokens);
        if (e->size == 0) {
            e->startArea(x, y);
        } else {
            e->lineTo(x, y);
        }
    }
    finishShape(parser, e);
}

void SVGImage::parsePathData(const lang::StringPtr& d, const VectorDrawElementPtr& element) {
    // An element without points is drawn into a pooled scratch geometry and takes the points at
    // their final count, sparing it the growth steps; one with points is drawn into directly.
    const PathScratch scratch;
    const bool fresh = element->size == 0;
    DoubleGeometry* const e = fresh ? scratch.geometry().get() : element.get();
    PooledTokenizer tokens;
    tokens->reset(d, blankComma());
    char16_t command = 0;
    double cx = 0.0;
    double cy = 0.0;
    bool moved = false;
    // The index of the first point of the current subpath.
    std::int32_t subpath = 0;
    // Back to the subpath's first point, which starts the next subpath.
    const auto close = [&] {
        if (e->size == 0) return;
        if (subpath >= e->size) subpath = 0;
        cx = e->x->data[subpath];
        cy = e->y->data[subpath];
        e->lineTo(cx, cy);
        subpath = e->size - 1;
    };
    while (tokens->hasMoreTokens()) {
        // Checked as the path grows, long before its points could exhaust the memory.
        if (e->size > MAX_POINTS - pointCount) countPoints(e->size);
        const std::u16string_view token = tokens->nextUnits();
        if (token.size() == 1 && isPathCommand(token[0])) {
            command = token[0];
            if (command == u'z') close();
            continue;
        }
        if (command == 0) continue;
        const bool relative = command >= u'a' && command <= u'z';
        const double ox = relative ? cx : 0.0;
        const double oy = relative ? cy : 0.0;
        const double first = lang::Double::parseDouble(token);
        switch (command) {
            case u'M':
            case u'm': {
                const double x = first + ox;
                const double y = number(tokens) + oy;
                if (moved) {
                    e->startSubArea(x, y);
                } else {
                    e->startArea(x, y);
                }
                moved = true;
                subpath = e->size - 1;
                cx = x;
                cy = y;
                command = command == u'M' ? u'L' : u'l';
                break;
            }
            case u'L':
            case u'l': {
                cx = first + ox;
                cy = number(tokens) + oy;
                e->lineTo(cx, cy);
                break;
            }
            case u'H':
            case u'h':
                cx = first + ox;
                e->lineTo(cx, cy);
                break;
            case u'V':
            case u'v':
                cy = first + oy;
                e->lineTo(cx, cy);
                break;
            case u'Q':
            case u'q': {
                const double x1 = first + ox;
                const double y1 = number(tokens) + oy;
                cx = number(tokens) + ox;
                cy = number(tokens) + oy;
                e->quadTo(x1, y1, cx, cy);
                break;
            }
            case u'C':
            case u'c': {
                const double x1 = first + ox;
                const double y1 = number(tokens) + oy;
                const double x2 = number(tokens) + ox;
                const double y2 = number(tokens) + oy;
                cx = number(tokens) + ox;
                cy = number(tokens) + oy;
                e->cubicTo(x1, y1, x2, y2, cx, cy);
                break;
            }
            case u'A':
            case u'a': {
                const double ry = number(tokens);
                const double rotation = number(tokens);
                const bool smallArc = tokens->nextUnits() == u"0";
                const bool increasing = tokens->nextUnits() != u"0";
                cx = number(tokens) + ox;
                cy = number(tokens) + oy;
                e->arcTo(first, ry, radians(rotation), increasing, smallArc, cx, cy);
                break;
            }
            default:  // z again for every number that follows it
                close();
                break;
        }
    }
    if (fresh && e->size > 0) {
        element->setCapacity(e->size);
        element->append(scratch.geometry());
    }
}

AffineMatrixPtr SVGImage::parseTransform(const lang::StringPtr& text) {
    const AffineMatrixPtr m(new AffineMatrix());
    PooledTokenizer tokens;
    tokens->reset(text, transformDelimiters());
    while (tokens->hasMoreTokens()) {
        const std::u16string_view name = tokens->nextUnits();
        if (name == u"translate") {
            const double tx = number(tokens);
            const double ty = number(tokens);
            m->translate(tx, ty);
        } else if (name == u"scale") {
            const double sx = number(tokens);
            const double sy = number(tokens);
            m->scale(sx, sy);
        } else if (name == u"rotate") {
            m->rotate(radians(number(tokens)));
        } else if (name == u"matrix") {
            const double a = number(tokens);
            const double b = number(tokens);
            const double c = number(tokens);
            const double d = number(tokens);
            const double e = number(tokens);
            const double f = number(tokens);
            m->concatenate(AffineMatrixPtr(new AffineMatrix(a, c, e, b, d, f)));
        }
    }
    return m;
}

void SVGImage::applyTransformAttribute(const ParserPtr& parser, const VectorDrawElementPtr& element) {
    const lang::StringPtr transform = attribute(parser, names().transform);
    if (!transform.isNull()) transformElement(parseTransform(transform), element);
}

void SVGImage::transformElement(const AffineMatrixPtr& matrix, const VectorDrawElementPtr& element) {
    matrix->transform(element);
    element->strokeWidth = matrix->getScale() * element->strokeWidth;
}

RenderColorPtr SVGImage::parseColor(const lang::StringPtr& text) {
    if (text.isNull() || text->equals(u"none")) return RenderColorPtr();
    const lang::ObjectPtr known = namedColors()->get(text);
    if (!known.isNull()) return RenderColorPtr(known);
    if (text->length() > 0 && text->charAt(0) == u'#') {
        if (text->length() == 4) {
            return RenderColorPtr(new RenderColor(hexDigits(text, 1, 1) * 17, hexDigits(text, 2, 1) * 17,
                                                  hexDigits(text, 3, 1) * 17));
        }
        if (text->length() == 7) {
            return RenderColorPtr(new RenderColor(hexDigits(text, 1, 2), hexDigits(text, 3, 2), hexDigits(text, 5, 2)));
        }
    }
    return ParseUtil::parseColor(ParseUtil::NodePtr(), text);
}

RenderColorPtr SVGImage::parseMappedColor(const lang::StringPtr& text) {
    const RenderColorPtr c = parseColor(text);
    if (c.isNull() || colorMap.isNull()) return c;
    const lang::ObjectPtr mapped = colorMap->get(c);
    return mapped.isNull() ? c : RenderColorPtr(mapped);
}

double SVGImage::parseNumberWithUnit(const lang::StringPtr& text) {
    static const lang::StringPtr px = s("px");
    static const lang::StringPtr mm = s("mm");
    if (!text.isNull() && (text->endsWith(px) || text->endsWith(mm))) {
        return lang::Double::parseDouble(text->substring(0, text->length() - 2));
    }
    return lang::Double::parseDouble(text);
}

double SVGImage::parseLength(const lang::StringPtr& text) { return parseNumberWithUnit(text); }

void SVGImage::parseStyle(const lang::StringPtr& style, const VectorDrawElementPtr& element) {
    float styleOpacity = 1.0f;
    float fillOpacity = 1.0f;
    float strokeOpacity = 1.0f;
    PooledTokenizer tokens;
    tokens->reset(style, styleDelimiters());
    while (tokens->hasMoreTokens()) {
        // The key stays valid while the value is taken: both lie in the tokenizer's text.
        const std::u16string_view key = tokens->nextUnits();
        if (key == u"fill") {
            element->fillColor = parseMappedColor(tokens->nextToken());
        } else if (key == u"stroke") {
            element->strokeColor = parseMappedColor(tokens->nextToken());
        } else if (key == u"stroke-width") {
            element->strokeWidth = parseLength(tokens->nextToken());
        } else if (key == u"fill-rule") {
            const std::u16string_view value = tokens->nextUnits();
            element->fillRule = value == u"nonzero" ? 1 : value == u"evenodd" ? 0 : defaultFillRule;
        } else if (key == u"fill-opacity") {
            fillOpacity = lang::Float::parseFloat(tokens->nextUnits());
        } else if (key == u"stroke-opacity") {
            strokeOpacity = lang::Float::parseFloat(tokens->nextUnits());
        } else if (key == u"opacity") {
            styleOpacity = lang::Float::parseFloat(tokens->nextUnits());
        } else {
            tokens->nextUnits();
        }
    }
    // The colours handed out are shared: each element gets copies of its own. An opacity of 1
    // leaves the product as it is.
    if (!element->fillColor.isNull()) {
        const RenderColorPtr c(new RenderColor(*element->fillColor));
        c->alpha = styleOpacity * fillOpacity * opacity;
        element->fillColor = c;
    }
    if (!element->strokeColor.isNull()) {
        const RenderColorPtr c(new RenderColor(*element->strokeColor));
        c->alpha = styleOpacity * strokeOpacity * opacity;
        element->strokeColor = c;
    }
}

void SVGImage::applyStyleAttribute(const ParserPtr& parser, const VectorDrawElementPtr& element) {
    const lang::StringPtr style = attribute(parser, names().style);
    if (style.isNull()) {
        applyDefaultStyle(element);
    } else {
        parseStyle(style, element);
    }
}

void SVGImage::applyDefaultStyle(const VectorDrawElementPtr& element) { element->fillColor = defaultFill; }

TOLV_REGISTER_CLASS_AT_LOAD(SVGImage)

}  // namespace com::kest::map::tarnel::layout::svg
