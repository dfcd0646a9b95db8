#include <gtest/gtest.h>

#include <string>

#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/kvdf/MapFilePath.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::kvdf::withoutSchemePrefix;

struct PathCase {
    const char* path;
    const char* expected;
};

// Written from the rule: a prefix of two or more characters before the first colon, with no '/'
// in it, is a scheme and goes with its colon; everything else is a path and stays whole.
const PathCase pathCases[] = {
    {"file:/data/x.kvdf", "/data/x.kvdf"},
    {"file:x.kvdf", "x.kvdf"},
    {"jar:file:/m/a.quor", "file:/m/a.quor"},
    {"ab:", ""},
    {"/data/a:b/x.kvdf", "/data/a:b/x.kvdf"},
    {"a/b:c.kvdf", "a/b:c.kvdf"},
    {"C:/maps/x.kvdf", "C:/maps/x.kvdf"},
    {":x.kvdf", ":x.kvdf"},
    {"/data/x.kvdf", "/data/x.kvdf"},
    {"x.kvdf", "x.kvdf"},
    {"", ""},
};

TEST(MapFilePathTest, DropsOnlyASchemePrefix) {
    for (const PathCase& c : pathCases) {
        const lang::StringPtr out = withoutSchemePrefix(lang::String::fromUTF8(c.path));
        ASSERT_FALSE(out.isNull()) << c.path;
        EXPECT_TRUE(out->equals(c.expected)) << c.path << " gave " << out->toUTF8();
    }
}

TEST(MapFilePathTest, NullStaysNull) {
    EXPECT_TRUE(withoutSchemePrefix(lang::StringPtr()).isNull());
}

}  // namespace
