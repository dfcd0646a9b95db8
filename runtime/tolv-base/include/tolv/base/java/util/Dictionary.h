#pragma once
// The abstract base of key-to-value maps: it fixes the map operations, each of which throws
// "NOT IMPLEMENTED" here.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Dictionary, lang::ObjectPtr);
class Dictionary : public lang::Extends<Dictionary, lang::Object> {
    TOLV_CLASS(Dictionary, "tolv.base.java.util.Dictionary", None)
public:
    Dictionary() = default;
    Dictionary(const Dictionary&) = default;
    ~Dictionary() override;

    virtual std::int32_t size();
    virtual bool isEmpty();
    virtual EnumerationPtr keys();
    virtual EnumerationPtr elements();
    virtual lang::ObjectPtr get(const lang::ObjectPtr& key);
    virtual lang::ObjectPtr put(const lang::ObjectPtr& key, const lang::ObjectPtr& value);
    virtual lang::ObjectPtr remove(const lang::ObjectPtr& key);
};

}  // namespace tolv::base::java::util
