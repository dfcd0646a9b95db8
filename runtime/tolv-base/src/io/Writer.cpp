#include "tolv/base/java/io/Writer.h"

#include "ArrayRange.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::CharArray;
using lang::CharArrayPtr;
using lang::StringPtr;

Writer::Writer() = default;

Writer::Writer(const lang::ObjectPtr& given) : lock(given) { detail::requireNonNull(given); }

Writer::Writer(const Writer& other) : Extends(other), lock(other.lock) {
    if (lock.isNull()) lock = const_cast<Writer*>(&other);
}

Writer::~Writer() = default;

lang::Object* Writer::lockObject() const noexcept {
    return lock.isNull() ? const_cast<Writer*>(this) : lock.get();
}

void Writer::write(const StringPtr& str, std::int32_t off, std::int32_t len) {
    lang::MonitorGuard guard(lockObject());
    detail::checkStringRange(str, off, len);
    const CharArrayPtr chars(new CharArray(len));
    if (len > 0) str->getChars(off, off + len, chars, 0);
    write(chars, 0, len);
}

void Writer::write(const StringPtr& str) {
    detail::requireNonNull(str);
    write(str, 0, str->length());
}

// A writer class gives its own sink.
void Writer::write(const CharArrayPtr&, std::int32_t, std::int32_t) { lang::throwNotImplemented(); }

void Writer::write(const CharArrayPtr& cbuf) { write(cbuf, 0, detail::lengthOf(cbuf)); }

void Writer::write(std::int32_t c) {
    lang::MonitorGuard guard(lockObject());
    const CharArrayPtr one(new CharArray(1));
    one->data[0] = static_cast<char16_t>(c & 0xFFFF);
    write(one, 0, 1);
}

void Writer::flush() { lang::throwNotImplemented(); }

void Writer::close() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(Writer)

}  // namespace tolv::base::java::io
