#include "xml/org/kxml2/io/KXmlParser.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/io/PushbackInputStream.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/IndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/Runtime.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace org::kxml2::io {

using namespace java::lang;
using java::util::Hashtable;
using java::util::HashtablePtr;
using ::org::xmlpull::v1::XmlPullParserException;
using ::org::xmlpull::v1::XmlPullParserExceptionPtr;
using ::org::xmlpull::v1::XmlPullParserPtr;

namespace {

// The parse step's own results: markup still to be parsed, and an XML declaration just read.
constexpr std::int32_t LEGACY = 999;
constexpr std::int32_t XML_DECL = 998;

constexpr std::int32_t kEnd = -1;

constexpr char16_t kFeatureRelaxed[] = u"http://xmlpull.org/v1/doc/features.html#relaxed";
constexpr char16_t kPropertyLocation[] = u"http://xmlpull.org/v1/doc/properties.html#location";
constexpr char16_t kPropertyVersion[] = u"http://xmlpull.org/v1/doc/properties.html#xmldecl-version";
constexpr char16_t kPropertyStandalone[] = u"http://xmlpull.org/v1/doc/properties.html#xmldecl-standalone";
constexpr char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
constexpr char16_t kXmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";

StringPtr text(const char16_t* s) { return StringPtr(new String(s)); }

// Equality of two texts either of which may be null; null equals only null.
bool sameText(const StringPtr& a, const StringPtr& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a->units() == b->units();
}

bool equalsText(const StringPtr& a, std::u16string_view b) { return !a.isNull() && a->units() == b; }

// Arrays grow to twice their length, or to what is needed when that is more. Lengths are
// computed in 64 bits; a length past the largest array fails before anything changes.
std::int32_t grownLength(std::int64_t length, std::int64_t required) {
    const std::int64_t wanted = std::max(length * 2, required);
    if (wanted > INT32_MAX) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    return static_cast<std::int32_t>(wanted);
}

template <class Array>
TypedPtr<Array, ObjectPtr> resized(const TypedPtr<Array, ObjectPtr>& old, std::int32_t length) {
    TypedPtr<Array, ObjectPtr> copy(new Array(length));
    for (std::int32_t i = 0; i < old->length; ++i) (*copy)[i] = (*old)[i];
    return copy;
}

StringArrayPtr ensureEntries(const StringArrayPtr& array, std::int64_t required) {
    if (array->length >= required) return array;
    const std::int32_t length = grownLength(array->length, required);
    StringArrayPtr copy(new TypedObjectArray<StringPtr>(length));
    for (std::int32_t i = 0; i < array->length; ++i) (*copy)[i] = (*array)[i];
    return copy;
}

bool isNameStart(std::int32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0xC0;
}

bool isNameChar(std::int32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.' || c >= 0xB7;
}

bool isEntityChar(std::int32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '#' || c >= 128;
}

// A read char inside a message; the end of input shows as nothing.
StringPtr charText(std::int32_t c) {
    if (c < 0) return text(u"");
    return StringPtr(new String(static_cast<char16_t>(c)));
}

}  // namespace

KXmlParser::KXmlParser()
    : elementStack(new TypedObjectArray<StringPtr>(16)),
      nspStack(new TypedObjectArray<StringPtr>(8)),
      nspCounts(new IntArray(4)),
      srcBuf(new CharArray(Runtime::getRuntime()->freeMemory() >= 1048576 ? 8192 : 128)),
      txtBuf(new CharArray(128)),
      attributes(new TypedObjectArray<StringPtr>(16)),
      peekBuf(new IntArray(2)) {}

KXmlParser::~KXmlParser() = default;

StringArrayPtr KXmlParser::makeEventTypeNames() {
    static const char16_t* const names[] = {u"START_DOCUMENT", u"END_DOCUMENT", u"START_TAG", u"END_TAG",
                                            u"TEXT", u"CDSECT", u"ENTITY_REF", u"IGNORABLE_WHITESPACE",
                                            u"PROCESSING_INSTRUCTION", u"COMMENT", u"DOCDECL"};
    StringArrayPtr table(new TypedObjectArray<StringPtr>(11));
    for (std::int32_t i = 0; i < 11; ++i) (*table)[i] = text(names[i]);
    return table;
}

StringPtr KXmlParser::typeName(std::int32_t t) {
    const StringArrayPtr& names = eventTypeNames();
    if (t < 0 || t >= names->length) return text(u"unknown");
    return (*names)[t];
}

// ---- failures

void KXmlParser::exception(const StringPtr& description) {
    const StringPtr message =
        description->length() < 100 ? description : description->substring(0, 100) + u"\n";
    throw XmlPullParserExceptionPtr(new XmlPullParserException(message, XmlPullParserPtr(this), ThrowablePtr()));
}

