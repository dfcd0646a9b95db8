#include "toolkit/layout/labeling/LabelGeneratorMap.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using util::sdf::SDFUtil;
using util::table::OOHashtable;

LabelGeneratorMap::LabelGeneratorMap() : generators(new OOHashtable()) {}

LabelGeneratorMap::~LabelGeneratorMap() = default;

void LabelGeneratorMap::dispose() {
    generators->clear();
    config = nullptr;
}

void LabelGeneratorMap::clear() { generators->clear(); }

LabelGeneratorPtr LabelGeneratorMap::getLabelGenerator(const lang::StringPtr& name) {
    if (config.isNull()) {
        if (Debug::errorEnabled) Debug::error(lang::String::fromUTF8("no label generators defined"));
        return LabelGeneratorPtr();
    }
    const lang::ObjectPtr made = generators->get(name);
    if (!made.isNull()) return LabelGeneratorPtr(made);
    LabelGeneratorPtr generator;
    try {
        generator = LabelGeneratorPtr(SDFUtil::createInstanceFromProperty(
            config, name, locator, LabelGenerator::classInfo().get(), gui::TypeMappings::getLabelGeneratorTypes()));
    } catch (const lang::ExceptionPtr& e) {
        e->printStackTrace();
        return LabelGeneratorPtr();
    }
    generators->put(name, generator);
    return generator;
}

void LabelGeneratorMap::init(const ::com::kest::sdf::SDFNodePtr& node,
                             const util::locator::StreamLocatorPtr& streamLocator) {
    generators->clear();
    config = node->copy();
    locator = streamLocator;
}

TOLV_REGISTER_CLASS_AT_LOAD(LabelGeneratorMap)

}  // namespace com::kest::map::tarnel::layout::labeling
