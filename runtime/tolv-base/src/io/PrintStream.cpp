#include "tolv/base/java/io/PrintStream.h"

#include "ArrayRange.h"
#include "SystemProperty.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArrayPtr;
using lang::MonitorGuard;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

PrintStream::PrintStream(const OutputStreamPtr& wrapped) : PrintStream(wrapped, false) {}

PrintStream::PrintStream(const OutputStreamPtr& wrapped, bool flushing)
    : Extends(wrapped), autoFlush(flushing), lineSeparator(detail::systemProperty("line.separator")) {}

PrintStream::PrintStream(const PrintStream& other)
    : Extends(other),
      autoFlush(other.autoFlush),
      trouble(other.trouble.load(std::memory_order_relaxed)),
      closing(other.closing),
      lineSeparator(other.lineSeparator),
      outSet(other.outSet.load(std::memory_order_relaxed)) {}

PrintStream::~PrintStream() = default;

// Under the monitor and only while open; an IOException sets the flag. Range errors and
// "NOT IMPLEMENTED" pass.
template <class Body>
void PrintStream::guarded(Body&& body) {
    MonitorGuard guard(this);
    try {
        ensureOpen();
        body();
    } catch (const IOExceptionPtr&) {
        trouble.store(true, std::memory_order_relaxed);
    }
}

void PrintStream::write(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    guarded([&] {
        out->write(b, off, len);
        if (autoFlush) out->flush();
    });
}

void PrintStream::write(const ByteArrayPtr& b) { write(b, 0, detail::lengthOf(b)); }

void PrintStream::write(std::int32_t b) {
    guarded([&] {
        out->write(b);
        if (b == '\n' && autoFlush) out->flush();
    });
}

void PrintStream::flush() {
    guarded([&] { out->flush(); });
}

void PrintStream::close() {
    MonitorGuard guard(this);
    if (closing) return;
    closing = true;
    try {
        out->close();
    } catch (const IOExceptionPtr&) {
        trouble.store(true, std::memory_order_relaxed);
    }
    out = OutputStreamPtr();
    outSet.store(false, std::memory_order_relaxed);
}

void PrintStream::ensureOpen() {
    if (out.isNull()) throw IOExceptionPtr(new IOException(String::fromUTF8("Stream closed")));
}

bool PrintStream::checkError() {
    if (outSet.load(std::memory_order_relaxed)) flush();
    return trouble.load(std::memory_order_relaxed);
}

void PrintStream::setError() { trouble.store(true, std::memory_order_relaxed); }

void PrintStream::write(const StringPtr& s) {
    guarded([&] {
        const StringPtr text = s.isNull() ? String::fromUTF8("null") : s;
        write(text->getBytes());
        if (autoFlush && text->indexOf(u'\n') >= 0) out->flush();
    });
}

void PrintStream::write(const lang::CharArrayPtr& /*s*/) { lang::throwNotImplemented(); }

void PrintStream::newLine() {
    guarded([&] {
        write(lineSeparator);
        if (autoFlush) out->flush();
    });
}

void PrintStream::print(const ObjectPtr& o) { write(String::valueOf(o)); }

void PrintStream::print(const StringPtr& s) { write(s.isNull() ? String::fromUTF8("null") : s); }

void PrintStream::print(const lang::CharArrayPtr& s) { write(s); }

void PrintStream::print(double d) { write(String::valueOf(d)); }

void PrintStream::print(float f) { write(String::valueOf(f)); }

void PrintStream::print(std::int64_t l) { write(String::valueOf(l)); }

void PrintStream::print(std::int32_t i) { write(String::valueOf(i)); }

void PrintStream::print(char16_t c) { write(String::valueOf(c)); }

void PrintStream::print(bool b) { write(String::valueOf(b)); }

template <class Value>
void PrintStream::printLine(const Value& value) {
    MonitorGuard guard(this);
    print(value);
    newLine();
}

void PrintStream::println(const ObjectPtr& o) { printLine(o); }

void PrintStream::println(const StringPtr& s) { printLine(s); }

void PrintStream::println(const lang::CharArrayPtr& s) { printLine(s); }

void PrintStream::println(double d) { printLine(d); }

void PrintStream::println(float f) { printLine(f); }

void PrintStream::println(std::int64_t l) { printLine(l); }

void PrintStream::println(std::int32_t i) { printLine(i); }

void PrintStream::println(char16_t c) { printLine(c); }

void PrintStream::println(bool b) { printLine(b); }

void PrintStream::println() { newLine(); }

TOLV_REGISTER_CLASS_AT_LOAD(PrintStream)

}  // namespace tolv::base::java::io
