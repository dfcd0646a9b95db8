#include "toolkit/feature/FeatureStringFactory.h"

#include <cstdint>
#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "toolkit/feature/PropertyEnumeration.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;

FeatureStringFactory::FeatureStringFactory() : buffer(new lang::StringBuffer()) {}

FeatureStringFactory::FeatureStringFactory(const lang::StringPtr& text) : FeatureStringFactory() {
    setPattern(text);
}

FeatureStringFactory::~FeatureStringFactory() = default;

lang::StringPtr FeatureStringFactory::internKey(const lang::StringPtr& name) {
    if (name.isNull()) return name;
    if (name->equals(keyId())) return keyId();
    if (name->equals(keyType())) return keyType();
    if (name->equals(keySource())) return keySource();
    return name;
}

java::util::EnumerationPtr FeatureStringFactory::getPropertyNames() {
    return PropertyEnumerationPtr(new PropertyEnumeration(FeatureStringFactoryPtr(this)));
}

void FeatureStringFactory::setPattern(const lang::StringPtr& newPattern) {
    pattern = newPattern;
    const lang::StringPtr text = newPattern.isNull() ? emptyPart() : newPattern;
    const lang::StringPtr open = lang::String::fromUTF8("${");
    const std::int32_t end = text->length();
    std::vector<lang::StringPtr> found;
    std::int32_t p = 0;
    for (std::int32_t a = text->indexOf(open, p); a >= 0; a = text->indexOf(open, p)) {
        found.push_back(text->substring(p, a));
        const std::int32_t e = text->indexOf(u'}', a + 2);
        if (e >= 0) {
            found.push_back(text->substring(a + 2, e));
            p = e + 1;
        } else {
            found.push_back(text->substring(a + 2));
            p = end;
        }
    }
    found.push_back(text->substring(p));

    if (found.size() == 3 && found[0]->isEmpty() && found[2]->isEmpty()) {
        singleKey = internKey(found[1]);
        parts = PartsPtr();
        return;
    }
    PartsPtr parsed(new Parts(static_cast<std::int32_t>(found.size())));
    for (std::int32_t i = 0; i < parsed->length; ++i) {
        const lang::StringPtr& part = found[static_cast<std::size_t>(i)];
        if (i % 2 == 0) {
            (*parsed)[i] = part->isEmpty() ? emptyPart() : part;
        } else {
            (*parsed)[i] = internKey(part);
        }
    }
    parts = parsed;
    singleKey = lang::StringPtr();
}

bool FeatureStringFactory::isPseudo(const lang::StringPtr& key) {
    return key == keyId() || key == keyType() || key == keySource();
}

lang::StringPtr FeatureStringFactory::propertyText(const FeaturePtr& feature, const lang::StringPtr& key) {
    if (feature->properties.isNull()) return lang::StringPtr();
    const lang::ObjectPtr value = feature->properties->getProperty(key);
    // Templates make texts: a value of another class is left out.
    if (!lang::String::classInfo()->isInstance(value)) return lang::StringPtr();
    return lang::StringPtr(value);
}

lang::StringPtr FeatureStringFactory::createString(const FeaturePtr& feature) {
    if (feature.isNull()) return pattern;
    if (!singleKey.isNull()) {
        if (singleKey == keyId()) return lang::String::valueOf(feature->id);
        if (singleKey == keySource()) return feature->auxText;
        if (singleKey == keyType()) return feature->type;
        return propertyText(feature, singleKey);
    }
    buffer->setLength(0);
    const std::int32_t count = parts.isNull() ? 0 : parts->length;
    for (std::int32_t i = 0; i < count; ++i) {
        const lang::StringPtr& part = (*parts)[i];
        if (i % 2 == 0) {
            if (part != emptyPart()) buffer->append(part);
        } else if (part == keyId()) {
            buffer->append(feature->id);
        } else if (part == keySource()) {
            buffer->append(feature->auxText);
        } else if (part == keyType()) {
            buffer->append(feature->type);
        } else {
            const lang::StringPtr value = propertyText(feature, part);
            if (!value.isNull()) buffer->append(value);
        }
    }
    return buffer->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureStringFactory)

}  // namespace com::kest::map::tarnel::feature
