#include "toolkit/util/sdf/ParseUtil.h"

#include <cstdint>
#include <cstdlib>

#include "sdf/util/PooledTokens.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util::sdf {

namespace lang = java::lang;
using ::com::kest::sdf::util::PooledTokens;
using ::com::kest::sdf::util::StringUtil;
using render::RenderColor;
using render::RenderColorPtr;

ParseUtil::~ParseUtil() = default;

namespace {

// The decimal int of the text, or false when it is none.
bool readInt(const lang::StringPtr& text, std::int32_t& value) {
    try {
        value = lang::Integer::parseInt(text);
        return true;
    } catch (const lang::NumberFormatExceptionPtr&) {
        return false;
    }
}

}  // namespace

void ParseUtil::fail(const NodePtr& node, const lang::StringPtr& message) {
    if (!node.isNull()) node->throwError(message);
    throw lang::ExceptionPtr(new lang::Exception(message));
}

std::int32_t ParseUtil::randomBelow(std::int32_t n) {
    const std::int64_t drawn = random()->nextInt();
    return static_cast<std::int32_t>(std::llabs(drawn) % n);
}

RenderColorPtr ParseUtil::parseColor(const NodePtr& node, const lang::ObjectPtr& value) {
    if (value.isNull()) return RenderColorPtr();
    if (lang::String::classInfo()->isInstance(value)) return parseColorText(node, lang::StringPtr(value));
    if (java::util::Vector::classInfo()->isInstance(value)) return parseColorList(node, java::util::VectorPtr(value));
    fail(node, "can not parse >" + value->toString() + "< as color");
}

RenderColorPtr ParseUtil::parseColorText(const NodePtr& node, const lang::StringPtr& text) {
    if (text->length() == 0 || text->equals(StringUtil::NO())) return RenderColorPtr();
    if (text->equals(StringUtil::RED())) return RenderColor::RED();
    if (text->equals(StringUtil::BLACK())) return RenderColor::BLACK();
    if (text->equals(StringUtil::BLUE())) return RenderColor::BLUE();
    if (text->equals(StringUtil::GREEN())) return RenderColor::GREEN();
    if (text->equals(StringUtil::YELLOW())) return RenderColor::YELLOW();
    if (text->equals(StringUtil::WHITE())) return RenderColor::WHITE();
    if (text->equals(StringUtil::RANDOM())) {
        const std::int32_t r = randomBelow(200);
        const std::int32_t g = randomBelow(200);
        const std::int32_t b = randomBelow(200);
        return RenderColorPtr(new RenderColor(r, g, b, 255));
    }
    return parseColorComponents(node, text);
}

RenderColorPtr ParseUtil::parseColorComponents(const NodePtr& node, const lang::StringPtr& text) {
    std::int32_t c[4] = {0, 0, 0, 255};
    bool ok = true;
    {
        PooledTokens pieces(text, StringUtil::WHITESPACE_COMMA());
        for (std::int32_t i = 0; i < 4 && ok; ++i) {
            const lang::StringPtr piece = pieces.next();
            if (piece.isNull()) {
                ok = i == 3;  // alpha may be left out
                break;
            }
            ok = readInt(piece, c[i]);
        }
    }
    if (!ok) fail(node, "Could not parse color value '" + text + "'");
    return RenderColorPtr(new RenderColor(c[0] % 256, c[1] % 256, c[2] % 256, c[3] % 256));
}

RenderColorPtr ParseUtil::parseColorList(const NodePtr& node, const java::util::VectorPtr& list) {
    if (list.isNull() || list->size() == 0) return RenderColorPtr();
    const java::util::VectorPtr colors(new java::util::Vector());
    for (std::int32_t i = 0; i < list->size(); ++i) {
        const lang::ObjectPtr element = list->elementAt(i);
        if (!lang::String::classInfo()->isInstance(element)) continue;
        const RenderColorPtr color = parseColorText(node, lang::StringPtr(element));
        if (!color.isNull()) colors->addElement(color);
    }
    if (colors->size() == 0) return RenderColorPtr();
    return RenderColorPtr(colors->elementAt(randomBelow(colors->size())));
}

render::RenderFontPtr ParseUtil::parseFont(const NodePtr& node, const lang::StringPtr& text) {
    lang::StringPtr family;
    lang::StringPtr sizeText;
    lang::StringPtr style;
    {
        PooledTokens pieces(text, StringUtil::COMMA());
        family = pieces.next();
        if (!family.isNull()) sizeText = pieces.next();
        if (!sizeText.isNull()) style = pieces.next();
    }
    if (family.isNull()) fail(node, lang::String::fromUTF8("no font family given"));
    if (sizeText.isNull()) fail(node, lang::String::fromUTF8("no font size given"));
    // A size that is no int fails with the runtime's number-format exception.
    const std::int32_t size = lang::Integer::parseInt(sizeText);
    std::int32_t bits = 0;
    if (!style.isNull()) {
        if (style->indexOf(u'a', 0) >= 0) bits += 4;
        if (style->indexOf(u'b', 0) >= 0) bits += 1;
        if (style->indexOf(u'i', 0) >= 0) bits += 2;
    }
    return render::RenderFontPtr(new render::RenderFont(family, bits, size));
}

geo::IntervalPtr ParseUtil::parseInterval(const NodePtr& node, const lang::StringPtr& text) {
    if (text.isNull() || text->length() == 0) return geo::IntervalPtr();
    lang::StringPtr low;
    lang::StringPtr high;
    {
        PooledTokens pieces(text, StringUtil::WHITESPACE_COMMA());
        low = pieces.next();
        if (!low.isNull()) high = pieces.next();
    }
    if (high.isNull()) fail(node, "Could not parse interval >" + text + "<");
    auto bound = [](const lang::StringPtr& piece, const char16_t* widest, double limit) {
        if (piece->equals(lang::String::fromUTF8("*")) || piece->equals(lang::String::fromWide(widest))) {
            return limit;
        }
        return lang::Double::parseDouble(piece);
    };
    const double minimum = bound(low, u"-", -lang::Double::MAX_VALUE);
    const double maximum = bound(high, u"+", lang::Double::MAX_VALUE);
    return geo::IntervalPtr(new geo::Interval(minimum, maximum));
}

geo::OffsetIntPtr ParseUtil::parseOffset(const NodePtr& node, const lang::StringPtr& text) {
    const std::int32_t comma = text->indexOf(u',', 0);
    if (comma < 0) fail(node, lang::String::fromUTF8("no offset seperator found"));
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    if (!readInt(text->substring(0, comma), dx)) fail(node, lang::String::fromUTF8("invalid x value for offset"));
    if (!readInt(text->substring(comma + 1), dy)) fail(node, lang::String::fromUTF8("invalid y value for offset"));
    return geo::OffsetIntPtr(new geo::OffsetInt(dx, dy));
}

TOLV_REGISTER_CLASS_AT_LOAD(ParseUtil)

}  // namespace com::kest::map::tarnel::util::sdf
