#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(FeatureClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* propertySet = "com.kest.map.tarnel.feature.props.PropertySet";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.feature.Feature", object, nullptr, true},
        {propertySet, object, nullptr, false},
        {"com.kest.map.tarnel.feature.props.EmptyPropertySet", propertySet, nullptr, true},
        {"com.kest.map.tarnel.feature.props.ArrayPropertySet", propertySet, nullptr, true},
        {"com.kest.map.tarnel.feature.props.ArrayPropertiesEnumeration", object, "tolv.base.java.util.Enumeration",
         false},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}

// The value layer: patterns, requests, tiles, events, their listeners and the edit grants.
TEST(FeatureClassRegistrationTest, ValueLayerClassesAndInterfaces) {
    using velmo::test::ClassRegistration;
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const ClassRegistration cases[] = {
        {"com.kest.map.tarnel.feature.props.PropertyPattern", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.FeaturePattern", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.FeatureWildcardPattern", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.PropertyNameEnumeration", object, {"tolv.base.java.util.Enumeration"},
         ClassRegistration::None},
        {"com.kest.map.tarnel.feature.FeatureStringFactory", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.PropertyEnumeration", object, {"tolv.base.java.util.Enumeration"},
         ClassRegistration::None},
        {"com.kest.map.tarnel.feature.FeatureSelector", "com.kest.map.tarnel.feature.FeaturePattern", {},
         ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.FeatureLoadRequest", "com.kest.map.tarnel.feature.FeatureSelector", {},
         ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.FeatureLoadBlock", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.TileStack", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.TileLayer", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.RequestEvent", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.loader.FeatureLoaderEvent", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.FeatureDatabaseEvent", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.loader.LoadStatus", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.RequestListener", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.FeatureLoaderListener", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.FeatureDatabaseListener", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.navigation.NavigationFeatureLoader", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.navigation.RoutingTaskListener", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.navigation.LocationTaskListener", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.edit.EditGrant", object, {"com.kest.map.tarnel.util.sdf.Initializable"},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.edit.EditGrantVector", "tolv.base.java.util.Vector", {},
         ClassRegistration::Makes},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}

// The store: the type model, the collection, its enumerations and filter, the loader base, the sorter.
TEST(FeatureClassRegistrationTest, StoreClassesAndInterfaces) {
    using velmo::test::ClassRegistration;
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const char* initializable = "com.kest.map.tarnel.util.sdf.Initializable";
    const char* features = "com.kest.map.tarnel.feature.FeatureEnumeration";
    const ClassRegistration cases[] = {
        {"com.kest.map.tarnel.feature.model.FeatureTypeModel", object, {initializable}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.model.FeatureDescription", object, {initializable}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.model.PropertyDescription", object, {initializable}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.FeatureCollection", object, {}, ClassRegistration::None},
        {features, interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.FeatureEnumerationEnum", object, {features}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.EnumFeatureEnumeration", object, {features}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.AllFeatureEnumeration", object, {features}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.SelectFeatureEnumeration", object, {features}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.MarkedFeatureFilter", object, {"com.kest.map.tarnel.util.ObjectFilter"},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.loader.FeatureLoader", object, {initializable}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.FeatureSorter", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.FeatureSorterEntry", object, {}, ClassRegistration::Makes},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}

// The database, its loading machinery and the vicinity types it queries.
TEST(FeatureClassRegistrationTest, DatabaseLoaderAndVicinityClasses) {
    using velmo::test::ClassRegistration;
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const char* loader = "com.kest.map.tarnel.feature.loader.FeatureLoader";
    const char* vicinityEnumeration = "com.kest.map.tarnel.feature.vicinity.VicinityFeatureEnumeration";
    const ClassRegistration cases[] = {
        {"com.kest.map.tarnel.feature.FeatureDatabase", object,
         {"com.kest.map.tarnel.util.sdf.Initializable", "com.kest.map.tarnel.feature.loader.FeatureLoaderListener",
          "com.kest.map.tarnel.feature.loader.RequestListener"},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.RequestListenerEntry", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.DatabaseFeatureEnumeration", object,
         {"com.kest.map.tarnel.feature.FeatureEnumeration"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.WorkerThreadFeatureLoader", loader,
         {"com.kest.map.tarnel.util.thread.TaskListener"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.loader.RequestTask", "com.kest.map.tarnel.util.thread.Task", {},
         ClassRegistration::None},
        {"com.kest.map.tarnel.feature.vicinity.VicinityMeasure", interface, {}, ClassRegistration::None},
        {vicinityEnumeration, interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.vicinity.EmptyVicinityFeatureEnumeration", object, {vicinityEnumeration},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.vicinity.VicinityFeatureLoader", interface, {}, ClassRegistration::None},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}

TEST(FeatureClassRegistrationTest, NameClassesAndInterfaces) {
    using velmo::test::ClassRegistration;
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const ClassRegistration cases[] = {
        {"com.kest.map.tarnel.feature.names.Name", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.names.NameQuery", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.names.NameEnumeration", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.names.NameFeatureLoader", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.names.EmptyNameEnumeration", object,
         {"com.kest.map.tarnel.feature.names.NameEnumeration"}, ClassRegistration::Makes},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}

// Inline features, the nearest-feature search and the map-file container with its name index.
TEST(FeatureClassRegistrationTest, SdfVicinityAndMapFileClasses) {
    using velmo::test::ClassRegistration;
    const char* object = "tolv.base.java.lang.Object";
    const ClassRegistration cases[] = {
        {"com.kest.map.tarnel.feature.sdf.SDFFeatureLoader", "com.kest.map.tarnel.feature.loader.WorkerThreadFeatureLoader",
         {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.sdf.SDFFeatureFactory", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.vicinity.WGS84VicinityMeasure", object,
         {"com.kest.map.tarnel.feature.vicinity.VicinityMeasure"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.vicinity.NearestFeatureRecord", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.vicinity.NearestFeatureTool", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.SMDLoader", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.TypecodeInfo", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.PropertyInfo", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.SMDLoadRequest", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.RefineIndex", "com.kest.map.tarnel.geo.rtree.reader.SpatialIndexDataBufferReader",
         {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.SMDNameIndex", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.NameIndexEntry", object, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.smd.NameIndexBlock", "com.kest.map.tarnel.util.DataBuffer", {},
         ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.NameIndexEnumeration", object,
         {"com.kest.map.tarnel.feature.names.NameEnumeration"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.SMDFeatureLoader", "com.kest.map.tarnel.feature.loader.WorkerThreadFeatureLoader",
         {"com.kest.map.tarnel.feature.vicinity.VicinityFeatureLoader", "com.kest.map.tarnel.feature.names.NameFeatureLoader"},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.smd.SMDFeatureLoaderFile", "com.kest.map.tarnel.feature.smd.SMDFeatureLoader", {},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.feature.smd.SMDSpatialEnumeration",
         "com.kest.map.tarnel.geo.rtree.reader.SpatialEnumerationIntReader",
         {"com.kest.map.tarnel.geo.rtree.SpatialEnumerationDataBuffer"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.VicinityMeasureWrapper", object,
         {"com.kest.map.tarnel.geo.rtree.VicinityMeasureRect"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.VicinityEnumerationWrapper", object,
         {"com.kest.map.tarnel.feature.vicinity.VicinityFeatureEnumeration"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.SMDLoadRequestComparator", object,
         {"com.kest.map.tarnel.util.buffer.ObjectComparator"}, ClassRegistration::None},
        {"com.kest.map.tarnel.feature.smd.LockedNameEnumeration", object,
         {"com.kest.map.tarnel.feature.names.NameEnumeration"}, ClassRegistration::None},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}
