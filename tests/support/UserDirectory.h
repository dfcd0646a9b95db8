#pragma once
// Gives the runtime a chosen "user.dir" for the fixture's lifetime: the process changes into the
// directory and the system property names it; both are restored afterwards.
#include <filesystem>

#include "support/TemporaryDirectory.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace velmo::test {

class UserDirectory {
public:
    explicit UserDirectory(const std::filesystem::path& directory)
        : guard_(directory), previous_(properties()->get(key())) {
        properties()->put(key(), tolv::base::java::lang::String::fromUTF8(directory.string().c_str()));
    }
    ~UserDirectory() {
        if (previous_.isNull()) {
            properties()->remove(key());
        } else {
            properties()->put(key(), previous_);
        }
    }
    UserDirectory(const UserDirectory&) = delete;
    UserDirectory& operator=(const UserDirectory&) = delete;

private:
    static const tolv::base::java::util::PropertiesPtr& properties() {
        return tolv::base::java::lang::System::getProperties();
    }
    static tolv::base::java::lang::StringPtr key() { return tolv::base::java::lang::String::fromUTF8("user.dir"); }

    WorkingDirectoryGuard guard_;
    tolv::base::java::lang::ObjectPtr previous_;
};

}  // namespace velmo::test
