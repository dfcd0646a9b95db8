#include "toolkit/layout/street/top/TextLayer.h"

#include "sdf/util/PooledTokens.h"
#include "sdf/util/StringUtil.h"
#include "toolkit/layout/labeling/LabelConstraint.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::top {

namespace lang = java::lang;
using ::com::kest::sdf::util::PooledTokens;
using ::com::kest::sdf::util::StringUtil;
using render::RenderColor;
using util::sdf::SDFUtil;

namespace {
lang::StringPtr key(const char* s) { return lang::String::fromUTF8(s); }
}  // namespace

TextLayer::TextLayer()
    : textColor(new RenderColor(0.0f, 0.0f, 0.0f)),
      textBorderColor(new RenderColor(1.0f, 1.0f, 1.0f)),
      textBox(new geo::BoundingBox()) {}

TextLayer::~TextLayer() = default;

void TextLayer::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    text = StringUtil::unescapeLineBreaks(config->getString(key("text")));
    font = SDFUtil::getFont(config, key("font"));
    textColor = SDFUtil::getColor(config, key("textColor"), textColor);
    textBorderColor = SDFUtil::getColor(config, key("textBorderColor"), textBorderColor);
    textShadowColor = SDFUtil::getColor(config, key("textShadowColor"), textShadowColor);
    textShadowXOffset = config->getInt(key("textShadowXOffset"), textShadowXOffset);
    textShadowYOffset = config->getInt(key("textShadowYOffset"), textShadowYOffset);
    fillColor = SDFUtil::getColor(config, key("fillColor"), fillColor);
    borderColor = SDFUtil::getColor(config, key("borderColor"), borderColor);
    textMargin = config->getInt(key("textMargin"), textMargin);
    posX = config->getDouble(key("posX"), posX);
    posY = config->getDouble(key("posY"), posY);
    freeX = config->getDouble(key("freeX"), freeX);
    freeY = config->getDouble(key("freeY"), freeY);
    freeDX = config->getDouble(key("freeDX"), freeDX);
    freeDY = config->getDouble(key("freeDY"), freeDY);
}

void TextLayer::paintOverFrame(const ContextPtr&, const EnginePtr& engine, const TransformationPtr&) {
    // A layer built in code may have no text yet.
    if (text.isNull() || font.isNull()) return;
    engine->setFont(font);
    const double margin = textMargin;
    engine->getStringBounds(text, margin, textBox);
    if (!fillColor.isNull()) {
        engine->setColor(fillColor);
        engine->renderFilledRectangle(posX, posY, textBox->width, textBox->height);
    }
    if (!borderColor.isNull()) {
        engine->setColor(borderColor);
        engine->renderRectangle(posX, posY, textBox->width, textBox->height);
    }
    const double step = textBox->y;
    const double x = posX + margin;
    double y = posY + margin * 0.5 + engine->getFontAscent();
    PooledTokens lines(text, StringUtil::LINE_BREAK());
    for (lang::StringPtr line = lines.next(); !line.isNull(); line = lines.next(), y += step) {
        if (!textBorderColor.isNull()) {
            engine->setColor(textBorderColor);
            engine->renderStringBorder(line, x, y);
        }
        if (!textShadowColor.isNull()) {
            engine->setColor(textShadowColor);
            engine->renderString(line, x + textShadowXOffset, y + textShadowYOffset);
        }
        engine->setColor(textColor);
        engine->renderString(line, x, y);
    }
}

void TextLayer::prepareLabels(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                              const labeling::LabelMatcherPtr& matcher) {
    const labeling::LabelConstraintPtr c = labeling::LabelConstraint::obtain();
    c->set(freeX, freeY, freeDX, freeDY);
    matcher->addConstraint(c);
}

TOLV_REGISTER_CLASS_AT_LOAD(TextLayer)

}  // namespace com::kest::map::tarnel::layout::street::top
