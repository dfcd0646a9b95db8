#pragma once
// A vector image read from SVG symbol files of a fixed subset, normalised to a larger side of 1.
// The configured file-name pattern picks a file per feature; every file read is kept in the
// image's cache (shared by its copies) with its box and reference point. Colours pass through a
// configured colour map, and a transparency applies to all of them.
//
// No locks of its own: an image is used by the thread that paints.
#include <cstdint>
#include <functional>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureStringFactory.h"
#include "toolkit/layout/svg/VectorImage.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/table/OOHashtable.h"
#include "xml/org/xmlpull/v1/XmlPullParser.h"

namespace com::kest::map::tarnel::layout::svg {

TOLV_DECLARE_PTR(SVGImage, VectorImagePtr);
class SVGImage
    : public java::lang::Extends<SVGImage, VectorImage, ::com::kest::map::tarnel::util::sdf::Initializable> {
    TOLV_CLASS(SVGImage, "com.kest.map.tarnel.layout.svg.SVGImage", Default)
public:
    using ParserPtr = ::org::xmlpull::v1::XmlPullParserPtr;

    // Opaque black as the default fill, no colour map, an empty cache, not configured.
    SVGImage();
    // Shares every referenced object, the cache included.
    SVGImage(const SVGImage&) = default;
    ~SVGImage() override;

    // "file" (the file-name pattern, required), "colorMap" and "transparency".
    void init(const ::com::kest::sdf::SDFNodePtr& node,
              const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr& streamLocator) override;
    // Each first makes the image describe the feature's file.
    ::com::kest::map::tarnel::geo::BoundingBoxPtr getBoundingBox(
        const ::com::kest::map::tarnel::feature::FeaturePtr& feature) override;
    ::com::kest::map::tarnel::geo::DoublePointPtr getReferencePoint(
        const ::com::kest::map::tarnel::feature::FeaturePtr& feature) override;
    // Paint only when the feature's file is at hand; an error (memory running out) stays here.
    void paint(const ::com::kest::map::tarnel::render::RenderContextPtr& context,
               const ::com::kest::map::tarnel::render::RenderEnginePtr& engine,
               const ::com::kest::map::tarnel::feature::FeaturePtr& feature,
               const ::com::kest::map::tarnel::geo::AffineMatrixPtr& matrix) override;
    void paint(const ::com::kest::map::tarnel::render::RenderContextPtr& context,
               const ::com::kest::map::tarnel::render::RenderEnginePtr& engine,
               const ::com::kest::map::tarnel::feature::FeaturePtr& feature, double x, double y, double size,
               double angle) override;

    // True when the image now holds the drawing of the feature's file: from the cache, or read
    // now. A file that cannot be opened warns and is asked for again next time; one that fails to
    // read (also by running out of memory, or by holding more than the limits below) prints its
    // stack trace, keeps nothing, and is remembered as failed, so it is not read again. Names
    // built from unsafe feature values are refused unopened. Never throws for a file's content.
    virtual bool load(const ::com::kest::map::tarnel::feature::FeaturePtr& feature);
    // Pairs of source and target colours; null for a null text.
    virtual ::com::kest::map::tarnel::util::table::OOHashtablePtr parseColorMap(const java::lang::StringPtr& text);

    // The reader. Failures propagate as the runtime's exceptions.
    virtual void parse(const ParserPtr& parser);
    virtual void parseSvg(const ParserPtr& parser);
    virtual void parseElement(const ParserPtr& parser);
    virtual void parseGroup(const ParserPtr& parser);
    virtual void parsePath(const ParserPtr& parser);
    virtual void parseRect(const ParserPtr& parser);
    virtual void parseCircle(const ParserPtr& parser);
    virtual void parseEllipse(const ParserPtr& parser);
    virtual void parseLine(const ParserPtr& parser);
    virtual void parsePolygon(const ParserPtr& parser);
    virtual void parsePathData(const java::lang::StringPtr& d, const VectorDrawElementPtr& element);
    virtual ::com::kest::map::tarnel::geo::AffineMatrixPtr parseTransform(const java::lang::StringPtr& text);
    virtual void applyTransformAttribute(const ParserPtr& parser, const VectorDrawElementPtr& element);
    virtual ::com::kest::map::tarnel::render::RenderColorPtr parseColor(const java::lang::StringPtr& text);
    virtual ::com::kest::map::tarnel::render::RenderColorPtr parseMappedColor(const java::lang::StringPtr& text);
    virtual double parseNumberWithUnit(const java::lang::StringPtr& text);
    virtual double parseLength(const java::lang::StringPtr& text);
    virtual void parseStyle(const java::lang::StringPtr& style, const VectorDrawElementPtr& element);
    virtual void applyStyleAttribute(const ParserPtr& parser, const VectorDrawElementPtr& element);
    virtual void applyDefaultStyle(const VectorDrawElementPtr& element);
    virtual void transformElement(const ::com::kest::map::tarnel::geo::AffineMatrixPtr& matrix,
                                  const VectorDrawElementPtr& element);

    // What one symbol file may hold (SVG files are outside input); more fails the read. Deeper
    // nesting of groups: each level recurses once.
    static constexpr std::int32_t MAX_GROUP_DEPTH = 256;
    // Bytes of the file.
    static constexpr std::int32_t MAX_FILE_BYTES = 262144;
    // Points of all its elements together, curve control points included.
    static constexpr std::int32_t MAX_POINTS = 32768;
    // The largest scratch geometry for path data that goes back to the pool with its arrays.
    static constexpr std::int32_t PATH_SCRATCH_KEPT = 4096;

    // "black" and "white", integer components, opaque; made once.
    TOLV_STATIC_FIELD(const ::com::kest::map::tarnel::util::table::OOHashtablePtr, namedColors, makeNamedColors())
    TOLV_STATIC_FIELD(const java::lang::StringPtr, anchorId, java::lang::String::fromUTF8("anchor"))

    ::com::kest::map::tarnel::render::RenderColorPtr defaultFill;
    ::com::kest::map::tarnel::util::table::OOHashtablePtr colorMap;
    ::com::kest::map::tarnel::util::table::OOHashtablePtr cache;
    ::com::kest::map::tarnel::feature::FeatureStringFactoryPtr fileName;
    ::com::kest::map::tarnel::util::locator::StreamLocatorPtr locator;
    VectorDrawElementPtr anchorElement;
    float opacity = 1.0f;
    std::int32_t defaultFillRule = 0;

private:
    static ::com::kest::map::tarnel::util::table::OOHashtablePtr makeNamedColors();
    // Reads the file into a list of its own and caches it; false after a failure.
    bool read(const java::lang::StringPtr& name);
    // The value the pattern substitutes for key, or null.
    java::lang::StringPtr substitutedValue(const ::com::kest::map::tarnel::feature::FeaturePtr& feature,
                                           const java::lang::StringPtr& key);
    // True when every substituted value may stand in a file name.
    bool safeValues(const ::com::kest::map::tarnel::feature::FeaturePtr& feature);
    java::lang::StringPtr attribute(const ParserPtr& parser, const java::lang::StringPtr& name);
    // The attribute's number; "missing attribute ..." when it is absent.
    double requiredNumber(const ParserPtr& parser, const java::lang::StringPtr& name, const char* element);
    java::lang::StringPtr requiredAttribute(const ParserPtr& parser, const java::lang::StringPtr& name,
                                            const char* element);
    // A closed area of two half arcs, starting and ending at (cx + rx, cy).
    static VectorDrawElementPtr ellipseArea(double cx, double cy, double rx, double ry);
    // Styles, transforms and appends a shape, then takes its one event.
    void finishShape(const ParserPtr& parser, const VectorDrawElementPtr& element);

    // Loads and draws the feature's file; an error on the way (memory running out) marks the
    // file failed and goes no further.
    void paintGuarded(const ::com::kest::map::tarnel::feature::FeaturePtr& feature, const std::function<void()>& draw);
    // Fails the read when points more would take the file over MAX_POINTS.
    void countPoints(std::int32_t points);

    // Groups open in the current read.
    std::int32_t groupDepth = 0;
    // Points of the elements finished in the current read.
    std::int32_t pointCount = 0;
};

}  // namespace com::kest::map::tarnel::layout::svg
