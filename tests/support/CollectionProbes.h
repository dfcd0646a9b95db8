#pragma once
// Test tools for the runtime's and the toolkit's collections: a key with a chosen hash code, views
// of the storage of vectors and hash tables, and a properties table whose defaults and dated save
// are reachable.
#include <cstdint>
#include <string>

#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Hashtable.h"
#include "tolv/base/java/util/Properties.h"
#include "tolv/base/java/util/Vector.h"

namespace velmo::test {

namespace lang = tolv::base::java::lang;
namespace util = tolv::base::java::util;

// Equal to another HashedKey of the same name; hashCode is the given value.
class HashedKey : public lang::Object {
public:
    HashedKey(std::int32_t hash, std::string name) : hash_(hash), name_(std::move(name)) {}
    std::int32_t hashCode() override { return hash_; }
    bool equals(const lang::ObjectPtr& other) override {
        auto* key = dynamic_cast<HashedKey*>(other.get());
        return key != nullptr && key->name_ == name_;
    }
    lang::StringPtr toString() override { return lang::String::fromUTF8(name_.c_str()); }

private:
    std::int32_t hash_;
    std::string name_;
};

// Reads the protected storage fields of any vector or table through member pointers.
class VectorProbe : public util::Vector {
public:
    static std::int32_t capacityOf(const util::VectorPtr& v) { return (v.get()->*&VectorProbe::elementData)->length; }
};

class HashtableProbe : public util::Hashtable {
public:
    static std::int32_t capacityOf(const util::HashtablePtr& h) { return (h.get()->*&HashtableProbe::table)->length; }
    static std::int32_t thresholdOf(const util::HashtablePtr& h) { return h.get()->*&HashtableProbe::threshold; }
};

// The slots of an SDFHashtable (or OOHashtable).
class SDFHashtableProbe : public com::kest::sdf::util::SDFHashtable {
public:
    using Table = com::kest::sdf::util::SDFHashtablePtr;
    static std::int32_t capacityOf(const Table& h) { return (h.get()->*&SDFHashtableProbe::keySlots)->length; }
    static std::int32_t thresholdOf(const Table& h) { return h.get()->*&SDFHashtableProbe::threshold; }
    // The key or marker in a slot.
    static lang::ObjectPtr keyAt(const Table& h, std::int32_t slot) {
        return (*(h.get()->*&SDFHashtableProbe::keySlots))[slot];
    }
};

// The slots of a keyed table (LOHashtable, IOHashtable).
template <class Table>
class KeyedTableProbe : public Table {
public:
    using Ptr = typename Table::Ptr;
    static std::int32_t capacityOf(const Ptr& t) { return (t.get()->*&KeyedTableProbe::states)->length; }
    static std::int32_t thresholdOf(const Ptr& t) { return t.get()->*&KeyedTableProbe::threshold; }
    // The slot holding a live key, or -1.
    static std::int32_t slotOf(const Ptr& t, typename Table::Key key) {
        const auto& states = t.get()->*&KeyedTableProbe::states;
        const auto& keys = t.get()->*&KeyedTableProbe::keys;
        for (std::int32_t i = 0; i < states->length; ++i) {
            const auto state = states->data[i];
            if (state != Table::FREE && state != Table::REMOVED && keys->data[i] == key) return i;
        }
        return -1;
    }
};

class ExposedProperties : public util::Properties {
public:
    void setDefaults(const util::PropertiesPtr& d) { defaults = d; }
    using Properties::save;
    void saveDated(const tolv::base::java::io::OutputStreamPtr& out, const lang::StringPtr& header, const char* date) {
        save(out, header, lang::String::fromUTF8(date));
    }
};

}  // namespace velmo::test
