#include "debug/PrintStreamProfileWriter.h"

#include "debug/Debug.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/FileOutputStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace com::kest::debug {

using java::io::PrintStream;
using java::io::PrintStreamPtr;
using java::lang::String;
using java::lang::StringPtr;

namespace {

// Spaces one at a time up to the width, then the text; a longer text is printed whole.
void printRightAligned(const PrintStreamPtr& stream, const StringPtr& text, std::int32_t width) {
    const StringPtr shown = text.isNull() ? String::fromUTF8("null") : text;
    for (std::int32_t i = shown->length(); i < width; ++i) stream->print(u' ');
    stream->print(shown);
}

}  // namespace

PrintStreamProfileWriter::PrintStreamProfileWriter() { setPrintStream(java::lang::System::out()); }

PrintStreamProfileWriter::PrintStreamProfileWriter(const PrintStreamPtr& stream) { setPrintStream(stream); }

PrintStreamProfileWriter::~PrintStreamProfileWriter() = default;

void PrintStreamProfileWriter::setPrintStream(const PrintStreamPtr& stream) { out.set(stream); }

void PrintStreamProfileWriter::setOutputStream(const java::io::OutputStreamPtr& stream) {
    setPrintStream(PrintStreamPtr(new PrintStream(stream)));
}

void PrintStreamProfileWriter::setFile(const StringPtr& fileName) {
    setPrintStream(PrintStreamPtr());
    try {
        const java::io::FilePtr file(new java::io::File(fileName));
        setOutputStream(java::io::OutputStreamPtr(new java::io::FileOutputStream(file)));
    } catch (const java::lang::ExceptionPtr& e) {
        if (Debug::errorEnabled) Debug::error("could not open profile file '" + fileName + "'", e);
    }
}

void PrintStreamProfileWriter::write(const StringPtr& category, std::int64_t millis, const StringPtr& detail) {
    const PrintStreamPtr stream = out.get();
    if (stream.isNull()) return;
    static const StringPtr* const unit = new StringPtr(String::fromUTF8("ms|"));
    static const StringPtr* const bar = new StringPtr(String::fromUTF8("| "));
    java::lang::MonitorGuard whole(stream);
    printRightAligned(stream, String::valueOf(static_cast<long long>(Debug::elapsedTime())), 10);
    stream->print(*unit);
    printRightAligned(stream, String::valueOf(static_cast<long long>(millis)), 8);
    stream->print(*unit);
    printRightAligned(stream, category, 15);
    stream->print(*bar);
    stream->println(detail);
}

TOLV_REGISTER_CLASS_AT_LOAD(PrintStreamProfileWriter)

}  // namespace com::kest::debug
