#include "xml/org/xmlpull/v1/XmlPullParser.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace org::xmlpull::v1 {

using java::lang::throwNotImplemented;
using namespace java::lang;

void XmlPullParser::setFeature(const StringPtr&, bool) { throwNotImplemented(); }
bool XmlPullParser::getFeature(const StringPtr&) { throwNotImplemented(); }
void XmlPullParser::setProperty(const StringPtr&, const ObjectPtr&) { throwNotImplemented(); }
ObjectPtr XmlPullParser::getProperty(const StringPtr&) { throwNotImplemented(); }
void XmlPullParser::setInput(const java::io::InputStreamPtr&, const StringPtr&) { throwNotImplemented(); }
void XmlPullParser::setInput(const java::io::ReaderPtr&) { throwNotImplemented(); }
StringPtr XmlPullParser::getInputEncoding() { throwNotImplemented(); }
void XmlPullParser::defineEntityReplacementText(const StringPtr&, const StringPtr&) { throwNotImplemented(); }
std::int32_t XmlPullParser::getNamespaceCount(std::int32_t) { throwNotImplemented(); }
StringPtr XmlPullParser::getNamespacePrefix(std::int32_t) { throwNotImplemented(); }
StringPtr XmlPullParser::getNamespaceUri(std::int32_t) { throwNotImplemented(); }
StringPtr XmlPullParser::getNamespace() { throwNotImplemented(); }
StringPtr XmlPullParser::getNamespace(const StringPtr&) { throwNotImplemented(); }
std::int32_t XmlPullParser::getDepth() { throwNotImplemented(); }
StringPtr XmlPullParser::getPositionDescription() { throwNotImplemented(); }
std::int32_t XmlPullParser::getLineNumber() { throwNotImplemented(); }
std::int32_t XmlPullParser::getColumnNumber() { throwNotImplemented(); }
bool XmlPullParser::isWhitespace() { throwNotImplemented(); }
StringPtr XmlPullParser::getText() { throwNotImplemented(); }
CharArrayPtr XmlPullParser::getTextCharacters(const IntArrayPtr&) { throwNotImplemented(); }
StringPtr XmlPullParser::getName() { throwNotImplemented(); }
StringPtr XmlPullParser::getPrefix() { throwNotImplemented(); }
bool XmlPullParser::isEmptyElementTag() { throwNotImplemented(); }
std::int32_t XmlPullParser::getAttributeCount() { throwNotImplemented(); }
StringPtr XmlPullParser::getAttributeNamespace(std::int32_t) { throwNotImplemented(); }
StringPtr XmlPullParser::getAttributeName(std::int32_t) { throwNotImplemented(); }
StringPtr XmlPullParser::getAttributePrefix(std::int32_t) { throwNotImplemented(); }
StringPtr XmlPullParser::getAttributeType(std::int32_t) { throwNotImplemented(); }
bool XmlPullParser::isAttributeDefault(std::int32_t) { throwNotImplemented(); }
StringPtr XmlPullParser::getAttributeValue(const StringPtr&, const StringPtr&) { throwNotImplemented(); }
StringPtr XmlPullParser::getAttributeValue(std::int32_t) { throwNotImplemented(); }
std::int32_t XmlPullParser::getEventType() { throwNotImplemented(); }
std::int32_t XmlPullParser::next() { throwNotImplemented(); }
std::int32_t XmlPullParser::nextToken() { throwNotImplemented(); }
void XmlPullParser::require(std::int32_t, const StringPtr&, const StringPtr&) { throwNotImplemented(); }
StringPtr XmlPullParser::nextText() { throwNotImplemented(); }
std::int32_t XmlPullParser::nextTag() { throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(XmlPullParser)

}  // namespace org::xmlpull::v1
