#pragma once
// Building a manoeuvre table at compile time: its even rows are written out, every odd row is the
// mirror image of the even row before it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/guidance/ManoeuvreTable.h"

namespace com::kest::quor::guidance::rows {

struct EvenRow {
    char pattern[20];
    char code[7];
    std::int16_t templateNumber;
};

template <std::size_t N>
struct TableRows {
    char patterns[N][20];
    char codes[N][7];
    std::int16_t templates[N];
};

// Rows 0 to 12 of every table.
inline constexpr EvenRow kHead[] = {
    {"ooooooooooooooooooo", "", 0},
    {"-----------------01", "dest", 1},
    {"-----------------81", "depart", 2},
    {"#NO-GPS***********1", "gps0", 3},
    {"#REROUTING********1", "route", 4},
    {"#FOLLOW***********1", "follow", 5},
    {"?****************01", "t0", 6},
};

// No junction code matches it. Rows 7, 9 and 11 hold it in place of the mirror of the row before.
inline constexpr char kPlaceholderPattern[] = "ooooooooooooooooooo";

constexpr bool isPlaceholderMirror(std::size_t row) { return row == 7 || row == 9 || row == 11; }

constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char mirroredDirection(char c) {
    int d = hexValue(c);
    return d < 0 ? c : "0123456789abcdef"[(16 - d) % 16];
}

// Directions 1 to 15 reversed, the leaving direction mirrored; reference, roundabout and verbosity
// stay.
constexpr void mirrorPattern(const char (&in)[20], char (&out)[20]) {
    for (int k = 0; k < 20; ++k) out[k] = in[k];
    for (int k = 1; k <= 15; ++k) out[k] = in[16 - k];
    out[17] = mirroredDirection(in[17]);
}

// "tb" becomes "t5"; any other code swaps its 'r' and 'l'.
constexpr void mirrorCode(const char (&in)[7], char (&out)[7]) {
    for (int k = 0; k < 7; ++k) out[k] = in[k];
    if (in[0] == 't' && hexValue(in[1]) >= 0 && in[2] == '\0') {
        out[1] = mirroredDirection(in[1]);
        return;
    }
    for (int k = 0; k < 7; ++k) {
        if (in[k] == 'r') out[k] = 'l';
        else if (in[k] == 'l') out[k] = 'r';
    }
}

constexpr void copyText(const char* in, char* out, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k) out[k] = in[k];
}

template <std::size_t EvenCount>
constexpr TableRows<2 * EvenCount> expand(const std::array<EvenRow, EvenCount>& even) {
    TableRows<2 * EvenCount> t{};
    for (std::size_t i = 0; i < EvenCount; ++i) {
        const EvenRow& e = even[i];
        // A pattern of any other length is a slip in the table: it stops the build here.
        if (e.pattern[19] != '\0' || e.pattern[18] == '\0') throw "a manoeuvre pattern has 19 characters";
        copyText(e.pattern, t.patterns[2 * i], 20);
        copyText(e.code, t.codes[2 * i], 7);
        t.templates[2 * i] = e.templateNumber;
        std::size_t odd = 2 * i + 1;
        if (isPlaceholderMirror(odd)) {
            copyText(kPlaceholderPattern, t.patterns[odd], 20);
            t.templates[odd] = 0;
        } else {
            mirrorPattern(e.pattern, t.patterns[odd]);
            mirrorCode(e.code, t.codes[odd]);
            t.templates[odd] = static_cast<std::int16_t>(-e.templateNumber);
        }
    }
    return t;
}

// The head followed by the rows from 14 on.
template <std::size_t BodyCount>
constexpr std::array<EvenRow, std::size(kHead) + BodyCount> withHead(const std::array<EvenRow, BodyCount>& body) {
    std::array<EvenRow, std::size(kHead) + BodyCount> all{};
    std::size_t n = 0;
    for (const EvenRow& e : kHead) all[n++] = e;
    for (const EvenRow& e : body) all[n++] = e;
    return all;
}

template <std::size_t N>
constexpr ManoeuvreTable tableOf(const TableRows<N>& t) {
    return ManoeuvreTable{static_cast<std::uint32_t>(N), t.patterns, t.codes, t.templates};
}

}  // namespace com::kest::quor::guidance::rows
