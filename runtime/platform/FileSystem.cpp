#include "runtime/platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/platform/PlatformError.h"

namespace com::kest::platform {

namespace {
bool hasWildcard(const char* path) { return std::strpbrk(path, "?*") != nullptr; }
}  // namespace

std::int32_t stat(const char* path, FileStatus* status) {
    if (path == nullptr || status == nullptr || hasWildcard(path)) return -1;
    struct ::stat st {};
    if (::stat(path, &st) != 0) return -1;
    FileStatus result;
    result.mode = modeFromAttributes(path, st.st_mode);
    result.linkCount = 1;
    result.size = static_cast<std::int64_t>(st.st_size);
    result.accessTime = static_cast<std::int64_t>(st.st_atime);
    result.modificationTime = static_cast<std::int64_t>(st.st_mtime);
    result.changeTime = static_cast<std::int64_t>(st.st_ctime);
    *status = result;
    return 0;
}

DirectoryProbe probeDirectory(const char* path) {
    DirectoryProbe probe;
    if (path == nullptr || hasWildcard(path)) return probe;
    struct ::stat st {};
    if (::stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return probe;
    probe.isDirectory = true;
    probe.device = static_cast<std::uint64_t>(st.st_dev);
    probe.inode = static_cast<std::uint64_t>(st.st_ino);
    if (DIR* listing = ::opendir(path)) {
        probe.listable = true;
        ::closedir(listing);
    }
    return probe;
}

std::uint16_t modeFromAttributes(const char* /*path*/, std::uint32_t attributes) {
    std::uint32_t mode = 0;
    if (S_ISDIR(attributes)) {
        mode = kModeDirectory;
    } else if (S_ISREG(attributes)) {
        mode = kModeRegularFile;
    }
    const std::uint32_t owner = attributes & (kModeOwnerRead | kModeOwnerWrite | kModeOwnerExecute);
    mode |= owner | (owner >> 3) | (owner >> 6);
    return static_cast<std::uint16_t>(mode);
}

std::int32_t mkdir(const char* path) {
    if (path == nullptr) return -1;
    if (::mkdir(path, 0777) == 0) return 0;
    setLastPlatformError(errno);
    return -1;
}

std::int32_t rmdir(const char* path) {
    if (path == nullptr) return -1;
    return ::rmdir(path) == 0 ? 0 : -1;
}

std::int32_t remove(const char* path) {
    if (path == nullptr) return -1;
    if (::unlink(path) == 0) return 0;
    setLastPlatformError(errno);
    return -1;
}

std::int32_t rename(const char* oldPath, const char* newPath) {
    if (oldPath == nullptr || newPath == nullptr) return -1;
    if (::renameat2(AT_FDCWD, oldPath, AT_FDCWD, newPath, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // The file system cannot refuse an existing target itself: look first.
    struct ::stat st {};
    if (::lstat(newPath, &st) == 0) return -1;
    return ::rename(oldPath, newPath) == 0 ? 0 : -1;
}

}  // namespace com::kest::platform
