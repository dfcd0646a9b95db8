#pragma once
// Member lists as the configuration lines write them: "a|b|c" as a set of texts.
#include <set>
#include <string>
#include <string_view>

namespace groups_test {

using Texts = std::set<std::string>;

inline Texts split(std::string_view items) {
    Texts texts;
    while (!items.empty()) {
        std::size_t bar = items.find('|');
        texts.insert(std::string(items.substr(0, bar)));
        items = bar == std::string_view::npos ? std::string_view() : items.substr(bar + 1);
    }
    return texts;
}

}  // namespace groups_test
