#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DatabaseSamples.h"
#include "support/CapturingLogWriter.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/geo/ProjectionProj4.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::loader::FeatureLoaderPtr;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::utf8;
using velmo::test::database::DatabaseHolder;
using velmo::test::database::orderOf;
using velmo::test::database::roadBlock;

namespace {

using Lines = std::vector<std::string>;

// A source of the test loader with one road feature per block; extra is added to its node.
std::string source(const std::string& name, const std::string& extra = "") {
    return name + " = { class = \"velmo.test.TestFeatureLoader\" features = { road = \"1\" } " + extra + "} ";
}

std::string sources(const std::string& body) { return "featureSources = { " + body + "}"; }

class FeatureDatabaseConfigurationTest : public testing::Test {
protected:
    void init(const std::string& text) {
        log->clear();
        holder.db->init(parsedText(text), {});
    }
    TestFeatureLoaderPtr loader(const char* name) { return TestFeatureLoaderPtr(holder.db->getLoader(str(name))); }

    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    DatabaseHolder holder;
};

TEST_F(FeatureDatabaseConfigurationTest, UnchangedSourcesKeepTheirLoaders) {
    const std::string text = sources(source("A") + source("B"));
    init(text);
    const TestFeatureLoaderPtr a = loader("A");
    const TestFeatureLoaderPtr b = loader("B");
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(holder.db->configuredLoaders->size(), 2);
    holder.db->load(roadBlock());
    EXPECT_EQ(holder.db->getFeatureCount(), 2);
    const Lines order = orderOf(holder.db);
    init(text);
    EXPECT_EQ(loader("A").get(), a.get());
    EXPECT_EQ(loader("B").get(), b.get());
    EXPECT_EQ(orderOf(holder.db), order);
    EXPECT_EQ(holder.db->getFeatureCount(), 2);  // the loaded data stays
    Lines kept = log->messages();  // in the order of the node's keys
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (Lines{"FeatureDatabase: keep loader 'A'", "FeatureDatabase: keep loader 'B'"}));
    EXPECT_EQ(a->disposals() + b->disposals(), 0);
}

TEST_F(FeatureDatabaseConfigurationTest, AChangedOrRemovedSourceLosesItsLoader) {
    init(sources(source("A") + source("B") + source("C", "")));
    const TestFeatureLoaderPtr a = loader("A");
    const TestFeatureLoaderPtr b = loader("B");
    const TestFeatureLoaderPtr c = loader("C");
    c->setDisposeOnRemove(false);
    // B differs in one character; C is gone.
    init(sources(source("A") + "B = { class = \"velmo.test.TestFeatureLoader\" features = { road = \"2\" } } "));
    EXPECT_EQ(loader("A").get(), a.get());
    ASSERT_FALSE(loader("B").isNull());
    EXPECT_NE(loader("B").get(), b.get());
    EXPECT_TRUE(loader("C").isNull());
    EXPECT_EQ(b->disposals(), 1);
    EXPECT_EQ(c->disposals(), 0);  // not flagged
    EXPECT_TRUE(c->getFeatureDatabase().isNull());
    EXPECT_EQ(holder.db->configuredLoaders->size(), 2);
    const Lines lines = log->messages();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "FeatureDatabase: keep loader 'A'");
    // The dispose lines come in table order.
    EXPECT_TRUE((Lines{lines[1], lines[2]} == Lines{"FeatureDatabase: dispose loader 'B'", "FeatureDatabase: dispose loader 'C'"}) ||
                (Lines{lines[1], lines[2]} == Lines{"FeatureDatabase: dispose loader 'C'", "FeatureDatabase: dispose loader 'B'"}));
    EXPECT_EQ(lines[3], "FeatureDatabase: add new loader 'B'");
}

TEST_F(FeatureDatabaseConfigurationTest, SourcesThatCannotBeMadeAreLoggedAndSkipped) {
    init(sources("bad = { class = \"no.such.Loader\" } text = \"x\" " + source("good")));
    EXPECT_FALSE(loader("good").isNull());
    EXPECT_TRUE(holder.db->getLoader(str("bad")).isNull());
    EXPECT_TRUE(holder.db->getLoader(str("text")).isNull());
    EXPECT_EQ(holder.db->configuredLoaders->size(), 1);
    Lines errors;
    for (const auto& e : log->entries()) {
        // The node reports its own failures too, before they are thrown.
        if (e.level == 1 && e.message.rfind("In SDFNodeBase", 0) != 0) errors.push_back(e.message);
        if (e.message.rfind("could not create", 0) == 0) {
            EXPECT_FALSE(e.throwable.isNull()) << e.message;
        }
    }
    std::sort(errors.begin(), errors.end());
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind("could not create feature loader 'bad'", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("could not create feature loader 'text'", 0), 0u) << errors[1];
    // A duplicate name through code before init: the add pass logs it and keeps no key.
    holder.db->addLoader(TestFeatureLoaderPtr(new TestFeatureLoader("dup")));
    init(sources(source("dup")));
    EXPECT_EQ(holder.db->configuredLoaders->size(), 0);
    EXPECT_EQ(log->messages().back().rfind("could not create feature loader 'dup'", 0), 0u);
}

TEST_F(FeatureDatabaseConfigurationTest, WithoutFeatureSourcesTheLoadersStay) {
    init(sources(source("A")));
    const TestFeatureLoaderPtr a = loader("A");
    init("sourceOrder = [ \"A\" ]");
    EXPECT_EQ(loader("A").get(), a.get());
    ASSERT_FALSE(holder.db->sourceOrder.isNull());
    EXPECT_EQ(holder.db->sourceOrder->size(), 1);
    EXPECT_TRUE(log->messages().empty());
    init("");
    EXPECT_TRUE(holder.db->sourceOrder.isNull());
    EXPECT_TRUE(holder.db->getTypeModel().isNull());
}

TEST_F(FeatureDatabaseConfigurationTest, CoreProjectionAndTypeModel) {
    init("typeModel = { }");
    EXPECT_FALSE(holder.db->getTypeModel().isNull());
    EXPECT_EQ(holder.db->getCoreProjection().get(), geo::ProjectionProj4::wgs84().get());
    init(sources(source("A")));
    EXPECT_TRUE(holder.db->getTypeModel().isNull());
    const TestFeatureLoaderPtr a = loader("A");
    EXPECT_EQ(a->getProjection().get(), geo::ProjectionProj4::wgs84().get());
    holder.db->load(roadBlock());
    ASSERT_EQ(holder.db->getFeatureCount(), 1);
    // The empty projection equals every projection: over WGS84 it changes nothing.
    init("coreTransformation = { type = \"noop\" }");
    EXPECT_EQ(holder.db->getCoreProjection().get(), geo::ProjectionProj4::wgs84().get());
    EXPECT_EQ(holder.db->getFeatureCount(), 1);
    // Another projection clears every loader and reaches each of them.
    const geo::ProjectionPtr other = geo::ProjectionProj4::gaussKrueger3();
    holder.db->setCoreProjection(other);
    EXPECT_EQ(holder.db->getFeatureCount(), 0);
    EXPECT_EQ(a->getProjection().get(), other.get());
    // A loader attached later gets the current one.
    const TestFeatureLoaderPtr later(new TestFeatureLoader("later"));
    holder.db->addLoader(later);
    EXPECT_EQ(later->getProjection().get(), other.get());
    holder.db->setCoreProjection({});
    EXPECT_TRUE(holder.db->getCoreProjection().isNull());
    holder.db->setCoreProjection({});
    EXPECT_TRUE(a->getProjection().isNull());
}

}  // namespace
