#include <gtest/gtest.h>

#include <string>

#include "sdf/parser/SDFParser.h"
#include "support/ConfigurableDoubles.h"
#include "support/Failures.h"
#include "support/MemoryStreamFactory.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/TypeToClassMapping.h"
#include "toolkit/util/locator/CombinedResourceLocator.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace lang = tolv::base::java::lang;
namespace cfg = velmo::test::configurable;
using com::kest::map::tarnel::util::TypeToClassMapping;
using com::kest::map::tarnel::util::TypeToClassMappingPtr;
using com::kest::map::tarnel::util::locator::CombinedResourceLocator;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::map::tarnel::util::sdf::SDFUtil;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

SDFNodePtr parse(const std::string& s) { return SDFParserPtr(new SDFParser())->parseText(text(s)); }

class SDFUtilCreationTest : public testing::Test {
protected:
    SDFUtilCreationTest() {
        cfg::registerAll();
        mapping_->put(text("rec"), text("velmo.test.Recording"));
        mapping_->put(text("plain"), text("velmo.test.Plain"));
    }

    const TypeToClassMappingPtr mapping_{new TypeToClassMapping()};
    const StreamLocatorPtr locator_{lang::ObjectPtr(new CombinedResourceLocator())};
};

}  // namespace

// Every failure, with its exact text; the node errors name the parsed node that describes the object.
TEST_F(SDFUtilCreationTest, FailuresAndTheirTexts) {
    struct Case {
        const char* config;  // the object is described by node "o"
        const char* required;  // null: any class
        bool withMapping;
        const char* message;
    };
    const Case cases[] = {
        {"o = { a = \"1\" }", nullptr, true, "In SDFNodeBase 'o': no class or type name given (<string>:1)"},
        {"o = { type = \"Rec\" }", nullptr, true, "In SDFNodeBase 'o': unknown type \"Rec\" (<string>:1)"},
        {"o = { type = \"rec\" }", nullptr, false, "In SDFNodeBase 'o': unknown type \"rec\" (<string>:1)"},
        {"o = { class = \"velmo.test.Nowhere\" }", nullptr, true, "class velmo.test.Nowhere not found"},
        {"o = { class = \"velmo.test.Unmakeable\" }", nullptr, true,
         "In SDFNodeBase 'o': cannot load class velmo.test.Unmakeable (<string>:1)"},
        {"o = { class = \"velmo.test.Plain\" }", "velmo.test.Marked", true,
         "In SDFNodeBase 'o': 'velmo.test.Plain' is no instance of class 'velmo.test.Marked' (<string>:1)"},
        {"o = { class = \"velmo.test.Recording\" }", "velmo.test.RecordingChild", true,
         "In SDFNodeBase 'o': 'velmo.test.Recording' is no instance of class 'velmo.test.RecordingChild' (<string>:1)"},
        // Without factory and of the wrong kind: the kind is checked first.
        {"o = { class = \"velmo.test.Unmakeable\" }", "velmo.test.Marked", true,
         "In SDFNodeBase 'o': 'velmo.test.Unmakeable' is no instance of class 'velmo.test.Marked' (<string>:1)"},
        {"o = { class = { x = \"1\" } }", nullptr, true, "In SDFNodeBase 'o': property 'class' is not atomic (<string>:1)"},
        {"o = { type = [ \"a\" ] }", nullptr, true, "In SDFNodeBase 'o': property 'type' is not atomic (<string>:1)"},
        {"o = { class = \"velmo.test.Refusing\" }", nullptr, true, "init refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const SDFNodePtr o = parse(c.config)->getNode(text("o"));
        lang::Class* required = c.required == nullptr ? nullptr : lang::Class::forName(text(c.required)).get();
        const TypeToClassMappingPtr mapping = c.withMapping ? mapping_ : TypeToClassMappingPtr();
        const int before = cfg::factoryCalls;
        EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::createInstance(o, locator_, required, mapping); }), c.message);
        if (c.required != nullptr) {
            EXPECT_EQ(cfg::factoryCalls, before) << "a foreign object was made";
        }
    }
    // A made object whose init fails is released.
    EXPECT_EQ(cfg::destroyed, 1);
}

