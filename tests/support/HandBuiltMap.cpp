#include "HandBuiltMap.h"

#include <cassert>

namespace velmo::testsupport {

namespace {

// Most significant bit first, into whole bytes.
class Bits {
public:
    void put(std::uint64_t value, unsigned n) {
        for (unsigned i = n; i-- > 0;) {
            if (bit_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1u) bytes_.back() = static_cast<unsigned char>(bytes_.back() | (0x80u >> (bit_ % 8)));
            ++bit_;
        }
    }
    void byte(unsigned v) { put(v, 8); }
    void be16(std::uint32_t v) { put(v, 16); }
    void be32(std::uint32_t v) { put(v, 32); }
    void le32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) byte((v >> (8 * i)) & 0xFFu);
    }
    void text(const std::string& s) {
        for (char c : s) byte(static_cast<unsigned char>(c));
    }
    // One bits up to the next byte boundary: padding that reads as nonsense if misread.
    void padToByte() {
        while (bit_ % 8 != 0) put(1, 1);
    }
    std::uint64_t bit() const { return bit_; }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
    std::uint64_t bit_ = 0;
};

// The name section and the name-feature index do not depend on where they start: every word in
// them is relative to a point inside them. They are made first, and the header's note is sized so
// that a chosen name crosses byte 1024 of the map.
struct Section {
    Bits bits;
    std::uint64_t definitionsEnd = 0;  // P, bytes from the section start
    std::uint64_t featureRecordsEnd = 0;  // Q
    std::size_t crossingNameOffset = 0;   // bytes from the section start
};

constexpr unsigned kStreetWidth = 11;
constexpr unsigned kPlaceWidth = 5;
constexpr unsigned kFeatureWidth = 6;
constexpr unsigned kStreetArrayBit = 3;    // from P: the array starts inside a byte
constexpr unsigned kPlacePaddingBits = 6;  // between the two offset arrays
constexpr unsigned kStreetTextPadding = 5;  // bytes before the first text of the data region
constexpr unsigned kPlaceTextPadding = 3;
constexpr unsigned kDataTailPadding = 2;
constexpr unsigned kFeatureArrayBit = 5;    // from Q
constexpr unsigned kFeatureDataPadding = 4;
constexpr unsigned kFeatureTailPadding = 3;

std::vector<std::uint32_t> cumulative(const std::vector<std::size_t>& lengths) {
    std::vector<std::uint32_t> out{0};
    for (std::size_t n : lengths) out.push_back(out.back() + static_cast<std::uint32_t>(n));
    return out;
}

std::uint32_t totalLength(const std::vector<std::string>& names) {
    std::uint32_t n = 0;
    for (const std::string& s : names) n += static_cast<std::uint32_t>(s.size());
    return n;
}

void definition(Bits& b, const std::string& nameType, unsigned width) {
    b.byte(static_cast<unsigned>(nameType.size()));
    b.text(nameType);
    b.byte(width);
}

}  // namespace

std::vector<unsigned char> HandBuiltMap::file() const {
    std::vector<unsigned char> out(fileOffset, 0x5A);
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.insert(out.end(), 50, 0x99);
    return out;
}

