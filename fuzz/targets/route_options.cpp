// The option text of a route description: the four modes, the keys read from the raw text and the
// number forms, then the texts made with the vehicle, verbosity and locale read; and a template
// filled with names taken from the input.
#include <cstring>
#include <string>
#include <string_view>

#include "engine/guidance/RouteDescription.h"
#include "engine/guidance/RouteOptions.h"
#include "fuzz/FuzzTarget.h"

namespace {

// A "timesc#" entry without a later "=" ends the process by design.
bool exits(const std::string& text) {
    for (std::size_t at = text.find("timesc#"); at != std::string::npos; at = text.find("timesc#", at + 1)) {
        if (text.find('=', at + 7) == std::string::npos) return true;
    }
    return false;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    using namespace com::kest::quor::guidance;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string options = text.substr(0, std::strlen(text.c_str()));
    if (!exits(options)) {
        RouteDescription d;
        RouteOptions read;
        readRouteOptions(options.c_str(), d.roadFilter, read);
        d.vehicle = read.vehicle;
        d.verbosity = read.verbosity;
        d.locale = read.locale;
        for (int i = 0; i < 3; ++i) d.entries.push_back(std::make_unique<ManoeuvreEntry>());
        d.entries[1]->name = options;
        d.entries.back()->turn = 180.0;
        d.produceTexts();
    }
    // Template, then the four names, separated by zero bytes.
    std::string_view parts[5];
    std::string_view rest(text);
    for (std::string_view& part : parts) {
        const std::size_t end = rest.find('\0');
        part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const auto filled = fillTemplate(parts[0], parts[1], parts[2], parts[3], parts[4]);
    if (filled.size() > parts[0].size() * (1 + parts[1].size() + parts[2].size() + parts[3].size() + parts[4].size()) + 2) {
        __builtin_trap();
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"", "timesc#31011010=13.9,5", "timesc#31011010=13.9;5timesc#31011020=8.3;0 o=true",
                          "timesc#31011010=", "31011010(13.9);31011020", "31011010(nan)|x(INFINITY)|,,",
                          "vehicle=bicycle|verbosity=3", "vehicle=car|oneway=true|types=31011010,31011020(8.3)",
                          "vehicle=car|verbosity=0x10|locale=de|types=", "locale= \ten_US;verbosity=-5"}) {
        seeds.add(std::string(t));
    }
    using namespace std::literals;
    seeds.add("[In %D ]turn right[ onto %T| onto %N][ and drive %E]\0M\0F\0Hauptstrasse\0A 7;E 45"sv);
    seeds.add("[%x|%M][[%E]]a[b]\0\0\0\0"sv);
}
