#pragma once
// Print stream: writes the UTF-8 bytes of texts and "\n" line ends to the C standard output
// stream, ignoring failures. Only what the runtime core prints with; the I/O classes replace it.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(PrintStream, lang::ObjectPtr);
class PrintStream : public lang::Extends<PrintStream, lang::Object> {
    TOLV_CLASS(PrintStream, "tolv.base.java.io.PrintStream", None)
public:
    PrintStream() = default;
    PrintStream(const PrintStream&) = default;
    ~PrintStream() override;

    // The text's bytes, or "null" for a null text.
    virtual void print(const lang::StringPtr& s);
    virtual void println(const lang::StringPtr& s);
    // The object's toString, or "null".
    virtual void println(const lang::ObjectPtr& o);
    virtual void write(const lang::StringPtr& s);
    virtual void newLine();

    // The stream over standard output that printStackTrace() uses.
    static const PrintStreamPtr& standardOutput();
};

}  // namespace tolv::base::java::io