void KXmlParser::error(const StringPtr& description) {
    if (!relaxed) exception(description);
    if (pendingError.isNull()) pendingError = u"ERR: " + description;
}

// ---- reading chars

std::int32_t KXmlParser::peek(std::int32_t pos) {
    std::int32_t* waiting = peekBuf->data;
    while (pos >= peekCount) {
        std::int32_t c;
        if (srcBuf->length <= 1) {
            c = reader->read();
        } else if (srcPos < srcCount) {
            c = srcBuf->data[srcPos++];
        } else {
            srcCount = std::min(reader->read(srcBuf, 0, srcBuf->length), srcBuf->length);
            c = srcCount <= 0 ? kEnd : srcBuf->data[0];
            srcPos = 1;
        }
        if (c < 0) c = kEnd;
        if (c == '\r') {
            wasCR = true;
            waiting[peekCount++] = '\n';
        } else {
            if (c != '\n' || !wasCR) waiting[peekCount++] = c;
            wasCR = false;
        }
    }
    return waiting[pos];
}

std::int32_t KXmlParser::read() {
    std::int32_t* waiting = peekBuf->data;
    const std::int32_t c = peekCount == 0 ? peek(0) : waiting[0];
    waiting[0] = waiting[1];
    peekCount--;
    column++;
    if (c == '\n') {
        line++;
        column = 1;
    }
    return c;
}

void KXmlParser::read(char16_t expected) {
    const std::int32_t c = read();
    if (c != expected) {
        error(u"expected: '" + StringPtr(new String(expected)) + u"' actual: '" + charText(c) + u"'");
    }
}

void KXmlParser::skip() {
    for (;;) {
        const std::int32_t c = peek(0);
        if (c > ' ' || c == kEnd) return;
        read();
    }
}

std::int32_t KXmlParser::peekType() {
    switch (peek(0)) {
        case kEnd:
            return END_DOCUMENT;
        case '&':
            return ENTITY_REF;
        case '<':
            switch (peek(1)) {
                case '/':
                    return END_TAG;
                case '?':
                case '!':
                    return LEGACY;
                default:
                    return START_TAG;
            }
        default:
            return TEXT;
    }
}

// ---- the text buffer

void KXmlParser::push(std::int32_t c) {
    whitespace &= c <= ' ';
    if (txtPos == txtBuf->length) {
        const std::int64_t wanted = static_cast<std::int64_t>(txtPos) * 4 / 3 + 4;
        if (wanted > INT32_MAX) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
        txtBuf = resized(txtBuf, static_cast<std::int32_t>(wanted));
    }
    txtBuf->data[txtPos++] = static_cast<char16_t>(c);
}

void KXmlParser::pushCodePoint(std::int32_t c) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
        push(0xD800 + ((c - 0x10000) >> 10));
        push(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        push(c & 0xFFFF);
    }
}

StringPtr KXmlParser::textFrom(std::int32_t pos) { return StringPtr(new String(txtBuf, pos, txtPos - pos)); }

StringPtr KXmlParser::readName() {
    const std::int32_t pos = txtPos;
    std::int32_t c = peek(0);
    if (!isNameStart(c)) error(text(u"name expected"));
    if (c != kEnd) {
        do {
            push(read());
            c = peek(0);
        } while (isNameChar(c));
    }
    StringPtr result = textFrom(pos);
    txtPos = pos;
    return result;
}

void KXmlParser::pushText(std::int32_t delimiter, bool resolveEntities) {
    std::int32_t c = peek(0);
    std::int32_t closingBrackets = 0;
    while (c != kEnd && c != delimiter) {
        if (delimiter == ' ' && (c <= ' ' || c == '>')) break;
        if (c == '&') {
            if (!resolveEntities) break;
            pushEntity();
        } else if (c == '\n' && type == START_TAG) {
            read();
            push(' ');
        } else {
            push(read());
        }
        if (c == '>' && closingBrackets >= 2 && delimiter != ']') error(text(u"Illegal: ]]>"));
        closingBrackets = c == ']' ? closingBrackets + 1 : 0;
        c = peek(0);
    }
}

void KXmlParser::pushEntity() {
    push(read());  // '&'
    const std::int32_t pos = txtPos;
    for (;;) {
        const std::int32_t c = read();
        if (c == ';') break;
        if (!isEntityChar(c)) {
            error(text(u"unterminated entity ref"));
            // Relaxed: the reference stays as written.
            if (c != kEnd) push(c);
            return;
        }
        push(c);
    }
    const StringPtr code = textFrom(pos);
    txtPos = pos - 1;
    if (token && type == ENTITY_REF) name = code;

    if (code->length() > 0 && code->charAt(0) == '#') {
        const std::int32_t c = code->length() > 1 && code->charAt(1) == 'x'
                                   ? Integer::parseInt(code->substring(2), 16)
                                   : Integer::parseInt(code->substring(1));
        if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // No char has that number: U+0000 or half a pair would stand in for it.
            error(u"illegal character reference: &" + code + u";");
            // Relaxed: the reference stays as written.
            push('&');
            for (char16_t unit : code->units()) push(unit);
            push(';');
            return;
        }
        pushCodePoint(c);
        return;
    }
    const ObjectPtr replacement = entityMap->get(code);
    unresolved = replacement.isNull();
    if (unresolved) {
        if (!token) error(u"unresolved: &" + code + u";");
        return;
    }
    for (char16_t unit : StringPtr(replacement)->units()) push(unit);
}

