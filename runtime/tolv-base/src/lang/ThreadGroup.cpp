#include "tolv/base/java/lang/ThreadGroup.h"

#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalThreadStateException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/lang/ThreadDeath.h"
#include "tolv/base/java/lang/Throwable.h"

namespace tolv::base::java::lang {

namespace {

// The subgroups as they stand, to recurse into without holding the group's monitor.
struct GroupSnapshot {
    std::int32_t count = 0;
    ThreadGroupArrayPtr groups;
};

GroupSnapshot snapshotOf(std::int32_t ngroups, const ThreadGroupArrayPtr& groups) {
    GroupSnapshot s;
    if (ngroups > 0) {
        s.count = ngroups;
        s.groups = new ThreadGroupArray(ngroups);
        System::arraycopy(groups, 0, s.groups, 0, ngroups);
    }
    return s;
}

// Copies the first n elements of `from` into `to` from index start, as many as fit; answers the
// next free index.
template <class ArrayPtr>
std::int32_t copyInto(const ArrayPtr& from, std::int32_t n, const ArrayPtr& to, std::int32_t start) {
    if (start < 0) throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException(start));
    const std::int32_t room = to->length - start;
    const std::int32_t count = n < room ? n : room;
    for (std::int32_t i = 0; i < count; ++i) (*to)[start++] = (*from)[i];
    return start;
}

// Removes the first entry identical to `item` by shifting the rest down; answers the new count.
template <class ArrayPtr, class ItemPtr>
std::int32_t removeFrom(const ArrayPtr& items, std::int32_t n, const ItemPtr& item) {
    for (std::int32_t i = 0; i < n; ++i) {
        if ((*items)[i] == item) {
            --n;
            System::arraycopy(items, i + 1, items, i, n - i);
            (*items)[n] = nullptr;
            break;
        }
    }
    return n;
}

StringPtr spaces(std::int32_t n) {
    StringPtr s = String::fromUTF8("");
    for (std::int32_t i = 0; i < n; ++i) s = s + " ";
    return s;
}

}  // namespace

ThreadGroup::ThreadGroup() : Extends(), name_(String::fromUTF8("system")), maxPriority_(Thread::MAX_PRIORITY) {}

ThreadGroup::~ThreadGroup() = default;

StringPtr ThreadGroup::toString() {
    return getClass()->getName() + "[name=" + name_ + ",maxpri=" + String::valueOf(maxPriority_) + "]";
}

bool ThreadGroup::isDestroyed() {
    MonitorGuard guard(this);
    return destroyed_;
}

std::int32_t ThreadGroup::activeCount() {
    GroupSnapshot sub;
    std::int32_t result;
    {
        MonitorGuard guard(this);
        if (destroyed_) return 0;
        result = nthreads_;
        sub = snapshotOf(ngroups_, groups_);
    }
    for (std::int32_t i = 0; i < sub.count; ++i) result += (*sub.groups)[i]->activeCount();
    return result;
}

template <class ArrayPtr, class Copy>
std::int32_t ThreadGroup::enumerateFrom(const ArrayPtr& list, std::int32_t start, bool recurse, Copy copy) {
    GroupSnapshot sub;
    {
        MonitorGuard guard(this);
        if (destroyed_) return 0;
        start = copy(list, start);
        if (recurse) sub = snapshotOf(ngroups_, groups_);
    }
    for (std::int32_t i = 0; i < sub.count; ++i) start = (*sub.groups)[i]->enumerate(list, start, true);
    return start;
}

std::int32_t ThreadGroup::enumerate(const ThreadGroupArrayPtr& list, std::int32_t start, bool recurse) {
    return enumerateFrom(list, start, recurse, [this](const ThreadGroupArrayPtr& to, std::int32_t at) {
        return copyInto(groups_, ngroups_, to, at);
    });
}

std::int32_t ThreadGroup::enumerate(const ThreadGroupArrayPtr& list, bool recurse) {
    return enumerate(list, 0, recurse);
}

std::int32_t ThreadGroup::enumerate(const ThreadGroupArrayPtr& list) { return enumerate(list, true); }

std::int32_t ThreadGroup::enumerate(const ThreadArrayPtr& list, std::int32_t start, bool recurse) {
    return enumerateFrom(list, start, recurse, [this](const ThreadArrayPtr& to, std::int32_t at) {
        return copyInto(threads_, nthreads_, to, at);
    });
}

std::int32_t ThreadGroup::enumerate(const ThreadArrayPtr& list, bool recurse) { return enumerate(list, 0, recurse); }

