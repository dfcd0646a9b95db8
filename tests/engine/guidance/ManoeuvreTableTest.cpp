// The three manoeuvre tables as data: sizes, the head, the even car rows against the independent
// summary of codes and templates, and mirror rows worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/guidance/ManoeuvreTable.h"

namespace {

using namespace com::kest::quor::guidance;

struct Row {
    std::uint32_t row;
    const char* pattern;
    const char* code;
    std::int16_t templateNumber;
};

void expectRow(const ManoeuvreTable& table, const Row& r) {
    SCOPED_TRACE("row " + std::to_string(r.row));
    ASSERT_LT(r.row, table.rowCount);
    EXPECT_STREQ(table.patterns[r.row], r.pattern);
    EXPECT_STREQ(table.codes[r.row], r.code);
    EXPECT_EQ(table.templates[r.row], r.templateNumber);
}

TEST(ManoeuvreTables, RowCounts) {
    EXPECT_EQ(carManoeuvreTable.rowCount, 438u);
    EXPECT_EQ(bicycleManoeuvreTable.rowCount, 438u);
    EXPECT_EQ(feetManoeuvreTable.rowCount, 96u);
    for (const ManoeuvreTable* table : {&carManoeuvreTable, &bicycleManoeuvreTable, &feetManoeuvreTable}) {
        for (std::uint32_t row = 0; row < table->rowCount; ++row) {
            EXPECT_EQ(std::strlen(table->patterns[row]), 19u) << row;
        }
    }
}

// The common head, literally; rows 7, 9 and 11 are no mirrors.
const Row kHead[] = {
    {0, "ooooooooooooooooooo", "", 0},       {1, "ooooooooooooooooooo", "", 0},
    {2, "-----------------01", "dest", 1},   {3, "-----------------01", "dest", -1},
    {4, "-----------------81", "depart", 2}, {5, "-----------------81", "depalt", -2},
    {6, "#NO-GPS***********1", "gps0", 3},   {7, "ooooooooooooooooooo", "", 0},
    {8, "#REROUTING********1", "route", 4},  {9, "ooooooooooooooooooo", "", 0},
    {10, "#FOLLOW***********1", "follow", 5}, {11, "ooooooooooooooooooo", "", 0},
    {12, "?****************01", "t0", 6},    {13, "?****************01", "t0", -6},
};

TEST(ManoeuvreTables, CommonHead) {
    for (const ManoeuvreTable* table : {&carManoeuvreTable, &bicycleManoeuvreTable, &feetManoeuvreTable}) {
        for (const Row& r : kHead) expectRow(*table, r);
    }
}

struct CodeRun {
    const char* code;  // "none" for an empty code
    std::int16_t templateNumber;
    int count;
};

// The list of the even car rows as codes and template numbers, each with its repeat count, copied
// from the table description (written apart from the list of patterns).
const CodeRun kEvenCarRows[] = {
    {"none", 0, 1}, {"dest", 1, 1}, {"depart", 2, 1}, {"gps0", 3, 1}, {"route", 4, 1}, {"follow", 5, 1},
    {"t0", 6, 1}, {"kr1", 7, 4}, {"kr2", 8, 4}, {"kr3", 9, 4}, {"kr4", 10, 4}, {"kr5", 11, 4}, {"kr0", 12, 6},
    {"kr0", 13, 1}, {"none", 0, 5}, {"mxr", 14, 4}, {"mxr", 15, 1}, {"mxr", 14, 6}, {"mxrr", 16, 2},
    {"mxrl", 16, 1}, {"mxrr", 17, 1}, {"mxrl", 16, 1}, {"mxrr", 17, 1}, {"sl", 18, 1}, {"sr", 19, 1},
    {"sl", 18, 1}, {"sr", 19, 1}, {"t8", 20, 1}, {"tb", 21, 1}, {"tc", 22, 1}, {"t8", 23, 1}, {"mesr", 24, 1},
    {"none", 0, 1}, {"sl", 25, 1}, {"sl", 26, 1}, {"sl", 25, 1}, {"sl", 26, 1}, {"sl", 25, 1}, {"sl", 26, 1},
    {"sr", 27, 1}, {"sr", 28, 2}, {"sl", 29, 2}, {"sl", 30, 1}, {"mer", 31, 2}, {"mer", 32, 1},
    {"mxl", 33, 1}, {"sl", 29, 1}, {"t8", 34, 1}, {"sr", 35, 1}, {"sr", 36, 2}, {"mef", 37, 3},
    {"none", 0, 1}, {"mef", 37, 1}, {"mef", 38, 1}, {"mesr", 24, 1}, {"mer", 39, 1}, {"mer", 40, 3},
    {"mer", 41, 1}, {"mef", 34, 1}, {"mer", 42, 3}, {"none", 0, 1}, {"sl", 43, 1}, {"sr", 44, 1},
    {"sl", 43, 1}, {"sr", 44, 1}, {"t8", 45, 1}, {"nxl", 46, 1}, {"nxr", 47, 3}, {"sr", 44, 1},
    {"mer", 40, 1}, {"nesr", 48, 1}, {"ner", 49, 2}, {"ner", 50, 2}, {"nef", 51, 1}, {"ta", 52, 1},
    {"ner", 51, 1}, {"none", 0, 5}, {"t8", 45, 2}, {"none", 0, 2}, {"nef", 45, 1}, {"ner", 44, 1},
    {"ner", 22, 1}, {"ner", 48, 1}, {"nef", 53, 2}, {"ner", 54, 1}, {"ner", 22, 1}, {"nef", 55, 1},
    {"nef", 56, 3}, {"none", 74, 1}, {"none", 75, 1}, {"none", 76, 1}, {"none", 77, 1}, {"none", 78, 1},
    {"none", 80, 1}, {"none", 81, 1}, {"none", 82, 1}, {"none", 0, 12}, {"t8", 57, 1}, {"none", 0, 2},
    {"t8", 57, 1}, {"none", 0, 1}, {"sr", 58, 1}, {"none", 0, 1}, {"sr", 58, 1}, {"sl", 59, 1}, {"sr", 58, 1},
    {"sr", 60, 1}, {"sc", 61, 1}, {"sr", 60, 1}, {"sc", 61, 1}, {"sl", 62, 1}, {"t8", 45, 2}, {"sr", 63, 2},
    {"none", 0, 4}, {"sr", 63, 1}, {"ta", 64, 1}, {"t4", 65, 1}, {"tb", 66, 1}, {"t8", 57, 4},
    {"none", 0, 14}, {"t8", 57, 1}, {"t9", 67, 1}, {"ta", 67, 1}, {"tb", 66, 1}, {"tc", 66, 1}, {"td", 66, 1},
    {"te", 68, 1}, {"tf", 68, 1}, {"none", 0, 2},
};

TEST(ManoeuvreTables, EvenCarRowsFollowTheSummary) {
    std::vector<std::pair<std::string, std::int16_t>> expected;
    for (const CodeRun& run : kEvenCarRows) {
        std::string code = std::strcmp(run.code, "none") == 0 ? "" : run.code;
        for (int i = 0; i < run.count; ++i) expected.emplace_back(code, run.templateNumber);
    }
    ASSERT_EQ(expected.size(), 219u);
    for (std::uint32_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(2 * i));
        EXPECT_EQ(carManoeuvreTable.codes[2 * i], expected[i].first);
        EXPECT_EQ(carManoeuvreTable.templates[2 * i], expected[i].second);
    }
}

