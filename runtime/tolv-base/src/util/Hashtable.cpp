#include "tolv/base/java/util/Hashtable.h"

#include <cstdint>

#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/HashtableEnumerator.h"

namespace tolv::base::java::util {

using lang::MonitorGuard;
using lang::ObjectPtr;

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

std::int32_t bucketOf(std::int32_t h, std::int32_t capacity) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(h) & 0x7FFFFFFFu) %
                                     static_cast<std::uint32_t>(capacity));
}

// Truncated toward zero from the single-precision product.
std::int32_t thresholdOf(std::int32_t capacity, float loadFactor) {
    return static_cast<std::int32_t>(static_cast<float>(capacity) * loadFactor);
}

}  // namespace

Hashtable::Hashtable() : Hashtable(101) {}

Hashtable::Hashtable(std::int32_t initialCapacity) {
    if (initialCapacity <= 0) throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
    loadFactor = 0.75f;
    table = new HashtableBuckets(initialCapacity);
    threshold = thresholdOf(initialCapacity, loadFactor);
}

Hashtable::Hashtable(const Hashtable& other) : Extends(other) {
    MonitorGuard guard(const_cast<Hashtable*>(&other));
    const std::int32_t capacity = other.table->length;
    table = new HashtableBuckets(capacity);
    for (std::int32_t i = capacity - 1; i >= 0; --i) {
        const HashtableEntryPtr& head = (*other.table)[i];
        if (!head.isNull()) (*table)[i] = head->cloneChain();
    }
    count.store(other.count.load(relaxed), relaxed);
    threshold = other.threshold;
    loadFactor = other.loadFactor;
}

Hashtable::~Hashtable() = default;

std::int32_t Hashtable::size() { return count.load(relaxed); }

bool Hashtable::isEmpty() { return count.load(relaxed) == 0; }

EnumerationPtr Hashtable::keys() {
    MonitorGuard guard(this);
    return EnumerationPtr(new HashtableEnumerator(HashtablePtr(this), table, true));
}

EnumerationPtr Hashtable::elements() {
    MonitorGuard guard(this);
    return EnumerationPtr(new HashtableEnumerator(HashtablePtr(this), table, false));
}

HashtableEntry* Hashtable::find(const ObjectPtr& key, std::int32_t h) const {
    for (HashtableEntry* e = (*table)[bucketOf(h, table->length)].get(); e != nullptr; e = e->next.get()) {
        if (e->hash == h && e->key->equals(key)) return e;
    }
    return nullptr;
}

ObjectPtr Hashtable::get(const ObjectPtr& key) {
    MonitorGuard guard(this);
    if (key.isNull()) lang::detail::throwNullPointer();
    HashtableEntry* e = find(key, key->hashCode());
    return e != nullptr ? e->value : ObjectPtr();
}

bool Hashtable::containsKey(const ObjectPtr& key) {
    MonitorGuard guard(this);
    if (key.isNull()) lang::detail::throwNullPointer();
    return find(key, key->hashCode()) != nullptr;
}

ObjectPtr Hashtable::put(const ObjectPtr& key, const ObjectPtr& value) {
    MonitorGuard guard(this);
    if (value.isNull() || key.isNull()) lang::detail::throwNullPointer();
    const std::int32_t h = key->hashCode();
    if (HashtableEntry* e = find(key, h)) {
        ObjectPtr old = e->value;
        e->value = value;
        return old;
    }
    if (count.load(relaxed) < threshold) {
        HashtableEntryPtr& head = (*table)[bucketOf(h, table->length)];
        head = new HashtableEntry(h, key, value, head);
        count.store(count.load(relaxed) + 1, relaxed);
        return ObjectPtr();
    }
    rehash();
    return put(key, value);
}

ObjectPtr Hashtable::remove(const ObjectPtr& key) {
    MonitorGuard guard(this);
    if (key.isNull()) lang::detail::throwNullPointer();
    const std::int32_t h = key->hashCode();
    HashtableEntryPtr* link = &(*table)[bucketOf(h, table->length)];
    while (!link->isNull()) {
        HashtableEntry* e = link->get();
        if (e->hash == h && e->key->equals(key)) {
            HashtableEntryPtr found = *link;
            *link = found->next;
            count.store(count.load(relaxed) - 1, relaxed);
            return found->value;
        }
        link = &e->next;
    }
    return ObjectPtr();
}

bool Hashtable::contains(const ObjectPtr& value) {
    MonitorGuard guard(this);
    if (value.isNull()) lang::detail::throwNullPointer();
    for (std::int32_t i = table->length - 1; i >= 0; --i) {
        for (HashtableEntry* e = (*table)[i].get(); e != nullptr; e = e->next.get()) {
            if (e->value->equals(value)) return true;
        }
    }
    return false;
}

void Hashtable::rehash() {
    const HashtableBucketsPtr old = table;
    const std::int64_t grown = static_cast<std::int64_t>(old->length) * 2 + 1;
    if (grown > INT32_MAX) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    const auto capacity = static_cast<std::int32_t>(grown);
    HashtableBucketsPtr buckets(new HashtableBuckets(capacity));
    threshold = thresholdOf(capacity, loadFactor);
    table = buckets;
    // The old array keeps its heads, so enumerators made before still start from them.
    for (std::int32_t i = old->length - 1; i >= 0; --i) {
        HashtableEntryPtr e = (*old)[i];
        while (!e.isNull()) {
            HashtableEntryPtr after = e->next;
            HashtableEntryPtr& head = (*buckets)[bucketOf(e->hash, capacity)];
            e->next = head;
            head = e;
            e = after;
        }
    }
}

void Hashtable::clear() {
    MonitorGuard guard(this);
    for (std::int32_t i = table->length - 1; i >= 0; --i) (*table)[i] = nullptr;
    count.store(0, relaxed);
}

ObjectPtr Hashtable::clone() {
    MonitorGuard guard(this);
    return Object::clone();
}

lang::StringPtr Hashtable::toString() {
    MonitorGuard guard(this);
    const std::int32_t last = size() - 1;
    EnumerationPtr k = keys();
    EnumerationPtr v = elements();
    lang::StringBufferPtr buffer(new lang::StringBuffer());
    buffer->append(u'{');
    for (std::int32_t i = 0; i <= last; ++i) {
        buffer->append(k->nextElement()->toString());
        buffer->append(u'=');
        buffer->append(v->nextElement()->toString());
        if (i < last) buffer->append(lang::String::fromUTF8(", "));
    }
    buffer->append(u'}');
    return buffer->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(Hashtable)

}  // namespace tolv::base::java::util
