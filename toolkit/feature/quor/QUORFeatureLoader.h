#pragma once
// The worker-thread loader over native map files: its configuration names the files (one, a list,
// or a directory to search) and each block's requests go to its file handlers in turn.
//
// Locking: the handler list is read entry by entry under the vector's monitor, each handler held
// by a reference of its own while it is called; the field itself changes under the loader monitor.
// Blocks run under the loading lock (the worker-thread loader's), the handlers take the database
// monitor and the C interface's mutex inside it.
#include "sdf/SDFNode.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/feature/quor/QUORFileHandler.h"
#include "toolkit/util/locator/FileLocator.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::feature::quor {

TOLV_DECLARE_PTR(QUORFeatureLoader, loader::WorkerThreadFeatureLoaderPtr);
class QUORFeatureLoader : public java::lang::Extends<QUORFeatureLoader, loader::WorkerThreadFeatureLoader> {
    TOLV_CLASS(QUORFeatureLoader, "com.kest.map.tarnel.feature.quor.QUORFeatureLoader", None)
public:
    QUORFeatureLoader();
    // Shares the node, the locator and the handler list.
    QUORFeatureLoader(const QUORFeatureLoader& other);
    ~QUORFeatureLoader() override;

    virtual void setStreamLocator(const util::locator::StreamLocatorPtr& streamLocator);
    // "NOT IMPLEMENTED" here.
    virtual void addFiles(const java::lang::StringArrayPtr& paths);
    // The absolute path of directory + separator + name (the name alone without directory), or
    // null with a warning when the locator has no such file.
    virtual java::lang::StringPtr findFile(const util::locator::FileLocatorPtr& files, const java::lang::StringPtr& directory,
                                           const java::lang::StringPtr& fileName);
    virtual void addFileHandler(const QUORFileHandlerPtr& handler);

    // The union of the handlers' boxes; always true.
    bool getDataBoundingBox(const geo::BoundingBoxPtr& out) override;
    // Every handler disposed, the list and the node dropped, then the worker-thread loader's.
    void dispose() override;
    void loadFilteredBlock(const loader::FeatureLoadBlockPtr& block) override;
    // "file", then "files", else the ".kvdf" and ".quor" files of "directory" passing "include"
    // and "exclude", in name order; the paths go to addFiles.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& streamLocator) override;

    ::com::kest::sdf::SDFNodePtr node;
    util::locator::StreamLocatorPtr locator;
    java::util::VectorPtr handlers;

protected:
    // Handler i of the list, or null past its end.
    QUORFileHandlerPtr handlerAt(const java::util::VectorPtr& list, std::int32_t i);
    java::util::VectorPtr handlerList();

private:
    // The directory's map files by name into paths.
    void addDirectoryFiles(const util::locator::FileLocatorPtr& files, const java::lang::StringPtr& directory,
                           const java::util::VectorPtr& paths);
};

}  // namespace com::kest::map::tarnel::feature::quor
