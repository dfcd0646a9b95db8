#include "toolkit/geo/Projection.h"

#include "tolv/base/java/lang/Class.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;

Projection::~Projection() = default;

bool Projection::equals(const lang::ObjectPtr& other) { return Object::instanceOf(other, classInfo().get()); }

lang::StringPtr Projection::toString() { return lang::String::fromUTF8("Projection: <empty>"); }

ProjectionPtr Projection::duplicate() { return ProjectionPtr(new Projection()); }

lang::StringPtr Projection::getDefinition() { return lang::StringPtr(); }

bool Projection::isValid() { return true; }

void Projection::init(const ::com::kest::sdf::SDFNodePtr&, const util::locator::StreamLocatorPtr&) {}

bool Projection::toGeographic(const DoublePointPtr&) { return true; }

TOLV_REGISTER_CLASS_AT_LOAD(Projection)

}  // namespace com::kest::map::tarnel::geo