// ---- tags

void KXmlParser::appendAttribute(const StringPtr& attributeName) {
    const std::int64_t entry = static_cast<std::int64_t>(attributeCount) * 4;
    attributes = ensureEntries(attributes, entry + 4);
    const std::int32_t i = static_cast<std::int32_t>(entry);
    attributeCount++;
    (*attributes)[i] = NO_NAMESPACE();
    (*attributes)[i + 1] = StringPtr();
    (*attributes)[i + 2] = attributeName;
    (*attributes)[i + 3] = StringPtr();
}

void KXmlParser::openElement() {
    const std::int64_t entry = static_cast<std::int64_t>(depth) * 4;
    elementStack = ensureEntries(elementStack, entry + 4);
    if (static_cast<std::int64_t>(depth) + 1 >= nspCounts->length) {
        const std::int32_t length = grownLength(nspCounts->length, static_cast<std::int64_t>(depth) + 2);
        nspCounts = resized(nspCounts, length);
    }
    depth++;
}

void KXmlParser::parseStartTag(bool xmldecl) {
    if (!xmldecl) read();  // '<'
    name = readName();
    attributeCount = 0;
    for (;;) {
        skip();
        const std::int32_t c = peek(0);
        if (xmldecl && c == '?') {
            read();
            read(u'>');
            return;
        }
        if (c == '/') {
            degenerated = true;
            read();
            skip();
            read(u'>');
            break;
        }
        if (c == '>') {
            read();
            break;
        }
        if (c == kEnd) {
            error(text(u"Unexpected EOF"));
            return;
        }
        const StringPtr attributeName = readName();
        if (attributeName->length() == 0) {
            error(text(u"attr name expected"));
            break;
        }
        appendAttribute(attributeName);
        const std::int32_t valueEntry = attributeCount * 4 - 1;
        skip();
        if (peek(0) != '=') {
            error(u"Attr.value missing f. " + attributeName);
            (*attributes)[valueEntry] = text(u"1");
            continue;
        }
        read();
        skip();
        std::int32_t delimiter = peek(0);
        if (delimiter != '\'' && delimiter != '"') {
            error(text(u"attr value delimiter missing!"));
            delimiter = ' ';
        } else {
            read();
        }
        const std::int32_t pos = txtPos;
        pushText(delimiter, true);
        (*attributes)[valueEntry] = textFrom(pos);
        txtPos = pos;
        if (delimiter != ' ') read();
    }

    openElement();
    const std::int32_t sp = (depth - 1) * 4;
    (*elementStack)[sp + 3] = name;
    nspCounts->data[depth] = nspCounts->data[depth - 1];
    if (processNsp) {
        resolveNamespaces();
    } else {
        namespace_ = NO_NAMESPACE();
    }
    (*elementStack)[sp] = namespace_;
    (*elementStack)[sp + 1] = prefix;
    (*elementStack)[sp + 2] = name;
}

