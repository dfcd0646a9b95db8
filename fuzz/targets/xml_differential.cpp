// XML documents through the pull parser in strict mode and through expat, without or with
// namespace processing (the first byte's low bit), over the rest of the input's bytes. Fails when
// expat accepts a document that the parser refuses, or when both accept and their events differ,
// outside the places where the parser parts from expat on purpose: it reads no DTD (a document
// with a DOCTYPE that has an internal subset or an external identifier is not compared), it
// refuses "]]>" in attribute values as in text, it keeps a tab in an attribute value where
// expat normalises it to a blank, and it takes the encoding from the first "encoding" of any
// processing instruction at the very start whose target begins with "xml" (a document that
// begins so without being an XML declaration is not compared).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "support/ExpatEventList.h"
#include "support/XmlDocumentGenerator.h"
#include "support/XmlEventList.h"
#include "support/XmlMutator.h"

namespace {

using velmo::test::XmlEventLines;

// A DOCTYPE that declares or names anything: expat reads it, the parser skips it.
bool readsDtd(std::string_view document) {
    const std::size_t doctype = document.find("<!DOCTYPE");
    if (doctype == std::string_view::npos) return false;
    const std::string_view rest = document.substr(doctype);
    return rest.find('[') != std::string_view::npos || rest.find("SYSTEM") != std::string_view::npos ||
           rest.find("PUBLIC") != std::string_view::npos;
}

// The parser reads an encoding from the first "<?xm" instruction, declaration or not.
bool sniffsAnInstruction(std::string_view document) {
    if (document.rfind("<?xm", 0) != 0) return false;
    return document.size() < 6 || document.compare(0, 5, "<?xml") != 0 ||
           std::string_view(" \t\r\n").find(document[5]) == std::string_view::npos;
}

// Attribute values with a tab written as a blank, as expat gives a tab written in a value (also
// in the namespace names that xmlns values give, which the lines do not escape). Applied to both
// sides alike: a tab, and the two chars of an escaped tab, become one blank.
std::string withTabsAsBlanks(const std::string& line) {
    if (line.rfind("START ", 0) != 0 && line.rfind("END ", 0) != 0) return line;
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 't') {
            out += ' ';
            ++i;
        } else {
            out += line[i] == '\t' ? ' ' : line[i];
        }
    }
    return out;
}

[[noreturn]] void differ(const char* what, const std::string& document, const XmlEventLines& expat,
                         const XmlEventLines& ours) {
    std::fprintf(stderr, "XML differential: %s\nexpat: %s\nparser: %s\n", what, expat.error.c_str(), ours.error.c_str());
    const std::size_t n = expat.lines.size() > ours.lines.size() ? expat.lines.size() : ours.lines.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::fprintf(stderr, "%3zu expat  %s\n    parser %s\n", i, i < expat.lines.size() ? expat.lines[i].c_str() : "-",
                     i < ours.lines.size() ? ours.lines[i].c_str() : "-");
    }
    std::fprintf(stderr, "document of %zu bytes\n", document.size());
    std::abort();
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1 || size > 65536) return 0;
    const bool namespaces = (data[0] & 1) != 0;
    const std::string document(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (readsDtd(document) || sniffsAnInstruction(document)) return 0;
    const XmlEventLines expat = velmo::test::ExpatEventList::read(document, namespaces);
    if (expat.failed) return 0;
    const XmlEventLines ours = velmo::test::XmlEventList::read(document, namespaces);
    if (ours.failed) {
        if (ours.error.rfind("Illegal: ]]>", 0) == 0) return 0;
        differ("expat accepts what the parser refuses", document, expat, ours);
    }
    if (ours.lines.size() != expat.lines.size()) differ("the events differ", document, expat, ours);
    for (std::size_t i = 0; i < ours.lines.size(); ++i) {
        // A tab from a character reference stays a tab in both.
        if (ours.lines[i] != expat.lines[i] && withTabsAsBlanks(ours.lines[i]) != withTabsAsBlanks(expat.lines[i])) {
            differ("the events differ", document, expat, ours);
        }
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        const std::string document = velmo::test::XmlDocumentGenerator(seed).document();
        seeds.add(std::string(1, static_cast<char>(seed % 2)) + document);
        seeds.add(std::string(1, static_cast<char>((seed + 1) % 2)) + velmo::test::XmlMutator(seed).mutate(document));
    }
    for (const char* d : {"<d a=\"x\ty\"/>", "<d>a\r\nb\rc\r\r\nd</d>", "<d a='x\r\ny\rz'/>", "<d>&#x10FFFF;&#65;&amp;&lt;</d>",
                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><d>\xE9</d>", "<d><![CDATA[a]]b]]></d>",
                          "<p:d xmlns:p=\"u\" xmlns=\"v\"><e p:a=\"1\" b=\"2\"/></p:d>", "<!DOCTYPE d><d/>",
                          "\xEF\xBB\xBF<d>x</d>", "<d><?pi x?><!-- c --></d>"}) {
        seeds.add(std::string(1, '\0') + d);
        seeds.add(std::string(1, '\1') + d);
    }
}
