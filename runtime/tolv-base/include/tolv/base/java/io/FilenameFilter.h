#pragma once
// Chooses the names that File::list with a filter gives.
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(File, lang::ObjectPtr);

class FilenameFilter {
public:
    virtual ~FilenameFilter();
    // Whether the entry name of the directory is wanted.
    virtual bool accept(const FilePtr& dir, const lang::StringPtr& name) = 0;
};

}  // namespace tolv::base::java::io
