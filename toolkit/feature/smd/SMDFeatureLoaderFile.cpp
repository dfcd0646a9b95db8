#include "toolkit/feature/smd/SMDFeatureLoaderFile.h"

#include <cstdint>
#include <set>
#include <utility>

#include "debug/Debug.h"
#include "runtime/platform/FileSystem.h"
#include "sdf/input/RelativeName.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/edit/EditGrantVector.h"
#include "toolkit/util/SortedFileList.h"
#include "toolkit/util/io/FileDataReader.h"
#include "toolkit/util/locator/FileLocator.h"

namespace com::kest::map::tarnel::feature::smd {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
using ::com::kest::debug::Debug;
using ::com::kest::sdf::SDFNodePtr;
using lang::MonitorGuard;
using lang::StringPtr;

namespace {

using Visited = std::set<std::pair<std::uint64_t, std::uint64_t>>;

StringPtr key(const char* k) { return lang::String::fromUTF8(k); }

bool endsWithSmd(const StringPtr& name) { return name->endsWith(lang::String::fromUTF8(".smd")); }

// A name that a file can carry: its UTF-8 form reads back unchanged.
bool nameable(const StringPtr& name) { return lang::String::fromUTF8(name->toUTF8())->equals(name); }

void walk(const jio::FilePtr& directory, const java::util::VectorPtr& files, bool recursive, Visited& visited) {
    const StringPtr path = directory->getAbsolutePath();
    if (!nameable(path)) return;
    const ::com::kest::platform::DirectoryProbe probe = ::com::kest::platform::probeDirectory(path->toUTF8());
    if (!probe.isDirectory || !probe.listable) return;
    // Entered once: a link back up would repeat the files, or recurse without end.
    if (!visited.insert({probe.device, probe.inode}).second) return;
    const jio::FileArrayPtr entries = util::listFilesByName(directory);
    for (std::int32_t i = 0; i < entries->length; ++i) {
        const jio::FilePtr entry = (*entries)[i];
        if (entry->isDirectory()) {
            if (recursive) walk(entry, files, recursive, visited);
        } else if (endsWithSmd(entry->getName())) {
            files->addElement(entry);
        }
    }
}

// The file of a configured name: relative to the directory when one was found (a name climbing
// out of it is refused), else the locator's.
jio::FilePtr resolve(const SDFNodePtr& node, const util::locator::FileLocatorPtr& locator, const jio::FilePtr& directory,
                     const lang::ObjectPtr& element) {
    const bool isText = !element.isNull() && lang::Object::instanceOf(element, lang::String::classInfo().get());
    const StringPtr name = isText ? StringPtr(element) : lang::String::valueOf(element);
    jio::FilePtr file;
    if (isText && !directory.isNull()) {
        if (::com::kest::sdf::input::staysBelowRoot(name) && nameable(name)) file = jio::FilePtr(new jio::File(directory, name));
    } else if (isText) {
        file = locator->getFile(name);
    }
    if (file.isNull()) node->throwError(u"smd file '" + name + u"' not found");
    return file;
}

}  // namespace

SMDFeatureLoaderFile::~SMDFeatureLoaderFile() = default;

void SMDFeatureLoaderFile::init(const SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    SMDFeatureLoader::init(node, locator);
    const lang::ObjectPtr locatorObject = locator.isNull() ? lang::ObjectPtr() : locator.objectPtr();
    if (locatorObject.isNull() || !lang::Object::instanceOf(locatorObject, util::locator::FileLocator::classInfo().get())) {
        node->throwError(lang::String::fromUTF8("no file locator to find smd files"));
    }
    const util::locator::FileLocatorPtr files(locatorObject);
    const StringPtr directoryName = node->getString(key("directory"), StringPtr());
    const jio::FilePtr directory = directoryName.isNull() ? jio::FilePtr() : files->getFile(directoryName);
    const java::util::VectorPtr list(new java::util::Vector());
    const StringPtr file = node->getString(key("file"), StringPtr());
    if (!file.isNull()) list->addElement(resolve(node, files, directory, file));
    const java::util::VectorPtr named = node->getVector(key("files"), java::util::VectorPtr());
    if (!named.isNull()) {
        for (std::int32_t i = 0; i < named->size(); ++i) list->addElement(resolve(node, files, directory, named->elementAt(i)));
    }
    if (file.isNull() && named.isNull()) {
        if (directoryName.isNull()) node->throwError(lang::String::fromUTF8("no smd file or smd directory specified"));
        if (directory.isNull()) node->throwError(u"smd file directory '" + directoryName + u"' not found");
        listDirectory(directory, list, node->getBoolean(key("recursive"), false));
    }
    filterFiles(list, node->getString(key("include"), StringPtr()), false);
    filterFiles(list, node->getString(key("exclude"), StringPtr()), true);
    useSharedCollection();
    for (std::int32_t i = 0; i < list->size(); ++i) {
        const jio::FilePtr f(list->elementAt(i));
        if (Debug::infoEnabled) Debug::info(u"loader " + getName() + u": add map file " + f->getPath());
        addMapFile(f, true);
    }
}

FeatureCollectionPtr SMDFeatureLoaderFile::createCollection(const StringPtr& collectionName) {
    const FeatureCollectionPtr c = SMDFeatureLoader::createCollection(collectionName);
    c->setEditGrants(edit::EditGrantVector::defaultGrants());
    return c;
}

void SMDFeatureLoaderFile::filterFiles(const java::util::VectorPtr& files, const StringPtr& pattern, bool removeWhenMatching) {
    if (pattern.isNull()) return;
    const ::com::kest::sdf::util::WildcardMatcherPtr matcher(new ::com::kest::sdf::util::WildcardMatcher(pattern));
    const java::util::VectorPtr kept(new java::util::Vector());
    for (std::int32_t i = 0; i < files->size(); ++i) {
        const jio::FilePtr f(files->elementAt(i));
        if (matcher->matches(f->getName()) != removeWhenMatching) kept->addElement(f);
    }
    files->removeAllElements();
    for (std::int32_t i = 0; i < kept->size(); ++i) files->addElement(kept->elementAt(i));
}

void SMDFeatureLoaderFile::listDirectory(const jio::FilePtr& directory, const java::util::VectorPtr& files, bool recursive) {
    if (directory.isNull()) return;
    Visited visited;
    walk(directory, files, recursive, visited);
}

bool SMDFeatureLoaderFile::isLoaded(const jio::FilePtr& file) {
    MonitorGuard loading(lock);
    for (std::int32_t i = 0; i < mapFiles->size; ++i) {
        const util::io::DataReaderPtr reader = fileAt(i)->getReader();
        if (reader.isNull() || !lang::Object::instanceOf(reader, util::io::FileDataReader::classInfo().get())) continue;
        const jio::FilePtr held = util::io::FileDataReaderPtr(reader)->getFile();
        if (!held.isNull() && held->equals(file)) return true;
    }
    return false;
}

void SMDFeatureLoaderFile::addMapFile(const jio::FilePtr& file, bool quiet) {
    MonitorGuard loading(lock);
    if (isLoaded(file)) {
        if (Debug::warningEnabled) Debug::warning(u"smd file " + file->toString() + u" already loaded");
        return;
    }
    try {
        const util::io::DataReaderPtr reader(new util::io::FileDataReader(file));
        SMDLoaderPtr map;
        try {
            map = SMDLoaderPtr(new SMDLoader(file->getAbsolutePath(), reader));
        } catch (...) {
            // No descriptor stays open for a file that is no map file.
            reader->close();
            throw;
        }
        if (sharedCollection) map->setFileIndex(mapFiles->size);
        attachMapFile(map);
    } catch (const lang::ExceptionPtr& failure) {
        if (!quiet) throw;
        if (Debug::errorEnabled) Debug::error(u"Could not load smd file " + file->getPath(), failure);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(SMDFeatureLoaderFile)

}  // namespace com::kest::map::tarnel::feature::smd
