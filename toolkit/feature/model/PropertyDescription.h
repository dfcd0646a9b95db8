#pragma once
// One property of a feature type: its value kind with the limits that kind has, and the default
// a new feature gets. Read-only once configured, so any thread may ask it.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::feature::model {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(PropertyDescription, java::lang::ObjectPtr);
class PropertyDescription
    : public java::lang::Extends<PropertyDescription, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(PropertyDescription, "com.kest.map.tarnel.feature.model.PropertyDescription", Default)
public:
    static constexpr std::int32_t TYPE_TEXT = 0;
    static constexpr std::int32_t TYPE_NUMBER = 1;
    static constexpr std::int32_t TYPE_BOOLEAN = 2;
    static constexpr std::int32_t TYPE_ENUMERATION = 3;
    static constexpr std::int32_t TYPE_CONSTANT = 4;

    using Values = java::lang::TypedObjectArray<java::lang::StringPtr>;
    using ValuesPtr = java::lang::TypedObjectArrayPtr<java::lang::StringPtr>;

    // A text property without limits, not optional, no texts.
    PropertyDescription() = default;
    // Shares the texts and the value array.
    PropertyDescription(const PropertyDescription&) = default;
    ~PropertyDescription() override;

    virtual java::lang::StringPtr getName();
    // The name when no display name is configured.
    virtual java::lang::StringPtr getDisplayName();
    virtual java::lang::StringPtr getDescription();
    virtual std::int32_t getType();
    virtual bool isOptional();
    virtual std::int32_t getMinLength();
    virtual std::int32_t getMaxLength();
    virtual std::int64_t getMin();
    virtual std::int64_t getMax();
    // Never throws: a number that does not parse is simply invalid.
    virtual bool isValid(const java::lang::StringPtr& value);
    // The configured default, else a valid value of the kind.
    virtual java::lang::StringPtr getDefault();
    // Reads only the keys of the configured kind; errors go through the node's throwError.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;

    java::lang::StringPtr name;
    java::lang::StringPtr displayName;
    java::lang::StringPtr description;
    std::int32_t type = TYPE_TEXT;
    std::int8_t optional = 0;
    // For a constant the constant itself.
    java::lang::StringPtr defaultValue;
    std::int32_t minLength = 0;
    std::int32_t maxLength = java::lang::Integer::MAX_VALUE;
    std::int64_t min = java::lang::Long::MIN_VALUE;
    std::int64_t max = java::lang::Long::MAX_VALUE;
    // The enumeration values in configuration order.
    ValuesPtr values;
};

}  // namespace com::kest::map::tarnel::feature::model
