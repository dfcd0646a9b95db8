#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "support/UserDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::String;
using lang::StringPtr;
using velmo::test::TemporaryDirectory;
using velmo::test::UserDirectory;

namespace {
StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }
io::FilePtr file(const std::string& path) { return io::FilePtr(new io::File(s(path))); }
std::string text(const StringPtr& p) { return p.isNull() ? std::string("<null>") : std::string(p->toUTF8()); }

std::vector<std::string> sorted(const lang::StringArrayPtr& names) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < names->length; ++i) out.push_back(text((*names)[i]));
    std::sort(out.begin(), out.end());
    return out;
}

class PrefixFilter : public io::FilenameFilter {
public:
    bool accept(const io::FilePtr& dir, const StringPtr& name) override {
        sawDirectory = !dir.isNull();
        return name->startsWith(String::fromUTF8("a"));
    }
    bool sawDirectory = false;
};
}  // namespace

TEST(FileTest, NamesParentsAndAbsoluteness) {
    struct Case {
        std::string path, name, parent;
        bool absolute;
    };
    const Case cases[] = {
        {"/a/b.txt", "b.txt", "/a", true}, {"b.txt", "b.txt", "<null>", false}, {"/a/b", "b", "/a", true},
        {"/a", "a", "/", true},           {"/", "", "<null>", true},           {"a/b", "b", "a", false},
        {"a", "a", "<null>", false},       {"C:/x", "x", "C:/", true},          {"C:x", "C:x", "<null>", true},
        {"", "", "<null>", false},
    };
    for (const Case& c : cases) {
        const io::FilePtr f = file(c.path);
        EXPECT_EQ(text(f->getName()), c.name) << c.path;
        EXPECT_EQ(text(f->getParent()), c.parent) << c.path;
        EXPECT_EQ(f->isAbsolute(), c.absolute) << c.path;
    }
    EXPECT_TRUE(file("/a")->getParentFile()->equals(lang::ObjectPtr(file("/"))));
    EXPECT_TRUE(file("a")->getParentFile().isNull());
}

TEST(FileTest, ConstructorsJoinTexts) {
    EXPECT_THROW(io::FilePtr(new io::File(StringPtr())), lang::NullPointerExceptionPtr);
    EXPECT_THROW(io::FilePtr(new io::File(s("/a"), StringPtr())), lang::NullPointerExceptionPtr);
    struct Case {
        StringPtr directory;
        std::string name, stored;
    };
    const Case cases[] = {{StringPtr(), "b", "b"}, {s("/a"), "b", "/a/b"}, {s("/a/"), "b", "/a/b"}};
    for (const Case& c : cases) {
        const io::FilePtr f(new io::File(c.directory, s(c.name)));
        EXPECT_TRUE(f->equals(lang::ObjectPtr(file(c.stored)))) << c.stored;
    }
    const io::FilePtr fromNull(new io::File(io::FilePtr(), s("b")));
    EXPECT_TRUE(fromNull->equals(lang::ObjectPtr(file("b"))));
}

TEST(FileTest, CanonicalPaths) {
    TemporaryDirectory dir;
    const std::string userDir = dir.path().string();
    UserDirectory user(dir.path());
    struct Case {
        std::string path, canonical;
    };
    const Case cases[] = {
        {"b", userDir + "/b"},      {"/a/b/../c", "/a/c"},    {"/a/./b", "/a/b"},
        {"/a/b/../../c", "/c"},     {"/../x", "/../x"},       {"/a/./../b", "/b"},
        {"/a\\b\\c", "/a/b/c"},         {"/a//b", "/a//b"},       {"/a/.", "/a/."},
        {"/a/..", "/a/.."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(file(c.path)->getPath()), c.canonical) << c.path;
        EXPECT_EQ(text(file(c.path)->toString()), c.canonical) << c.path;
    }
    const io::FilePtr joined(new io::File(file("b"), s("x")));
    EXPECT_EQ(text(joined->getPath()), userDir + "/b/x");
    EXPECT_EQ(text(file("b")->getAbsoluteFile()->getName()), "b");
}

// The text hash of "a/b" is 97*31*31 + 47*31 + 98 = 94772; 94772 ^ 1234321 = 1288101.
TEST(FileTest, HashAndEquality) {
    EXPECT_EQ(file("")->hashCode(), 1234321);
    EXPECT_EQ(file("a/b")->hashCode(), 1288101);
    EXPECT_TRUE(file("a/x")->equals(lang::ObjectPtr(file("a/x"))));
    EXPECT_FALSE(file("a/x")->equals(lang::ObjectPtr(file("./a/x"))));
    EXPECT_FALSE(file("a/x")->equals(lang::ObjectPtr(s("a/x"))));
    EXPECT_FALSE(file("a/x")->equals(lang::ObjectPtr()));
}

