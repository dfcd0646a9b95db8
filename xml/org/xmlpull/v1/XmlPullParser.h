#pragma once
// The pull interface: the caller asks for one event at a time, looks at the current event and
// decides itself what to skip. Every operation here throws "NOT IMPLEMENTED"; parsers provide
// them.
#include <cstdint>

#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"

namespace org::xmlpull::v1 {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(XmlPullParser);
class XmlPullParser : public java::lang::InterfaceExtends<XmlPullParser> {
    TOLV_INTERFACE(XmlPullParser, "org.xmlpull.v1.XmlPullParser")
public:
    // Event types; each is the index of its name in the parser's name table.
    static constexpr std::int32_t START_DOCUMENT = 0;
    static constexpr std::int32_t END_DOCUMENT = 1;
    static constexpr std::int32_t START_TAG = 2;
    static constexpr std::int32_t END_TAG = 3;
    static constexpr std::int32_t TEXT = 4;
    static constexpr std::int32_t CDSECT = 5;
    static constexpr std::int32_t ENTITY_REF = 6;
    static constexpr std::int32_t IGNORABLE_WHITESPACE = 7;
    static constexpr std::int32_t PROCESSING_INSTRUCTION = 8;
    static constexpr std::int32_t COMMENT = 9;
    static constexpr std::int32_t DOCDECL = 10;

    TOLV_STATIC_FIELD(const java::lang::StringPtr, NO_NAMESPACE, new java::lang::String(u""))
    TOLV_STATIC_FIELD(const java::lang::StringPtr, FEATURE_PROCESS_NAMESPACES,
                      new java::lang::String(u"http://xmlpull.org/v1/doc/features.html#process-namespaces"))

    virtual void setFeature(const java::lang::StringPtr& name, bool state);
    virtual bool getFeature(const java::lang::StringPtr& name);
    virtual void setProperty(const java::lang::StringPtr& name, const java::lang::ObjectPtr& value);
    virtual java::lang::ObjectPtr getProperty(const java::lang::StringPtr& name);
    virtual void setInput(const java::io::InputStreamPtr& inputStream, const java::lang::StringPtr& inputEncoding);
    virtual void setInput(const java::io::ReaderPtr& in);
    virtual java::lang::StringPtr getInputEncoding();
    virtual void defineEntityReplacementText(const java::lang::StringPtr& entityName,
                                             const java::lang::StringPtr& replacementText);
    virtual std::int32_t getNamespaceCount(std::int32_t depth);
    virtual java::lang::StringPtr getNamespacePrefix(std::int32_t pos);
    virtual java::lang::StringPtr getNamespaceUri(std::int32_t pos);
    virtual java::lang::StringPtr getNamespace();
    virtual java::lang::StringPtr getNamespace(const java::lang::StringPtr& prefix);
    virtual std::int32_t getDepth();
    virtual java::lang::StringPtr getPositionDescription();
    virtual std::int32_t getLineNumber();
    virtual std::int32_t getColumnNumber();
    virtual bool isWhitespace();
    virtual java::lang::StringPtr getText();
    virtual java::lang::CharArrayPtr getTextCharacters(const java::lang::IntArrayPtr& holderForStartAndLength);
    virtual java::lang::StringPtr getName();
    virtual java::lang::StringPtr getPrefix();
    virtual bool isEmptyElementTag();
    virtual std::int32_t getAttributeCount();
    virtual java::lang::StringPtr getAttributeNamespace(std::int32_t index);
    virtual java::lang::StringPtr getAttributeName(std::int32_t index);
    virtual java::lang::StringPtr getAttributePrefix(std::int32_t index);
    virtual java::lang::StringPtr getAttributeType(std::int32_t index);
    virtual bool isAttributeDefault(std::int32_t index);
    virtual java::lang::StringPtr getAttributeValue(const java::lang::StringPtr& namespace_,
                                                    const java::lang::StringPtr& name);
    virtual java::lang::StringPtr getAttributeValue(std::int32_t index);
    virtual std::int32_t getEventType();
    virtual std::int32_t next();
    virtual std::int32_t nextToken();
    virtual void require(std::int32_t type, const java::lang::StringPtr& namespace_, const java::lang::StringPtr& name);
    virtual java::lang::StringPtr nextText();
    virtual std::int32_t nextTag();
};

}  // namespace org::xmlpull::v1
