#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sdf/input/FileStreamFactory.h"
#include "sdf/input/RelativeName.h"
#include "support/StreamText.h"
#include "support/TemporaryDirectory.h"
#include "support/UserDirectory.h"
#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/String.h"

namespace io = tolv::base::java::io;
using velmo::test::readAll;
namespace lang = tolv::base::java::lang;
using com::kest::sdf::input::FileStreamFactory;
using com::kest::sdf::input::FileStreamFactoryPtr;
using com::kest::sdf::input::staysBelowRoot;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

// A working directory holding maps/theme.sdf, maps/sub/ and top.sdf.
class FileStreamFactoryTest : public testing::Test {
protected:
    FileStreamFactoryTest() : user_(root_.path()) {
        root_.writeFile("maps/theme.sdf", "theme");
        root_.writeFile("maps/sub/inner.sdf", "inner");
        root_.writeFile("top.sdf", "top");
    }
    std::string absolute(const std::string& relative) const { return root_.file(relative); }

    velmo::test::TemporaryDirectory root_;
    velmo::test::UserDirectory user_;
};

}  // namespace

TEST(RelativeNameTest, ClimbingAboveTheRootIsRefused) {
    struct Case {
        const char* name;
        bool stays;
    };
    const Case cases[] = {
        {"a", true},          {"a/../b", true},    {"./a/./b", true},   {"a//b", true},     {"", true},
        {"..", false},        {"../b", false},     {"a/../../b", false}, {"./../a", false}, {"a/b/../../..", false},
        {"a\\..\\..\\b", false}, {"...", true},    {"..a/b", true},     {"a/..", true},
    };
    for (const auto& c : cases) EXPECT_EQ(staysBelowRoot(text(c.name)), c.stays) << c.name;
    EXPECT_FALSE(staysBelowRoot(lang::StringPtr()));
}

TEST_F(FileStreamFactoryTest, NamesResolveAgainstTheBasePath) {
    struct Case {
        const char* basePath;  // null: none
        std::string name;
        std::string found;  // expected path, empty for not found
    };
    const std::string theme = absolute("maps/theme.sdf");
    const Case cases[] = {
        {"maps", "theme.sdf", theme},
        {"maps/", "theme.sdf", theme},
        {"maps", "sub/../theme.sdf", absolute("maps/theme.sdf")},
        {"maps", "../theme.sdf", ""},
        {"maps", "../top.sdf", ""},  // exists, but above the base path
        {"maps", "sub/../../theme.sdf", ""},
        {"maps", "missing.sdf", ""},
        // An absolute name ignores the base path.
        {"maps", absolute("top.sdf"), absolute("top.sdf")},
        {"elsewhere", theme, theme},
        // No base path: a relative name is used unchanged, against the working directory.
        {nullptr, "maps/theme.sdf", "maps/theme.sdf"},
        {nullptr, "../x/../top.sdf", ""},
        // A drive letter counts as absolute and is used unchanged (no such file here).
        {"maps", "x:y", ""},
        // The empty base path is the root of the file system.
        {"", theme.substr(1), theme},
        // A directory is found.
        {"maps", "sub", absolute("maps/sub")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.basePath == nullptr ? "(none)" : c.basePath) + " | " + c.name);
        const FileStreamFactoryPtr f(c.basePath == nullptr ? new FileStreamFactory()
                                                           : new FileStreamFactory(text(c.basePath)));
        const io::FilePtr file = f->getFile(text(c.name));
        if (c.found.empty()) {
            EXPECT_TRUE(file.isNull());
            EXPECT_TRUE(f->openStream(text(c.name)).isNull());
        } else {
            ASSERT_FALSE(file.isNull());
            EXPECT_EQ(std::filesystem::path(file->getPath()->toUTF8()), std::filesystem::path(absolute("")) / c.found);
        }
    }
}

TEST_F(FileStreamFactoryTest, OpensFilesAndRefusesDirectories) {
    const FileStreamFactoryPtr f(new FileStreamFactory(text("maps")));
    EXPECT_EQ(readAll(f->openStream(text("theme.sdf"))), "theme");
    EXPECT_EQ(readAll(f->openStream(text("sub/inner.sdf"))), "inner");
    EXPECT_EQ(readAll(FileStreamFactoryPtr(new FileStreamFactory())->openStream(text("top.sdf"))), "top");
    EXPECT_THROW(f->openStream(text("sub")), io::FileNotFoundExceptionPtr);
    // Re-based: the next lookup uses the new path; nothing is cached.
    f->setBasePath(text("maps/sub"));
    EXPECT_TRUE(f->openStream(text("theme.sdf")).isNull());
    EXPECT_EQ(readAll(f->openStream(text("inner.sdf"))), "inner");
    root_.writeFile("maps/sub/theme.sdf", "late");
    EXPECT_EQ(readAll(f->openStream(text("theme.sdf"))), "late");
    f->setBasePath(lang::StringPtr());
    EXPECT_EQ(readAll(f->openStream(text("top.sdf"))), "top");
}

TEST_F(FileStreamFactoryTest, NamesThatNameNoFile) {
    const FileStreamFactoryPtr f(new FileStreamFactory(text("maps")));
    EXPECT_TRUE(f->getFile(lang::StringPtr()).isNull());
    EXPECT_TRUE(f->openStream(lang::StringPtr()).isNull());
    // "theme.sdf" U+0000 "x" would reach the file as "theme.sdf".
    const char16_t withNul[] = {u't', u'h', u'e', u'm', u'e', u'.', u's', u'd', u'f', 0, u'x'};
    const lang::StringPtr nul(new lang::String(withNul, 11));
    EXPECT_TRUE(f->getFile(nul).isNull());
    EXPECT_TRUE(f->openStream(nul).isNull());
    const char16_t lone[] = {u't', u'h', u'e', u'm', u'e', u'.', u's', u'd', u'f', 0xD800};
    EXPECT_TRUE(f->getFile(lang::StringPtr(new lang::String(lone, 10))).isNull());
}

TEST(FileStreamFactoryTextTest, ClassNameAndBasePath) {
    EXPECT_EQ(std::string(FileStreamFactoryPtr(new FileStreamFactory())->toString()->toUTF8()),
              "com.kest.sdf.input.FileStreamFactory(no base path)");
    EXPECT_EQ(std::string(FileStreamFactoryPtr(new FileStreamFactory(text("x")))->toString()->toUTF8()),
              "com.kest.sdf.input.FileStreamFactory(x)");
    EXPECT_EQ(std::string(FileStreamFactoryPtr(new FileStreamFactory(text("")))->toString()->toUTF8()),
              "com.kest.sdf.input.FileStreamFactory()");
}