// Mirror rows worked out by hand from their even rows: positions 1 to 15 reversed, the direction
// d becoming (16 - d) mod 16, "t" codes mirrored, other codes with 'r' and 'l' swapped.
const Row kCarRows[] = {
    {14, "?-!*****-*****--1c1", "kr1", 7},
    {15, "?--*****-*****!-141", "kl1", -7},
    {104, "A-------A-BB-----a2", "mxrl", 16},
    {105, "A----BB-A--------62", "mxlr", -16},
    {123, "B****?**-*******-52", "t5", -21},
    {128, "A-------BA-------91", "mesr", 24},
    {129, "A------AB--------71", "mesl", -24},
    {231, "E------<E*-*****-71", "nesl", -48},
    {294, "C-------C-L------84", "", 77},
    {295, "C-----L-C--------84", "", -77},
    {426, "?***********?***-c1", "tc", 66},
    {427, "?***?***********-41", "t4", -66},
    {434, "****************-*1", "", 0},
    {437, "G------GX--------71", "", 0},
};

TEST(ManoeuvreTables, CarMirrorRows) {
    for (const Row& r : kCarRows) expectRow(carManoeuvreTable, r);
}

const Row kFeetRows[] = {
    {14, "?*******=*******-81", "t8", 69},
    {15, "?*******=*******-81", "t8", -69},
    {20, "?**********=****-b1", "tb", 71},
    {21, "?****=**********-51", "t5", -71},
    {45, "?j**************-11", "t1", -72},
    {46, "?*******c*******-81", "t8", 69},
    {62, "?*******b*******-81", "t8", 69},
    {78, "?*******?*******-81", "t8", 69},
    {92, "?**************?-f1", "tf", 72},
    {93, "??**************-11", "t1", -72},
    {94, "****************-*1", "", 73},
    {95, "****************-*1", "", -73},
};

TEST(ManoeuvreTables, FeetRows) {
    for (const Row& r : kFeetRows) expectRow(feetManoeuvreTable, r);
}

TEST(ManoeuvreTables, BicycleIsTheCarTableWithoutTheExtraTexts) {
    for (std::uint32_t row = 0; row < carManoeuvreTable.rowCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_STREQ(bicycleManoeuvreTable.patterns[row], carManoeuvreTable.patterns[row]);
        EXPECT_STREQ(bicycleManoeuvreTable.codes[row], carManoeuvreTable.codes[row]);
        bool extra = row >= 288 && row <= 303;
        EXPECT_EQ(bicycleManoeuvreTable.templates[row], extra ? 0 : carManoeuvreTable.templates[row]);
        if (extra && row % 2 == 0) {
            EXPECT_NE(carManoeuvreTable.templates[row], 0);
        }
    }
}

}  // namespace
