// The pedestrian table: the head, then one row per leaving direction for each kind of road the
// walker takes, then the catch-all.
#include "engine/guidance/ManoeuvreRows.h"

namespace com::kest::quor::guidance {

namespace {

using rows::EvenRow;

// Same class as the road arrived on, then three path classes, then any road.
constexpr char kSectors[] = {'=', 'j', 'c', 'b', '?'};
constexpr std::size_t kDirections = 8;  // 8 (straight on) to f (sharp right)

constexpr std::int16_t walkTemplate(int direction) {
    if (direction == 8) return 69;
    if (direction <= 10) return 70;
    if (direction <= 13) return 71;
    return 72;
}

constexpr auto kFeetBody = [] {
    std::array<EvenRow, std::size(kSectors) * kDirections + 1> body{};
    std::size_t n = 0;
    for (char sector : kSectors) {
        for (int v = 8; v <= 15; ++v) {
            EvenRow& row = body[n++];
            char digit = "0123456789abcdef"[v];
            // Position v holds the sector, 16 must be no roundabout, 17 the direction.
            row.pattern[0] = '?';
            for (int k = 1; k <= 15; ++k) row.pattern[k] = '*';
            row.pattern[v] = sector;
            row.pattern[16] = '-';
            row.pattern[17] = digit;
            row.pattern[18] = '1';
            row.code[0] = 't';
            row.code[1] = digit;
            row.templateNumber = walkTemplate(v);
        }
    }
    body[n] = EvenRow{"****************-*1", "", 73};
    return body;
}();

constexpr auto kFeetRows = rows::expand(rows::withHead(kFeetBody));

}  // namespace

constinit const ManoeuvreTable feetManoeuvreTable = rows::tableOf(kFeetRows);

}  // namespace com::kest::quor::guidance
