#include "toolkit/geo/ProjectionProj4.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;
using ::com::kest::debug::Debug;

ProjectionProj4::~ProjectionProj4() = default;

bool ProjectionProj4::equals(const lang::ObjectPtr& other) {
    if (!Object::instanceOf(other, classInfo().get())) return false;
    const lang::StringPtr& theirs = static_cast<ProjectionProj4*>(other.get())->definition_;
    if (definition_.isNull() || theirs.isNull()) return definition_.isNull() && theirs.isNull();
    return definition_->equals(lang::ObjectPtr(theirs.get()));
}

lang::StringPtr ProjectionProj4::toString() {
    return lang::String::fromUTF8("ProjectionProj4: ") +
           (definition_.isNull() ? lang::String::fromUTF8("(null)") : definition_);
}

ProjectionPtr ProjectionProj4::duplicate() { return ProjectionPtr(new ProjectionProj4(*this)); }

lang::StringPtr ProjectionProj4::getDefinition() { return definition_; }

void ProjectionProj4::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr&) {
    try {
        definition_ = node->getString(lang::String::fromUTF8("proj4"), lang::StringPtr());
    } catch (const lang::ExceptionPtr& failure) {
        if (Debug::errorEnabled) Debug::error(lang::String::fromUTF8("could not initialize projection"), failure);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(ProjectionProj4)

}  // namespace com::kest::map::tarnel::geo
