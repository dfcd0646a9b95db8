#pragma once
// Seeded well-formed XML documents in UTF-8: nested elements, attributes with entity and
// character references, text, CDATA sections, comments, processing instructions, namespace
// declarations with prefixes and text beyond ASCII. The same seed gives the same document.
//
// What every generated document avoids, so that any conforming parser accepts it: duplicate
// attributes (also after namespace resolution), undeclared prefixes, "]]>" in text, "--" in
// comments, "?>" in instructions, and literal tabs in attribute values (normalised to blanks by
// conforming parsers, kept by this one).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace velmo::test {

class XmlDocumentGenerator {
public:
    explicit XmlDocumentGenerator(std::uint32_t seed) : random_(seed) {}

    std::string document();

private:
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

    std::string localName();
    std::string text(bool attributeValue);
    void element(std::string& out, int level, std::vector<std::string>& prefixes);
    void misc(std::string& out);

    std::mt19937 random_;
};

}  // namespace velmo::test
