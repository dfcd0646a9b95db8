#pragma once
// Resources handed out as files.
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::map::tarnel::util::locator {

namespace java = ::tolv::base::java;

// Implementing classes provide both operations; this interface's bodies throw "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(FileLocator);
class FileLocator : public java::lang::InterfaceExtends<FileLocator> {
    TOLV_INTERFACE(FileLocator, "com.kest.map.tarnel.util.locator.FileLocator")
public:
    // The file of the name, or null.
    virtual java::io::FilePtr getFile(const java::lang::StringPtr& name);
    // Every file of the name, or null (never an empty array).
    virtual java::io::FileArrayPtr getFiles(const java::lang::StringPtr& name);
};

}  // namespace com::kest::map::tarnel::util::locator
