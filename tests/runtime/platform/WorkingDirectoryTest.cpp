#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "runtime/platform/PlatformError.h"
#include "runtime/platform/WorkingDirectory.h"
#include "support/TemporaryDirectory.h"

using namespace com::kest::platform;
using velmo::test::TemporaryDirectory;
using velmo::test::WorkingDirectoryGuard;

namespace {
std::string systemWorkingDirectory() {
    char* text = ::getcwd(nullptr, 0);
    std::string result = text == nullptr ? std::string() : std::string(text);
    std::free(text);
    return result;
}
}  // namespace

TEST(WorkingDirectoryTest, FollowsTheProcessWorkingDirectory) {
    TemporaryDirectory dir;
    ASSERT_EQ(::mkdir(dir.file("inner").c_str(), 0700), 0);
    WorkingDirectoryGuard guard(dir.path());
    const std::string first = systemWorkingDirectory();
    EXPECT_EQ(std::string(getCurrentDirectory().c_str()), first);
    WorkingDirectoryGuard::change("inner");
    EXPECT_EQ(std::string(getCurrentDirectory().c_str()), first + "/inner");
}

TEST(WorkingDirectoryTest, DirectoryPathsLongerThanThreeThousandBytes) {
    TemporaryDirectory dir;
    WorkingDirectoryGuard guard(dir.path());
    const std::string name(200, 'd');
    while (systemWorkingDirectory().size() <= 3000) {
        ASSERT_EQ(::mkdir(name.c_str(), 0700), 0);
        WorkingDirectoryGuard::change(name);
    }
    const std::string expected = systemWorkingDirectory();
    ASSERT_GT(expected.size(), 3000u);
    EXPECT_EQ(std::string(getCurrentDirectory().c_str()), expected);

    char* allocated = com::kest::platform::getcwd(nullptr, expected.size() + 1);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::string(allocated), expected);
    std::free(allocated);
}

TEST(WorkingDirectoryTest, BufferTooSmall) {
    TemporaryDirectory dir;
    WorkingDirectoryGuard guard(dir.path());
    const std::string expected = systemWorkingDirectory();
    std::string buffer(expected.size(), 'x');  // no room for the terminator
    setLastPlatformError(0);
    EXPECT_EQ(com::kest::platform::getcwd(buffer.data(), buffer.size()), nullptr);
    EXPECT_EQ(lastPlatformError(), ERANGE);
    setLastPlatformError(0);
    EXPECT_EQ(com::kest::platform::getcwd(nullptr, 2), nullptr);
    EXPECT_EQ(lastPlatformError(), ERANGE);

    std::string fitting(expected.size() + 1, 'x');
    EXPECT_EQ(com::kest::platform::getcwd(fitting.data(), fitting.size()), fitting.data());
    EXPECT_EQ(std::string(fitting.c_str()), expected);
}
