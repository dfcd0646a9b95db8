#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "runtime/platform/FileSystem.h"
#include "runtime/platform/PlatformError.h"
#include "support/SparseFile.h"
#include "support/TemporaryDirectory.h"

using namespace com::kest::platform;
using velmo::test::TemporaryDirectory;

namespace {
std::int32_t statOf(const std::string& path, FileStatus& status) {
    return com::kest::platform::stat(path.c_str(), &status);
}
}  // namespace

// Modes worked out from the chmod bits: type, then the owner bits copied to group and other.
TEST(FileSystemTest, StatOfFilesDirectoriesAndOtherKinds) {
    TemporaryDirectory dir;
    dir.writeFile("plain", "12345");
    ASSERT_EQ(::chmod(dir.file("plain").c_str(), 0640), 0);
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0750), 0);
    ASSERT_EQ(::chmod(dir.file("sub").c_str(), 0750), 0);
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(dir.file("fifo").c_str(), 0600), 0);
    dir.writeFile("wild*card", "x");

    struct Case {
        std::string name;
        std::int32_t result;
        std::uint16_t mode;
        std::int64_t size;
    };
    const Case cases[] = {
        {"plain", 0, 0x81B6, 5},         // 0x8000 | 0x180 | 0x30 | 0x06
        {"sub", 0, 0x41FF, -1},          // 0x4000 | 0x1C0 | 0x38 | 0x07
        {"fifo", 0, 0x01B6, 0},          // no type bits
        {"missing", -1, 0, 0},
        {"wild*card", -1, 0, 0},         // exists, but wildcards never reach the system
        {"pl?in", -1, 0, 0},
    };
    for (const Case& c : cases) {
        FileStatus status;
        status.mode = 0xABCD;
        EXPECT_EQ(statOf(dir.file(c.name), status), c.result) << c.name;
        if (c.result != 0) {
            EXPECT_EQ(status.mode, 0xABCD) << c.name;
            continue;
        }
        EXPECT_EQ(status.mode, c.mode) << c.name;
        if (c.size >= 0) {
            EXPECT_EQ(status.size, c.size) << c.name;
        }
        EXPECT_EQ(status.device, 0u);
        EXPECT_EQ(status.inode, 0u);
        EXPECT_EQ(status.linkCount, 1);
        EXPECT_EQ(status.userId, 0);
        EXPECT_EQ(status.groupId, 0);
        EXPECT_EQ(status.rawDevice, 0u);
    }
    FileStatus status;
    EXPECT_EQ(com::kest::platform::stat(nullptr, &status), -1);
    EXPECT_EQ(com::kest::platform::stat(dir.file("plain").c_str(), nullptr), -1);
}

TEST(FileSystemTest, SizeAboveFourGibibytesAndModificationTime) {
    TemporaryDirectory dir;
    const std::int64_t size = (std::int64_t{1} << 32) + 4097;
    if (!velmo::test::writeSparseFile(dir.file("big"), size, size - 1, 0x5A)) {
        GTEST_SKIP() << "the file system refuses sparse files of this size";
    }
    const timeval times[2] = {{1000000000, 0}, {1234567890, 500000}};
    ASSERT_EQ(::utimes(dir.file("big").c_str(), times), 0);
    FileStatus status;
    ASSERT_EQ(statOf(dir.file("big"), status), 0);
    EXPECT_EQ(status.size, size);
    EXPECT_EQ(status.accessTime, 1000000000);
    EXPECT_EQ(status.modificationTime, 1234567890);
    EXPECT_GT(status.changeTime, 1234567890);
}

TEST(FileSystemTest, ErrorWordSetByMkdirAndRemoveOnly) {
    TemporaryDirectory dir;
    dir.writeFile("file", "x");
    ASSERT_EQ(::mkdir(dir.file("full").c_str(), 0700), 0);
    dir.writeFile("full/inner", "y");

    setLastPlatformError(0);
    EXPECT_EQ(com::kest::platform::mkdir(dir.file("file").c_str()), -1);
    EXPECT_EQ(lastPlatformError(), EEXIST);
    EXPECT_EQ(com::kest::platform::remove(dir.file("missing").c_str()), -1);
    EXPECT_EQ(lastPlatformError(), ENOENT);
    EXPECT_EQ(com::kest::platform::remove(dir.file("full").c_str()), -1);  // a directory is no file
    EXPECT_EQ(lastPlatformError(), EISDIR);

    setLastPlatformError(77);
    EXPECT_EQ(com::kest::platform::rmdir(dir.file("full").c_str()), -1);
    EXPECT_EQ(com::kest::platform::rmdir(dir.file("missing").c_str()), -1);
    EXPECT_EQ(com::kest::platform::rename(dir.file("missing").c_str(), dir.file("other").c_str()), -1);
    EXPECT_EQ(lastPlatformError(), 77);
}

TEST(FileSystemTest, CreateMoveAndRemove) {
    TemporaryDirectory dir;
    EXPECT_EQ(com::kest::platform::mkdir(dir.file("made").c_str()), 0);
    FileStatus status;
    ASSERT_EQ(statOf(dir.file("made"), status), 0);
    EXPECT_EQ(status.mode & kModeTypeMask, kModeDirectory);
    EXPECT_EQ(com::kest::platform::rename(dir.file("made").c_str(), dir.file("moved").c_str()), 0);
    EXPECT_EQ(statOf(dir.file("made"), status), -1);
    EXPECT_EQ(com::kest::platform::rmdir(dir.file("moved").c_str()), 0);
    EXPECT_EQ(statOf(dir.file("moved"), status), -1);

    dir.writeFile("a", "first");
    EXPECT_EQ(com::kest::platform::rename(dir.file("a").c_str(), dir.file("b").c_str()), 0);
    EXPECT_EQ(dir.readFile("b"), "first");
    EXPECT_EQ(com::kest::platform::remove(dir.file("b").c_str()), 0);
    EXPECT_EQ(statOf(dir.file("b"), status), -1);
}

TEST(FileSystemTest, RenameNeverReplacesAnExistingFile) {
    TemporaryDirectory dir;
    dir.writeFile("source", "keep me");
    dir.writeFile("target", "and me");
    EXPECT_EQ(com::kest::platform::rename(dir.file("source").c_str(), dir.file("target").c_str()), -1);
    EXPECT_EQ(dir.readFile("source"), "keep me");
    EXPECT_EQ(dir.readFile("target"), "and me");
}
