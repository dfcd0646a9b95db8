#include "NameIndexMaps.h"

#include <cstdio>

namespace velmo::testsupport {

namespace {

std::string degrees(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

std::string declarationValue(const TypeCodeDeclaration& d) {
    std::string value = std::to_string(d.local) + ";t|" + d.shapes + "|";
    for (const std::string& type : d.nameTypes) value += type + "#1,";
    return value;
}

// A small generator of its own, so the names never depend on a library's random engine.
class NameRandom {
public:
    explicit NameRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::size_t below(std::size_t n) { return next() % n; }

private:
    std::uint32_t state_;
};

// Shared beginnings, some with letters that fold alike or to several letters.
const char* const kStems[] = {
    "Neu", "Alt", "Ober", "Unter", "Gro\xC3\x9F", "Klein", "Sankt", "Bad", "M\xC3\xBChl", "\xC3\x96ster",
    "\xC3\x85land", "\xC5\x81\xC3\xB3\x64", "Stra\xC3\x9F\x65", "Zeta", "alpha", "\xCE\x94\x65lta",
    "\xC3\x8Ele", "\xC4\x8C\x65s", "Mu", "Berg"};
// Letters of the middle: ASCII, Latin-1 accents, Latin Extended, Cyrillic, a three-byte letter.
const char* const kLetters[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "n", "o", "r", "s", "t", "u", "w", "z",
    "\xC3\xA4", "\xC3\xA9", "\xC3\x9F", "\xC3\xB8", "\xC3\xBC", "\xC5\x82", "\xC5\x91", "\xD0\xB6", "\xC5\x9F",
    "\xE1\xBA\x9E"};
const char* const kSuffixes[] = {"Nord", "S\xC3\xBC\x64", "West", "Ost", "Mitte", "Dorf"};

std::string withCase(const std::string& text, NameRandom& random) {
    std::string out = text;
    const std::size_t mode = random.below(4);
    for (char& c : out) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (mode == 1 && lower) c = static_cast<char>(c - 'a' + 'A');
        if (mode == 2 && upper) c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::vector<unsigned char> buildNameIndexMap(NameIndexMapSpec spec, NameSectionModel& model) {
    bool featureIndex = false;
    for (const NameIndexTable& t : spec.tables) featureIndex = featureIndex || t.featureIndex;
    NameImage n(spec.compileTime, featureIndex,
                {{"BB.MinX", degrees(spec.minX)},
                 {"BB.MinY", degrees(spec.minY)},
                 {"BB.MaxX", degrees(spec.maxX)},
                 {"BB.MaxY", degrees(spec.maxY)}});
    for (const TypeCodeDeclaration& d : spec.typeCodes) n.header->add("TypeCode." + d.code, declarationValue(d));
    for (NameIndexTable& t : spec.tables) {
        if (t.kind != NameTableKind::text) {
            n.names->numeric(t.kind, t.nameType, 8);
            continue;
        }
        NameTableSpec& table = n.names->text(t.nameType, std::move(t.names));
        table.featureIndex = t.featureIndex;
        if (!t.featureIndex) continue;
        for (std::size_t i = 0; i < table.names.size(); ++i) {
            table.features.push_back({table.names[i], {static_cast<std::uint32_t>(i)}});
        }
    }
    std::vector<unsigned char> bytes = n.image.build();
    model = n.names->model();
    return bytes;
}

std::vector<NameIndexMapModel> writeNameIndexMaps(const TempDir& dir, const std::vector<NameIndexMapSpec>& specs,
                                                  std::size_t firstNumber) {
    std::vector<NameIndexMapModel> out;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        NameSectionModel section;
        const std::vector<unsigned char> bytes = buildNameIndexMap(specs[i], section);
        NameIndexMapModel m;
        m.path = dir.file("names" + std::to_string(firstNumber + i) + ".kvdf");
        writeMapFile(m.path, bytes);
        m.compileTime = specs[i].compileTime;
        m.tables = std::move(section.tables);
        out.push_back(std::move(m));
    }
    return out;
}

std::vector<std::string> generateNames(std::size_t n, std::uint32_t seed) {
    NameRandom random(seed);
    std::vector<std::string> names;
    names.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::string name = kStems[random.below(std::size(kStems))];
        const std::size_t letters = 2 + random.below(7);
        for (std::size_t k = 0; k < letters; ++k) name += kLetters[random.below(std::size(kLetters))];
        if (random.below(5) == 0) name += std::string("-") + kSuffixes[random.below(std::size(kSuffixes))];
        names.push_back(withCase(name, random));
    }
    return names;
}

std::string firstCodePoints(const std::string& text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

}  // namespace velmo::testsupport
