#pragma once
// A small non-validating XML pull parser: encoding sniffing on byte streams, the XML declaration,
// comments, processing instructions, CDATA sections, skipped DOCTYPEs, the five predefined and
// caller-defined entities, character references, optional namespace processing and a relaxed
// mode that turns most errors into COMMENT events. No DTD is read, so entity replacement texts
// are appended as text and never parsed again.
//
// A parser belongs to the thread that uses it. Its copy shares every array and object.
#include <cstdint>

#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/Boolean.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Hashtable.h"
#include "xml/org/xmlpull/v1/XmlPullParser.h"

namespace org::kxml2::io {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(KXmlParser, java::lang::ObjectPtr);
class KXmlParser : public java::lang::Extends<KXmlParser, java::lang::Object, ::org::xmlpull::v1::XmlPullParser> {
    TOLV_CLASS(KXmlParser, "org.kxml2.io.KXmlParser", Default)
public:
    // The source buffer holds 8192 chars when the runtime reports at least 1 MiB free, else 128.
    KXmlParser();
    KXmlParser(const KXmlParser&) = default;
    ~KXmlParser() override;

    // The namespace resolution step of a start tag: moves the declarations onto the namespace
    // stack and resolves the prefixes of the attributes and the tag. True when an attribute had a
    // prefix other than "xmlns".
    virtual bool resolveNamespaces();
    // From a START_TAG to the END_TAG that closes it; the end of the document also ends it.
    virtual void skipSubTree();

    void setFeature(const java::lang::StringPtr& name, bool state) override;
    bool getFeature(const java::lang::StringPtr& name) override;
    void setProperty(const java::lang::StringPtr& name, const java::lang::ObjectPtr& value) override;
    java::lang::ObjectPtr getProperty(const java::lang::StringPtr& name) override;
    void setInput(const java::io::InputStreamPtr& inputStream, const java::lang::StringPtr& inputEncoding) override;
    void setInput(const java::io::ReaderPtr& in) override;
    java::lang::StringPtr getInputEncoding() override;
    void defineEntityReplacementText(const java::lang::StringPtr& entityName,
                                     const java::lang::StringPtr& replacementText) override;
    std::int32_t getNamespaceCount(std::int32_t depth) override;
    java::lang::StringPtr getNamespacePrefix(std::int32_t pos) override;
    java::lang::StringPtr getNamespaceUri(std::int32_t pos) override;
    java::lang::StringPtr getNamespace() override;
    java::lang::StringPtr getNamespace(const java::lang::StringPtr& prefix) override;
    std::int32_t getDepth() override;
    java::lang::StringPtr getPositionDescription() override;
    std::int32_t getLineNumber() override;
    std::int32_t getColumnNumber() override;
    bool isWhitespace() override;
    java::lang::StringPtr getText() override;
    java::lang::CharArrayPtr getTextCharacters(const java::lang::IntArrayPtr& holderForStartAndLength) override;
    java::lang::StringPtr getName() override;
    java::lang::StringPtr getPrefix() override;
    bool isEmptyElementTag() override;
    std::int32_t getAttributeCount() override;
    java::lang::StringPtr getAttributeNamespace(std::int32_t index) override;
    java::lang::StringPtr getAttributeName(std::int32_t index) override;
    java::lang::StringPtr getAttributePrefix(std::int32_t index) override;
    java::lang::StringPtr getAttributeType(std::int32_t index) override;
    bool isAttributeDefault(std::int32_t index) override;
    java::lang::StringPtr getAttributeValue(const java::lang::StringPtr& namespace_,
                                            const java::lang::StringPtr& name) override;
    java::lang::StringPtr getAttributeValue(std::int32_t index) override;
    std::int32_t getEventType() override;
    std::int32_t next() override;
    std::int32_t nextToken() override;
    void require(std::int32_t type, const java::lang::StringPtr& namespace_, const java::lang::StringPtr& name) override;
    java::lang::StringPtr nextText() override;
    std::int32_t nextTag() override;

    // The names of the event types, indexed by type.
    TOLV_STATIC_FIELD(const java::lang::StringArrayPtr, eventTypeNames, makeEventTypeNames())

private:
    static java::lang::StringArrayPtr makeEventTypeNames();
    // The name of a type, "unknown" outside the table.
    static java::lang::StringPtr typeName(std::int32_t type);

    // Reads up to four bytes (more for a declaration) into the source buffer and names the
    // encoding they show, or null; tells whether the kept chars are raw bytes.
    java::lang::StringPtr sniffEncoding(const java::io::InputStreamPtr& is, bool& rawBytesKept);
    [[noreturn]] void exception(const java::lang::StringPtr& description);
    void error(const java::lang::StringPtr& description);

    std::int32_t peek(std::int32_t pos);
    std::int32_t read();
    void read(char16_t expected);
    void skip();
    std::int32_t peekType();
    java::lang::StringPtr readName();
    void push(std::int32_t c);
    void pushCodePoint(std::int32_t c);
    java::lang::StringPtr textFrom(std::int32_t pos);
    void pushText(std::int32_t delimiter, bool resolveEntities);
    void pushEntity();
    void parseStartTag(bool xmldecl);
    void parseEndTag();
    std::int32_t parseLegacy(bool keepText);
    void parseDoctype(bool keepText);
    void parseStep();
    // Room for the element stack entries of one more element.
    void openElement();
    void appendAttribute(const java::lang::StringPtr& attributeName);

    java::lang::ObjectPtr location;
    java::lang::StringPtr version;
    java::lang::BooleanPtr standalone;
    bool processNsp = false;
    bool relaxed = false;
    java::util::HashtablePtr entityMap;
    std::int32_t depth = 0;
    java::lang::StringArrayPtr elementStack;
    java::lang::StringArrayPtr nspStack;
    java::lang::IntArrayPtr nspCounts;
    java::io::ReaderPtr reader;
    java::lang::StringPtr encoding;
    java::lang::CharArrayPtr srcBuf;
    std::int32_t srcPos = 0;
    std::int32_t srcCount = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    java::lang::CharArrayPtr txtBuf;
    std::int32_t txtPos = 0;
    std::int32_t type = START_DOCUMENT;
    bool whitespace = false;
    java::lang::StringPtr namespace_;
    java::lang::StringPtr prefix;
    java::lang::StringPtr name;
    bool degenerated = false;
    std::int32_t attributeCount = -1;
    java::lang::StringArrayPtr attributes;
    std::int32_t stackMismatch = 0;
    java::lang::StringPtr pendingError;
    java::lang::IntArrayPtr peekBuf;
    std::int32_t peekCount = 0;
    bool wasCR = false;
    bool unresolved = false;
    bool token = false;
};

}  // namespace org::kxml2::io
