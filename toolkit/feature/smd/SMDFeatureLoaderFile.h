#pragma once
// The map-file loader that configuration creates: it finds the files its node names (one file, a
// list, or a directory walked for ".smd" files, narrowed by include and exclude patterns), opens
// each as a map file and attaches it. Every file shares the loader's collection, with the file
// indexes 0, 1, ... in attach order, and every collection it makes is editable.
//
// Directories are listed in name order; a walk enters no directory twice, so a link loop ends.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/smd/SMDFeatureLoader.h"

namespace com::kest::map::tarnel::feature::smd {

TOLV_DECLARE_PTR(SMDFeatureLoaderFile, SMDFeatureLoaderPtr);
class SMDFeatureLoaderFile : public java::lang::Extends<SMDFeatureLoaderFile, SMDFeatureLoader> {
    TOLV_CLASS(SMDFeatureLoaderFile, "com.kest.map.tarnel.feature.smd.SMDFeatureLoaderFile", Default)
public:
    SMDFeatureLoaderFile() = default;
    SMDFeatureLoaderFile(const SMDFeatureLoaderFile&) = default;
    ~SMDFeatureLoaderFile() override;

    // Finds and attaches the files. A name that cannot be resolved, or no file and no directory
    // to walk, fails through the node's throwError, with nothing attached; a file that does not
    // open is logged and skipped. The locator must also be a FileLocator.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Then the default edit grants: every feature can be edited.
    FeatureCollectionPtr createCollection(const java::lang::StringPtr& collectionName) override;

    // Nothing for a null pattern; otherwise drops the files whose name matches (or does not).
    virtual void filterFiles(const java::util::VectorPtr& files, const java::lang::StringPtr& pattern,
                             bool removeWhenMatching);
    // Appends the ".smd" files (case-sensitive) of the directory in name order; with recursive,
    // each subdirectory's at its place. An unlistable directory adds nothing.
    virtual void listDirectory(const java::io::FilePtr& directory, const java::util::VectorPtr& files, bool recursive);
    // Whether an attached file reads exactly this file.
    virtual bool isLoaded(const java::io::FilePtr& file);
    // Opens and attaches one file; the same file again gives a warning only. With quiet a file
    // that does not open is logged and skipped, else its exception is thrown on.
    virtual void addMapFile(const java::io::FilePtr& file, bool quiet);
};

}  // namespace com::kest::map::tarnel::feature::smd
