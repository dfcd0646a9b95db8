// House-number range texts as map files carry them: parsed forwards and reversed, every entry
// placed along the edge again. A range never exceeds its cap, and a complete parse reversed is the
// forward parse backwards.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/access/HouseNumberRange.h"
#include "fuzz/FuzzTarget.h"

namespace {

using com::kest::quor::access::HouseNumberRange;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HouseNumberRange forward(text, false);
    HouseNumberRange backward;
    backward.text = forward.text;
    const char* stopped = backward.parse(true);
    check(forward.entries.size() <= HouseNumberRange::kMaxEntries);
    check(forward.valid == backward.valid && forward.entries.size() == backward.entries.size());
    check((stopped == nullptr) == (backward.valid || text.empty()));
    if (backward.valid) {
        check(std::equal(forward.entries.begin(), forward.entries.end(), backward.entries.rbegin()));
    } else {
        check(std::equal(forward.entries.begin(), forward.entries.end(), backward.entries.begin()));
    }
    // The first entries only: each look-up scans the list.
    for (std::size_t i = 0; i < std::min<std::size_t>(forward.entries.size(), 64); ++i) {
        const double p = forward.percentOf(forward.entries[i]);
        check(p >= 0.0 && p < 100.0 && p <= forward.percentOfEntry(static_cast<std::int64_t>(i)));
    }
    com::kest::base::KString out;
    for (double f : {-1.0, 0.0, 0.5, 0.999, 1.0, 7.0}) {
        const double offset = forward.numberAt(f, out);
        check(forward.entries.empty() ? offset == 1000.0 : forward.contains(out));
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"2-8", "8-2", "2,4,,10", "1,,5", "9,,5", "2,4,,9", "4,4,,8", "7,5,,9", "2-x", "12a,14",
                          "12a,,16", "-5", ",2,4", "2,4,", "1-2000000000", "1,,2000000000", "2-99999999999",
                          "1.3..9", "2,,,6", "+1--2"}) {
        seeds.add(std::string(t));
    }
}
