#include "toolkit/feature/navigation/NavigationFeatureLoader.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::navigation {

void NavigationFeatureLoader::setNavigationConfig(const java::lang::ObjectPtr&) { java::lang::throwNotImplemented(); }

bool NavigationFeatureLoader::calculateRouting(const java::lang::ObjectPtr&, const RoutingTaskListenerPtr&) {
    java::lang::throwNotImplemented();
}

void NavigationFeatureLoader::fillNavigationTable(const ::com::kest::sdf::util::SDFHashtablePtr&) {
    java::lang::throwNotImplemented();
}

void NavigationFeatureLoader::addLocation(const java::lang::ObjectPtr&) { java::lang::throwNotImplemented(); }

void NavigationFeatureLoader::resetLocations() { java::lang::throwNotImplemented(); }

bool NavigationFeatureLoader::getLocation(const java::lang::ObjectPtr&, const LocationTaskListenerPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(NavigationFeatureLoader)

}  // namespace com::kest::map::tarnel::feature::navigation
