#pragma once
// A directory tree for the file-set tests, below a temporary directory:
//   tree/a.db  tree/b.db  tree/c.tmp  tree/notes.txt
//   tree/sub1/s1.db  tree/sub1/s1.tmp  tree/sub1/deeper/d.db
//   tree/sub2/x.db   tree/sub2/loop -> tree (a directory symlink loop)
//   tree/empty/
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/util/Vector.h"

namespace velmo::test {

class FileSetTree {
public:
    FileSetTree() {
        for (const char* f : {"tree/a.db", "tree/b.db", "tree/c.tmp", "tree/notes.txt", "tree/sub1/s1.db",
                              "tree/sub1/s1.tmp", "tree/sub1/deeper/d.db", "tree/sub2/x.db"}) {
            root.writeFile(f, f);
        }
        std::filesystem::create_directories(root.path() / "tree/empty");
        std::filesystem::create_directory_symlink(root.path() / "tree", root.path() / "tree/sub2/loop");
    }

    // The files' paths relative to the temporary directory, in the order given.
    std::vector<std::string> relative(const tolv::base::java::util::VectorPtr& files) const {
        std::vector<std::string> out;
        const std::string prefix = root.path().string() + "/";
        for (std::int32_t i = 0; i < files->size(); ++i) {
            std::string p = tolv::base::java::io::FilePtr(files->elementAt(i))->getPath()->toUTF8();
            if (p.rfind(prefix, 0) == 0) p = p.substr(prefix.size());
            out.push_back(p);
        }
        return out;
    }

    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    TemporaryDirectory root;
};

}  // namespace velmo::test