bool KXmlParser::resolveNamespaces() {
    bool anyPrefixed = false;
    // Declarations leave the attribute list; the others move up in one pass.
    std::int32_t kept = 0;
    const std::int32_t count = attributeCount;
    for (std::int32_t i = 0; i < count * 4; i += 4) {
        StringPtr attributeName = (*attributes)[i + 2];
        const std::int32_t cut = attributeName->indexOf(u':');
        StringPtr attributePrefix;
        if (cut != -1) {
            attributePrefix = attributeName->substring(0, cut);
            attributeName = attributeName->substring(cut + 1);
        } else if (equalsText(attributeName, u"xmlns")) {
            attributePrefix = attributeName;
            attributeName = StringPtr();
        }
        if (!equalsText(attributePrefix, u"xmlns")) {
            if (!attributePrefix.isNull()) anyPrefixed = true;
            if (kept != i) {
                for (std::int32_t k = 0; k < 4; ++k) (*attributes)[kept + k] = (*attributes)[i + k];
            }
            kept += 4;
            continue;
        }
        const std::int64_t entry = static_cast<std::int64_t>(nspCounts->data[depth]) * 2;
        nspStack = ensureEntries(nspStack, entry + 2);
        nspCounts->data[depth]++;
        const std::int32_t j = static_cast<std::int32_t>(entry);
        (*nspStack)[j] = attributeName;
        (*nspStack)[j + 1] = (*attributes)[i + 3];
        if (!attributeName.isNull() && (*attributes)[i + 3]->length() == 0) error(text(u"illegal empty namespace"));
    }
    for (std::int32_t i = kept; i < count * 4; ++i) (*attributes)[i] = StringPtr();
    attributeCount = kept / 4;

    if (anyPrefixed) {
        for (std::int32_t i = attributeCount * 4 - 4; i >= 0; i -= 4) {
            StringPtr attributeName = (*attributes)[i + 2];
            const std::int32_t cut = attributeName->indexOf(u':');
            if (cut == 0 && !relaxed) {
                throw RuntimeExceptionPtr(
                    new RuntimeException(u"illegal attribute name: " + attributeName + u" at " + Object::toString()));
            }
            if (cut == -1) continue;
            const StringPtr attributePrefix = attributeName->substring(0, cut);
            attributeName = attributeName->substring(cut + 1);
            const StringPtr attributeNamespace = getNamespace(attributePrefix);
            if (attributeNamespace.isNull() && !relaxed) {
                throw RuntimeExceptionPtr(
                    new RuntimeException(u"Undefined Prefix: " + attributePrefix + u" in " + Object::toString()));
            }
            (*attributes)[i] = attributeNamespace;
            (*attributes)[i + 1] = attributePrefix;
            (*attributes)[i + 2] = attributeName;
        }
    }

    const std::int32_t cut = name->indexOf(u':');
    if (cut == 0) error(u"illegal tag name: " + name);
    if (cut != -1) {
        prefix = name->substring(0, cut);
        name = name->substring(cut + 1);
    }
    namespace_ = getNamespace(prefix);
    if (namespace_.isNull()) {
        if (!prefix.isNull()) error(u"undefined prefix: " + prefix);
        namespace_ = NO_NAMESPACE();
    }
    return anyPrefixed;
}

void KXmlParser::parseEndTag() {
    read();  // '<'
    read();  // '/'
    name = readName();
    skip();
    read(u'>');
    if (depth == 0) {
        error(text(u"element stack empty"));
        type = COMMENT;
        return;
    }
    const std::int32_t sp = (depth - 1) * 4;
    const StringPtr written = (*elementStack)[sp + 3];
    if (!sameText(name, written)) {
        error(u"expected: /" + written + u" read: " + name);
        // Only relaxed mode gets here.
        const StringPtr wanted = name->toLowerCase();
        std::int32_t probe = sp;
        while (probe >= 0 && !sameText(wanted, (*elementStack)[probe + 3]->toLowerCase())) {
            stackMismatch++;
            probe -= 4;
        }
        if (probe < 0) {
            stackMismatch = 0;
            type = COMMENT;
            return;
        }
    }
    namespace_ = (*elementStack)[sp];
    prefix = (*elementStack)[sp + 1];
    name = (*elementStack)[sp + 2];
}

// ---- markup: declarations, instructions, comments, CDATA and DOCTYPEs

std::int32_t KXmlParser::parseLegacy(bool keepText) {
    std::u16string_view required;
    std::int32_t term;
    std::int32_t result;
    read();  // '<'
    std::int32_t c = read();
    if (c == '?') {
        const std::int32_t x = peek(0);
        const std::int32_t m = peek(1);
        if ((x == 'x' || x == 'X') && (m == 'm' || m == 'M')) {
            if (keepText) {
                push(x);
                push(m);
            }
            read();
            read();
            // An instruction named by these two chars alone ends at once: "<?xm?>".
            if (peek(0) == '?' && peek(1) == '>') {
                read();
                read();
                return PROCESSING_INSTRUCTION;
            }
            const std::int32_t l = peek(0);
            if ((l == 'l' || l == 'L') && peek(1) <= ' ') {
                if (line != 1 || column > 4) error(text(u"PI must not start with xml"));
                parseStartTag(true);
                if (attributeCount < 1 || !equalsText((*attributes)[2], u"version")) error(text(u"version expected"));
                version = attributeCount >= 1 ? (*attributes)[3] : StringPtr();
                std::int32_t pos = 1;
                if (pos < attributeCount && equalsText((*attributes)[4 * pos + 2], u"encoding")) {
                    encoding = (*attributes)[4 * pos + 3];
                    pos++;
                }
                if (pos < attributeCount && equalsText((*attributes)[4 * pos + 2], u"standalone")) {
                    const StringPtr value = (*attributes)[4 * pos + 3];
                    if (equalsText(value, u"yes")) {
                        standalone = new Boolean(true);
                    } else if (equalsText(value, u"no")) {
                        standalone = new Boolean(false);
                    } else {
                        error(u"illegal standalone value: " + value);
                    }
                    pos++;
                }
                if (pos < attributeCount) error(text(u"illegal xmldecl"));
                whitespace = true;
                txtPos = 0;
                return XML_DECL;
            }
        }
        term = '?';
        result = PROCESSING_INSTRUCTION;
    } else if (c == '!') {
        if (peek(0) == '-') {
            result = COMMENT;
            required = u"--";
            term = '-';
        } else if (peek(0) == '[') {
            result = CDSECT;
            required = u"[CDATA[";
            term = ']';
            keepText = true;
        } else {
            result = DOCDECL;
            required = u"DOCTYPE";
            term = kEnd;
        }
    } else {
        error(u"illegal: <" + Integer::toString(c));
        return COMMENT;
    }

    for (char16_t unit : required) read(unit);

    if (result == DOCDECL) {
        parseDoctype(keepText);
        return result;
    }
    std::int32_t previous = 0;
    for (;;) {
        c = read();
        if (c == kEnd) {
            error(text(u"Unexpected EOF"));
            return COMMENT;
        }
        if (keepText) push(c);
        if ((term == '?' || c == term) && peek(0) == term && peek(1) == '>') {
            if (term == '-' && previous == '-') error(text(u"illegal comment delimiter: --->"));
            read();
            read();
            if (keepText && term != '?') txtPos--;
            break;
        }
        previous = c;
    }
    return result;
}

