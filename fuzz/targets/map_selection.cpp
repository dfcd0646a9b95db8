// Map groups and map selections from outside texts: the "Groups" texts of up to four maps
// (separated by LF), a selection expression, a group query and a locale, as four zero-separated
// parts. The groups go into a table of this input's own, so nothing carries over to the next.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/access/NameRecord.h"
#include "engine/base/MapGroups.h"
#include "engine/base/NamedPools.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"

namespace {

using namespace com::kest::quor::base;

constexpr std::uint16_t kMaps = 4;

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const auto parts = velmo::fuzz::splitParts(data, size, 4);
    MapGroupTable table;
    std::string_view groups = parts[0];
    for (std::uint16_t m = 0; m < kMaps && !groups.empty(); ++m) {
        const std::size_t stop = groups.find('\n');
        table.queue(groups.substr(0, stop), m);
        groups.remove_prefix(stop == std::string_view::npos ? groups.size() : stop + 1);
    }
    table.parsePending();

    MapSelection selection;
    mapSelectionParse(selection, parts[1]);
    MapBitSet open(kMaps, true);
    open[1] = false;
    MapBitSet selected;
    mapSelectionEvaluate(table, selection, open, selected);
    for (std::uint32_t m = 0; m < kMaps; ++m) table.isSelected(selection, m);

    MapGroupList list;
    mapGroupsMatching(table, list, nullptr, parts[2]);
    const std::string_view localeText = parts[3].substr(0, parts[3].find('\0'));
    // An empty part is no locale at all.
    const char* locale = localeText.empty() ? nullptr : localePool().intern(std::string(localeText).c_str());
    for (const MapGroupEntry* e : list) {
        table.findForIndex(e->mapIndex, e->key, locale);
        const char* value = nullptr;
        table.valueOfIndex(e->mapIndex, e->key, locale, &value);
        MapGroupList same;
        table.entriesOfIndex(e->mapIndex, e->key, same);
    }
    mapGroupsFilter(list, locale);
    mapGroupsDistinct(list);
    mapGroupsSortByValue(list);
    com::kest::quor::access::NameRecordList names;
    mapGroupsToNames(list, names);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    // The group texts, selections and queries of the group tests.
    const char* groups[] = {
        "country=Deutschland|state=Bayern\ncountry=Deutschland|state=Hessen\n"
        "country=\xC3\x96sterreich<de>|country=Austria\ncountry=D.utschland|Alpen",
        "country=Deutschland<de>|country=Germany\n Bayern&state= Ober Bayern \tsize=3<en>ignored\n"
        "x=\xC3\xA5<de>rest>more|=<de>|=value|k=v<|@bad\ncountry=A|@\x02\x01\x01\x01|state=B",
        "country=Italien<de>|country=Italia|country=Italie<fr>|country=Italy|state=Lazio\nk=delta|k=Alpha|k=charlie\n"
        "state=Tirol|country=Austria<en>|country=\xC3\x96sterreich<de>|country=AT",
    };
    const char* selections[] = {
        "", "*", " country = Deutschland ", "country=*", "state=Bayern|state=Hessen",
        "country=Deutschland&state=Hessen", "&country=Deutschland&*", "nokey=X|country=Austria",
        "! country=Deutschland&!state=Bayern", "!Alpen", "!",
        "^country=\xC3\x96st", "^country=D#.utschland", "^country=Deutschland$<p0~0>", "country=(&state=Bayern",
        "!^ =X", "country=Austria|=X", "!^country= \xC3\x96st#(er)?reich$<p> |nokey=a#b|x*",
    };
    const char* queries[] = {"country=*", "^country=.*", "country=", "^country=A#.*a", "state=Bayern|!state=Tirol",
                             "Alpen", "^Deu", "k=a&b"};
    const char* locales[] = {"de", "", "DEFAULT", "fr"};
    std::size_t k = 0;
    for (const char* selection : selections) {
        const char* query = queries[k % std::size(queries)];
        seeds.add(joinParts({groups[k % std::size(groups)], selection, query, locales[k % std::size(locales)]}));
        ++k;
    }
}
