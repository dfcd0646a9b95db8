#pragma once
// The common form of the XML event listers: one line per event, "START name a='v' ...",
// "END name" and "TEXT text", with names as "{uri}local" when namespaces are processed and the
// name has a namespace. Texts and values are UTF-8 with backslash escapes for controls, the
// backslash and the quote, so that lines from two parsers compare byte for byte.
#include <string>
#include <string_view>
#include <vector>

namespace velmo::test {

struct XmlEventLines {
    std::vector<std::string> lines;
    bool failed = false;
    // The failure's text (the exception's message, or expat's error and position).
    std::string error;
};

// Escapes the UTF-8 text of an event: "\\", "\'", "\n", "\t", "\r" and "\xNN" for other controls.
inline std::string escapeEventText(std::string_view utf8) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

// "{uri}local", or the local name alone when the namespace is empty.
inline std::string qualifiedEventName(std::string_view uri, std::string_view local) {
    if (uri.empty()) return std::string(local);
    return "{" + std::string(uri) + "}" + std::string(local);
}

}  // namespace velmo::test
