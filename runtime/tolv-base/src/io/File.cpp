#include "tolv/base/java/io/File.h"

#include <dirent.h>

#include <cstring>
#include <string>
#include <string_view>

#include "ArrayRange.h"
#include "NativePath.h"
#include "SystemProperty.h"
#include "base/Containers.h"
#include "runtime/platform/FileSystem.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ObjectPtr;
using lang::String;
using lang::StringArray;
using lang::StringArrayPtr;
using lang::StringPtr;
namespace platform = com::kest::platform;

namespace {

StringPtr textOf(std::u16string_view units) { return StringPtr(new String(units)); }

std::u16string_view unitsOf(const StringPtr& s) { return s->units(); }

StringArrayPtr toArray(const com::kest::base::KVector<StringPtr>& names) {
    const StringArrayPtr result(new StringArray(static_cast<std::int32_t>(names.size())));
    for (std::size_t i = 0; i < names.size(); ++i) (*result)[static_cast<std::int32_t>(i)] = names[i];
    return result;
}

}  // namespace

const StringPtr& File::separator() {
    ensureClassInitialized();
    static const StringPtr value = detail::systemProperty("file.separator");
    return value;
}

char16_t File::separatorChar() {
    static const char16_t value = separator()->charAt(0);
    return value;
}

const StringPtr& File::dotSeparator() {
    static const StringPtr value = "." + separator();
    return value;
}

const StringPtr& File::dotDotSeparator() {
    static const StringPtr value = ".." + separator();
    return value;
}

File::File(const StringPtr& pathText) : path(pathText) { detail::requireNonNull(pathText); }

File::File(const StringPtr& directory, const StringPtr& name) {
    detail::requireNonNull(name);
    if (directory.isNull()) {
        path = name;
    } else if (directory->endsWith(separator())) {
        path = directory + name;
    } else {
        path = directory + separator() + name;
    }
}

File::File(const FilePtr& directory, const StringPtr& name)
    : File(directory.isNull() ? StringPtr() : directory->getPath(), name) {}

File::~File() = default;

std::int32_t File::hashCode() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(path->hashCode()) ^ 0x12D591u);
}

bool File::equals(const ObjectPtr& other) {
    return instanceOf(other, classInfo().get()) && path->equals(ObjectPtr(static_cast<File*>(other.get())->path));
}

StringPtr File::toString() { return getPath(); }

StringPtr File::getName() {
    const std::u16string_view p = unitsOf(path);
    const std::size_t i = p.rfind(separatorChar());
    return i == std::u16string_view::npos ? path : textOf(p.substr(i + 1));
}

StringPtr File::getPath() { return getAbsolutePath(); }

StringPtr File::getAbsolutePath() { return getCanonicalPath(); }

FilePtr File::getAbsoluteFile() { return FilePtr(new File(getAbsolutePath())); }

StringPtr File::getCanonicalPath() {
    if (isAbsolute()) return canonPath(path);
    return canonPath(detail::systemProperty("user.dir") + separator() + path);
}

StringPtr File::getParent() {
    const std::u16string_view p = unitsOf(path);
    const std::size_t i = p.rfind(separatorChar());
    if (i == std::u16string_view::npos) return StringPtr();
    if (!isAbsolute() || i != p.find(separatorChar())) return textOf(p.substr(0, i));
    return i + 1 < p.size() ? textOf(p.substr(0, i + 1)) : StringPtr();
}

FilePtr File::getParentFile() {
    const StringPtr parent = getParent();
    return parent.isNull() ? FilePtr() : FilePtr(new File(parent));
}

const char* File::nativePath() const { return detail::nativePath(path); }

std::uint16_t File::statMode(bool& found) const {
    platform::FileStatus status;
    found = platform::stat(nativePath(), &status) == 0;
    return found ? status.mode : 0;
}

bool File::nativeExists() {
    bool found = false;
    statMode(found);
    return found;
}

bool File::nativeCanWrite() {
    bool found = false;
    return (statMode(found) & platform::kModeOwnerWrite) != 0 && found;
}

bool File::nativeCanRead() {
    bool found = false;
    return (statMode(found) & platform::kModeOwnerRead) != 0 && found;
}

bool File::nativeIsFile() {
    bool found = false;
    return (statMode(found) & platform::kModeTypeMask) == platform::kModeRegularFile && found;
}

bool File::nativeIsDirectory() {
    bool found = false;
    return (statMode(found) & platform::kModeTypeMask) == platform::kModeDirectory && found;
}

