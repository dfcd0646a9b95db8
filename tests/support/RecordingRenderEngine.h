#pragma once
// A render engine that records every drawing call with its arguments and a snapshot of the
// drawing state, with a stable one-line text per call for comparisons. Font metrics are those of
// the empty engine (ascent 10, descent 2, 7 per character). A test tool: no code under test
// depends on it.
#include <cstdint>
#include <string>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/RenderEngine.h"

namespace velmo::test {

namespace render = ::com::kest::map::tarnel::render;

// The drawing state when a call was made.
struct DrawingState {
    bool hasColor = false;
    float red = 0, green = 0, blue = 0, alpha = 0;
    std::string font;  // "name-style-size" at scale 1, "null" without a font
    double polylineWidth = 0, borderWidth = 0, segmentLength = 0;
    std::int32_t cap = 0, join = 0, fillRule = 0, quality = 0, polylineStyle = 0;
    bool hasTransformation = false;
    double matrix[9] = {};

    // "color=r,g,b,a font=... width=... border=... cap=... join=... fill=... quality=... style=...
    // segment=... matrix=none|m0,...,m8", numbers as the runtime prints doubles.
    std::string text() const;
};

struct DrawingCall {
    std::string name;
    std::vector<double> numbers;
    std::string text;  // the text argument, the object's text, or "" when the call has none
    ::tolv::base::java::lang::ObjectPtr object;  // the object argument (image, geometry, view), if any
    DrawingState state;

    // "name(numbers...)" or "name(text,numbers...)", numbers as the runtime prints doubles.
    std::string line() const;
    // line() + " " + state.text().
    std::string lineWithState() const;
};

class RecordingRenderEngine;
using RecordingRenderEnginePtr = ::tolv::base::java::lang::TypedPtr<RecordingRenderEngine, render::RenderEnginePtr>;

class RecordingRenderEngine
    : public ::tolv::base::java::lang::Extends<RecordingRenderEngine, render::RenderEngine> {
    TOLV_CLASS(RecordingRenderEngine, "velmo.test.RecordingRenderEngine", Default)
public:
    RecordingRenderEngine() = default;
    RecordingRenderEngine(const RecordingRenderEngine&) = default;

    using render::RenderEngine::toString;

    double getFontAscent() override;
    double getFontDescent() override;
    double getFontWidth(const ::tolv::base::java::lang::StringPtr& text) override;
    double getFontWidth(char16_t c) override;
    void clear() override;
    void renderLine(double x1, double y1, double x2, double y2) override;
    void renderRectangle(double x, double y, double width, double height) override;
    void renderFilledRectangle(double x, double y, double width, double height) override;
    void renderEllipse(double x, double y, double width, double height) override;
    void renderFilledEllipse(double x, double y, double width, double height) override;
    void renderRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight) override;
    void renderFilledRoundRect(double x, double y, double width, double height, double arcWidth,
                               double arcHeight) override;
    void renderString(const ::tolv::base::java::lang::StringPtr& text, double x, double y) override;
    void renderStringBorder(const ::tolv::base::java::lang::StringPtr& text, double x, double y) override;
    void renderRotatedString(const ::tolv::base::java::lang::StringPtr& text, double x, double y,
                             double angle) override;
    void renderRotatedStringBorder(const ::tolv::base::java::lang::StringPtr& text, double x, double y,
                                   double angle) override;
    void renderGeometry(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g) override;
    void renderGeometryOutline(const ::com::kest::map::tarnel::geo::DoubleGeometryPtr& g) override;
    void renderImage(const render::RenderImagePtr& image, double x, double y) override;

    const std::vector<DrawingCall>& calls() const { return calls_; }
    // line() of every call, in order.
    std::vector<std::string> lines() const;
    void clearCalls() { calls_.clear(); }

    // The state as it is now.
    DrawingState snapshot() const;

protected:
    void record(const char* name, std::vector<double> numbers, std::string text = {},
                ::tolv::base::java::lang::ObjectPtr object = {});

private:
    std::vector<DrawingCall> calls_;
};

// The runtime's text of a double: six decimals, trailing zeros and a trailing "." removed.
std::string runtimeDouble(double d);

}  // namespace velmo::test
