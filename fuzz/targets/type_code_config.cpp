// Type-code group configuration lines from outside ("name = member|member|..."), one per input
// line, each resolved or defined and its members read back; then, for an input that ends in a
// line end, the whole table as text (it holds the built-in groups, so not every time).
// Groups the input made are removed again, so the table does not grow from input to input.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/base/Config.h"
#include "fuzz/FuzzTarget.h"

namespace {

using com::kest::quor::base::Config;
using com::kest::quor::base::TypeCodeGroup;

std::vector<const char*> groupNames() {
    std::vector<const char*> names;
    for (auto it = Config::begin(); it != Config::end(); ++it) names.push_back((*it).name());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::vector<const char*> before = groupNames();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool describe = !text.empty() && text.back() == '\n';
    while (!text.empty()) {
        const std::size_t stop = text.find('\n');
        const std::string_view line = text.substr(0, stop);
        text.remove_prefix(stop == std::string_view::npos ? text.size() : stop + 1);

        const TypeCodeGroup group = Config::parseLine(line);
        const Config::Members& members = Config::members(group);
        if (!members.empty()) Config::contains(group, members[members.size() - 1]);
        Config::Members list;
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) Config::parseMembers(list, line.substr(equals + 1));
        Config::appendMembers(list, members);
        Config::normalizeGroup(list);
    }
    if (describe) Config::describeGroups();
    for (const char* name : groupNames()) {
        if (!std::binary_search(before.begin(), before.end(), name)) {
            TypeCodeGroup made(name);
            Config::removeGroup(made);
        }
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // The lines of the configuration tests, in their order: later lines see earlier groups.
    seeds.add(std::string_view("Tk0 = 31011010|31011020\nTk0\n Tk0\nTk1 : 1001|Tk0\nTk2 = a:b|c\nTk3 = 1;2,3|  |4 \n"
                               "Tk4 = \t5|6\nTk5 = TkLater|7\nTk6 = 8|8|9|8\nTk0 = 31011030\nTk1\nTk6 = 11|Tk6|12\n"
                               "Tk7 =\nTk6 =\nTk6\n  = 5\nNoSeparatorAtAll\n Tk8 = 13 \nTk9=   \nTk\t = 14\n"));
    seeds.add(std::string_view("Tk10 = 15\0|16\n", 14));
    seeds.add(std::string_view("Road = 31011010|31011020|31011030\nMajor = Road|41000001\nMajor"));
}
