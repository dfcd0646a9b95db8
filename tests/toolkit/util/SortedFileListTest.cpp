#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/SortedFileList.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
using ::com::kest::map::tarnel::util::listFilesByName;

std::vector<std::string> namesOf(const jio::FileArrayPtr& files) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < files->length; ++i) out.push_back((*files)[i]->getName()->toUTF8());
    return out;
}

jio::FilePtr fileAt(const std::filesystem::path& p) { return jio::FilePtr(new jio::File(lang::String::fromUTF8(p.string().c_str()))); }

TEST(SortedFileListTest, EntriesComeInNameOrderByUtf16Units) {
    velmo::test::TemporaryDirectory dir;
    // Created in reverse of the expected order. By UTF-16 units: 'B' 0x42 < '_' 0x5F < 'a' 0x61
    // < 'b' < 'z' < U+00E9 < U+FF21 (fullwidth A) < U+1F600 (surrogates 0xD83D 0xDE00 sort below
    // U+FF21 in UTF-16, above it by code point).
    const std::vector<std::string> expected = {"B", "_x", "a.smd", "b", "z", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xEF\xBC\xA1"};
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        if (*it == "b") {
            std::filesystem::create_directory(dir.path() / *it);
        } else {
            dir.writeFile(*it, "x");
        }
    }
    EXPECT_EQ(namesOf(listFilesByName(fileAt(dir.path()))), expected);
}

TEST(SortedFileListTest, NoDirectoryGivesAnEmptyList) {
    velmo::test::TemporaryDirectory dir;
    dir.writeFile("plain", "x");
    EXPECT_EQ(listFilesByName(fileAt(dir.path() / "plain"))->length, 0);
    EXPECT_EQ(listFilesByName(fileAt(dir.path() / "missing"))->length, 0);
    EXPECT_EQ(listFilesByName(jio::FilePtr())->length, 0);
}

}  // namespace
