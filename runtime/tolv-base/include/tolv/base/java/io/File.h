#pragma once
// A path: joined and normalised texts, questions about the file, listing, creating, moving and
// removing. The tests and operations work on the path as given; getPath gives the canonical
// absolute path. Platform failures give false, 0 or an empty list, never an exception.
#include <cstdint>

#include "tolv/base/java/io/FilenameFilter.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

using FileArray = lang::TypedObjectArray<FilePtr>;
using FileArrayPtr = lang::TypedObjectArrayPtr<FilePtr>;

class File : public lang::Extends<File, lang::Object, Serializable> {
    TOLV_CLASS(File, "tolv.base.java.io.File", None)
public:
    // NullPointerException for a null path or name. A null directory gives the name alone.
    explicit File(const lang::StringPtr& pathText);
    File(const lang::StringPtr& directory, const lang::StringPtr& name);
    // The directory's getPath joined with the name.
    File(const FilePtr& directory, const lang::StringPtr& name);
    File(const File&) = default;
    ~File() override;

    // The path's hash XOR 1234321.
    std::int32_t hashCode() override;
    // Another File with the same path text.
    bool equals(const lang::ObjectPtr& other) override;
    lang::StringPtr toString() override;

    // The text after the last separator, or the whole path.
    virtual lang::StringPtr getName();
    virtual lang::StringPtr getPath();
    virtual lang::StringPtr getAbsolutePath();
    virtual FilePtr getAbsoluteFile();
    // The path, after "user.dir" and a separator when relative, normalised by canonPath.
    virtual lang::StringPtr getCanonicalPath();
    // The path before the last separator (the root separator stays); null when there is none.
    virtual lang::StringPtr getParent();
    virtual FilePtr getParentFile();
    virtual bool nativeExists();
    virtual bool nativeCanWrite();
    virtual bool nativeCanRead();
    virtual bool nativeIsFile();
    virtual bool nativeIsDirectory();
    // Seconds since 1970.
    virtual std::int64_t nativeLastModified();
    virtual std::int64_t nativeLength();
    virtual bool nativeMkdir();
    virtual bool nativeRenameTo(const FilePtr& destination);
    virtual bool nativeDelete();
    virtual bool nativeRmdir();
    // The entry names without "." and ".."; an empty array, never null, when the path cannot be
    // listed.
    virtual lang::StringArrayPtr nativeList();
    // '\' becomes '/', then "/./" steps and then name-"/../" pairs are removed.
    virtual lang::StringPtr canonPath(const lang::StringPtr& p);
    virtual bool exists();
    virtual bool canWrite();
    virtual bool canRead();
    virtual bool isFile();
    virtual bool isDirectory();
    // Starts with a separator, or has ':' as its second character.
    virtual bool isAbsolute();
    virtual std::int64_t lastModified();
    virtual std::int64_t length();
    virtual bool mkdir();
    // Fails when the destination exists.
    virtual bool renameTo(const FilePtr& destination);
    // This directory and every missing parent; false when it exists already.
    virtual bool mkdirs();
    // The names the filter accepts; a null filter accepts all.
    virtual lang::StringArrayPtr list(FilenameFilter* filter);
    virtual lang::StringArrayPtr list();
    // Files made from the path as given and each name.
    virtual FileArrayPtr listFiles();
    // rmdir for a directory, else the file's removal.
    virtual bool deleteFile();

    static const lang::StringPtr& separator();
    static char16_t separatorChar();
    static const lang::StringPtr& dotSeparator();
    static const lang::StringPtr& dotDotSeparator();

private:
    // The path's UTF-8 text; null for a path that no native name can carry (U+0000 or an unpaired
    // surrogate), which every operation treats as a file that does not exist.
    const char* nativePath() const;
    std::uint16_t statMode(bool& found) const;

    lang::StringPtr path;
};

}  // namespace tolv::base::java::io
