#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "debug/Debug.h"
#include "sdf/SDFNode.h"
#include "sdf/parser/SDFParser.h"
#include "support/CapturingLogWriter.h"
#include "support/FileSetTree.h"
#include "support/LocatorDoubles.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/FileTools.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
namespace util = tolv::base::java::util;
using com::kest::debug::Debug;
using com::kest::map::tarnel::util::FileTools;
using com::kest::map::tarnel::util::locator::FileLocatorPtr;
using com::kest::map::tarnel::util::locator::FileResourceLocator;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;
using Paths = std::vector<std::string>;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

SDFNodePtr parse(const std::string& s) { return SDFParserPtr(new SDFParser())->parseText(text(s)); }

class FileToolsTest : public testing::Test {
protected:
    FileToolsTest() { Debug::setLogWriter(log_); }

    Paths fileSet(const SDFNodePtr& node, const FileLocatorPtr& locator) {
        const util::VectorPtr files(new util::Vector());
        FileTools::parseFileSet(node, locator, files);
        return tree_.relative(files);
    }
    Paths fileSet(const std::string& config) { return fileSet(parse(config), locator_); }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : log_->entries()) {
            out.push_back(e.message + " / " + (e.throwable.isNull() ? "-" : std::string(e.throwable->getMessage()->toUTF8())));
        }
        return out;
    }

    velmo::test::FileSetTree tree_;
    const FileLocatorPtr locator_{lang::ObjectPtr(new FileResourceLocator(text(tree_.root.path().string())))};
    const velmo::test::CapturingLogWriterPtr log_{new velmo::test::CapturingLogWriter()};
};

}  // namespace

TEST_F(FileToolsTest, NodesDescribeTheirSets) {
    struct Case {
        const char* config;
        Paths files;  // sorted
    };
    const Case cases[] = {
        {"file = \"tree/a.db\"", {"tree/a.db"}},
        // Below a found directory the file need not exist; "." and ".." that stay below are fine.
        {"directory = \"tree\" file = \"none.db\"", {"tree/none.db"}},
        {"directory = \"tree\" file = \"sub1/../a.db\"", {"tree/a.db"}},
        {"directory = \"tree\" files = [ \"a.db\" \"sub1/s1.db\" \"x\" ]", {"tree/a.db", "tree/sub1/s1.db", "tree/x"}},
        {"directory = \"tree\" file = \"a.db\" files = [ \"b.db\" ]", {"tree/a.db", "tree/b.db"}},
        {"directory = \"tree\"", {"tree/a.db", "tree/b.db", "tree/c.tmp", "tree/notes.txt"}},
        {"directory = \"tree\" pattern = \"a*|b*\"", {"tree/a.db", "tree/b.db"}},
        {"directory = \"tree\" pattern = \"!*.tmp\"", {"tree/a.db", "tree/b.db", "tree/notes.txt"}},
        // The loop back to tree is not entered again: each file once.
        {"directory = \"tree\" recursive = \"true\" pattern = \"*.db\"",
         {"tree/a.db", "tree/b.db", "tree/sub1/deeper/d.db", "tree/sub1/s1.db", "tree/sub2/x.db"}},
        {"directory = \"tree/sub2/loop/sub1\" recursive = \"true\" pattern = \"!*.tmp\"",
         {"tree/sub2/loop/sub1/deeper/d.db", "tree/sub2/loop/sub1/s1.db"}},
        {"directory = \"tree/empty\" recursive = \"true\"", {}},
        {"directory = \"missing\"", {}},
        {"recursive = \"true\"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velmo::test::FileSetTree::sorted(fileSet(c.config)), c.files) << c.config;
    }
    EXPECT_TRUE(errors().empty());
}

// Depth first: a subdirectory's files stand together, at the place of the subdirectory.
TEST_F(FileToolsTest, SubdirectoriesInOneRun) {
    const Paths found = fileSet("directory = \"tree\" recursive = \"true\"");
    ASSERT_EQ(found.size(), 8u);
    for (const std::string prefix : {"tree/sub1/", "tree/sub1/deeper/", "tree/sub2/"}) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (found[i].rfind(prefix, 0) == 0) at.push_back(i);
        }
        ASSERT_FALSE(at.empty()) << prefix;
        EXPECT_EQ(at.back() - at.front() + 1, at.size()) << prefix;
    }
}

