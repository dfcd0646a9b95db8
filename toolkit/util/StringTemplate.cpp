#include "toolkit/util/StringTemplate.h"

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/util/ParameterEnumeration.h"

namespace com::kest::map::tarnel::util {

using ::com::kest::sdf::util::nonNull;
using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringPtr;

StringTemplate::StringTemplate() : segments(new java::util::Vector()) {}

StringTemplate::StringTemplate(const StringPtr& pattern) : StringTemplate() { setPattern(pattern); }

StringTemplate::~StringTemplate() = default;

void StringTemplate::setPattern(const StringPtr& pattern) {
    StringPtr rest = nonNull(pattern);
    segments->removeAllElements();
    const StringPtr open = String::fromUTF8("${");
    while (true) {
        const std::int32_t start = rest->indexOf(open);
        if (start < 0) {
            segments->addElement(rest);
            return;
        }
        segments->addElement(rest->substring(0, start));
        rest = rest->substring(start + 2);
        const std::int32_t close = rest->indexOf(u'}');
        if (close < 0) {
            throw java::lang::ExceptionPtr(
                new java::lang::Exception("invalid string pattern'" + pattern + "'"));
        }
        segments->addElement(rest->substring(0, close));
        rest = rest->substring(close + 1);
    }
}

java::util::EnumerationPtr StringTemplate::getParameters() {
    return java::util::EnumerationPtr(new ParameterEnumeration(StringTemplatePtr(this)));
}

template <class Lookup>
StringPtr StringTemplate::fill(Lookup lookup) {
    java::lang::StringBufferPtr text(new java::lang::StringBuffer());
    const std::int32_t n = segments->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const StringPtr segment(segments->elementAt(i));
        if (i % 2 == 0) {
            text->append(segment);
            continue;
        }
        const ObjectPtr value = lookup(segment);
        if (value.isNull()) return StringPtr();
        text->append(value->toString());
    }
    return text->toString();
}

StringPtr StringTemplate::format(const ::com::kest::map::tarnel::feature::props::PropertySetPtr& properties) {
    nonNull(properties);
    return fill([&](const StringPtr& name) { return properties->getProperty(name); });
}

StringPtr StringTemplate::format(const ::com::kest::sdf::util::SDFHashtablePtr& table) {
    nonNull(table);
    return fill([&](const StringPtr& name) { return table->get(name); });
}

TOLV_REGISTER_CLASS_AT_LOAD(StringTemplate)

}  // namespace com::kest::map::tarnel::util
