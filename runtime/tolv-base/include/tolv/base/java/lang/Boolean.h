#pragma once
// Truth-value wrapper.
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Boolean, ObjectPtr);
class Boolean : public Extends<Boolean, Object, io::Serializable> {
    TOLV_CLASS(Boolean, "tolv.base.java.lang.Boolean", None)
public:
    explicit Boolean(bool value) : value_(value) {}
    Boolean(const Boolean&) = default;
    ~Boolean() override;

    // 1231 for true, 1237 for false.
    std::int32_t hashCode() override;
    bool equals(const ObjectPtr& other) override;
    StringPtr toString() override;
    virtual bool booleanValue();

    // "true" or "false".
    static StringPtr toString(bool b);

private:
    bool value_;
};

}  // namespace tolv::base::java::lang