TEST(FileTest, QuestionsAboutFiles) {
    TemporaryDirectory dir;
    dir.writeFile("plain", "12345");
    dir.writeFile("locked", "x");
    ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    dir.writeFile("st*r", "x");
    struct Case {
        std::string name;
        bool exists, read, write, isFile, isDirectory;
    };
    const Case cases[] = {
        {"plain", true, true, true, true, false},   {"", true, true, true, false, true},
        {"fifo", true, true, true, false, false},    {"missing", false, false, false, false, false},
        {"st*r", false, false, false, false, false}, {"locked", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        const io::FilePtr f = file(dir.file(c.name));
        EXPECT_EQ(f->exists(), c.exists) << c.name;
        EXPECT_EQ(f->canRead(), c.read) << c.name;
        EXPECT_EQ(f->canWrite(), c.write) << c.name;
        EXPECT_EQ(f->isFile(), c.isFile) << c.name;
        EXPECT_EQ(f->isDirectory(), c.isDirectory) << c.name;
    }
    EXPECT_EQ(file(dir.file("plain"))->length(), 5);
    EXPECT_EQ(file(dir.file("missing"))->length(), 0);
    const timeval times[2] = {{1300000000, 0}, {1400000000, 0}};
    ASSERT_EQ(::utimes(dir.file("plain").c_str(), times), 0);
    EXPECT_EQ(file(dir.file("plain"))->lastModified(), 1400000000);
    EXPECT_EQ(file(dir.file("missing"))->lastModified(), 0);
}

TEST(FileTest, CreateRenameDelete) {
    TemporaryDirectory dir;
    EXPECT_TRUE(file(dir.file("one"))->mkdir());
    EXPECT_FALSE(file(dir.file("one"))->mkdir());
    EXPECT_FALSE(file(dir.file("one"))->mkdirs());
    EXPECT_TRUE(file(dir.file("a/b/c"))->mkdirs());
    EXPECT_TRUE(file(dir.file("a/b/c"))->isDirectory());
    EXPECT_TRUE(file(dir.file("x/y/"))->mkdirs());
    EXPECT_TRUE(file(dir.file("x/y"))->isDirectory());

    dir.writeFile("f", "data");
    EXPECT_TRUE(file(dir.file("f"))->renameTo(file(dir.file("g"))));
    EXPECT_FALSE(file(dir.file("f"))->exists());
    dir.writeFile("h", "other");
    EXPECT_FALSE(file(dir.file("g"))->renameTo(file(dir.file("h"))));
    EXPECT_EQ(dir.readFile("h"), "other");

    EXPECT_TRUE(file(dir.file("g"))->deleteFile());
    EXPECT_FALSE(file(dir.file("g"))->exists());
    EXPECT_TRUE(file(dir.file("one"))->deleteFile());
    EXPECT_FALSE(file(dir.file("a"))->deleteFile());  // not empty
    EXPECT_TRUE(file(dir.file("a"))->exists());
}

TEST(FileTest, Listing) {
    TemporaryDirectory dir;
    dir.writeFile("maps/b.kvdf", "");
    dir.writeFile("maps/a.kvdf", "");
    dir.writeFile("maps/.hidden/x", "");
    dir.writeFile("maps/sub/y", "");
    dir.writeFile(".profile", "");

    EXPECT_EQ(file(dir.file("missing"))->list()->length, 0);
    EXPECT_EQ(file(dir.file("maps/a.kvdf"))->list()->length, 0);
    EXPECT_EQ(file(dir.file("ma*"))->list()->length, 0);
    const std::vector<std::string> all = {".hidden", "a.kvdf", "b.kvdf", "sub"};
    EXPECT_EQ(sorted(file(dir.file("maps"))->list()), all);
    EXPECT_EQ(sorted(file(dir.file("maps/.hidden"))->list()), std::vector<std::string>{"x"});

    UserDirectory user(dir.path());
    EXPECT_EQ(sorted(file("./maps/sub")->list()), std::vector<std::string>{"y"});
    EXPECT_EQ(sorted(file("maps")->list()), all);
    const std::vector<std::string> top = sorted(file(".")->list());
    EXPECT_NE(std::find(top.begin(), top.end(), ".profile"), top.end());

    PrefixFilter filter;
    EXPECT_EQ(sorted(file("maps")->list(&filter)), std::vector<std::string>{"a.kvdf"});
    EXPECT_TRUE(filter.sawDirectory);
    EXPECT_EQ(sorted(file("maps")->list(nullptr)), all);

    const io::FileArrayPtr files = file("maps")->listFiles();
    ASSERT_EQ(files->length, 4);
    std::vector<std::string> joined;
    for (std::int32_t i = 0; i < files->length; ++i) joined.push_back(text((*files)[i]->getName()));
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, all);
    for (std::int32_t i = 0; i < files->length; ++i) {
        EXPECT_TRUE((*files)[i]->equals(lang::ObjectPtr(new io::File(s("maps/") + (*files)[i]->getName()))));
    }
}