void KXmlParser::parseDoctype(bool keepText) {
    std::int32_t nesting = 1;
    bool quoted = false;
    for (;;) {
        const std::int32_t c = read();
        switch (c) {
            case kEnd:
                error(text(u"Unexpected EOF"));
                return;
            case '\'':
                quoted = !quoted;
                break;
            case '<':
                if (!quoted) nesting++;
                break;
            case '>':
                if (!quoted && --nesting == 0) return;
                break;
            default:
                break;
        }
        if (keepText) push(c);
    }
}

// ---- the parse step and the event operations

void KXmlParser::parseStep() {
    if (reader.isNull()) exception(text(u"No Input specified"));
    // An end tag that failed at depth 0 has no element to close.
    if (type == END_TAG && depth > 0) depth--;
    for (;;) {
        attributeCount = -1;
        if (degenerated) {
            degenerated = false;
            type = END_TAG;
            return;
        }
        if (!pendingError.isNull()) {
            for (char16_t unit : pendingError->units()) push(unit);
            pendingError = StringPtr();
            type = COMMENT;
            return;
        }
        if (relaxed && depth > 0 && (stackMismatch > 0 || peek(0) == kEnd)) {
            const std::int32_t sp = (depth - 1) * 4;
            type = END_TAG;
            namespace_ = (*elementStack)[sp];
            prefix = (*elementStack)[sp + 1];
            name = (*elementStack)[sp + 2];
            if (stackMismatch != 1) pendingError = u"missing end tag /" + name + u" inserted";
            if (stackMismatch > 0) stackMismatch--;
            return;
        }
        prefix = StringPtr();
        name = StringPtr();
        namespace_ = StringPtr();
        type = peekType();
        switch (type) {
            case ENTITY_REF:
                pushEntity();
                return;
            case START_TAG:
                parseStartTag(false);
                return;
            case END_TAG:
                parseEndTag();
                return;
            case END_DOCUMENT:
                // A document cut off inside an element is not complete.
                if (depth > 0) exception(text(u"Unexpected EOF"));
                return;
            case TEXT:
                pushText('<', !token);
                if (depth == 0 && whitespace) type = IGNORABLE_WHITESPACE;
                return;
            default:
                type = parseLegacy(token);
                if (type != XML_DECL) return;
        }
    }
}

std::int32_t KXmlParser::next() {
    txtPos = 0;
    whitespace = true;
    token = false;
    std::int32_t minimum = 9999;
    do {
        parseStep();
        minimum = std::min(minimum, type);
    } while (minimum > ENTITY_REF || (minimum >= TEXT && peekType() >= TEXT));
    type = std::min(minimum, TEXT);
    return type;
}

std::int32_t KXmlParser::nextToken() {
    whitespace = true;
    txtPos = 0;
    token = true;
    parseStep();
    return type;
}

std::int32_t KXmlParser::nextTag() {
    next();
    if (type == TEXT && whitespace) next();
    if (type != END_TAG && type != START_TAG) exception(text(u"unexpected type"));
    return type;
}

void KXmlParser::require(std::int32_t wantedType, const StringPtr& wantedNamespace, const StringPtr& wantedName) {
    if (wantedType != type || (!wantedNamespace.isNull() && !sameText(wantedNamespace, namespace_)) ||
        (!wantedName.isNull() && !sameText(wantedName, name))) {
        exception(u"expected: " + typeName(wantedType) + u" {" + wantedNamespace + u"}" + wantedName);
    }
}

