#include <gtest/gtest.h>

#include <string>

#include "debug/Debug.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "support/MemoryStreamFactory.h"
#include "support/SdfTrees.h"
#include "support/TemporaryDirectory.h"
#include "support/UserDirectory.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/SDFLoader.h"

namespace lang = tolv::base::java::lang;
using com::kest::debug::Debug;
using com::kest::map::tarnel::util::locator::SDFLoader;
using com::kest::map::tarnel::util::locator::SDFLoaderPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::input::StreamFactoryPtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

std::string value(const SDFNodePtr& node, const char* key) {
    const lang::StringPtr v = node->getString(text(key), lang::StringPtr());
    return v.isNull() ? "(none)" : std::string(v->toUTF8());
}

constexpr const char* kCombined = "com.kest.map.tarnel.util.locator.CombinedResourceLocator";

// The working directory holds a.sdf, b.sdf, " b.sdf" and the directory maps/ with theme.sdf.
class SDFLoaderTest : public testing::Test {
protected:
    SDFLoaderTest() : user_(root_.path()) {
        root_.writeFile("a.sdf", "a = \"a\"");
        root_.writeFile("b.sdf", "b = \"b\"");
        root_.writeFile(" b.sdf", "b = \"blank\"");
        root_.writeFile("maps/theme.sdf", "t = \"theme\"");
    }

    velmo::test::TemporaryDirectory root_;
    velmo::test::UserDirectory user_;
    const SDFLoaderPtr loader_{new SDFLoader()};
};

}  // namespace

TEST_F(SDFLoaderTest, CreateLocatorByPrefix) {
    loader_->setReferer(text("http://app.example/"));
    struct Case {
        const char* text;
        const char* description;
    };
    const Case cases[] = {
        {"file:/x", "com.kest.map.tarnel.util.locator.URLResourceLocator(file:/x)"},
        {"http://h/x", "com.kest.map.tarnel.util.locator.HttpResourceLocator(http://h/x)"},
        {"FILE:/x", "com.kest.map.tarnel.util.locator.FileResourceLocator(FILE:/x)"},
        {"https://h/x", "com.kest.map.tarnel.util.locator.FileResourceLocator(https://h/x)"},
        {"maps", "com.kest.map.tarnel.util.locator.FileResourceLocator(maps)"},
    };
    for (const Case& c : cases) {
        const StreamLocatorPtr made = loader_->createLocator(text(c.text));
        EXPECT_EQ(std::string(made.getObject()->toString()->toUTF8()), c.description);
    }
    // Nothing was added to the chain.
    EXPECT_EQ(std::string(loader_->getStreamLocator().getObject()->toString()->toUTF8()), std::string(kCombined) + "\n");
}

TEST_F(SDFLoaderTest, AChainFindsNothingUntilLocatorsAreAdded) {
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { loader_->load(text("a.sdf")); }),
              "resource 'a.sdf' not found, used locators:\n" + std::string(kCombined) + "\n'");
    loader_->addDefaultLocators();
    loader_->prependLocator(text("maps"));
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { loader_->load(text("none.sdf")); }),
              "resource 'none.sdf' not found, used locators:\n" + std::string(kCombined) +
                  "\n"
                  "  com.kest.map.tarnel.util.locator.FileResourceLocator(maps)\n"
                  "  com.kest.map.tarnel.util.locator.ClasspathResourceLocator\n"
                  "  com.kest.map.tarnel.util.locator.FileResourceLocator(no base path)\n'");
    EXPECT_EQ(value(loader_->load(text("theme.sdf")), "t"), "theme");
    // A copy shares the chain.
    const SDFLoaderPtr copy(loader_->clone());
    copy->appendLocator(StreamFactoryPtr(copy->createLocator(text("elsewhere"))));
    EXPECT_NE(std::string(loader_->getStreamLocator().getObject()->toString()->toUTF8()).find("(elsewhere)"),
              std::string::npos);
}

