#pragma once
// Small builders for configuration tests: texts, vectors, byte streams and parsed texts.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sdf/SDFNode.h"
#include "sdf/parser/SDFParser.h"
#include "support/Failures.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

namespace velmo::test {

// The runtime text of UTF-8 bytes.
inline ::tolv::base::java::lang::StringPtr s(const std::string& text) {
    return ::tolv::base::java::lang::String::fromUTF8(text.c_str());
}

inline ::tolv::base::java::util::VectorPtr vectorOf(std::initializer_list<::tolv::base::java::lang::ObjectPtr> elements) {
    ::tolv::base::java::util::VectorPtr v(new ::tolv::base::java::util::Vector());
    for (const auto& e : elements) v->addElement(e);
    return v;
}

inline ::tolv::base::java::io::InputStreamPtr bytesOf(std::string_view bytes) {
    namespace lang = ::tolv::base::java::lang;
    lang::ByteArrayPtr array(new lang::ByteArray(static_cast<std::int32_t>(bytes.size())));
    for (std::size_t i = 0; i < bytes.size(); ++i) array->data[i] = static_cast<std::int8_t>(bytes[i]);
    return new ::tolv::base::java::io::ByteArrayInputStream(array);
}

inline ::tolv::base::java::io::InputStreamPtr bytesOf(const std::vector<std::uint8_t>& bytes) {
    return bytesOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The tree of a text through a new parser front.
inline ::com::kest::sdf::SDFNodePtr parsedText(const std::string& text) {
    return ::com::kest::sdf::parser::SDFParserPtr(new ::com::kest::sdf::parser::SDFParser())->parseText(s(text));
}

// The message with which parsing the text fails, or "<no exception>".
inline std::string parseFailure(const std::string& text) {
    return failureOf<::tolv::base::java::lang::ExceptionPtr>([&] { parsedText(text); });
}

}  // namespace velmo::test