TEST_F(SDFUtilCreationTest, ClassWinsOverTypeAndInitGetsTheVeryNodeAndLocator) {
    const SDFNodePtr o = parse("o = { class = \"velmo.test.Recording\" type = \"none\" k = \"v\" }")->getNode(text("o"));
    const lang::ObjectPtr made = SDFUtil::createInstance(o, locator_, nullptr, mapping_);
    ASSERT_TRUE(cfg::Recording::classInfo()->isInstance(made));
    const cfg::RecordingPtr r(made);
    EXPECT_EQ(r->inits, 1);
    EXPECT_EQ(r->node.get(), o.get());
    EXPECT_EQ(r->locator.getObject(), locator_.getObject());

    // A mapped type; a required superclass and a required interface.
    const SDFNodePtr typed = parse("o = { type = \"rec\" }")->getNode(text("o"));
    for (lang::Class* required : {cfg::Recording::classInfo().get(), cfg::Marked::classInfo().get(),
                                  com::kest::map::tarnel::util::sdf::Initializable::classInfo().get()}) {
        const lang::ObjectPtr m = SDFUtil::createInstance(typed, locator_, required, mapping_);
        EXPECT_EQ(std::string(m->getClass()->getName()->toUTF8()), "velmo.test.Recording");
        EXPECT_EQ(cfg::RecordingPtr(m)->node.get(), typed.get());
    }
    const SDFNodePtr child = parse("o = { class = \"velmo.test.RecordingChild\" }")->getNode(text("o"));
    EXPECT_EQ(std::string(SDFUtil::createInstance(child, locator_, cfg::Recording::classInfo().get())->getClass()->getName()->toUTF8()),
              "velmo.test.RecordingChild");

    // Not Initializable: made, never handed the node.
    const SDFNodePtr plain = parse("o = { type = \"plain\" }")->getNode(text("o"));
    EXPECT_EQ(std::string(SDFUtil::createInstance(plain, locator_, nullptr, mapping_)->getClass()->getName()->toUTF8()),
              "velmo.test.Plain");
    EXPECT_EQ(std::string(SDFUtil::createByClassName(plain, locator_, nullptr, text("velmo.test.Plain"))->getClass()->getName()->toUTF8()),
              "velmo.test.Plain");
}

TEST_F(SDFUtilCreationTest, FromAProperty) {
    const SDFNodePtr root =
        parse("nested = { type = \"rec\" } byClass = \"velmo.test.Recording\" byType = \"rec\" list = [ \"x\" ]");
    // A nested node is the description and the config.
    const cfg::RecordingPtr nested(SDFUtil::createInstanceFromProperty(root, text("nested"), locator_, nullptr, mapping_));
    EXPECT_EQ(nested->node.get(), root->getNode(text("nested")).get());
    // A text: the class name without a mapping, a type name with one; the holding node is the config.
    const cfg::RecordingPtr byClass(SDFUtil::createInstanceFromProperty(root, text("byClass"), locator_, nullptr,
                                                                        TypeToClassMappingPtr()));
    EXPECT_EQ(byClass->node.get(), root.get());
    const cfg::RecordingPtr byType(SDFUtil::createInstanceFromProperty(root, text("byType"), locator_, nullptr, mapping_));
    EXPECT_EQ(byType->node.get(), root.get());

    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::createInstanceFromProperty(root, text("list"), locator_, nullptr, mapping_); }),
              "In SDFNodeBase '': cannot create instance from property 'list' (<string>:1)");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::createInstanceFromProperty(root, text("gone"), locator_, nullptr, mapping_); }),
              "In SDFNodeBase '': property 'gone' not found (<string>:1)");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::createInstanceFromProperty(root, text("byClass"), locator_, nullptr, mapping_); }),
              "In SDFNodeBase '': unknown type \"velmo.test.Recording\" (<string>:1)");
    EXPECT_EQ(
        velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::createInstanceFromProperty(root, text("nested"), locator_, nullptr, TypeToClassMappingPtr()); }),
        "In SDFNodeBase 'nested': unknown type \"rec\" (<string>:1)");
}
