#pragma once
// Gives the runtime a chosen "user.dir" for the fixture's lifetime. The runtime reads "user.dir"
// as the working directory, so changing into the directory is all it takes for now.
#include <filesystem>

#include "support/TemporaryDirectory.h"

namespace velmo::test {

class UserDirectory {
public:
    explicit UserDirectory(const std::filesystem::path& directory) : guard_(directory) {}

private:
    WorkingDirectoryGuard guard_;
};

}  // namespace velmo::test
