#pragma once
// A text with "${name}" parameters, filled from a property set or a table. After setPattern the
// segments are literal, name, literal, ..., literal: literals at the even indexes, names at the
// odd ones. Names are taken as written. Takes no lock.
#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/props/PropertySet.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

class ParameterEnumeration;

TOLV_DECLARE_PTR(StringTemplate, java::lang::ObjectPtr);
class StringTemplate : public java::lang::Extends<StringTemplate, java::lang::Object> {
    TOLV_CLASS(StringTemplate, "com.kest.map.tarnel.util.StringTemplate", Default)
public:
    // No segments.
    StringTemplate();
    explicit StringTemplate(const java::lang::StringPtr& pattern);
    StringTemplate(const StringTemplate&) = default;
    ~StringTemplate() override;

    // Exception "invalid string pattern'" + pattern + "'" for a "${" without a "}" after it; the
    // segments found before it stay.
    virtual void setPattern(const java::lang::StringPtr& pattern);
    // The parameter names in pattern order, a name used twice coming twice.
    virtual java::util::EnumerationPtr getParameters();
    // The filled text, or null as soon as a parameter has no value. Without segments: the empty
    // text. NullPointerException for null values.
    virtual java::lang::StringPtr format(
        const ::com::kest::map::tarnel::feature::props::PropertySetPtr& properties);
    virtual java::lang::StringPtr format(const ::com::kest::sdf::util::SDFHashtablePtr& table);

protected:
    friend class ParameterEnumeration;

    java::util::VectorPtr segments;

private:
    template <class Lookup>
    java::lang::StringPtr fill(Lookup lookup);
};

}  // namespace com::kest::map::tarnel::util
