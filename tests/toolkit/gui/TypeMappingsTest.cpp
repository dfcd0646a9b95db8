#include <gtest/gtest.h>

#include <string>

#include "sdf/parser/SDFParser.h"
#include "support/ClassRegistrations.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::Projection;
using com::kest::map::tarnel::geo::ProjectionProj4;
using com::kest::map::tarnel::geo::ProjectionPtr;
using com::kest::map::tarnel::gui::TypeMappings;
using com::kest::map::tarnel::util::TypeToClassMappingPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::map::tarnel::util::sdf::SDFUtil;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

namespace {

lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }

ProjectionPtr created(const char* sdf) {
    const SDFNodePtr node = SDFParserPtr(new SDFParser())->parseText(s(sdf));
    return ProjectionPtr(SDFUtil::createInstance(node, StreamLocatorPtr(), Projection::classInfo().get(),
                                                 TypeMappings::getProjectionTypes()));
}

TEST(TypeMappingsTest, ProjectionsByTypeName) {
    const ProjectionPtr p4 = created("type = \"proj4\" proj4 = \"+proj=merc +ellps=WGS84 +units=m +no_defs\"");
    EXPECT_EQ(p4->getClass().get(), ProjectionProj4::classInfo().get());
    EXPECT_EQ(std::string(p4->getDefinition()->toUTF8()), "+proj=merc +ellps=WGS84 +units=m +no_defs");

    const ProjectionPtr noop = created("type = \"noop\" proj4 = \"+proj=merc\"");
    EXPECT_EQ(noop->getClass().get(), Projection::classInfo().get());
    EXPECT_TRUE(noop->getDefinition().isNull());
}

TEST(TypeMappingsTest, TablesAreSharedAndHoldTheirEntries) {
    EXPECT_EQ(TypeMappings::getProjectionTypes().get(), TypeMappings::getProjectionTypes().get());
    EXPECT_EQ(TypeMappings::getFeatureCollectionTypes().get(), TypeMappings::getFeatureCollectionTypes().get());
    EXPECT_NE(TypeMappings::getProjectionTypes().get(), TypeMappings::getFeatureCollectionTypes().get());

    const TypeToClassMappingPtr& projections = TypeMappings::getProjectionTypes();
    const TypeToClassMappingPtr& loaders = TypeMappings::getFeatureCollectionTypes();
    const TypeToClassMappingPtr& transforms = TypeMappings::getTransformTypes();
    struct Entry {
        const TypeToClassMappingPtr& table;
        const char* type;
        const char* className;  // "(none)": not in the table
    };
    const Entry entries[] = {
        {projections, "noop", "com.kest.map.tarnel.geo.Projection"},
        {projections, "proj4", "com.kest.map.tarnel.geo.ProjectionProj4"},
        {projections, "Proj4", "(none)"},
        {projections, "smdFile", "(none)"},
        {loaders, "smdFile", "com.kest.map.tarnel.feature.smd.SMDFeatureLoaderFile"},
        {loaders, "proj4", "(none)"},
        {transforms, "linear", "com.kest.map.tarnel.layout.street.transform.LinearPointTransformation"},
        {transforms, "mercator", "com.kest.map.tarnel.layout.street.transform.MercatorTransformation"},
        {transforms, "Linear", "(none)"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.type);
        const lang::StringPtr name = e.table->getClassName(s(e.type));
        EXPECT_EQ(name.isNull() ? std::string("(none)") : std::string(name->toUTF8()), e.className);
    }
}

TEST(TypeMappingsTest, Registration) {
    velmo::test::expectRegistration({"com.kest.map.tarnel.gui.TypeMappings",
                                     "tolv.base.java.lang.Object",
                                     {},
                                     velmo::test::ClassRegistration::None});
}

}  // namespace
