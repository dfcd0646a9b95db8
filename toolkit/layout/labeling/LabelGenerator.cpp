#include "toolkit/layout/labeling/LabelGenerator.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace lang = java::lang;
using ::com::kest::sdf::util::WildcardMatcher;
using ::com::kest::sdf::util::WildcardMatcherPtr;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

}  // namespace

LabelGenerator::LabelGenerator() : excludedLabels(new java::util::Vector()) {}

LabelGenerator::~LabelGenerator() = default;

void LabelGenerator::setFont(const render::RenderFontPtr& font) {
    const FontListPtr list(new FontList());
    list->setFont(font);
    fontList = list;
}

bool LabelGenerator::isAllowed(const lang::StringPtr& labelText) {
    const std::int32_t n = excludedLabels->size();
    for (std::int32_t i = 0; i < n; ++i) {
        if (WildcardMatcherPtr(excludedLabels->elementAt(i))->matches(labelText)) return false;
    }
    return true;
}

void LabelGenerator::startLabels(const render::RenderContextPtr&, const render::RenderEnginePtr&,
                                 const geo::DoubleGeometryPtr&, const lang::StringPtr&, const render::RenderFontPtr&) {
    lang::throwNotImplemented();
}

void LabelGenerator::createLabels(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
                                  const street::transform::DrawPointTransformationPtr& transformation,
                                  const geo::DoubleGeometryPtr& geometry, const lang::StringPtr& labelText,
                                  double size) {
    const render::RenderFontPtr font = fontList->getFont(size, transformation);
    if (font.isNull()) return;
    startLabels(context, engine, geometry, labelText, font);
}

LabelPtr LabelGenerator::nextLabel(const LabelPtr&) { lang::throwNotImplemented(); }

void LabelGenerator::finish() { lang::throwNotImplemented(); }

void LabelGenerator::dispose() {}

void LabelGenerator::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr&) {
    const lang::StringPtr excluded = config->getString(text("excludeLabel"), lang::StringPtr());
    if (!excluded.isNull()) {
        // Every piece between commas as it stands: blanks belong to the pattern.
        const std::int32_t length = excluded->length();
        std::int32_t start = 0;
        for (std::int32_t i = 0; i <= length; ++i) {
            if (i == length || excluded->charAt(i) == u',') {
                excludedLabels->addElement(WildcardMatcherPtr(new WildcardMatcher(excluded->substring(start, i), true)));
                start = i + 1;
            }
        }
    }
    sameGeneratorSameLabelDistance = config->getDouble(text("sameGeneratorSameLabelDistance"), 0.0);
    sameGeneratorDistance = config->getDouble(text("sameGeneratorDistance"), 0.0);
    otherDistance = config->getDouble(text("otherDistance"), 0.0);
    if (!config->getBoolean(text("duplicateLabel"), true)) sameGeneratorSameLabelDistance = lang::Double::MAX_VALUE;
    fontList = FontListPtr(new FontList(config));
}

TOLV_REGISTER_CLASS_AT_LOAD(LabelGenerator)

}  // namespace com::kest::map::tarnel::layout::labeling
