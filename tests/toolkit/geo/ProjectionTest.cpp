#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/Debug.h"
#include "sdf/SDFNode.h"
#include "sdf/parser/SDFParser.h"
#include "support/CapturingLogWriter.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/geo/ProjectionProj4.h"

namespace lang = tolv::base::java::lang;
using com::kest::debug::Debug;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointPtr;
using com::kest::map::tarnel::geo::Projection;
using com::kest::map::tarnel::geo::ProjectionProj4;
using com::kest::map::tarnel::geo::ProjectionProj4Ptr;
using com::kest::map::tarnel::geo::ProjectionPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

namespace {

const char* const kWgs84 = "+proj=longlat +ellps=WGS84 +no_defs";
const char* const kGaussKrueger3 =
    "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel +datum=potsdam +units=m +no_defs";

lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }

std::string text(const lang::ObjectPtr& o) { return o->toString()->toUTF8(); }

SDFNodePtr parsed(const char* sdf) {
    const SDFParserPtr parser(new SDFParser());
    return parser->parseText(s(sdf));
}

ProjectionPtr plain() { return ProjectionPtr(new Projection()); }

ProjectionPtr proj4(const char* definition) {
    return ProjectionPtr(new ProjectionProj4(definition == nullptr ? lang::StringPtr() : s(definition)));
}

// Initialised from a node without "proj4": no definition, and such projections are equal.
TEST(ProjectionTest, NodeWithoutProj4GivesNoDefinition) {
    const ProjectionPtr p = proj4(nullptr);
    p->init(parsed("other = \"+proj=longlat\""), StreamLocatorPtr());
    EXPECT_TRUE(p->getDefinition().isNull());
    EXPECT_EQ(text(p), "ProjectionProj4: (null)");
    EXPECT_TRUE(p->equals(proj4(nullptr)));
    EXPECT_TRUE(p->isValid());
}

TEST(ProjectionTest, InitReadsTheDefinitionText) {
    const ProjectionPtr p(new ProjectionProj4());
    p->init(parsed("proj4 = \"+proj=utm +zone=32 +ellps=GRS80 +units=m +no_defs\" scale = \"2\""), StreamLocatorPtr());
    ASSERT_FALSE(p->getDefinition().isNull());
    EXPECT_EQ(std::string(p->getDefinition()->toUTF8()), "+proj=utm +zone=32 +ellps=GRS80 +units=m +no_defs");
    EXPECT_EQ(text(p), "ProjectionProj4: +proj=utm +zone=32 +ellps=GRS80 +units=m +no_defs");
    // A text that names no projection is kept as it is: only the converter reads it.
    p->init(parsed("proj4 = \"not a definition\""), StreamLocatorPtr());
    EXPECT_EQ(std::string(p->getDefinition()->toUTF8()), "not a definition");
}

// A node or a list under "proj4" is not atomic: the failure is logged (when errors are switched
// on) and the definition stays.
TEST(ProjectionTest, UnreadableDefinitionIsLoggedAndKeepsTheOldOne) {
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    const ProjectionPtr p = proj4("+proj=longlat");
    p->init(parsed("proj4 = { text = \"+proj=utm\" }"), StreamLocatorPtr());
    EXPECT_EQ(std::string(p->getDefinition()->toUTF8()), "+proj=longlat");
    p->init(parsed("proj4 = [ \"+proj=utm\" ]"), StreamLocatorPtr());
    EXPECT_EQ(std::string(p->getDefinition()->toUTF8()), "+proj=longlat");
    std::vector<std::string> failures;
    for (const auto& entry : log->entries()) {
        if (entry.message == "could not initialize projection") {
            EXPECT_EQ(entry.level, 1);
            ASSERT_FALSE(entry.throwable.isNull());
            EXPECT_NE(std::string(entry.throwable->getMessage()->toUTF8()).find("property 'proj4' is not atomic"),
                      std::string::npos);
            failures.push_back(entry.message);
        }
    }
    EXPECT_EQ(failures.size(), 2u);

    Debug::errorEnabled = false;
    const std::size_t before = log->entries().size();
    p->init(parsed("proj4 = { text = \"+proj=utm\" }"), StreamLocatorPtr());
    EXPECT_EQ(log->entries().size(), before);
    EXPECT_EQ(std::string(p->getDefinition()->toUTF8()), "+proj=longlat");
    Debug::errorEnabled = true;
}