std::int32_t ThreadGroup::enumerate(const ThreadArrayPtr& list) { return enumerate(list, true); }

std::int32_t ThreadGroup::activeGroupCount() {
    GroupSnapshot sub;
    {
        MonitorGuard guard(this);
        if (destroyed_) return 0;
        sub = snapshotOf(ngroups_, groups_);
    }
    std::int32_t result = sub.count;
    for (std::int32_t i = 0; i < sub.count; ++i) result += (*sub.groups)[i]->activeGroupCount();
    return result;
}

bool ThreadGroup::stopOrSuspend(bool suspend) {
    checkAccess();
    const ThreadPtr me = Thread::currentThread();
    bool suicide = false;
    GroupSnapshot sub;
    {
        MonitorGuard guard(this);
        for (std::int32_t i = 0; i < nthreads_; ++i) {
            const ThreadPtr& t = (*threads_)[i];
            if (t == me) {
                suicide = true;
            } else if (suspend) {
                t->suspend();
            } else {
                t->stop();
            }
        }
        sub = snapshotOf(ngroups_, groups_);
    }
    for (std::int32_t i = 0; i < sub.count; ++i) suicide = (*sub.groups)[i]->stopOrSuspend(suspend) || suicide;
    return suicide;
}

void ThreadGroup::add(const ThreadPtr& thread) {
    MonitorGuard guard(this);
    if (destroyed_) throw IllegalThreadStateExceptionPtr(new IllegalThreadStateException());
    if (threads_.isNull()) {
        threads_ = new ThreadArray(4);
    } else if (nthreads_ == threads_->length) {
        ThreadArrayPtr longer(new ThreadArray(nthreads_ * 2));
        System::arraycopy(threads_, 0, longer, 0, nthreads_);
        threads_ = longer;
    }
    (*threads_)[nthreads_++] = thread;
}

void ThreadGroup::remove(const ThreadPtr& thread) {
    MonitorGuard guard(this);
    if (destroyed_) return;
    nthreads_ = removeFrom(threads_, nthreads_, thread);
    if (nthreads_ == 0) notifyAll();
    if (daemon_ && nthreads_ == 0 && ngroups_ == 0) destroy();
}

void ThreadGroup::remove(const ThreadGroupPtr& group) {
    MonitorGuard guard(this);
    if (destroyed_) return;
    ngroups_ = removeFrom(groups_, ngroups_, group);
    if (nthreads_ == 0) notifyAll();
    if (daemon_ && nthreads_ == 0 && ngroups_ == 0) destroy();
}

void ThreadGroup::list(const io::PrintStreamPtr& out, std::int32_t indent) {
    GroupSnapshot sub;
    {
        MonitorGuard guard(this);
        out->print(spaces(indent));
        out->println(ObjectPtr(this));
        indent += 4;
        for (std::int32_t i = 0; i < nthreads_; ++i) {
            out->print(spaces(indent));
            out->println(ObjectPtr((*threads_)[i]));
        }
        sub = snapshotOf(ngroups_, groups_);
    }
    for (std::int32_t i = 0; i < sub.count; ++i) (*sub.groups)[i]->list(out, indent);
}

void ThreadGroup::list() { list(System::out(), 0); }

void ThreadGroup::uncaughtException(const ThreadPtr& thread, const ThrowablePtr& throwable) {
    if (!parent_.isNull()) {
        parent_->uncaughtException(thread, throwable);
    } else if (!Object::instanceOf(throwable, ThreadDeath::classInfo().get())) {
        throwable->printStackTrace(System::err());
    }
}

bool ThreadGroup::allowThreadSuspension(bool) { return true; }

void ThreadGroup::destroy() {
    GroupSnapshot sub;
    {
        MonitorGuard guard(this);
        checkAccess();
        if (destroyed_ || nthreads_ > 0) throw IllegalThreadStateExceptionPtr(new IllegalThreadStateException());
        sub = snapshotOf(ngroups_, groups_);
        if (!parent_.isNull()) {
            destroyed_ = true;
            ngroups_ = 0;
            groups_ = nullptr;
            nthreads_ = 0;
            threads_ = nullptr;
        }
    }
    for (std::int32_t i = 0; i < sub.count; ++i) (*sub.groups)[i]->destroy();
    if (!parent_.isNull()) parent_->remove(ThreadGroupPtr(this));
}

TOLV_REGISTER_CLASS_AT_LOAD(ThreadGroup)

}  // namespace tolv::base::java::lang
