#pragma once
// The base of every character output stream; a char is one UTF-16 unit.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(Writer, lang::ObjectPtr);
class Writer : public lang::Extends<Writer, lang::Object> {
    TOLV_CLASS(Writer, "tolv.base.java.io.Writer", None)
public:
    // Guarded by the writer's own monitor.
    Writer();
    // Guarded by the monitor of lock; NullPointerException for a null lock.
    explicit Writer(const lang::ObjectPtr& lock);
    // Shares the lock: a copy of a writer that locks on itself locks on that writer.
    Writer(const Writer& other);
    ~Writer() override;

    // The chars off to off + len - 1 of str (String::getChars checks them) through write(cbuf, off, len).
    virtual void write(const lang::StringPtr& str, std::int32_t off, std::int32_t len);
    virtual void write(const lang::StringPtr& str);
    // The base throws "NOT IMPLEMENTED".
    virtual void write(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len);
    virtual void write(const lang::CharArrayPtr& cbuf);
    // The low 16 bits of c.
    virtual void write(std::int32_t c);
    // The base throws "NOT IMPLEMENTED".
    virtual void flush();
    virtual void close();

protected:
    // The object whose monitor guards the writer's operations.
    lang::Object* lockObject() const noexcept;

private:
    // Null when the writer locks on itself: a counted reference to itself would keep every
    // writer alive for ever.
    lang::ObjectPtr lock;
};

}  // namespace tolv::base::java::io
