#pragma once
// The root of everything thrown. What travels is the counted reference (ThrowablePtr or the
// reference type of a subclass), never the object itself.
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {
TOLV_DECLARE_PTR(OutputStream, ::tolv::base::java::lang::ObjectPtr);
TOLV_DECLARE_PTR(FilterOutputStream, OutputStreamPtr);
TOLV_DECLARE_PTR(PrintStream, FilterOutputStreamPtr);
TOLV_DECLARE_PTR(Writer, ::tolv::base::java::lang::ObjectPtr);
}  // namespace tolv::base::java::io

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Throwable, ObjectPtr);
class Throwable : public Extends<Throwable, Object, io::Serializable> {
    TOLV_CLASS(Throwable, "tolv.base.java.lang.Throwable", Default)
public:
    Throwable();
    // A null message gives a throwable without one.
    explicit Throwable(const StringPtr& message);
    // Shares the trace and the message; the throw site's file and line are not copied.
    Throwable(const Throwable& other);
    Throwable& operator=(const Throwable&) = delete;
    ~Throwable() override;

    // The class name, ": " and the message when there is one, then " [file:line]" when set.
    StringPtr toString() override;

    virtual StringPtr getMessage();
    virtual StringPtr getLocalizedMessage();
    // The toString line, then the trace entries, each line ended by the line separator; nothing
    // is flushed, and the writer's IOException reaches the caller.
    virtual void printStackTrace(const io::WriterPtr& writer);
    // The toString line, then the trace entries. NullPointerException for a null stream, in
    // every form.
    virtual void printStackTrace(const io::PrintStreamPtr& stream);
    // On standard output.
    virtual void printStackTrace();
    virtual void printBacktrace(const io::PrintStreamPtr& stream);
    // Records nothing; always null.
    virtual ThrowablePtr fillInStackTrace();

    // The throw site; the file is read as UTF-8.
    void setFile(const char* file);
    void setLine(std::int32_t line) noexcept { line_ = line; }

protected:
    // Trace entries, last entry first; nothing in the runtime fills it.
    ObjectArrayPtr backtrace;

private:
    StringPtr message_;
    StringPtr file_;
    std::int32_t line_ = 0;
};

}  // namespace tolv::base::java::lang
