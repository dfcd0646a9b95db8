#pragma once
// The file functions of the platform layer. Paths are 0-terminated UTF-8 texts.
#include <cstdint>

namespace com::kest::platform {

// Status of a file as stat gives it. Device, inode, user, group and raw device are always 0 and
// the link count is 1; size and times are 64-bit (bytes; seconds since 1970 UTC).
struct FileStatus {
    std::uint32_t device = 0;
    std::uint16_t inode = 0;
    std::uint16_t mode = 0;
    std::int16_t linkCount = 0;
    std::int16_t userId = 0;
    std::int16_t groupId = 0;
    std::uint32_t rawDevice = 0;
    std::int64_t size = 0;
    std::int64_t accessTime = 0;
    std::int64_t modificationTime = 0;
    std::int64_t changeTime = 0;
};

// Mode bits of FileStatus.
constexpr std::uint16_t kModeTypeMask = 0xF000;
constexpr std::uint16_t kModeDirectory = 0x4000;
constexpr std::uint16_t kModeRegularFile = 0x8000;
constexpr std::uint16_t kModeOwnerRead = 0x100;
constexpr std::uint16_t kModeOwnerWrite = 0x80;
constexpr std::uint16_t kModeOwnerExecute = 0x40;

// 0 with the record filled, or -1. Follows symbolic links. A path with '?' or '*' gives -1 without
// asking the system (the device's directory search takes those as wildcards).
std::int32_t stat(const char* path, FileStatus* status);

// What a directory search needs of a directory: whether the path names a directory (following
// symbolic links), its device and inode, which tell a directory reached twice through links, and
// whether it can be opened for listing at this moment.
struct DirectoryProbe {
    bool isDirectory = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool listable = false;
};

// The probe of the path; a null path, one with '?' or '*' (as for stat) or one that is no
// directory gives isDirectory false.
DirectoryProbe probeDirectory(const char* path);

// The mode of a file from its system mode bits: directory or regular-file type (other kinds get no
// type), the owner's read, write and execute bits, copied to the group and other bits.
std::uint16_t modeFromAttributes(const char* path, std::uint32_t attributes);

// 0 on success, -1 on failure. mkdir and remove record the error in lastPlatformError; rmdir and
// rename leave it.
std::int32_t mkdir(const char* path);
std::int32_t rmdir(const char* path);
// Deletes a file; a directory is refused.
std::int32_t remove(const char* path);
// Moves a file or directory; fails when the target exists rather than replacing it.
std::int32_t rename(const char* oldPath, const char* newPath);

}  // namespace com::kest::platform
