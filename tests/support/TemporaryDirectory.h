#pragma once
// A fresh directory below the system's temporary directory, removed with everything in it when
// the fixture goes; and a guard that makes a directory the working directory for its lifetime.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace velmo::test {

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-io-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        // A test may leave read-only or deep folders behind; make them removable first.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }

    // Writes a file below the directory, making its folders.
    void writeFile(const std::string& relative, const std::string& content) const {
        const std::filesystem::path full = path_ / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }

    // The whole content of a file below the directory.
    std::string readFile(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

class WorkingDirectoryGuard {
public:
    explicit WorkingDirectoryGuard(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path()) {
        change(directory);
    }
    ~WorkingDirectoryGuard() { static_cast<void>(::chdir(previous_.c_str())); }
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

    // chdir itself: std::filesystem cannot enter a directory whose absolute path is longer than
    // PATH_MAX, while a relative step can.
    static void change(const std::filesystem::path& directory) {
        if (::chdir(directory.c_str()) != 0) throw std::system_error(errno, std::generic_category(), "chdir");
    }

private:
    std::filesystem::path previous_;
};

}  // namespace velmo::test
