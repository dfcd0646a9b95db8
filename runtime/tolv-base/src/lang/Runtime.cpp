#include "tolv/base/java/lang/Runtime.h"

#include <cstdlib>

#include "base/MemoryFigures.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/lang/UnsatisfiedLinkError.h"
#include "tolv/base/java/util/StringTokenizer.h"

namespace tolv::base::java::lang {

Runtime::~Runtime() = default;

const RuntimePtr& Runtime::getRuntime() {
    static const RuntimePtr runtime(new Runtime());
    return runtime;
}

void Runtime::exitInternal(std::int32_t status) { std::exit(status); }

void Runtime::exit(std::int32_t status) { exitInternal(status); }

ObjectPtr Runtime::execInternal(const StringArrayPtr&, const StringArrayPtr&) { return ObjectPtr(); }

ObjectPtr Runtime::exec(const StringArrayPtr& cmdarray, const StringArrayPtr& envp) {
    const StringArrayPtr commands(cmdarray->clone());
    const StringArrayPtr environment = envp.isNull() ? StringArrayPtr() : StringArrayPtr(envp->clone());
    return execInternal(commands, environment);
}

ObjectPtr Runtime::exec(const StringArrayPtr& cmdarray) { return exec(cmdarray, StringArrayPtr()); }

ObjectPtr Runtime::exec(const StringPtr& command, const StringArrayPtr& envp) {
    util::StringTokenizerPtr words(new util::StringTokenizer(command));
    const StringArrayPtr cmdarray(new StringArray(words->countTokens()));
    for (std::int32_t i = 0; i < cmdarray->length; ++i) (*cmdarray)[i] = words->nextToken();
    return exec(cmdarray, envp);
}

ObjectPtr Runtime::exec(const StringPtr& command) { return exec(command, StringArrayPtr()); }

std::int64_t Runtime::freeMemory() { return com::kest::base::freeMemory(); }

std::int64_t Runtime::totalMemory() { return com::kest::base::totalMemory(); }

std::int64_t Runtime::maxMemory() { return -1; }

void Runtime::gc() {}

void Runtime::runFinalization() {}

void Runtime::traceInstructions(bool) {}

void Runtime::traceMethodCalls(bool) {}

StringPtr Runtime::initializeLinkerInternal() { return String::fromUTF8("."); }

StringPtr Runtime::buildLibName(const StringPtr& path, const StringPtr& name) { return path + name; }

std::int32_t Runtime::loadFileInternal(const StringPtr&) { return 1; }

void Runtime::initializeLinker() {
    const StringPtr text = initializeLinkerInternal();
    const StringPtr separators = System::getProperty("path.separator");
    // Without a separator the whole text is one entry.
    const char16_t separator = separators.isNull() || separators->length() == 0 ? u'\0' : separators->charAt(0);
    std::int32_t count = 1;
    if (separator != u'\0') {
        for (std::int32_t i = text->indexOf(separator); i >= 0; i = text->indexOf(separator, i + 1)) ++count;
    }
    StringArrayPtr entries(new StringArray(count));
    std::int32_t start = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        std::int32_t end = n + 1 < count ? text->indexOf(separator, start) : text->length();
        (*entries)[n] = end > start ? text->substring(start, end) : String::fromUTF8(".");
        start = end + 1;
    }
    paths = entries;
}

void Runtime::load(const StringPtr& fileName) {
    MonitorGuard guard(this);
    const std::int32_t result = loadFileInternal(fileName);
    if (result == -1) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    if (result == 0) throw UnsatisfiedLinkErrorPtr(new UnsatisfiedLinkError(fileName));
}

void Runtime::loadLibrary(const StringPtr& libName) {
    MonitorGuard guard(this);
    if (paths.isNull()) initializeLinker();
    for (std::int32_t i = 0; i < paths->length; ++i) {
        const std::int32_t result = loadFileInternal(buildLibName((*paths)[i], libName));
        if (result == -1) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
        if (result == 1) return;
    }
    throw UnsatisfiedLinkErrorPtr(new UnsatisfiedLinkError("no " + libName + " in shared library path"));
}

io::InputStreamPtr Runtime::getLocalizedInputStream(const io::InputStreamPtr& in) { return in; }

io::OutputStreamPtr Runtime::getLocalizedOutputStream(const io::OutputStreamPtr& out) { return out; }

TOLV_REGISTER_CLASS_AT_LOAD(Runtime)

}  // namespace tolv::base::java::lang