HandBuiltMap handBuiltMap() {
    HandBuiltMap map;
    map.fileOffset = 1001;
    map.compileTime = 1000000000;  // the plain folding
    map.numericScale = 2;
    map.numericOffset = 10;
    map.tables = {
        {"Strasse", true, kStreetWidth, {"Ahornweg", "Birkenallee", "Eichenstrasse", "Lindenplatz", "Ulmenring"},
         {{7, 0x01020304u}, {}, {42}, {1, 2, 3}, {0xFFFFFFFFu}}, true, 0, 0, 0, 0},
        {"Ort", true, kPlaceWidth, {"Aue", "Berg", "Celle", "Dorf"}, {}, false, 0, 0, 0, 0},
        {"Hausnummer", false, 10, {}, {}, false, 0, 0, 0, 0},
    };
    map.crossingName = 2;
    HandBuiltTable& street = map.tables[0];
    HandBuiltTable& place = map.tables[1];

    // Relative words of the two text tables.
    const std::uint32_t streetKind = kStreetArrayBit;
    const std::uint32_t streetSecond = streetKind + kStreetWidth * static_cast<std::uint32_t>(street.names.size() + 1);
    const std::uint32_t placeKind = streetSecond + kPlacePaddingBits;
    const std::uint32_t placeSecond = placeKind + kPlaceWidth * static_cast<std::uint32_t>(place.names.size() + 1);
    const std::uint32_t indexBytes = (placeSecond + 7) / 8 + 1;  // and a whole padding byte
    const std::uint32_t streetThird = kStreetTextPadding;
    const std::uint32_t streetFourth = streetThird + totalLength(street.names);
    const std::uint32_t placeThird = streetFourth + kPlaceTextPadding;
    const std::uint32_t placeFourth = placeThird + totalLength(place.names);
    const std::uint32_t dataBytes = placeFourth + kDataTailPadding;

    Section s;
    Bits& b = s.bits;
    b.be32(3);
    b.be32(indexBytes);
    b.be32(dataBytes);
    definition(b, street.nameType, kStreetWidth);
    b.be32(streetKind);
    b.be32(streetSecond);
    b.be32(streetThird);
    b.be32(streetFourth);
    definition(b, place.nameType, kPlaceWidth);
    b.be32(placeKind);
    b.be32(placeSecond);
    b.be32(placeThird);
    b.be32(placeFourth);
    definition(b, map.tables[2].nameType, map.tables[2].entryWidth);
    b.be32(0xFFFFFFFFu);  // unsigned integers
    b.be32(7);            // read, then set to 0 for integer tables
    b.be32(map.numericOffset);
    b.be16(0);            // scale 2 x 10^0
    b.be16(map.numericScale);
    s.definitionsEnd = b.bit() / 8;

    // Index region.
    auto offsets = [](const std::vector<std::string>& names) {
        std::vector<std::size_t> lengths;
        for (const std::string& n : names) lengths.push_back(n.size());
        return cumulative(lengths);
    };
    b.put(0b111, kStreetArrayBit);
    for (std::uint32_t o : offsets(street.names)) b.put(o, kStreetWidth);
    b.put(0b111111, kPlacePaddingBits);
    for (std::uint32_t o : offsets(place.names)) b.put(o, kPlaceWidth);
    b.padToByte();
    b.byte(0xFF);
    assert(b.bit() / 8 == s.definitionsEnd + indexBytes);

    // Data region.
    for (unsigned i = 0; i < kStreetTextPadding; ++i) b.byte(0xEE);
    for (std::size_t k = 0; k < street.names.size(); ++k) {
        if (k == map.crossingName) s.crossingNameOffset = b.bit() / 8;
        b.text(street.names[k]);
    }
    for (unsigned i = 0; i < kPlaceTextPadding; ++i) b.byte(0xEE);
    for (const std::string& n : place.names) b.text(n);
    for (unsigned i = 0; i < kDataTailPadding; ++i) b.byte(0xEE);
    assert(b.bit() / 8 == s.definitionsEnd + indexBytes + dataBytes);

    // Name-feature index: the street table's lists, two records without an index.
    std::vector<std::size_t> listLengths;
    for (const auto& list : street.features) listLengths.push_back(list.size());
    const std::vector<std::uint32_t> listStarts = cumulative(listLengths);
    const std::uint32_t featureArrayEnd = kFeatureArrayBit + kFeatureWidth * static_cast<std::uint32_t>(listStarts.size());
    const std::uint32_t featureIndexBytes = (featureArrayEnd + 7) / 8 + 1;
    const std::uint32_t featureDataStart = kFeatureDataPadding;
    const std::uint32_t featureDataEnd = featureDataStart + 4 * listStarts.back();
    const std::uint32_t featureDataBytes = featureDataEnd + kFeatureTailPadding;
    b.be32(0xDEADBEEFu);  // skipped
    b.be32(featureIndexBytes);
    b.be32(featureDataBytes);
    b.byte(4);
    b.text("skip");
    b.byte(kFeatureWidth);
    b.be32(kFeatureArrayBit);
    b.be32(featureArrayEnd);
    b.be32(featureDataStart);
    b.be32(featureDataEnd);
    // No index (data start equals data end), whatever its other fields say.
    b.byte(0);
    b.byte(9);
    b.be32(17);
    b.be32(40);
    b.be32(12);
    b.be32(12);
    b.byte(2);
    b.text("nn");
    b.byte(4);
    for (int i = 0; i < 4; ++i) b.be32(0);
    s.featureRecordsEnd = b.bit() / 8;
    b.put(0b11111, kFeatureArrayBit);
    for (std::uint32_t o : listStarts) b.put(o, kFeatureWidth);
    b.padToByte();
    b.byte(0xFF);
    for (unsigned i = 0; i < kFeatureDataPadding; ++i) b.byte(0xCC);
    for (const auto& list : street.features) {
        for (std::uint32_t e : list) b.le32(e);
    }
    for (unsigned i = 0; i < kFeatureTailPadding; ++i) b.byte(0xCC);
    assert(b.bit() / 8 == s.featureRecordsEnd + featureIndexBytes + featureDataBytes);

    // Header: "KV", three entries, the last one sized to put the crossing name at byte 1019.
    constexpr std::size_t kCrossingStart = 1019;
    const std::size_t fixedHeader = 4 + (4 + 19 + 4 + 10) + (4 + 22 + 4 + 4) + (4 + 11 + 4);
    map.note.clear();
    const std::size_t noteLength = kCrossingStart - fixedHeader - s.crossingNameOffset;
    for (std::size_t i = 0; i < noteLength; ++i) map.note.push_back(static_cast<char>('a' + i % 26));
    Bits h;
    h.text("KV");
    h.be16(3);
    auto entry = [&h](const std::string& key, const std::string& value) {
        h.be32(static_cast<std::uint32_t>(key.size()));
        h.text(key);
        h.be32(static_cast<std::uint32_t>(value.size()));
        h.text(value);
    };
    entry("Public.Time.Compile", std::to_string(map.compileTime));
    entry("Block.NameFeatureIndex", "true");
    entry("Public.Note", map.note);
    assert(h.bytes().size() == fixedHeader + noteLength);

    const std::uint64_t start = h.bytes().size();
    map.nameSectionBit = 8 * start;
    map.crossingNameByte = start + s.crossingNameOffset;
    const std::uint64_t p = 8 * (start + s.definitionsEnd);
    street.offsetArrayBit = p + streetKind;
    street.offsetArrayEndBit = p + streetSecond;
    street.textBit = p + 8 * (indexBytes + streetThird);
    street.textEndBit = p + 8 * (indexBytes + streetFourth);
    place.offsetArrayBit = p + placeKind;
    place.offsetArrayEndBit = p + placeSecond;
    place.textBit = p + 8 * (indexBytes + placeThird);
    place.textEndBit = p + 8 * (indexBytes + placeFourth);
    map.headerEndBit = 8 * (start + s.bits.bytes().size()) - 1;
    map.tiles = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5};

    map.bytes = h.bytes();
    map.bytes.insert(map.bytes.end(), s.bits.bytes().begin(), s.bits.bytes().end());
    map.bytes.insert(map.bytes.end(), map.tiles.begin(), map.tiles.end());
    return map;
}

}  // namespace velmo::testsupport
