#pragma once
// Parsers of the colour, font, interval and offset texts of configuration nodes. Errors are raised
// on the node given (a null node: a plain Exception with the message alone).
#include "sdf/SDFNodeSimple.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Random.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/geo/OffsetInt.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::util::sdf {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ParseUtil, java::lang::ObjectPtr);
class ParseUtil : public java::lang::Extends<ParseUtil, java::lang::Object> {
    TOLV_CLASS(ParseUtil, "com.kest.map.tarnel.util.sdf.ParseUtil", None)
public:
    using NodePtr = ::com::kest::sdf::SDFNodeSimplePtr;

    ParseUtil() = default;
    ParseUtil(const ParseUtil&) = default;
    ~ParseUtil() override;

    // A text or a list of colour texts; null for no colour. Other values fail.
    static render::RenderColorPtr parseColor(const NodePtr& node, const java::lang::ObjectPtr& value);
    // "", "no", a colour name, "random", or decimal components.
    static render::RenderColorPtr parseColorText(const NodePtr& node, const java::lang::StringPtr& text);
    // "r g b [a]", blank or comma separated; each component taken modulo 256 with its sign.
    static render::RenderColorPtr parseColorComponents(const NodePtr& node, const java::lang::StringPtr& text);
    // One of the colours of the list's texts, chosen at random; null when none.
    static render::RenderColorPtr parseColorList(const NodePtr& node, const java::util::VectorPtr& list);
    // "family,size[,style]", split at commas only; the style letters a, b, i.
    static render::RenderFontPtr parseFont(const NodePtr& node, const java::lang::StringPtr& text);
    // "min max" ("*" or "-" / "*" or "+" for the widest); null for no text.
    static geo::IntervalPtr parseInterval(const NodePtr& node, const java::lang::StringPtr& text);
    // "dx,dy" with no blanks.
    static geo::OffsetIntPtr parseOffset(const NodePtr& node, const java::lang::StringPtr& text);

    // Raised on the node, or as a plain Exception without one.
    [[noreturn]] static void fail(const NodePtr& node, const java::lang::StringPtr& message);

    // Shared by every random colour choice of the process; seeded by the runtime's default.
    TOLV_STATIC_FIELD(const java::util::RandomPtr, random, new java::util::Random())

private:
    // |next int| modulo n, the absolute value taken in 64 bits so that it is never negative.
    static std::int32_t randomBelow(std::int32_t n);
};

}  // namespace com::kest::map::tarnel::util::sdf
