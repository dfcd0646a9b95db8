// XML documents through the pull parser. The first byte picks strict or relaxed mode, namespace
// processing and next or nextToken; the rest is the document's bytes. Every run must end, at
// END_DOCUMENT or with one of the parser's escapes, within 2 × input length + 8 events, and an
// exception must carry a message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "support/XmlDocumentGenerator.h"
#include "support/XmlMutator.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/IndexOutOfBoundsException.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "tolv/base/java/lang/String.h"
#include "xml/org/kxml2/io/KXmlParser.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace {

namespace java = tolv::base::java;
using org::kxml2::io::KXmlParser;
using org::kxml2::io::KXmlParserPtr;
using org::xmlpull::v1::XmlPullParser;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "XML pull parser check failed: %s\n", what);
        std::abort();
    }
}

void checkMessage(const java::lang::ThrowablePtr& e) {
    // Empty for a character reference without digits, as the number parser words it.
    check(!e->getMessage().isNull(), "an escape carries a message");
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1 || size > 65536) return 0;
    const bool relaxed = (data[0] & 1) != 0;
    const bool namespaces = (data[0] & 2) != 0;
    const bool tokens = (data[0] & 4) != 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    const java::lang::ByteArrayPtr bytes(new java::lang::ByteArray(length, reinterpret_cast<const char*>(data + 1)));

    const KXmlParserPtr parser(new KXmlParser());
    const std::int64_t limit = 2 * static_cast<std::int64_t>(length) + 8;
    std::int64_t events = 0;
    try {
        parser->setFeature(java::lang::String::fromUTF8("http://xmlpull.org/v1/doc/features.html#relaxed"), relaxed);
        parser->setFeature(XmlPullParser::FEATURE_PROCESS_NAMESPACES(), namespaces);
        parser->setInput(java::io::InputStreamPtr(new java::io::ByteArrayInputStream(bytes)), {});
        for (;;) {
            const std::int32_t event = tokens ? parser->nextToken() : parser->next();
            check(++events <= limit, "a run ends within 2 x input length + 8 events");
            if (event == XmlPullParser::END_DOCUMENT) break;
            if (event == XmlPullParser::START_TAG) {
                for (std::int32_t i = 0; i < parser->getAttributeCount(); ++i) {
                    check(!parser->getAttributeName(i).isNull(), "an attribute has a name");
                    check(!parser->getAttributeValue(i).isNull(), "an attribute has a value");
                }
            }
            check(parser->getDepth() >= 0, "the depth is never negative");
        }
        check(parser->next() == XmlPullParser::END_DOCUMENT, "END_DOCUMENT repeats");
    } catch (const org::xmlpull::v1::XmlPullParserExceptionPtr& e) {
        checkMessage(java::lang::ThrowablePtr(e));
    } catch (const java::lang::NumberFormatExceptionPtr& e) {
        checkMessage(java::lang::ThrowablePtr(e));
    } catch (const java::lang::IndexOutOfBoundsExceptionPtr& e) {
        checkMessage(java::lang::ThrowablePtr(e));
    } catch (const java::lang::RuntimeExceptionPtr& e) {
        // Only undefined prefixes and illegal attribute names, and only outside relaxed mode.
        checkMessage(java::lang::ThrowablePtr(e));
        const std::u16string_view message = e->getMessage()->units();
        check(!relaxed && (message.rfind(u"illegal attribute name: ", 0) == 0 || message.rfind(u"Undefined Prefix: ", 0) == 0),
              "a runtime exception is one of the two specified");
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        const std::string document = velmo::test::XmlDocumentGenerator(seed).document();
        const std::string mutated = velmo::test::XmlMutator(seed).mutate(document);
        seeds.add(std::string(1, static_cast<char>(seed % 8)) + document);
        seeds.add(std::string(1, static_cast<char>((seed + 3) % 8)) + mutated);
    }
}
