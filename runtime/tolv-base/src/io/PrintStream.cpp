#include "tolv/base/java/io/PrintStream.h"

#include <cstdio>
#include <cstring>

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::MonitorGuard;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {
// Failures of the standard output stream are not reported, as a print stream's are not.
void writeBytes(const char* bytes, std::size_t n) {
    if (n > 0) static_cast<void>(std::fwrite(bytes, 1, n, stdout));
}
}  // namespace

PrintStream::~PrintStream() = default;

void PrintStream::print(const StringPtr& s) {
    MonitorGuard guard(this);
    const char* bytes = s.isNull() ? "null" : s->toUTF8();
    writeBytes(bytes, std::strlen(bytes));
}

void PrintStream::println(const StringPtr& s) {
    MonitorGuard guard(this);
    print(s);
    newLine();
}

void PrintStream::println(const ObjectPtr& o) { println(String::valueOf(o)); }

void PrintStream::write(const StringPtr& s) {
    if (s.isNull()) return;
    MonitorGuard guard(this);
    const char* bytes = s->toUTF8();
    writeBytes(bytes, std::strlen(bytes));
}

void PrintStream::newLine() {
    MonitorGuard guard(this);
    writeBytes("\n", 1);
}

const PrintStreamPtr& PrintStream::standardOutput() {
    static const PrintStreamPtr out(new PrintStream());
    return out;
}

}  // namespace tolv::base::java::io
