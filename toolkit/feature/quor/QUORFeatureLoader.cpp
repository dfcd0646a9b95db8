#include "toolkit/feature/quor/QUORFeatureLoader.h"

#include "debug/Debug.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/util/SortedFileList.h"

namespace com::kest::map::tarnel::feature::quor {

namespace jio = ::tolv::base::java::io;
namespace lang = ::tolv::base::java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::sdf::util::WildcardMatcher;
using ::com::kest::sdf::util::WildcardMatcherPtr;
using lang::MonitorGuard;
using lang::String;
using lang::StringPtr;

namespace {

StringPtr key(const char* k) { return String::fromUTF8(k); }

util::locator::FileLocatorPtr fileLocatorOf(const util::locator::StreamLocatorPtr& locator) {
    if (locator.isNull()) return util::locator::FileLocatorPtr();
    const lang::ObjectPtr object = locator.objectPtr();
    if (!lang::Object::instanceOf(object, util::locator::FileLocator::classInfo().get())) return util::locator::FileLocatorPtr();
    return util::locator::FileLocatorPtr(object);
}

}  // namespace

QUORFeatureLoader::QUORFeatureLoader() = default;

QUORFeatureLoader::QUORFeatureLoader(const QUORFeatureLoader& other)
    : Extends(other), node(other.node), locator(other.locator), handlers(other.handlers) {}

QUORFeatureLoader::~QUORFeatureLoader() = default;

void QUORFeatureLoader::setStreamLocator(const util::locator::StreamLocatorPtr& streamLocator) {
    MonitorGuard guard(this);
    locator = streamLocator;
}

void QUORFeatureLoader::addFiles(const lang::StringArrayPtr&) { lang::throwNotImplemented(); }

StringPtr QUORFeatureLoader::findFile(const util::locator::FileLocatorPtr& files, const StringPtr& directory,
                                      const StringPtr& fileName) {
    StringPtr lookupName = fileName;
    if (!directory.isNull()) lookupName = directory + String::valueOf(jio::File::separatorChar()) + lookupName;
    const jio::FilePtr file = files.isNull() ? jio::FilePtr() : files->getFile(lookupName);
    if (file.isNull()) {
        if (Debug::warningEnabled) Debug::warning("could not find file '" + lookupName + "'");
        return StringPtr();
    }
    const StringPtr path = file->getAbsolutePath();
    if (Debug::infoEnabled) Debug::info("load Zentrivo file '" + path + "'");
    return path;
}

void QUORFeatureLoader::addFileHandler(const QUORFileHandlerPtr& handler) {
    MonitorGuard guard(this);
    if (handlers.isNull()) handlers = new java::util::Vector();
    handlers->addElement(handler.objectPtr());
}

java::util::VectorPtr QUORFeatureLoader::handlerList() {
    MonitorGuard guard(this);
    return handlers;
}

QUORFileHandlerPtr QUORFeatureLoader::handlerAt(const java::util::VectorPtr& list, std::int32_t i) {
    if (list.isNull()) return QUORFileHandlerPtr();
    lang::ObjectPtr entry;
    {
        MonitorGuard guard(list);
        if (i >= list->size()) return QUORFileHandlerPtr();
        entry = list->elementAt(i);
    }
    return QUORFileHandlerPtr(entry);
}

bool QUORFeatureLoader::getDataBoundingBox(const geo::BoundingBoxPtr& out) {
    out->clear();
    const java::util::VectorPtr list = handlerList();
    const geo::BoundingBoxPtr one(new geo::BoundingBox());
    for (std::int32_t i = 0;; ++i) {
        const QUORFileHandlerPtr h = handlerAt(list, i);
        if (h.isNull()) break;
        one->clear();
        h->getBoundingBox(one);
        out->extend(one);
    }
    return true;
}

void QUORFeatureLoader::dispose() {
    const java::util::VectorPtr list = handlerList();
    for (std::int32_t i = 0;; ++i) {
        const QUORFileHandlerPtr h = handlerAt(list, i);
        if (h.isNull()) break;
        h->dispose();
    }
    {
        MonitorGuard guard(this);
        if (!handlers.isNull()) {
            MonitorGuard listGuard(handlers);
            handlers->removeAllElements();
        }
        handlers = java::util::VectorPtr();
        node = ::com::kest::sdf::SDFNodePtr();
    }
    WorkerThreadFeatureLoader::dispose();
}

void QUORFeatureLoader::loadFilteredBlock(const loader::FeatureLoadBlockPtr& block) {
    const java::util::VectorPtr list = handlerList();
    if (list.isNull() || handlerAt(list, 0).isNull()) {
        if (Debug::warningEnabled) Debug::warning(key("no QUOR file available"));
        return;
    }
    for (std::int32_t i = 0;; ++i) {
        if (isAborted()) return;
        // Its own reference while it runs: dispose may empty the list meanwhile.
        const QUORFileHandlerPtr h = handlerAt(list, i);
        if (h.isNull()) return;
        try {
            h->handleLoadRequests(block->requests, block);
        } catch (const lang::ExceptionPtr& failure) {
            if (Debug::warningEnabled) {
                Debug::warning("kvdf handler " + h.objectPtr()->toString() + " failed to handle load requests (" +
                               failure->toString() + ")");
            }
            failure->printStackTrace();
            continue;
        }
        reportStep();
    }
}

void QUORFeatureLoader::addDirectoryFiles(const util::locator::FileLocatorPtr& files, const StringPtr& directory,
                                          const java::util::VectorPtr& paths) {
    const StringPtr includeText = node->getString(key("include"), StringPtr());
    const StringPtr excludeText = node->getString(key("exclude"), StringPtr());
    const WildcardMatcherPtr include = includeText.isNull() ? WildcardMatcherPtr() : WildcardMatcherPtr(new WildcardMatcher(includeText));
    const WildcardMatcherPtr exclude = excludeText.isNull() ? WildcardMatcherPtr() : WildcardMatcherPtr(new WildcardMatcher(excludeText));
    const jio::FileArrayPtr locations = files.isNull() ? jio::FileArrayPtr() : files->getFiles(directory);
    const auto missing = [&directory] {
        if (Debug::errorEnabled) Debug::error("directory '" + directory + "' does not exist!");
    };
    if (locations.isNull()) {
        missing();
        return;
    }
    for (std::int32_t i = 0; i < locations->length; ++i) {
        const jio::FilePtr location = (*locations)[i];
        if (location.isNull() || !location->isDirectory()) {
            missing();
            continue;
        }
        const jio::FileArrayPtr entries = util::listFilesByName(location);
        for (std::int32_t k = 0; k < entries->length; ++k) {
            const jio::FilePtr f = (*entries)[k];
            const StringPtr path = f->getAbsolutePath();
            if (!path->endsWith(key(".kvdf")) && !path->endsWith(key(".quor"))) continue;
            const StringPtr fileName = f->getName();
            if (!include.isNull() && !include->matches(fileName)) continue;
            if (!exclude.isNull() && exclude->matches(fileName)) continue;
            paths->addElement(path);
        }
    }
}

void QUORFeatureLoader::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& streamLocator) {
    WorkerThreadFeatureLoader::init(config, streamLocator);
    {
        MonitorGuard guard(this);
        node = config->copy();
        locator = streamLocator;
    }
    const util::locator::FileLocatorPtr files = fileLocatorOf(streamLocator);
    const StringPtr directory = node->getString(key("directory"), StringPtr());
    const java::util::VectorPtr paths(new java::util::Vector());
    const StringPtr file = node->getString(key("file"), StringPtr());
    if (!file.isNull()) {
        const StringPtr p = findFile(files, directory, file);
        if (!p.isNull()) paths->addElement(p);
    }
    const java::util::VectorPtr named = node->getVector(key("files"), java::util::VectorPtr());
    if (!named.isNull()) {
        for (std::int32_t i = 0; i < named->size(); ++i) {
            const lang::ObjectPtr entry = named->elementAt(i);
            if (entry.isNull() || !lang::Object::instanceOf(entry, String::classInfo().get())) continue;
            const StringPtr p = findFile(files, directory, StringPtr(entry));
            if (!p.isNull()) paths->addElement(p);
        }
    }
    if (paths->size() == 0 && !directory.isNull()) addDirectoryFiles(files, directory, paths);
    if (paths->size() > 0) {
        const lang::StringArrayPtr list(new lang::StringArray(paths->size()));
        for (std::int32_t i = 0; i < paths->size(); ++i) (*list)[i] = StringPtr(paths->elementAt(i));
        addFiles(list);
    }
    MonitorGuard guard(this);
    singleCollection = true;
}

TOLV_REGISTER_CLASS_AT_LOAD(QUORFeatureLoader)

}  // namespace com::kest::map::tarnel::feature::quor
