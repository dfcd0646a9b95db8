#include "toolkit/util/FileTools.h"

#include <cstdint>
#include <set>
#include <utility>

#include "debug/Debug.h"
#include "runtime/platform/FileSystem.h"
#include "sdf/input/RelativeName.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/InterruptedException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"

namespace com::kest::map::tarnel::util {

namespace io = java::io;
namespace lang = java::lang;
using ::com::kest::sdf::SDFNodePtr;
using ::com::kest::sdf::util::WildcardMatcher;
using ::com::kest::sdf::util::WildcardMatcherPtr;

FileTools::~FileTools() = default;

namespace {

using Visited = std::set<std::pair<std::uint64_t, std::uint64_t>>;

constexpr std::int64_t kRetryMillis = 1000;
constexpr int kListingAttempts = 3;

[[noreturn]] void notFound(const SDFNodePtr& node, const lang::StringPtr& name) {
    node->throwError("file '" + name + "' not found");
}

// A name that a file can carry: its UTF-8 form reads back unchanged (no U+0000, no lone surrogate).
bool nameable(const lang::StringPtr& name) { return lang::String::fromUTF8(name->toUTF8())->equals(name); }

io::FilePtr resolve(const SDFNodePtr& node, const locator::FileLocatorPtr& locator, const io::FilePtr& directory,
                    const lang::StringPtr& name) {
    if (!directory.isNull()) {
        if (!::com::kest::sdf::input::staysBelowRoot(name) || !nameable(name)) notFound(node, name);
        return io::FilePtr(new io::File(directory, name));
    }
    io::FilePtr file = locator->getFile(name);
    if (file.isNull()) notFound(node, name);
    return file;
}

// The probe once the directory can be listed, or one that cannot after the last attempt.
::com::kest::platform::DirectoryProbe probeForListing(const char* path) {
    ::com::kest::platform::DirectoryProbe probe = ::com::kest::platform::probeDirectory(path);
    for (int failures = 1; probe.isDirectory && !probe.listable; ++failures) {
        try {
            lang::Thread::sleep(kRetryMillis);
        } catch (const lang::InterruptedExceptionPtr&) {
            // The wait is only a pause before the next attempt.
        }
        if (failures == kListingAttempts) break;
        probe = ::com::kest::platform::probeDirectory(path);
    }
    return probe;
}

void collectInto(const io::FilePtr& directory, const WildcardMatcherPtr& matcher, bool recursive,
                 const java::util::VectorPtr& files, Visited& visited) {
    if (directory.isNull() || !directory->isDirectory()) return;
    const lang::StringPtr path = directory->getAbsolutePath();
    if (!nameable(path)) return;
    const ::com::kest::platform::DirectoryProbe probe = probeForListing(path->toUTF8());
    if (!probe.isDirectory || !probe.listable) return;
    // A directory reached again through a link would repeat its files, or recurse without end.
    if (!visited.insert({probe.device, probe.inode}).second) return;
    const io::FileArrayPtr entries = directory->listFiles();
    if (entries.isNull()) return;
    for (std::int32_t i = 0; i < entries->length; ++i) {
        const io::FilePtr entry = (*entries)[i];
        if (entry->isDirectory()) {
            if (recursive) collectInto(entry, matcher, recursive, files, visited);
        } else if (entry->isFile() && matcher->matches(entry->getName())) {
            files->addElement(entry);
        }
    }
}

}  // namespace

void FileTools::parseFileSet(const SDFNodePtr& node, const locator::FileLocatorPtr& locator,
                             const java::util::VectorPtr& files) {
    try {
        io::FilePtr directory;
        const lang::StringPtr directoryName = node->getString(lang::String::fromUTF8("directory"), lang::StringPtr());
        if (!directoryName.isNull()) directory = locator->getFile(directoryName);
        const lang::StringPtr fileName = node->getString(lang::String::fromUTF8("file"), lang::StringPtr());
        if (!fileName.isNull()) files->addElement(resolve(node, locator, directory, fileName));
        const java::util::VectorPtr list = node->getVector(lang::String::fromUTF8("files"), java::util::VectorPtr());
        if (!list.isNull()) {
            for (std::int32_t i = 0; i < list->size(); ++i) {
                const lang::ObjectPtr element = list->elementAt(i);
                if (!lang::String::classInfo()->isInstance(element)) notFound(node, lang::String::valueOf(element));
                files->addElement(resolve(node, locator, directory, lang::StringPtr(element)));
            }
        }
        if (fileName.isNull() && list.isNull() && !directory.isNull()) {
            const bool recursive = node->getBoolean(lang::String::fromUTF8("recursive"), false);
            const lang::StringPtr pattern = node->getString(lang::String::fromUTF8("pattern"), lang::String::fromUTF8("*"));
            collectFiles(directory, pattern, recursive, files);
        }
    } catch (const lang::ExceptionPtr& e) {
        if (::com::kest::debug::Debug::errorEnabled) {
            ::com::kest::debug::Debug::error(lang::String::fromUTF8("error while parsing file set"), e);
        }
    }
}

void FileTools::collectFiles(const io::FilePtr& directory, const lang::StringPtr& pattern, bool recursive,
                             const java::util::VectorPtr& files) {
    collectFiles(directory, WildcardMatcherPtr(new WildcardMatcher(pattern, true)), recursive, files);
}

void FileTools::collectFiles(const io::FilePtr& directory, const WildcardMatcherPtr& matcher, bool recursive,
                             const java::util::VectorPtr& files) {
    Visited visited;
    collectInto(directory, matcher, recursive, files, visited);
}

TOLV_REGISTER_CLASS_AT_LOAD(FileTools)

}  // namespace com::kest::map::tarnel::util