TEST(ProjectionTest, SharedInstances) {
    const ProjectionProj4Ptr& wgs84 = ProjectionProj4::wgs84();
    EXPECT_EQ(ProjectionProj4::wgs84().get(), wgs84.get());
    EXPECT_EQ(std::string(wgs84->getDefinition()->toUTF8()), kWgs84);
    EXPECT_EQ(text(wgs84), std::string("ProjectionProj4: ") + kWgs84);
    const ProjectionProj4Ptr& gk = ProjectionProj4::gaussKrueger3();
    EXPECT_EQ(ProjectionProj4::gaussKrueger3().get(), gk.get());
    EXPECT_EQ(std::string(gk->getDefinition()->toUTF8()), kGaussKrueger3);
    EXPECT_EQ(text(gk), std::string("ProjectionProj4: ") + kGaussKrueger3);
    EXPECT_FALSE(wgs84->equals(gk));
}

// An empty projection equals every projection; a ProjectionProj4 only one with equal text.
TEST(ProjectionTest, EqualityIsAsymmetric) {
    struct Case {
        const char* name;
        lang::ObjectPtr a;
        lang::ObjectPtr b;
        bool equal;
    };
    const Case cases[] = {
        {"empty, empty", plain(), plain(), true},
        {"empty, proj4", plain(), proj4(kWgs84), true},
        {"proj4, empty", proj4(kWgs84), plain(), false},
        {"equal texts in distinct strings", proj4(kWgs84), proj4("+proj=longlat +ellps=WGS84 +no_defs"), true},
        {"other texts", proj4(kWgs84), proj4(kGaussKrueger3), false},
        {"null, text", proj4(nullptr), proj4(kWgs84), false},
        {"text, null", proj4(kWgs84), proj4(nullptr), false},
        {"null, null", proj4(nullptr), proj4(nullptr), true},
        {"empty, nothing", plain(), lang::ObjectPtr(), false},
        {"proj4, nothing", proj4(kWgs84), lang::ObjectPtr(), false},
        {"empty, a point", plain(), DoublePointPtr(new DoublePoint()), false},
        {"proj4, its text", proj4(kWgs84), s(kWgs84), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->equals(c.b), c.equal);
    }
}

// Hash codes stay those of the objects' addresses, equal projections or not.
TEST(ProjectionTest, HashCodesAreTheObjectsOwn) {
    const ProjectionPtr a = proj4(kWgs84);
    const ProjectionPtr b = proj4(kWgs84);
    ASSERT_TRUE(a->equals(b));
    EXPECT_EQ(a->hashCode(), a->Object::hashCode());
    EXPECT_EQ(b->hashCode(), b->Object::hashCode());
    const ProjectionPtr e = plain();
    EXPECT_EQ(e->hashCode(), e->Object::hashCode());
}

TEST(ProjectionTest, EmptyProjection) {
    const ProjectionPtr p = plain();
    EXPECT_TRUE(p->getDefinition().isNull());
    EXPECT_EQ(text(p), "Projection: <empty>");
    EXPECT_TRUE(p->isValid());
    p->init(parsed("proj4 = \"+proj=longlat\""), StreamLocatorPtr());
    EXPECT_TRUE(p->getDefinition().isNull());
}

// Both classes leave a point as it is and answer true.
TEST(ProjectionTest, ToGeographicLeavesThePoint) {
    const ProjectionPtr projections[] = {plain(), proj4(kGaussKrueger3), proj4(nullptr)};
    for (const ProjectionPtr& p : projections) {
        SCOPED_TRACE(text(p));
        const DoublePointPtr point(new DoublePoint(3500123.5, -5.25e6));
        EXPECT_TRUE(p->toGeographic(point));
        EXPECT_EQ(point->x, 3500123.5);
        EXPECT_EQ(point->y, -5.25e6);
    }
}

// duplicate and the instance copy make a new object of the same class sharing the text.
TEST(ProjectionTest, DuplicateSharesTheDefinition) {
    const ProjectionPtr p = proj4(kWgs84);
    const ProjectionPtr copies[] = {p->duplicate(), ProjectionPtr(p->clone())};
    for (const ProjectionPtr& copy : copies) {
        EXPECT_NE(copy.get(), p.get());
        EXPECT_EQ(copy->getClass().get(), ProjectionProj4::classInfo().get());
        EXPECT_EQ(copy->getDefinition().get(), p->getDefinition().get());
    }
    const ProjectionPtr e = plain();
    const ProjectionPtr emptyCopies[] = {e->duplicate(), ProjectionPtr(e->clone())};
    for (const ProjectionPtr& copy : emptyCopies) {
        EXPECT_NE(copy.get(), e.get());
        EXPECT_EQ(copy->getClass().get(), Projection::classInfo().get());
    }
}

}  // namespace
