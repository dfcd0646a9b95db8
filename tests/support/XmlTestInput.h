#pragma once
// Inputs for the XML parser tests: a Reader over UTF-16 text that hands out short blocks, parsers
// set up over text or bytes, and a trace of the token events.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/XmlEventList.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "xml/org/kxml2/io/KXmlParser.h"

namespace velmo::test {

// Delivers the text in blocks of at most `block` chars; read() gives one char.
class TextReader : public ::tolv::base::java::io::Reader {
public:
    explicit TextReader(std::u16string text, std::int32_t block = INT32_MAX) : text_(std::move(text)), block_(block) {}

    std::int32_t read(const ::tolv::base::java::lang::CharArrayPtr& buffer, std::int32_t offset,
                      std::int32_t length) override {
        if (next_ >= text_.size()) return -1;
        const std::size_t n = std::min({static_cast<std::size_t>(length), static_cast<std::size_t>(block_),
                                        text_.size() - next_});
        for (std::size_t i = 0; i < n; ++i) buffer->data[offset + static_cast<std::int32_t>(i)] = text_[next_ + i];
        next_ += n;
        blockReads++;
        return static_cast<std::int32_t>(n);
    }
    std::int32_t read() override { return next_ < text_.size() ? text_[next_++] : -1; }
    using ::tolv::base::java::io::Reader::read;

    std::int32_t blockReads = 0;

private:
    std::u16string text_;
    std::size_t next_ = 0;
    std::int32_t block_;
};

inline ::tolv::base::java::lang::StringPtr jstr(const char16_t* s) {
    return ::tolv::base::java::lang::StringPtr(new ::tolv::base::java::lang::String(s));
}

inline ::tolv::base::java::lang::StringPtr relaxedFeature() {
    return jstr(u"http://xmlpull.org/v1/doc/features.html#relaxed");
}

struct ParserOptions {
    bool relaxed = false;
    bool namespaces = false;
    std::int32_t block = INT32_MAX;
};

inline ::org::kxml2::io::KXmlParserPtr parserOverText(std::u16string text, ParserOptions options = {}) {
    ::org::kxml2::io::KXmlParserPtr parser(new ::org::kxml2::io::KXmlParser());
    parser->setFeature(relaxedFeature(), options.relaxed);
    parser->setFeature(::org::xmlpull::v1::XmlPullParser::FEATURE_PROCESS_NAMESPACES(), options.namespaces);
    parser->setInput(::tolv::base::java::io::ReaderPtr(new TextReader(std::move(text), options.block)));
    return parser;
}

inline ::tolv::base::java::io::InputStreamPtr bytesStream(const std::string& bytes) {
    namespace lang = ::tolv::base::java::lang;
    lang::ByteArrayPtr data(new lang::ByteArray(static_cast<std::int32_t>(bytes.size()), bytes.data()));
    return ::tolv::base::java::io::InputStreamPtr(new ::tolv::base::java::io::ByteArrayInputStream(data));
}

// Sniffed (null encoding) unless one is given.
inline ::org::kxml2::io::KXmlParserPtr parserOverBytes(const std::string& bytes, ParserOptions options = {},
                                                       const ::tolv::base::java::lang::StringPtr& encoding = {}) {
    ::org::kxml2::io::KXmlParserPtr parser(new ::org::kxml2::io::KXmlParser());
    parser->setFeature(relaxedFeature(), options.relaxed);
    parser->setFeature(::org::xmlpull::v1::XmlPullParser::FEATURE_PROCESS_NAMESPACES(), options.namespaces);
    parser->setInput(bytesStream(bytes), encoding);
    return parser;
}

// One line per event: the type's name, then the name of a tag or the text of any other event
// ("null" when there is none); an exception ends the trace with "! " and its message up to the
// position, which holds object texts.
inline std::vector<std::string> traceEvents(const ::org::kxml2::io::KXmlParserPtr& parser, bool tokens,
                                            std::size_t limit = 100) {
    namespace lang = ::tolv::base::java::lang;
    using ::org::xmlpull::v1::XmlPullParser;
    std::vector<std::string> lines;
    try {
        while (lines.size() < limit) {
            const std::int32_t event = tokens ? parser->nextToken() : parser->next();
            std::string line = XmlEventList::utf8((*::org::kxml2::io::KXmlParser::eventTypeNames())[event]);
            if (event == XmlPullParser::START_TAG || event == XmlPullParser::END_TAG) {
                line += " " + XmlEventList::utf8(parser->getName());
            } else if (event != XmlPullParser::END_DOCUMENT) {
                line += " " + XmlEventList::utf8(parser->getText());
            }
            lines.push_back(line);
            if (event == XmlPullParser::END_DOCUMENT) break;
        }
    } catch (const lang::ExceptionPtr& e) {
        const std::string message = XmlEventList::utf8(e->getMessage());
        lines.push_back("! " + message.substr(0, message.find(" (position:")));
    }
    return lines;
}

}  // namespace velmo::test
