#include "tolv/base/java/lang/Throwable.h"

#include "../io/LineOutput.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace tolv::base::java::lang {

Throwable::Throwable() { fillInStackTrace(); }

Throwable::Throwable(const StringPtr& message) {
    fillInStackTrace();
    message_ = message;
}

Throwable::Throwable(const Throwable& other) : Extends(other), backtrace(other.backtrace), message_(other.message_) {}

Throwable::~Throwable() = default;

StringPtr Throwable::toString() {
    // A copy of the name: the caller may append to the result.
    StringPtr text(new String(getClassObject()->getName()));
    const StringPtr message = getMessage();
    if (!message.isNull()) text = text + ": " + message;
    if (!file_.isNull()) text = text + " [" + file_ + ":" + line_ + "]";
    return text;
}

StringPtr Throwable::getMessage() { return message_; }

StringPtr Throwable::getLocalizedMessage() { return getMessage(); }

namespace {

// The trace entries, last entry first: "#", its number counting down to 0, " " and its text.
void printEntries(const ObjectArrayPtr& backtrace, io::detail::LineOutput& out) {
    if (backtrace.isNull()) return;
    const std::int32_t n = backtrace->length;
    for (std::int32_t i = 0; i < n; ++i) {
        const ObjectPtr& entry = (*backtrace)[i];
        if (entry.isNull()) continue;
        out.write(String::fromUTF8("#"));
        out.write(String::valueOf(n - 1 - i));
        out.write(String::fromUTF8(" "));
        out.write(entry->toString());
        out.newLine();
    }
}

}  // namespace

void Throwable::printStackTrace(const io::WriterPtr& writer) {
    io::detail::LineOutput out(writer);
    out.println(toString());
    printEntries(backtrace, out);
}

void Throwable::printStackTrace(const io::PrintStreamPtr& stream) {
    io::detail::LineOutput out(stream);
    out.println(toString());
    printBacktrace(stream);
}

void Throwable::printStackTrace() { printStackTrace(System::out()); }

void Throwable::printBacktrace(const io::PrintStreamPtr& stream) {
    io::detail::LineOutput out(stream);
    printEntries(backtrace, out);
}

ThrowablePtr Throwable::fillInStackTrace() { return ThrowablePtr(); }

void Throwable::setFile(const char* file) { file_ = String::fromUTF8(file); }

TOLV_REGISTER_CLASS_AT_LOAD(Throwable)

}  // namespace tolv::base::java::lang