StringPtr KXmlParser::nextText() {
    if (type != START_TAG) exception(text(u"precondition: XmlPullParser.START_TAG"));
    next();
    StringPtr result;
    if (type == TEXT) {
        result = getText();
        next();
    } else {
        result = text(u"");
    }
    if (type != END_TAG) exception(text(u"XmlPullParser.END_TAG expected"));
    return result;
}

void KXmlParser::skipSubTree() {
    require(START_TAG, StringPtr(), StringPtr());
    std::int32_t level = 1;
    while (level > 0) {
        const std::int32_t event = next();
        if (event == END_TAG) {
            --level;
        } else if (event == START_TAG) {
            ++level;
        } else if (event == END_DOCUMENT) {
            return;
        }
    }
}

// ---- input

void KXmlParser::setInput(const java::io::ReaderPtr& in) {
    reader = in;
    line = 1;
    column = 0;
    type = START_DOCUMENT;
    name = StringPtr();
    namespace_ = StringPtr();
    degenerated = false;
    attributeCount = -1;
    encoding = StringPtr();
    version = StringPtr();
    standalone = BooleanPtr();
    // Nothing of an abandoned document reaches the next one.
    pendingError = StringPtr();
    stackMismatch = 0;
    wasCR = false;
    if (in.isNull()) return;
    srcPos = 0;
    srcCount = 0;
    peekCount = 0;
    depth = 0;
    entityMap = new Hashtable();
    entityMap->put(text(u"amp"), text(u"&"));
    entityMap->put(text(u"apos"), text(u"'"));
    entityMap->put(text(u"gt"), text(u">"));
    entityMap->put(text(u"lt"), text(u"<"));
    entityMap->put(text(u"quot"), text(u"\""));
}

namespace {

// Check words that decide the encoding alone, with the chars they leave in the source buffer.
struct ByteOrderRow {
    std::uint32_t check;
    const char16_t* encoding;
    std::int32_t kept;
    char16_t chars[2];
};
constexpr ByteOrderRow kByteOrderRows[] = {
    {0x0000FEFF, u"UTF-32BE", 0, {}},           {0xFFFE0000, u"UTF-32LE", 0, {}},
    {0x0000003C, u"UTF-32BE", 1, {u'<'}},       {0x3C000000, u"UTF-32LE", 1, {u'<'}},
    {0x003C003F, u"UTF-16BE", 2, {u'<', u'?'}}, {0x3C003F00, u"UTF-16LE", 2, {u'<', u'?'}},
};

}  // namespace

StringPtr KXmlParser::sniffEncoding(const java::io::InputStreamPtr& is, bool& rawBytesKept) {
    char16_t* buffer = srcBuf->data;
    std::uint32_t check = 0;
    while (srcCount < 4) {
        const std::int32_t b = is->read();
        if (b == -1) break;
        check = (check << 8) | static_cast<std::uint8_t>(b);
        buffer[srcCount++] = static_cast<char16_t>(static_cast<std::uint8_t>(b));
    }
    rawBytesKept = true;
    if (srcCount < 4) return StringPtr();
    for (const ByteOrderRow& row : kByteOrderRows) {
        if (row.check != check) continue;
        rawBytesKept = false;
        srcCount = row.kept;
        for (std::int32_t i = 0; i < row.kept; ++i) buffer[i] = row.chars[i];
        return text(row.encoding);
    }
    if (check == 0x3C3F786D) {
        // The declaration, up to its '>', as long as it fits the buffer.
        while (srcCount < srcBuf->length) {
            const std::int32_t b = is->read();
            if (b == -1) break;
            buffer[srcCount++] = static_cast<char16_t>(static_cast<std::uint8_t>(b));
            if (b != '>') continue;
            const StringPtr declaration(new String(srcBuf, 0, srcCount));
            std::int32_t at = declaration->indexOf(text(u"encoding"));
            if (at == -1) break;
            while (declaration->charAt(at) != '"' && declaration->charAt(at) != '\'') at++;
            const char16_t quote = declaration->charAt(at++);
            return declaration->substring(at, declaration->indexOf(quote, at));
        }
        return StringPtr();
    }
    // A byte-order mark and one char after it.
    if ((check & 0xFFFF0000u) == 0xFEFF0000u || (check & 0xFFFF0000u) == 0xFFFE0000u) {
        const bool bigEndian = (check & 0xFFFF0000u) == 0xFEFF0000u;
        rawBytesKept = false;
        buffer[0] = static_cast<char16_t>(bigEndian ? (buffer[2] << 8) | buffer[3] : (buffer[3] << 8) | buffer[2]);
        srcCount = 1;
        return text(bigEndian ? u"UTF-16BE" : u"UTF-16LE");
    }
    if ((check & 0xFFFFFF00u) == 0xEFBBBF00u) {
        buffer[0] = buffer[3];
        srcCount = 1;
        return text(u"UTF-8");
    }
    return StringPtr();
}

