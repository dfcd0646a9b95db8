#pragma once
// Resources as files, below an optional base path.
#include "sdf/input/StreamFactory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::input {

TOLV_DECLARE_PTR(FileStreamFactory, java::lang::ObjectPtr);
class FileStreamFactory : public java::lang::Extends<FileStreamFactory, java::lang::Object, StreamFactory> {
    TOLV_CLASS(FileStreamFactory, "com.kest.sdf.input.FileStreamFactory", Default)
public:
    // No base path: names are used as given.
    FileStreamFactory();
    explicit FileStreamFactory(const java::lang::StringPtr& basePath);
    FileStreamFactory(const FileStreamFactory&) = default;
    ~FileStreamFactory() override;

    // The class name and "(" base path ")", or "(no base path)".
    java::lang::StringPtr toString() override;

    // Stored unchanged; null clears it; the empty text is the file-system root. Called from the
    // constructor, where only this class's version runs: a derived class that overrides it
    // applies its version by calling it again in its own constructor.
    virtual void setBasePath(const java::lang::StringPtr& basePath);
    // The existing file or directory the name denotes, or null. A relative name is joined to the
    // base path and made absolute against "user.dir"; one that climbs above the base path is not
    // found. An absolute name, or any name without a base path, is taken as given.
    virtual java::io::FilePtr getFile(const java::lang::StringPtr& name);
    // A stream over getFile's file, or null; a found directory or unreadable file throws the
    // file-opening error.
    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;

protected:
    java::lang::StringPtr basePath_;
};

}  // namespace com::kest::sdf::input
