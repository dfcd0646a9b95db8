#pragma once
// A group of threads and subgroups. Only the system group can be made, and no thread is ever
// attached to a group by the runtime itself.
#include <cstdint>

#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/lang/Thread.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Throwable, ObjectPtr);

using ThreadArray = TypedObjectArray<ThreadPtr>;
using ThreadArrayPtr = TypedObjectArrayPtr<ThreadPtr>;
using ThreadGroupArray = TypedObjectArray<ThreadGroupPtr>;
using ThreadGroupArrayPtr = TypedObjectArrayPtr<ThreadGroupPtr>;

class ThreadGroup : public Extends<ThreadGroup, Object> {
    TOLV_CLASS(ThreadGroup, "tolv.base.java.lang.ThreadGroup", Default)
public:
    // The system group: "system", the highest priority, no parent, no threads.
    ThreadGroup();
    ThreadGroup(const ThreadGroup& other) = default;
    ThreadGroup& operator=(const ThreadGroup&) = delete;
    ~ThreadGroup() override;

    // The class name, "[name=", the name, ",maxpri=", the highest priority and "]".
    StringPtr toString() override;

    virtual bool isDestroyed();
    virtual std::int32_t activeCount();
    // Each copies into the array from index start, at most as many as fit, and answers the next
    // free index (0 for a destroyed group).
    virtual std::int32_t enumerate(const ThreadGroupArrayPtr& list, std::int32_t start, bool recurse);
    virtual std::int32_t enumerate(const ThreadGroupArrayPtr& list, bool recurse);
    virtual std::int32_t enumerate(const ThreadGroupArrayPtr& list);
    virtual std::int32_t enumerate(const ThreadArrayPtr& list, std::int32_t start, bool recurse);
    virtual std::int32_t enumerate(const ThreadArrayPtr& list, bool recurse);
    virtual std::int32_t enumerate(const ThreadArrayPtr& list);
    virtual std::int32_t activeGroupCount();
    // Stops or suspends every other listed thread (which fails); answers whether the calling
    // thread is listed.
    virtual bool stopOrSuspend(bool suspend);
    virtual void add(const ThreadPtr& thread);
    virtual void remove(const ThreadPtr& thread);
    virtual void remove(const ThreadGroupPtr& group);
    virtual void list(const io::PrintStreamPtr& out, std::int32_t indent);
    virtual void list();
    virtual void uncaughtException(const ThreadPtr& thread, const ThrowablePtr& throwable);
    virtual bool allowThreadSuspension(bool flag);

    const StringPtr& getName() const noexcept { return name_; }
    std::int32_t getMaxPriority() const noexcept { return maxPriority_; }
    // There is never a security manager: nothing to check.
    void checkAccess() {}
    void destroy();

private:
    // Copies this group's own entries under its monitor as `copy` does, then, with recurse, the
    // subgroups' outside it.
    template <class ArrayPtr, class Copy>
    std::int32_t enumerateFrom(const ArrayPtr& list, std::int32_t start, bool recurse, Copy copy);

    ThreadGroupPtr parent_;
    StringPtr name_;
    std::int32_t maxPriority_;
    bool destroyed_ = false;
    bool daemon_ = false;
    std::int32_t nthreads_ = 0;
    ThreadArrayPtr threads_;
    std::int32_t ngroups_ = 0;
    ThreadGroupArrayPtr groups_;
};

}  // namespace tolv::base::java::lang