void KXmlParser::setInput(const java::io::InputStreamPtr& is, const StringPtr& inputEncoding) {
    srcPos = 0;
    srcCount = 0;
    if (is.isNull()) throw IllegalArgumentExceptionPtr(new IllegalArgumentException());
    try {
        java::io::InputStreamPtr source = is;
        // Whether the kept chars are the stream's bytes themselves rather than decoded units.
        bool rawBytesKept = false;
        StringPtr enc = inputEncoding.isNull() ? sniffEncoding(is, rawBytesKept) : inputEncoding;
        if (enc.isNull()) enc = text(u"UTF-8");
        // A byte of a multi-byte character kept as a char of its own would cut the character:
        // such bytes go back to the stream for the reader to decode.
        const char16_t* buffer = srcBuf->data;
        if (rawBytesKept && std::any_of(buffer, buffer + srcCount, [](char16_t c) { return c >= 0x80; })) {
            java::io::PushbackInputStreamPtr back(new java::io::PushbackInputStream(is, srcCount));
            ByteArrayPtr bytes(new ByteArray(srcCount));
            for (std::int32_t i = 0; i < srcCount; ++i) bytes->data[i] = static_cast<std::int8_t>(buffer[i]);
            back->unread(bytes, 0, srcCount);
            source = back;
            srcCount = 0;
        }
        const std::int32_t kept = srcCount;
        setInput(java::io::ReaderPtr(new java::io::InputStreamReader(source, enc)));
        encoding = inputEncoding;
        srcCount = kept;
    } catch (const ExceptionPtr& e) {
        throw XmlPullParserExceptionPtr(new XmlPullParserException(
            u"Invalid stream or encoding: " + e->toString(), XmlPullParserPtr(this), ThrowablePtr(e)));
    }
}

// ---- features and properties

void KXmlParser::setFeature(const StringPtr& feature, bool state) {
    if (sameText(feature, FEATURE_PROCESS_NAMESPACES())) {
        processNsp = state;
    } else if (equalsText(feature, kFeatureRelaxed)) {
        relaxed = state;
    } else {
        exception(u"unsupported feature: " + feature);
    }
}

bool KXmlParser::getFeature(const StringPtr& feature) {
    if (sameText(feature, FEATURE_PROCESS_NAMESPACES())) return processNsp;
    if (equalsText(feature, kFeatureRelaxed)) return relaxed;
    return false;
}

void KXmlParser::setProperty(const StringPtr& property, const ObjectPtr& value) {
    if (!equalsText(property, kPropertyLocation)) {
        throw XmlPullParserExceptionPtr(new XmlPullParserException(u"unsupported property: " + property));
    }
    location = value;
}

ObjectPtr KXmlParser::getProperty(const StringPtr& property) {
    if (equalsText(property, kPropertyVersion)) return version;
    if (equalsText(property, kPropertyStandalone)) return standalone;
    if (equalsText(property, kPropertyLocation)) {
        if (!location.isNull()) return location;
        if (!reader.isNull()) return reader->toString();
    }
    return ObjectPtr();
}

StringPtr KXmlParser::getInputEncoding() { return encoding; }

void KXmlParser::defineEntityReplacementText(const StringPtr& entityName, const StringPtr& replacementText) {
    if (entityMap.isNull()) {
        throw RuntimeExceptionPtr(new RuntimeException(text(u"entity replacement text must be defined after setInput!")));
    }
    entityMap->put(entityName, replacementText);
}

// ---- namespaces

std::int32_t KXmlParser::getNamespaceCount(std::int32_t d) {
    if (d < 0 || d > depth) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    return nspCounts->data[d];
}

StringPtr KXmlParser::getNamespacePrefix(std::int32_t pos) {
    if (pos < 0 || pos >= nspCounts->data[depth]) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    return (*nspStack)[pos * 2];
}

StringPtr KXmlParser::getNamespaceUri(std::int32_t pos) {
    if (pos < 0 || pos >= nspCounts->data[depth]) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    return (*nspStack)[pos * 2 + 1];
}

StringPtr KXmlParser::getNamespace() { return namespace_; }

StringPtr KXmlParser::getNamespace(const StringPtr& wantedPrefix) {
    if (equalsText(wantedPrefix, u"xml")) return text(kXmlNamespace);
    if (equalsText(wantedPrefix, u"xmlns")) return text(kXmlnsNamespace);
    for (std::int32_t i = getNamespaceCount(depth) * 2 - 2; i >= 0; i -= 2) {
        if (sameText(wantedPrefix, (*nspStack)[i])) return (*nspStack)[i + 1];
    }
    return StringPtr();
}

// ---- the current event

