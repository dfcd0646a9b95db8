#pragma once
// Prints values as UTF-8 bytes onto another stream and ends lines with the line separator. No
// IOException ever leaves it: failures set the error flag that checkError reports.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/io/FilterOutputStream.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(PrintStream, FilterOutputStreamPtr);
class PrintStream : public lang::Extends<PrintStream, FilterOutputStream> {
    TOLV_CLASS(PrintStream, "tolv.base.java.io.PrintStream", None)
public:
    explicit PrintStream(const OutputStreamPtr& wrapped);
    // With autoFlush the wrapped stream is flushed after array writes, newline bytes, texts with a
    // newline and each line separator.
    PrintStream(const OutputStreamPtr& wrapped, bool flushing);
    PrintStream(const PrintStream& other);
    // Neither flushes nor closes.
    ~PrintStream() override;

    void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    void write(const lang::ByteArrayPtr& b) override;
    void write(std::int32_t b) override;
    void flush() override;
    // Closes the wrapped stream once; later writes only set the error flag.
    void close() override;
    // IOException "Stream closed" once closed.
    virtual void ensureOpen();
    // Flushes while open; whether any failure was met.
    virtual bool checkError();
    virtual void setError();
    // The text's UTF-8 bytes in one array write ("null" for a null text).
    virtual void write(const lang::StringPtr& s);
    // Throws "NOT IMPLEMENTED".
    virtual void write(const lang::CharArrayPtr& s);
    virtual void newLine();

    // "null" for a null object or text.
    virtual void print(const lang::ObjectPtr& o);
    virtual void print(const lang::StringPtr& s);
    // Throws "NOT IMPLEMENTED".
    virtual void print(const lang::CharArrayPtr& s);
    virtual void print(double d);
    virtual void print(float f);
    virtual void print(std::int64_t l);
    virtual void print(std::int32_t i);
    virtual void print(char16_t c);
    virtual void print(bool b);
    // A narrow character is the UTF-16 unit of the same value, not its number.
    void print(char c) { print(static_cast<char16_t>(static_cast<unsigned char>(c))); }

    // The value and a line separator, never split by another thread's output.
    virtual void println(const lang::ObjectPtr& o);
    virtual void println(const lang::StringPtr& s);
    virtual void println(const lang::CharArrayPtr& s);
    virtual void println(double d);
    virtual void println(float f);
    virtual void println(std::int64_t l);
    virtual void println(std::int32_t i);
    virtual void println(char16_t c);
    virtual void println(bool b);
    void println(char c) { println(static_cast<char16_t>(static_cast<unsigned char>(c))); }
    virtual void println();

private:
    template <class Body>
    void guarded(Body&& body);
    template <class Value>
    void printLine(const Value& value);

    bool autoFlush = false;
    // checkError and setError use the flag without the monitor.
    std::atomic<bool> trouble{false};
    bool closing = false;
    lang::StringPtr lineSeparator;
    // Whether out is still set, for checkError, which tests it without the monitor while close
    // clears out under it.
    std::atomic<bool> outSet{true};
};

}  // namespace tolv::base::java::io
