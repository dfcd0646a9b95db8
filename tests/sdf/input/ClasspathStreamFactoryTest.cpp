#include <gtest/gtest.h>

#include <string>

#include "sdf/input/ClasspathStreamFactory.h"
#include "support/StreamText.h"
#include "support/TemporaryDirectory.h"
#include "support/UserDirectory.h"
#include "tolv/base/java/lang/String.h"

namespace io = tolv::base::java::io;
using velmo::test::readAll;
namespace lang = tolv::base::java::lang;
using com::kest::sdf::input::ClasspathStreamFactory;
using com::kest::sdf::input::ClasspathStreamFactoryPtr;

// The runtime's class path is the working directory.
TEST(ClasspathStreamFactoryTest, NamesWithAndWithoutLeadingSlash) {
    velmo::test::TemporaryDirectory root;
    root.writeFile("a.sdf", "a");
    root.writeFile("HTTP:/x", "upper");
    root.writeFile("dir/b.sdf", "b");
    const velmo::test::UserDirectory user(root.path());
    const ClasspathStreamFactoryPtr f(new ClasspathStreamFactory());
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"a.sdf", "a"},         {"/a.sdf", "a"},       {"dir/b.sdf", "b"}, {"/dir/b.sdf", "b"},
        {"missing.sdf", "<null>"},
        // Exactly "http://" is no class-path name; other cases are looked up.
        {"http://x", "<null>"}, {"HTTP://x", "upper"},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(f->openStream(lang::String::fromUTF8(c.name))), c.content) << c.name;
    EXPECT_EQ(readAll(f->openStream(lang::StringPtr())), "<null>");
}
