#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(MapFileClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const char* rtree = "com.kest.map.tarnel.geo.rtree.";
    const std::string r(rtree);
    const std::string reader = r + "reader.";
    const std::string names[] = {
        r + "SpatialIndexInt", r + "SpatialIndexDataBuffer", r + "SpatialEnumerationInt", r + "SpatialEnumerationDataBuffer",
        r + "VicinityMeasureRect", r + "VicinityEnumerationInt", r + "VicinityEnumerationDataBuffer",
    };
    for (const std::string& name : names) velmo::test::expectRegistered({name.c_str(), interface, nullptr, false});
    const std::string intReader = reader + "SpatialIndexIntReader";
    const std::string stackEntry = reader + "SpatialIndexIntReaderStackEntry";
    const std::string spatialInt = reader + "SpatialEnumerationIntReader";
    const std::string vicinityInt = reader + "VicinityEnumerationIntReader";
    const std::string classes[][4] = {
        {"com.kest.map.tarnel.util.DataBuffer", object, "", "1"},
        {"com.kest.map.tarnel.util.io.DataReader", object, "", "0"},
        {"com.kest.map.tarnel.util.io.FileDataReader", "com.kest.map.tarnel.util.io.DataReader", "", "0"},
        {"com.kest.map.tarnel.util.compression.NumberCompressorV2", object, "", "1"},
        {"com.kest.map.tarnel.geo.shape.CompressedShape", "com.kest.map.tarnel.util.DataBuffer",
         "com.kest.map.tarnel.geo.shape.Shape", "1"},
        {"com.kest.map.tarnel.feature.smd.ShapePart", "com.kest.map.tarnel.geo.shape.DoubleGeometryMergeShape", "", "1"},
        {r + "Rectangle", object, "", "1"},
        {intReader, object, r + "SpatialIndexInt", "1"},
        {reader + "SpatialIndexDataBufferReader", intReader, r + "SpatialIndexDataBuffer", "1"},
        {reader + "SpatialIndexIntReaderNode", object, "", "0"},
        {reader + "SharedNodeCache", object, "", "0"},
        {stackEntry, object, "", "1"},
        {reader + "VicinityStackEntry", stackEntry, "", "1"},
        {spatialInt, object, r + "SpatialEnumerationInt", "0"},
        {reader + "SpatialEnumerationDataBufferReader", spatialInt, r + "SpatialEnumerationDataBuffer", "0"},
        {vicinityInt, object, r + "VicinityEnumerationInt", "0"},
        {reader + "VicinityEnumerationDataBufferReader", vicinityInt, r + "VicinityEnumerationDataBuffer", "0"},
    };
    for (const auto& c : classes) {
        velmo::test::expectRegistered(
            {c[0].c_str(), c[1].c_str(), c[2].empty() ? nullptr : c[2].c_str(), c[3] == "1"});
    }
}
