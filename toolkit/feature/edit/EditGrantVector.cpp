#include "toolkit/feature/edit/EditGrantVector.h"

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"

namespace com::kest::map::tarnel::feature::edit {

namespace lang = java::lang;
using ::com::kest::sdf::SDFNode;
using ::com::kest::sdf::SDFNodePtr;

EditGrantVector::~EditGrantVector() = default;

template <class Test>
bool EditGrantVector::anyGrant(Test&& test) {
    lang::MonitorGuard guard(this);
    const std::int32_t n = size();
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr element = elementAt(i);
        // Elements added through the vector itself may be anything.
        if (!EditGrant::classInfo()->isInstance(element)) continue;
        if (test(*EditGrantPtr(element))) return true;
    }
    return false;
}

void EditGrantVector::setGrants(const java::util::VectorPtr& nodes, bool lock) {
    locked = lock;
    for (std::int32_t i = 0; i < nodes->size(); ++i) {
        const lang::ObjectPtr element = nodes->elementAt(i);
        if (!SDFNode::classInfo()->isInstance(element)) {
            throw lang::IllegalArgumentExceptionPtr(
                new lang::IllegalArgumentException(u"edit grant " + lang::String::valueOf(i) + u" is not a node"));
        }
        const EditGrantPtr grant(new EditGrant());
        grant->init(SDFNodePtr(element), util::locator::StreamLocatorPtr());
        addElement(grant);
    }
}

bool EditGrantVector::isEditableType(const lang::StringPtr& type) {
    return anyGrant([&](EditGrant& g) { return g.isEditableType(type); });
}

bool EditGrantVector::isEditable(const FeaturePtr& feature) {
    return anyGrant([&](EditGrant& g) { return g.isEditable(feature); });
}

bool EditGrantVector::isLocked() { return locked; }

void EditGrantVector::updateEditable(const FeaturePtr& feature) {
    feature->clearFlags(Feature::isChangable);
    anyGrant([&](EditGrant& g) { return g.grant(feature); });
}

const EditGrantVectorPtr& EditGrantVector::defaultGrants() {
    static const EditGrantVectorPtr shared = [] {
        const EditGrantVectorPtr grants(new EditGrantVector());
        const EditGrantPtr everything(new EditGrant());
        everything->pattern = new FeatureWildcardPattern(lang::String::fromUTF8(""));
        grants->addElement(everything);
        grants->locked = true;
        return grants;
    }();
    return shared;
}

TOLV_REGISTER_CLASS_AT_LOAD(EditGrantVector)

}  // namespace com::kest::map::tarnel::feature::edit
