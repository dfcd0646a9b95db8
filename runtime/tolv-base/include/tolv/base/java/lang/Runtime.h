#pragma once
// The process's runtime: memory figures, exit, and a library loader that loads nothing.
#include <cstdint>

#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Runtime, ObjectPtr);
class Runtime : public Extends<Runtime, Object> {
    TOLV_CLASS(Runtime, "tolv.base.java.lang.Runtime", Default)
public:
    // A new instance, not the one getRuntime hands out.
    Runtime() = default;
    // Shares the library path.
    Runtime(const Runtime&) = default;
    ~Runtime() override;

    // The one runtime of the process, made on first use.
    static const RuntimePtr& getRuntime();

    // The C runtime's exit: the exit list runs and the process ends.
    virtual void exitInternal(std::int32_t status);
    virtual void exit(std::int32_t status);
    // Starts nothing: null.
    virtual ObjectPtr execInternal(const StringArrayPtr& cmdarray, const StringArrayPtr& envp);
    // Copies the arrays (NullPointerException for a null command array) and starts nothing: null.
    virtual ObjectPtr exec(const StringArrayPtr& cmdarray, const StringArrayPtr& envp);
    virtual ObjectPtr exec(const StringArrayPtr& cmdarray);
    // The command split into words at blanks, tabs and line ends (NullPointerException for null).
    virtual ObjectPtr exec(const StringPtr& command, const StringArrayPtr& envp);
    virtual ObjectPtr exec(const StringPtr& command);
    // The pool's size less the bytes in use in it.
    virtual std::int64_t freeMemory();
    // 0x1FFFFFF.
    virtual std::int64_t totalMemory();
    // -1: no limit is known.
    virtual std::int64_t maxMemory();
    // No effect.
    virtual void gc();
    virtual void runFinalization();
    virtual void traceInstructions(bool on);
    virtual void traceMethodCalls(bool on);
    // The library path text: ".".
    virtual StringPtr initializeLinkerInternal();
    // path followed directly by name.
    virtual StringPtr buildLibName(const StringPtr& path, const StringPtr& name);
    // 1 (loaded), 0 (not found) or -1 (out of memory); here always 1 without loading anything.
    virtual std::int32_t loadFileInternal(const StringPtr& fileName);
    // Splits the library path text at the path separator; an empty segment becomes ".".
    virtual void initializeLinker();
    // UnsatisfiedLinkError with the file name when it cannot be loaded.
    virtual void load(const StringPtr& fileName);
    // Tries each library path entry; UnsatisfiedLinkError "no <name> in shared library path".
    virtual void loadLibrary(const StringPtr& libName);
    // Return their argument.
    virtual io::InputStreamPtr getLocalizedInputStream(const io::InputStreamPtr& in);
    virtual io::OutputStreamPtr getLocalizedOutputStream(const io::OutputStreamPtr& out);

protected:
    StringArrayPtr paths;
};

}  // namespace tolv::base::java::lang
