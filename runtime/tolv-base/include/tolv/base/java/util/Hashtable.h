#pragma once
// The general map from object keys to object values: entries chained in buckets, found through
// the keys' hashCode and equals. Every operation on the buckets holds the table's monitor.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/util/Dictionary.h"
#include "tolv/base/java/util/HashtableEntry.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Hashtable, DictionaryPtr);
class Hashtable : public lang::Extends<Hashtable, Dictionary, lang::Cloneable, io::Serializable> {
    TOLV_CLASS(Hashtable, "tolv.base.java.util.Hashtable", Default)
public:
    // 101 buckets.
    Hashtable();
    // IllegalArgumentException without a message for a capacity <= 0.
    explicit Hashtable(std::int32_t initialCapacity);
    // A bucket array of its own, of the same capacity, holding copies of the chains; keys and
    // values are shared.
    Hashtable(const Hashtable& other);
    ~Hashtable() override;

    lang::ObjectPtr clone() override;
    // "{key=value, key=value}" in enumeration order.
    lang::StringPtr toString() override;

    // Read without the monitor.
    std::int32_t size() override;
    bool isEmpty() override;
    // Enumerators over the current bucket array: buckets from the highest down, each chain from
    // its head (newest first).
    EnumerationPtr keys() override;
    EnumerationPtr elements() override;
    // A null key throws NullPointerException, as does a null value for put and contains.
    lang::ObjectPtr get(const lang::ObjectPtr& key) override;
    lang::ObjectPtr put(const lang::ObjectPtr& key, const lang::ObjectPtr& value) override;
    lang::ObjectPtr remove(const lang::ObjectPtr& key) override;
    virtual bool contains(const lang::ObjectPtr& value);
    virtual bool containsKey(const lang::ObjectPtr& key);
    // Doubles the capacity plus one; the caller holds the monitor.
    virtual void rehash();
    // Empties every bucket; the capacity stays.
    virtual void clear();

protected:
    HashtableBucketsPtr table;
    std::atomic<std::int32_t> count{0};
    std::int32_t threshold = 0;
    float loadFactor = 0.75f;

private:
    // The entry of the key in its bucket, or null.
    HashtableEntry* find(const lang::ObjectPtr& key, std::int32_t h) const;
};

}  // namespace tolv::base::java::util
