#pragma once
// Test tools for the runtime's collections: a key with a chosen hash code, views of the storage
// of vectors and hash tables, and a properties table whose defaults and dated save are reachable.
#include <cstdint>
#include <string>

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

class ExposedProperties : public util::Properties {
public:
    void setDefaults(const util::PropertiesPtr& d) { defaults = d; }
    using Properties::save;
    void saveDated(const tolv::base::java::io::OutputStreamPtr& out, const lang::StringPtr& header, const char* date) {
        save(out, header, lang::String::fromUTF8(date));
    }
};

}  // namespace velmo::test