TEST_F(FileToolsTest, ErrorsAreLoggedAndEndTheSet) {
    struct Case {
        const char* config;
        Paths files;
        const char* message;
    };
    const Case cases[] = {
        {"file = \"tree/missing.db\"", {}, "file 'tree/missing.db' not found"},
        {"files = [ \"tree/a.db\" \"tree/missing.db\" \"tree/b.db\" ]", {"tree/a.db"}, "file 'tree/missing.db' not found"},
        // Relative to a found directory a name may not climb above it.
        {"directory = \"tree/sub1\" file = \"../a.db\"", {}, "file '../a.db' not found"},
        {"directory = \"tree/sub1\" files = [ \"s1.db\" \"deeper/../../b.db\" ]", {"tree/sub1/s1.db"},
         "file 'deeper/../../b.db' not found"},
        {"files = [ { x = \"1\" } ]", {}, "file 'x = \"1\"\n' not found"},
        {"directory = { x = \"1\" }", {}, "property 'directory' is not atomic"},
        {"directory = \"tree\" recursive = \"yes\"", {}, "Could not parse boolean value 'yes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const std::size_t before = log_->entries().size();
        EXPECT_EQ(fileSet(c.config), c.files);
        const auto entries = log_->entries();
        // The node's own error line comes first.
        ASSERT_GT(entries.size(), before);
        EXPECT_EQ(entries.back().message, "error while parsing file set");
        ASSERT_FALSE(entries.back().throwable.isNull());
        EXPECT_NE(std::string(entries.back().throwable->getMessage()->toUTF8()).find(c.message), std::string::npos)
            << entries.back().throwable->getMessage()->toUTF8();
    }
    // The third name of a list whose second is not found is never asked for.
    const velmo::test::ImageFileLocatorPtr asking(new velmo::test::ImageFileLocator(text(tree_.root.path().string())));
    fileSet(parse("files = [ \"tree/a.db\" \"tree/missing.db\" \"tree/b.db\" ]"), FileLocatorPtr(lang::ObjectPtr(asking)));
    EXPECT_EQ(asking->asked, (std::vector<std::string>{"tree/a.db", "tree/missing.db"}));
}

// Names that no file can carry are not found, also below a directory.
TEST_F(FileToolsTest, NamesWithNulOrLoneSurrogates) {
    const char16_t nul[] = {u'a', 0, u'.', u'd', u'b'};
    const char16_t lone[] = {u'a', 0xD800, u'.', u'd', u'b'};
    for (const lang::StringPtr& name : {lang::StringPtr(new lang::String(nul, 5)), lang::StringPtr(new lang::String(lone, 5))}) {
        for (bool withDirectory : {true, false}) {
            const SDFNodePtr node(new SDFNode());
            if (withDirectory) node->put(text("directory"), text("tree"));
            node->put(text("file"), withDirectory ? name : text("tree/") + name);
            EXPECT_TRUE(fileSet(node, locator_).empty());
        }
    }
    std::size_t reported = 0;
    for (const auto& e : log_->entries()) reported += e.message == "error while parsing file set" ? 1 : 0;
    EXPECT_EQ(reported, 4u);
}

// With the descriptor limit at the lowest free descriptor no directory can be opened, while stat
// still works (this holds for root too, where permissions would not).
TEST_F(FileToolsTest, UnreadableDirectoryIsRetriedThreeTimes) {
    const io::FilePtr tree(new io::File(text(tree_.root.file("tree"))));
    const io::FilePtr empty(new io::File(text(tree_.root.file("tree/empty"))));
    const util::VectorPtr files(new util::Vector());

    const auto started = std::chrono::steady_clock::now();
    FileTools::collectFiles(empty, text("*"), true, files);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 0.5);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const auto blocked = std::chrono::steady_clock::now();
    FileTools::collectFiles(tree, text("*"), true, files);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - blocked).count();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_EQ(files->size(), 0);
    EXPECT_GE(seconds, 2.9);
    EXPECT_LE(seconds, 6.0);
    std::cout << "unreadable directory given up after " << seconds << " s\n";
}
