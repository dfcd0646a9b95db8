#pragma once
// A feature loader that can route and keep a list of locations. The feature database finds the
// first of its loaders that implements it; the map component runs each call as a task on the
// database's worker thread. The configuration, routing request, route, location and location
// query are plain object references here.
#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/navigation/LocationTaskListener.h"
#include "toolkit/feature/navigation/RoutingTaskListener.h"

namespace com::kest::map::tarnel::feature::navigation {

TOLV_DECLARE_INTERFACE_PTR(NavigationFeatureLoader);
class NavigationFeatureLoader : public java::lang::InterfaceExtends<NavigationFeatureLoader> {
    TOLV_INTERFACE(NavigationFeatureLoader, "com.kest.map.tarnel.feature.navigation.NavigationFeatureLoader")
public:
    // Implementing classes provide all six; these throw "NOT IMPLEMENTED".
    virtual void setNavigationConfig(const java::lang::ObjectPtr& config);
    // True: the loader took the task and reports through listener.
    virtual bool calculateRouting(const java::lang::ObjectPtr& routingRequest, const RoutingTaskListenerPtr& listener);
    // Adds the loader's entries to a table the database made.
    virtual void fillNavigationTable(const ::com::kest::sdf::util::SDFHashtablePtr& table);
    virtual void addLocation(const java::lang::ObjectPtr& location);
    virtual void resetLocations();
    // Reports through listener; callers do not use the result.
    virtual bool getLocation(const java::lang::ObjectPtr& query, const LocationTaskListenerPtr& listener);
};

}  // namespace com::kest::map::tarnel::feature::navigation
