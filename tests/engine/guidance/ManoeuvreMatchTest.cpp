// Classifying junction codes: the first matching row, its code, pair and template number, and the
// pattern alphabet character by character.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/guidance/ManoeuvreTable.h"

namespace {

using namespace com::kest::quor::guidance;
using namespace std::string_literals;

enum class Vehicle { Car, Bicycle, Feet };

const ManoeuvreTable* tableOf(Vehicle v) {
    switch (v) {
        case Vehicle::Car: return &carManoeuvreTable;
        case Vehicle::Bicycle: return &bicycleManoeuvreTable;
        case Vehicle::Feet: return &feetManoeuvreTable;
    }
    return nullptr;
}

struct Case {
    Vehicle vehicle;
    std::string junctionCode;
    int row;  // -1: the empty match
    const char* code;
    std::int16_t pairNumber;
    std::int16_t templateNumber;
};

// Rows found by hand from the listed rows and the alphabet, then checked once with a separate
// Python matcher over the same rows.
const Case kCases[] = {
    // Destination and departure in every table; rows 3 and 5 repeat them and are never the result.
    {Vehicle::Car, "-----------------0", 2, "dest", 1, 1},
    {Vehicle::Bicycle, "-----------------0", 2, "dest", 1, 1},
    {Vehicle::Feet, "-----------------0", 2, "dest", 1, 1},
    {Vehicle::Car, "-----------------8", 4, "depart", 2, 2},
    {Vehicle::Bicycle, "-----------------8", 4, "depart", 2, 2},
    {Vehicle::Feet, "-----------------8", 4, "depart", 2, 2},
    {Vehicle::Car, "#NO-GPS-----------", 6, "gps0", 3, 3},
    // Roundabouts: first exit to the right and its mirror; exit 0; an exit no row knows.
    {Vehicle::Car, "C-----------C---1c", 14, "kr1", 7, 7},
    {Vehicle::Car, "C---C-----------14", 15, "kl1", -7, -7},
    {Vehicle::Car, "D-------D-------0b", 58, "kr0", 29, 12},
    {Vehicle::Car, "B-------X-------08", 66, "kr0", 33, 13},
    {Vehicle::Car, "J-------J-------3c", -1, nullptr, 0, 0},
    {Vehicle::Feet, "C-----------C---1c", -1, nullptr, 0, 0},
    // Splits and exits.
    {Vehicle::Car, "B-------BB-------8", 112, "sl", 56, 18},
    {Vehicle::Car, "B-------BB-------9", 114, "sr", 57, 19},
    {Vehicle::Car, "A------AB--------8", 78, "mxr", 39, 14},
    {Vehicle::Car, "A-------AA-------9", 80, "mxr", 40, 14},
    {Vehicle::Car, "A-------BB-------8", 162, "mxl", 81, 33},
    {Vehicle::Car, "A-------A------L-8", 70, "", 35, 0},
    // '<' and '>' against the class behind: C and O rank below B and C, a path class does not.
    {Vehicle::Car, "B-------C--------8", 120, "t8", 60, 20},
    {Vehicle::Car, "B-------A--------8", 184, "mef", 92, 38},
    {Vehicle::Car, "C-------DC-------8", 218, "nxl", 109, 46},
    {Vehicle::Car, "C-------OC-------8", 218, "nxl", 109, 46},
    {Vehicle::Car, "C-------aC-------8", 300, "", 150, 81},
    {Vehicle::Bicycle, "C-------aC-------8", 300, "", 150, 0},
    {Vehicle::Car, "C-------BC-------8", 195, "mel", -97, -40},
    {Vehicle::Car, "C------CL--------7", 267, "nel", -133, -44},
    // The extra texts: car only. Row 290 repeats row 262 and is never reached.
    {Vehicle::Car, "C-------C-L------8", 294, "", 147, 77},
    {Vehicle::Bicycle, "C-------C-L------8", 294, "", 147, 0},
    {Vehicle::Car, "C--------C-L-----9", 296, "", 148, 78},
    {Vehicle::Car, "C-------C------L-8", 261, "", -130, 0},
    // A crossroads taken to the left, and a plain junction by its class only.
    {Vehicle::Car, "E---E---E---E----4", 427, "t4", -213, -66},
    {Vehicle::Car, "E-----------E----c", 397, "", -198, 0},
    {Vehicle::Car, "a-------a--------8", 254, "", 127, 0},
    {Vehicle::Car, "\x80-------\x80--------8", 254, "", 127, 0},
    // Everything else outside a roundabout reaches the catch-all.
    {Vehicle::Car, "X----------------8", 434, "", 217, 0},
    {Vehicle::Car, "---------X-------8", 434, "", 217, 0},
    // Walking: the sector of the road taken decides.
    {Vehicle::Feet, "c----------c-----b", 20, "tb", 10, 71},
    {Vehicle::Feet, "c----c-----------5", 21, "t5", -10, -71},
    {Vehicle::Feet, "c----------------8", 94, "", 47, 73},
    {Vehicle::Feet, "E---E---E---E----4", 23, "t4", -11, -71},
    {Vehicle::Feet, "B-------BB-------8", 14, "t8", 7, 69},
    {Vehicle::Car, "c----------c-----b", 380, "tb", 190, 66},
    // Beyond 18 characters the pattern's verbosity digit is compared too.
    {Vehicle::Car, "-----------------01", 2, "dest", 1, 1},
    {Vehicle::Car, "-----------------01extra", 2, "dest", 1, 1},
    {Vehicle::Car, "-----------------0X", -1, nullptr, 0, 0},
    // Too short: no match.
    {Vehicle::Car, "-----------------", -1, nullptr, 0, 0},
    {Vehicle::Feet, "", -1, nullptr, 0, 0},
    {Vehicle::Car, "B-------C-------8", -1, nullptr, 0, 0},
    // Bytes that no class has, a zero byte among them.
    {Vehicle::Car, "\0-------\0--------8"s, 254, "", 127, 0},
    {Vehicle::Car, "??????????????????", -1, nullptr, 0, 0},
};

TEST(ManoeuvreMatch, FirstMatchingRow) {
    for (const Case& c : kCases) {
        const ManoeuvreTable* table = tableOf(c.vehicle);
        SCOPED_TRACE("vehicle " + std::to_string(static_cast<int>(c.vehicle)) + " code \"" + c.junctionCode + "\"");
        ManoeuvreMatch m = findManoeuvre(table, c.junctionCode);
        if (c.row < 0) {
            EXPECT_EQ(m.pattern, nullptr);
            EXPECT_EQ(m.code, nullptr);
        } else {
            EXPECT_EQ(m.pattern, table->patterns[c.row]);
            EXPECT_EQ(m.code, table->codes[c.row]);
            EXPECT_STREQ(m.code, c.code);
        }
        EXPECT_EQ(m.pairNumber, c.pairNumber);
        EXPECT_EQ(m.templateNumber, c.templateNumber);
    }
}

TEST(ManoeuvreMatch, EmptyMatch) {
    const ManoeuvreMatch& none = ManoeuvreMatch::empty();
    EXPECT_EQ(&ManoeuvreMatch::empty(), &none);
    EXPECT_EQ(none.pattern, nullptr);
    EXPECT_EQ(none.pairNumber, 0);
    EXPECT_EQ(none.templateNumber, 0);

    const ManoeuvreTable noRows{0, carManoeuvreTable.patterns, carManoeuvreTable.codes, carManoeuvreTable.templates};
    for (const ManoeuvreTable* table : {static_cast<const ManoeuvreTable*>(nullptr), &noRows}) {
        ManoeuvreMatch m = findManoeuvre(table, "-----------------0");
        EXPECT_EQ(m.pattern, nullptr);
        EXPECT_EQ(m.templateNumber, 0);
    }
}

struct Alphabet {
    char pattern;
    char reference;  // position 0 of the code
    char c;          // the character compared
    bool matches;
};

// '<': c's class ranks below the reference's; '>': above. From the road-class ranking: A above
// all, N and O both below M, the path classes a to m without rank.
const Alphabet kAlphabet[] = {
    {'*', 'A', '-', true},    {'*', 'A', '\x80', true},
    {'?', 'A', 'B', true},    {'?', 'A', 'X', true},    {'?', 'A', '\xff', true}, {'?', 'A', '-', false},
    {'!', 'A', '-', true},    {'!', 'A', 'X', true},    {'!', 'A', 'A', false},   {'!', 'A', 'x', false},
    {'=', 'C', 'C', true},    {'=', 'C', 'D', false},   {'=', '-', '-', true},    {'=', '\x9a', '\x9a', true},
    {'=', 'c', 'C', false},
    {'<', 'A', 'B', true},    {'<', 'C', 'D', true},    {'<', 'J', 'K', true},    {'<', 'M', 'N', true},
    {'<', 'M', 'O', true},    {'<', 'B', 'A', false},   {'<', 'A', 'A', false},   {'<', 'N', 'O', false},
    {'<', 'O', 'N', false},   {'<', 'A', 'a', false},   {'<', 'a', 'b', false},   {'<', 'b', 'a', false},
    {'<', 'A', '-', false},   {'<', 'A', 'X', false},   {'<', 'A', '5', false},   {'<', '-', 'A', false},
    {'<', 'X', 'B', false},   {'<', 'A', '\xc3', false},
    {'>', 'B', 'A', true},    {'>', 'N', 'M', true},    {'>', 'O', 'A', true},    {'>', 'A', 'B', false},
    {'>', 'O', 'N', false},   {'>', 'N', 'O', false},   {'>', 'b', 'A', false},   {'>', 'a', 'b', false},
    {'>', 'B', '-', false},   {'>', '-', 'A', false},   {'>', 'B', 'X', false},   {'>', 'B', '7', false},
    {'x', 'A', 'X', true},    {'x', 'A', 'x', false},   {'x', 'A', '-', false},
    {'A', 'B', 'A', true},    {'A', 'B', 'a', false},   {'#', 'B', '#', true},    {'o', 'B', 'o', true},
    {'5', 'B', '5', true},    {'5', 'B', '6', false},   {'-', 'B', '-', true},    {'-', 'B', 'X', false},
    {'\x80', 'B', '\x80', true}, {'\x80', 'B', '\x81', false},
};

TEST(ManoeuvreMatch, PatternAlphabet) {
    for (const Alphabet& a : kAlphabet) {
        std::string pattern{'*', a.pattern};
        std::string code{a.reference, a.c};
        SCOPED_TRACE("pattern \"" + pattern + "\" code \"" + code + "\"");
        EXPECT_EQ(matchManoeuvrePattern(pattern, code), a.matches);
    }
}

TEST(ManoeuvreMatch, PatternWalkStopsAtTheShorterText) {
    EXPECT_TRUE(matchManoeuvrePattern("AB", "A"));
    EXPECT_TRUE(matchManoeuvrePattern("A", "AC"));
    EXPECT_TRUE(matchManoeuvrePattern("ooooooooooooooooooo", ""));
    EXPECT_FALSE(matchManoeuvrePattern("ooooooooooooooooooo", "o-"));
    // A code of 17 characters matches the pattern up to its end, but is too short to look up.
    const std::string_view seventeen = "-----------------";
    EXPECT_TRUE(matchManoeuvrePattern(carManoeuvreTable.patterns[2], seventeen));
    EXPECT_EQ(findManoeuvre(&carManoeuvreTable, seventeen).pattern, nullptr);
    // The placeholder rows match nothing of 18 characters.
    EXPECT_FALSE(matchManoeuvrePattern(carManoeuvreTable.patterns[7], "ooooooooooooooooo8"));
}

}  // namespace
