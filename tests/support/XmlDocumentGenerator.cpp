#include "support/XmlDocumentGenerator.h"

#include <set>

namespace velmo::test {

namespace {

// Name pieces: ASCII and letters beyond it (é, ß, Ω, 中).
const char* const kNameStarts[] = {"a", "b", "g", "path", "svg", "_x", "\xC3\xA9", "\xC3\x9F", "\xCE\xA9", "\xE4\xB8\xAD"};
const char* const kNameTails[] = {"", "", "1", "-2", ".c", "_d", "\xC3\xA9", "x"};
// Text pieces, none of which can form "]]>" or start markup: references, blanks, line ends and
// text beyond ASCII (é, €, 中, U+1F600).
const char* const kTextPieces[] = {"abc", " ", "M 10 20 L 30 40", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;",
                                   "&#233;", "&#x4E2D;", "&#x1F600;", "&#65;", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC",
                                   "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80", "]", "x > y", "\r\n", "\n", "'",
                                   "\""};
const char* const kUris[] = {"http://example.com/a", "urn:x-test:b", "http://www.w3.org/2000/svg", "u"};
const char* const kPrefixes[] = {"p", "q", "svg", "xl"};

}  // namespace

std::string XmlDocumentGenerator::localName() {
    return std::string(kNameStarts[below(std::size(kNameStarts))]) + kNameTails[below(std::size(kNameTails))];
}

std::string XmlDocumentGenerator::text(bool attributeValue) {
    std::string out;
    const std::size_t pieces = below(5);
    for (std::size_t i = 0; i < pieces; ++i) {
        std::string piece = kTextPieces[below(std::size(kTextPieces))];
        // Quotes are written as references inside values; a literal ']' never meets a '>'.
        if (attributeValue && (piece == "'" || piece == "\"")) piece = piece == "'" ? "&apos;" : "&quot;";
        if (piece == "x > y" && !out.empty() && out.back() == ']') piece = "x";
        out += piece;
    }
    return out;
}

void XmlDocumentGenerator::misc(std::string& out) {
    switch (below(4)) {
        case 0:
            out += "<!-- note " + std::to_string(below(1000)) + " - ok -->";
            break;
        case 1:
            out += "<?pi" + std::to_string(below(10)) + " data ? x?>";
            break;
        case 2:
            out += "\n  ";
            break;
        default:
            break;
    }
}

void XmlDocumentGenerator::element(std::string& out, int level, std::vector<std::string>& prefixes) {
    const std::size_t scopeStart = prefixes.size();
    std::string attributes;
    std::set<std::string> locals;
    // Declarations first, so that this element's own names may use them.
    if (chance(30)) {
        attributes += " xmlns='" + std::string(kUris[below(std::size(kUris))]) + "'";
    }
    const std::size_t declarations = chance(40) ? 1 + below(2) : 0;
    for (std::size_t i = 0; i < declarations; ++i) {
        const std::string prefix = kPrefixes[below(std::size(kPrefixes))];
        if (attributes.find(" xmlns:" + prefix + "=") != std::string::npos) continue;
        attributes += " xmlns:" + prefix + "=\"" + kUris[below(std::size(kUris))] + "\"";
        prefixes.push_back(prefix);
    }
    auto prefixed = [&](const std::string& local) {
        if (prefixes.empty() || !chance(40)) return local;
        return prefixes[below(prefixes.size())] + ":" + local;
    };
    const std::string tag = prefixed(localName());
    const std::size_t count = below(4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string local = localName();
        // Unique local names also keep expanded names unique when two prefixes share a URI.
        if (!locals.insert(local).second) continue;
        const std::string attributeName = chance(50) ? local : prefixed(local);
        const char quote = chance(50) ? '"' : '\'';
        attributes += " " + attributeName + "=" + quote + text(true) + quote;
    }

    out += "<" + tag + attributes;
    if (level > 5 || chance(20)) {
        out += chance(50) ? "/>" : " />";
    } else {
        out += ">";
        const std::size_t children = below(5);
        for (std::size_t i = 0; i < children; ++i) {
            switch (below(5)) {
                case 0:
                case 1:
                    element(out, level + 1, prefixes);
                    break;
                case 2:
                    out += text(false);
                    break;
                case 3:
                    out += "<![CDATA[" + std::string(chance(50) ? "a < b && c" : "") + "]]>";
                    break;
                default:
                    misc(out);
                    break;
            }
        }
        out += "</" + tag + ">";
    }
    prefixes.resize(scopeStart);
}

std::string XmlDocumentGenerator::document() {
    std::string out;
    if (chance(50)) out += chance(50) ? "<?xml version=\"1.0\"?>\n" : "<?xml version='1.0' encoding='UTF-8'?>";
    if (chance(30)) misc(out);
    std::vector<std::string> prefixes;
    element(out, 0, prefixes);
    if (chance(30)) misc(out);
    return out;
}

}  // namespace velmo::test