std::int64_t File::nativeLastModified() {
    platform::FileStatus status;
    return platform::stat(nativePath(), &status) == 0 ? status.modificationTime : 0;
}

std::int64_t File::nativeLength() {
    platform::FileStatus status;
    return platform::stat(nativePath(), &status) == 0 ? status.size : 0;
}

bool File::nativeMkdir() { return platform::mkdir(nativePath()) == 0; }

bool File::nativeRenameTo(const FilePtr& destination) {
    detail::requireNonNull(destination);
    return platform::rename(nativePath(), destination->nativePath()) == 0;
}

bool File::nativeDelete() { return platform::remove(nativePath()) == 0; }

bool File::nativeRmdir() { return platform::rmdir(nativePath()) == 0; }

// Relative paths resolve against the working directory. Wildcards are refused, as the device's
// directory search takes them as patterns and fails.
StringArrayPtr File::nativeList() {
    com::kest::base::KVector<StringPtr> names;
    const char* p = nativePath();
    DIR* dir = p == nullptr || std::strpbrk(p, "?*") != nullptr ? nullptr : ::opendir(p);
    if (dir != nullptr) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            names.push_back(String::fromUTF8(entry->d_name));
        }
        ::closedir(dir);
    }
    return toArray(names);
}

StringPtr File::canonPath(const StringPtr& p) {
    std::u16string out(unitsOf(p));
    for (char16_t& u : out) {
        if (u == u'\\') u = u'/';
    }
    const std::u16string sep(unitsOf(separator()));
    const std::u16string current = sep + std::u16string(unitsOf(dotSeparator()));
    const std::u16string parent = sep + std::u16string(unitsOf(dotDotSeparator()));
    // Current steps first: "/a/./../b" is "/b", not "/a/b".
    for (std::size_t i = out.rfind(current); i != std::u16string::npos; i = out.rfind(current)) {
        out.erase(i, current.size() - sep.size());
    }
    for (std::size_t i = out.find(parent); i != std::u16string::npos; i = out.find(parent)) {
        if (i <= sep.size()) break;
        const std::size_t j = out.rfind(sep, i - 1);
        if (j == std::u16string::npos) break;
        out.erase(j, i + (parent.size() - sep.size()) - j);
    }
    return textOf(out);
}

bool File::exists() { return nativeExists(); }

bool File::canWrite() { return nativeCanWrite(); }

bool File::canRead() { return nativeCanRead(); }

bool File::isFile() { return nativeIsFile(); }

bool File::isDirectory() { return nativeIsDirectory(); }

bool File::isAbsolute() {
    const std::u16string_view p = unitsOf(path);
    return path->startsWith(separator()) || (p.size() > 1 && p[1] == u':');
}

std::int64_t File::lastModified() { return nativeLastModified(); }

std::int64_t File::length() { return nativeLength(); }

bool File::mkdir() { return nativeMkdir(); }

bool File::renameTo(const FilePtr& destination) { return nativeRenameTo(destination); }

bool File::mkdirs() {
    if (exists()) return false;
    if (mkdir()) return true;
    const StringPtr parent = getParent();
    if (parent.isNull()) return false;
    const FilePtr parentFile(new File(parent));
    // "a/b/" has the parent "a/b": this very directory without its separator.
    if (path->endsWith(separator())) return parentFile->mkdirs();
    return parentFile->mkdirs() && mkdir();
}

StringArrayPtr File::list(FilenameFilter* filter) {
    const StringArrayPtr names = list();
    if (names.isNull()) return names;
    com::kest::base::KVector<StringPtr> chosen;
    const FilePtr self(this);
    for (std::int32_t i = 0; i < names->length; ++i) {
        if (filter == nullptr || filter->accept(self, (*names)[i])) chosen.push_back((*names)[i]);
    }
    return toArray(chosen);
}

StringArrayPtr File::list() { return nativeList(); }

FileArrayPtr File::listFiles() {
    const StringArrayPtr names = list();
    if (names.isNull()) return FileArrayPtr();
    const FileArrayPtr files(new FileArray(names->length));
    for (std::int32_t i = 0; i < names->length; ++i) (*files)[i] = new File(path, (*names)[i]);
    return files;
}

bool File::deleteFile() { return isDirectory() ? nativeRmdir() : nativeDelete(); }

TOLV_REGISTER_CLASS_AT_LOAD(File)

}  // namespace tolv::base::java::io