std::int32_t KXmlParser::getDepth() { return depth; }
std::int32_t KXmlParser::getLineNumber() { return line; }
std::int32_t KXmlParser::getColumnNumber() { return column; }
std::int32_t KXmlParser::getEventType() { return type; }
StringPtr KXmlParser::getName() { return name; }
StringPtr KXmlParser::getPrefix() { return prefix; }

StringPtr KXmlParser::getPositionDescription() {
    StringBufferPtr buf(new StringBuffer(typeName(type)));
    buf->append(u' ');
    if (type == START_TAG || type == END_TAG) {
        if (degenerated) buf->append(text(u"(empty) "));
        buf->append(u'<');
        if (type == END_TAG) buf->append(u'/');
        if (!prefix.isNull()) buf->append(u"{" + namespace_ + u"}" + prefix + u":");
        buf->append(name);
        for (std::int32_t i = 0; i < attributeCount * 4; i += 4) {
            buf->append(u' ');
            if (!(*attributes)[i + 1].isNull()) {
                buf->append(u"{" + (*attributes)[i] + u"}" + (*attributes)[i + 1] + u":");
            }
            buf->append((*attributes)[i + 2] + u"='" + (*attributes)[i + 3] + u"'");
        }
        buf->append(u'>');
    } else if (type == IGNORABLE_WHITESPACE) {
        // nothing
    } else if (type != TEXT) {
        buf->append(getText());
    } else if (whitespace) {
        buf->append(text(u"(whitespace)"));
    } else {
        StringPtr shown = getText();
        if (shown->length() > 16) shown = shown->substring(0, 16) + u"...";
        buf->append(shown);
    }
    buf->append(text(u"@"));
    buf->append(line);
    buf->append(u':');
    buf->append(column);
    if (!location.isNull()) {
        buf->append(text(u" in "));
        buf->append(location);
    } else if (!reader.isNull()) {
        buf->append(text(u" in "));
        buf->append(reader->toString());
    }
    return buf->toString();
}

bool KXmlParser::isWhitespace() {
    if (type != TEXT && type != IGNORABLE_WHITESPACE && type != CDSECT) exception(text(u"Wrong event type"));
    return whitespace;
}

StringPtr KXmlParser::getText() {
    if (type < TEXT || (type == ENTITY_REF && unresolved)) return StringPtr();
    return textFrom(0);
}

CharArrayPtr KXmlParser::getTextCharacters(const IntArrayPtr& poslen) {
    if (poslen.isNull()) throw NullPointerExceptionPtr(new NullPointerException());
    if (poslen->length < 2) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    if (type < TEXT) {
        poslen->data[0] = -1;
        poslen->data[1] = -1;
        return CharArrayPtr();
    }
    if (type == ENTITY_REF) {
        poslen->data[0] = 0;
        if (name.isNull()) {
            poslen->data[1] = 0;
            return CharArrayPtr(new CharArray(0));
        }
        poslen->data[1] = name->length();
        return name->toCharArray();
    }
    poslen->data[0] = 0;
    poslen->data[1] = txtPos;
    return txtBuf;
}

bool KXmlParser::isEmptyElementTag() {
    if (type != START_TAG) exception(text(u"Wrong event type"));
    return degenerated;
}

// ---- attributes

std::int32_t KXmlParser::getAttributeCount() { return attributeCount; }

StringPtr KXmlParser::getAttributeNamespace(std::int32_t index) {
    if (index < 0 || index >= attributeCount) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    return (*attributes)[index * 4];
}

StringPtr KXmlParser::getAttributePrefix(std::int32_t index) {
    if (index < 0 || index >= attributeCount) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    return (*attributes)[index * 4 + 1];
}

StringPtr KXmlParser::getAttributeName(std::int32_t index) {
    if (index < 0 || index >= attributeCount) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    return (*attributes)[index * 4 + 2];
}

StringPtr KXmlParser::getAttributeValue(std::int32_t index) {
    if (index < 0 || index >= attributeCount) throw IndexOutOfBoundsExceptionPtr(new IndexOutOfBoundsException());
    return (*attributes)[index * 4 + 3];
}

StringPtr KXmlParser::getAttributeType(std::int32_t) { return text(u"CDATA"); }

bool KXmlParser::isAttributeDefault(std::int32_t) { return false; }

StringPtr KXmlParser::getAttributeValue(const StringPtr& wantedNamespace, const StringPtr& wantedName) {
    for (std::int32_t i = attributeCount * 4 - 4; i >= 0; i -= 4) {
        if (sameText((*attributes)[i + 2], wantedName) &&
            (wantedNamespace.isNull() || sameText((*attributes)[i], wantedNamespace))) {
            return (*attributes)[i + 3];
        }
    }
    return StringPtr();
}

TOLV_REGISTER_CLASS_AT_LOAD(KXmlParser)

}  // namespace org::kxml2::io
