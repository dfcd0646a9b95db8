#pragma once
// Texts made from a feature's fields and properties by a template of literals and "${name}"
// references, parsed once and produced into one reused buffer: one factory (and its copies, which
// share the buffer) serves one thread at a time.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/Feature.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeatureStringFactory, java::lang::ObjectPtr);
class FeatureStringFactory : public java::lang::Extends<FeatureStringFactory, java::lang::Object> {
    TOLV_CLASS(FeatureStringFactory, "com.kest.map.tarnel.feature.FeatureStringFactory", Default)
public:
    using Parts = java::lang::TypedObjectArray<java::lang::StringPtr>;
    using PartsPtr = java::lang::TypedObjectArrayPtr<java::lang::StringPtr>;

    // No template yet and a new empty buffer.
    FeatureStringFactory();
    explicit FeatureStringFactory(const java::lang::StringPtr& pattern);
    // Shares the template, its parsed form and the buffer with the source.
    FeatureStringFactory(const FeatureStringFactory&) = default;
    ~FeatureStringFactory() override;

    // The shared key object of a pseudo-property ("id", "type", "source"), otherwise name itself.
    virtual java::lang::StringPtr internKey(const java::lang::StringPtr& name);
    // The property names the template refers to.
    virtual java::util::EnumerationPtr getPropertyNames();
    virtual void setPattern(const java::lang::StringPtr& pattern);
    // The template itself for a null feature. A single reference answers the value itself (null
    // when absent or not a String); otherwise a new text from the buffer.
    virtual java::lang::StringPtr createString(const FeaturePtr& feature);

    // Compared by identity: parsing stores these very objects.
    TOLV_STATIC_FIELD(const java::lang::StringPtr, emptyPart, java::lang::String::fromUTF8(""))
    TOLV_STATIC_FIELD(const java::lang::StringPtr, keyId, java::lang::String::fromUTF8("id"))
    TOLV_STATIC_FIELD(const java::lang::StringPtr, keyType, java::lang::String::fromUTF8("type"))
    TOLV_STATIC_FIELD(const java::lang::StringPtr, keySource, java::lang::String::fromUTF8("source"))

    java::lang::StringPtr pattern;
    // Set when the whole template is one reference; parts is then null.
    java::lang::StringPtr singleKey;
    // Literals at even indexes, reference names at odd ones, first and last a literal.
    PartsPtr parts;
    java::lang::StringBufferPtr buffer;

    // The String value of the feature's property key; null when absent or of another class.
    java::lang::StringPtr propertyText(const FeaturePtr& feature, const java::lang::StringPtr& key);

private:
    static bool isPseudo(const java::lang::StringPtr& key);
};

}  // namespace com::kest::map::tarnel::feature
