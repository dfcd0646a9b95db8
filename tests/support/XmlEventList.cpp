#include "support/XmlEventList.h"

#include <utf8.h>

#include <cstdio>
#include <iterator>

#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "xml/org/kxml2/io/KXmlParser.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace velmo::test {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
using ::org::kxml2::io::KXmlParser;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;

namespace {

std::string name(const lang::StringPtr& uri, const lang::StringPtr& local, bool namespaces) {
    if (!namespaces) return XmlEventList::utf8(local);
    return qualifiedEventName(XmlEventList::utf8(uri), XmlEventList::utf8(local));
}

}  // namespace

std::string XmlEventList::utf8(const lang::StringPtr& text) {
    std::string out;
    if (text.isNull()) return "null";
    const std::u16string_view units = text->units();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            utf8::append(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00u), std::back_inserter(out));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(u));
            out += escaped;
        } else {
            utf8::append(static_cast<char32_t>(u), std::back_inserter(out));
        }
    }
    return out;
}

XmlEventLines XmlEventList::read(const std::string& bytes, bool namespaces, bool relaxed) {
    XmlEventLines result;
    KXmlParserPtr parser(new KXmlParser());
    try {
        parser->setFeature(XmlPullParser::FEATURE_PROCESS_NAMESPACES(), namespaces);
        parser->setFeature(lang::StringPtr(new lang::String(u"http://xmlpull.org/v1/doc/features.html#relaxed")),
                           relaxed);
        lang::ByteArrayPtr data(new lang::ByteArray(static_cast<std::int32_t>(bytes.size()), bytes.data()));
        parser->setInput(jio::InputStreamPtr(new jio::ByteArrayInputStream(data)), lang::StringPtr());
        for (;;) {
            const std::int32_t event = parser->next();
            if (event == XmlPullParser::END_DOCUMENT) break;
            if (event == XmlPullParser::START_TAG) {
                std::string line = "START " + name(parser->getNamespace(), parser->getName(), namespaces);
                for (std::int32_t i = 0; i < parser->getAttributeCount(); ++i) {
                    line += " " + name(parser->getAttributeNamespace(i), parser->getAttributeName(i), namespaces) +
                            "='" + escapeEventText(utf8(parser->getAttributeValue(i))) + "'";
                }
                result.lines.push_back(line);
            } else if (event == XmlPullParser::END_TAG) {
                result.lines.push_back("END " + name(parser->getNamespace(), parser->getName(), namespaces));
            } else if (event == XmlPullParser::TEXT) {
                const std::string text = utf8(parser->getText());
                if (!text.empty()) result.lines.push_back("TEXT " + escapeEventText(text));
            } else {
                result.lines.push_back("EVENT " + std::to_string(event));
            }
        }
    } catch (const lang::ExceptionPtr& e) {
        result.failed = true;
        result.error = utf8(e->getMessage());
    }
    return result;
}

}  // namespace velmo::test