// The class path is asked first: an absolute name P is read as the class resource P without its
// "/", which the working directory holds.
TEST_F(SDFLoaderTest, ClassPathBeforeFiles) {
    velmo::test::TemporaryDirectory other;
    other.writeFile("real.sdf", "where = \"file\"");
    const std::string p = other.file("real.sdf");
    root_.writeFile(p.substr(1), "where = \"classpath\"");
    loader_->addDefaultLocators();
    EXPECT_EQ(value(loader_->load(text(p)), "where"), "classpath");
    std::filesystem::remove(root_.file(p.substr(1)));
    EXPECT_EQ(value(loader_->load(text(p)), "where"), "file");
}

TEST_F(SDFLoaderTest, NameListsAreSplitAsEachLoadSays) {
    loader_->appendLocator(text(root_.path().string()));
    // "," only, empty pieces dropped, pieces untrimmed.
    const SDFNodePtr two = loader_->load(text("a.sdf,,b.sdf"));
    EXPECT_EQ(value(two, "a"), "a");
    EXPECT_EQ(value(two, "b"), "b");
    EXPECT_EQ(value(loader_->load(text("a.sdf, b.sdf")), "b"), "blank");
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([&] { loader_->load(text("a.sdf:b.sdf")); }).find("resource 'a.sdf:b.sdf' not found"),
              std::string::npos);
    // The base node's names are a parser list: ":" and ";" separate too.
    for (const char* names : {"a.sdf:b.sdf", "a.sdf;b.sdf"}) {
        loader_->loadBaseNode(text(names));
        EXPECT_EQ(value(loader_->getBaseNode(), "a"), "a") << names;
        EXPECT_EQ(value(loader_->getBaseNode(), "b"), "b") << names;
    }
    loader_->clearBaseNode();
    EXPECT_TRUE(loader_->getBaseNode().isNull());
}

TEST_F(SDFLoaderTest, LoadsCopyTheBaseNodeAndMergeOverridesFirst) {
    const velmo::test::MemoryStreamFactoryPtr memory(new velmo::test::MemoryStreamFactory());
    memory->add("r.sdf", "a = \"2\"");
    loader_->appendLocator(StreamFactoryPtr(lang::ObjectPtr(memory)));
    const SDFNodePtr base(new SDFNode());
    base->put(text("a"), text("0"));
    loader_->setBaseNode(base);

    const SDFNodePtr overrides(new SDFNode());
    overrides->put(text("a"), text("1"));
    overrides->put(text("b"), text("1"));
    const lang::StringArrayPtr names(new lang::StringArray({text("r.sdf")}));
    const SDFNodePtr merged = loader_->load(names, loader_->getStreamLocator(), overrides);
    EXPECT_EQ(value(merged, "a"), "2");
    EXPECT_EQ(value(merged, "b"), "1");

    const SDFNodePtr first = loader_->load(names);
    const SDFNodePtr second = loader_->load(names);
    first->put(text("c"), text("first"));
    EXPECT_EQ(value(second, "c"), "(none)");
    EXPECT_EQ(value(base, "a"), "0");
    EXPECT_EQ(value(base, "c"), "(none)");
    EXPECT_EQ(loader_->getBaseNode().get(), base.get());
}

TEST_F(SDFLoaderTest, EachResourceIsLogged) {
    const velmo::test::CapturingLogWriterPtr log(new velmo::test::CapturingLogWriter());
    Debug::setLogWriter(log);
    loader_->appendLocator(text(root_.path().string()));
    loader_->load(text("a.sdf,b.sdf"));
    bool a = false;
    bool b = false;
    for (const std::string& m : log->messages()) {
        a = a || m.find("loading sdf file 'a.sdf'") != std::string::npos;
        b = b || m.find("loading sdf file 'b.sdf'") != std::string::npos;
    }
    EXPECT_TRUE(a && b);
}
