#pragma once
// For targets whose reader opens a file by name: each input is written to one file in a private
// directory made at the first call and removed at exit.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmo::fuzz {

// The path of the input file, named fileName in the target's own directory.
inline const std::string& inputPath(const char* fileName) {
    static const std::string path = [fileName] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/velmo-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        static const std::string dir = pattern;
        std::atexit([] { std::filesystem::remove_all(dir); });
        return dir + "/" + fileName;
    }();
    return path;
}

// Replaces the file's content with the input's bytes.
inline void writeInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

}  // namespace velmo::fuzz
