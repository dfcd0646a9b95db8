#pragma once
// A large file without its storage: ftruncate to the size, then one marker byte written with
// pwrite. False when the file system refuses (the caller then skips).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace velmo::test {

inline bool writeSparseFile(const std::string& path, std::int64_t size, std::int64_t markerOffset,
                            unsigned char marker) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
              ::pwrite(fd, &marker, 1, static_cast<off_t>(markerOffset)) == 1;
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace velmo::test
