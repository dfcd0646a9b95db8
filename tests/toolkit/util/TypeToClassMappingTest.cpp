#include <gtest/gtest.h>

#include <string>

#include "sdf/parser/SDFParser.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/TypeToClassMapping.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::util::TypeToClassMapping;
using com::kest::map::tarnel::util::TypeToClassMappingPtr;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

// The stored class name, "(null)" for none.
std::string classOf(const TypeToClassMappingPtr& m, const char* type) {
    const lang::StringPtr c = m->getClassName(text(type));
    return c.isNull() ? "(null)" : c->toUTF8();
}

}  // namespace

TEST(TypeToClassMappingTest, PutAllTakesOnlyTexts) {
    const TypeToClassMappingPtr m(new TypeToClassMapping());
    m->put(text("a"), text("old.A"));
    m->put(text("keep"), text("x.Keep"));
    const SDFNodePtr node = SDFParserPtr(new SDFParser())->parseText(text("a = \"new.A\" b = { c = \"1\" } c = [ \"1\" ]"));
    m->putAll(node);
    m->putAll(SDFNodePtr());
    struct Case {
        const char* type;
        const char* className;
    };
    const Case cases[] = {{"a", "new.A"}, {"keep", "x.Keep"}, {"b", "(null)"}, {"c", "(null)"}, {"A", "(null)"},
                          {"never", "(null)"}};
    for (const Case& c : cases) EXPECT_EQ(classOf(m, c.type), c.className) << c.type;

    m->remove(text("keep"));
    EXPECT_EQ(classOf(m, "keep"), "(null)");
    EXPECT_EQ(std::string(m->toString()->toUTF8()), "{a=new.A}");
    m->clear();
    EXPECT_EQ(classOf(m, "a"), "(null)");
}

TEST(TypeToClassMappingTest, CloneSharesTheTable) {
    const TypeToClassMappingPtr m(new TypeToClassMapping());
    const TypeToClassMappingPtr copy(m->clone());
    ASSERT_NE(copy.get(), m.get());
    m->put(text("x"), text("p.X"));
    copy->put(text("y"), text("p.Y"));
    EXPECT_EQ(classOf(copy, "x"), "p.X");
    EXPECT_EQ(classOf(m, "y"), "p.Y");
    // Identity equality.
    EXPECT_FALSE(m->equals(lang::ObjectPtr(copy)));
}
