#pragma once
// Holds one C stdio stream. Streams that share a descriptor close through it, so once one has
// closed it every other sees it invalid.
#include <cstdint>
#include <cstdio>

#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(FileDescriptor, lang::ObjectPtr);
class FileDescriptor : public lang::Extends<FileDescriptor, lang::Object> {
    TOLV_CLASS(FileDescriptor, "tolv.base.java.io.FileDescriptor", Default)
public:
    // No stream.
    FileDescriptor() = default;
    FileDescriptor(const FileDescriptor&) = default;
    // Never closes the stream.
    ~FileDescriptor() override;

    virtual bool valid();
    // Flushes the stream's buffer.
    virtual void sync();

    // Standard input, output and error; the library never closes them.
    static const FileDescriptorPtr& in();
    static const FileDescriptorPtr& out();
    static const FileDescriptorPtr& err();

    std::FILE* handle() const noexcept { return handle_; }
    void setHandle(std::FILE* handle) noexcept {
        handle_ = handle;
        lastAccess_ = Access::None;
    }

    // A stream open for reading and writing must be repositioned between a write and a read, in
    // either order. The last access is kept with the stream, so copies sharing it agree.
    enum class Access : std::uint8_t { None, Read, Write };
    // Repositions the stream where it stands when the direction changes; false when that failed.
    bool prepareAccess(Access next) noexcept;
    // After a seek either direction may follow.
    void clearAccess() noexcept { lastAccess_ = Access::None; }
    // One of the three standard streams.
    bool isStandardStream() const noexcept;
    // fclose's result; the handle is null afterwards. A standard stream stays open (result 0).
    int closeHandle() noexcept;

private:
    // Sets the handle to the standard stream of that number (0, 1 or 2).
    FileDescriptor* standardDescriptor(std::int32_t number);

    std::FILE* handle_ = nullptr;
    Access lastAccess_ = Access::None;
};

}  // namespace tolv::base::java::io
