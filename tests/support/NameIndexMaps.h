#pragma once
// Maps for name-index searches: a description over the header and name-section writers (bounding
// box, compile time, type codes carrying name types with shapes, several name tables with optional
// name-feature indexes), several of them written for one database, and a bulk name generator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "NameSectionWriter.h"
#include "support/TemporaryDirectory.h"

namespace velmo::testsupport {

// "TypeCode.<code>" = "<local>;t|<shapes>|<type>#1,<type>#1,...".
struct TypeCodeDeclaration {
    std::string code;
    unsigned local = 0;
    std::string shapes;  // "Point", "LineString", "LinearRing", ...
    std::vector<std::string> nameTypes;
};

struct NameIndexTable {
    std::string nameType;
    NameTableKind kind = NameTableKind::text;
    std::vector<std::string> names;  // any order; text tables only
    bool featureIndex = false;       // every name listed with one element (its position in names)
};

struct NameIndexMapSpec {
    std::uint32_t compileTime = asciiFoldingTime;
    // Degrees, as the "BB." header keys hold them.
    double minX = 0;
    double minY = 0;
    double maxX = 10;
    double maxY = 10;
    std::vector<TypeCodeDeclaration> typeCodes;
    std::vector<NameIndexTable> tables;
};

// One map as written: its file and, per table, number, name type, kind and names in stored order
// (a name's number is its position).
struct NameIndexMapModel {
    std::string path;
    std::uint32_t compileTime = 0;
    std::vector<NameTableModel> tables;
};

// Takes the names over, so that large tables are not held twice.
std::vector<unsigned char> buildNameIndexMap(NameIndexMapSpec spec, NameSectionModel& model);
// Each map in a file of its own under dir, in order, the files numbered from firstNumber.
std::vector<NameIndexMapModel> writeNameIndexMaps(const TempDir& dir, const std::vector<NameIndexMapSpec>& specs,
                                                  std::size_t firstNumber = 0);

// n names from a fixed seed: mixed case, accented and multi-byte letters, shared beginnings, some
// with "-" inside. The same seed gives the same names everywhere.
std::vector<std::string> generateNames(std::size_t n, std::uint32_t seed);

// The first n code points of a UTF-8 text (fewer when it is shorter).
std::string firstCodePoints(const std::string& text, std::size_t n);

}  // namespace velmo::testsupport
