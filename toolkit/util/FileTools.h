#pragma once
// Sets of data files described by a configuration node: one file, a list of files, or the files
// of a directory whose names match a pattern, optionally searched recursively.
#include "sdf/SDFNode.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/locator/FileLocator.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FileTools, java::lang::ObjectPtr);
class FileTools : public java::lang::Extends<FileTools, java::lang::Object> {
    TOLV_CLASS(FileTools, "com.kest.map.tarnel.util.FileTools", None)
public:
    FileTools() = default;
    FileTools(const FileTools&) = default;
    ~FileTools() override;

    // Appends the node's files ("directory", "file", "files", "recursive", "pattern"). Never
    // throws: an error is logged and ends the set, the files appended before it stay. A name taken
    // relative to the directory may not climb above it.
    static void parseFileSet(const ::com::kest::sdf::SDFNodePtr& node, const locator::FileLocatorPtr& locator,
                             const java::util::VectorPtr& files);
    // Appends the plain files of the directory whose names match the case-sensitive pattern.
    static void collectFiles(const java::io::FilePtr& directory, const java::lang::StringPtr& pattern, bool recursive,
                             const java::util::VectorPtr& files);
    // Depth first, in listing order; each directory entered once, also when links lead to it again.
    // An unreadable directory is probed three times, a second apart, before it is given up.
    static void collectFiles(const java::io::FilePtr& directory, const ::com::kest::sdf::util::WildcardMatcherPtr& matcher,
                             bool recursive, const java::util::VectorPtr& files);
};

}  // namespace com::kest::map::tarnel::util
