#include "engine/geo/QueryTerms.h"

namespace com::kest::quor::geo {

namespace {

using com::kest::base::KString;

constexpr std::string_view kSeparators = ";,|$%*@] \t+-/[";
constexpr std::string_view kStrongSeparators = ";,|$%*@]";
constexpr std::string_view kBlanks = " \t";

std::string_view trimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

QueryTerms::QueryTerms(std::string_view text) { parse(text); }

QueryTerms::~QueryTerms() { clear(); }

void QueryTerms::clear() {
    options.clear();
    groups.clear();
}

void QueryTerms::parse(std::string_view text) {
    std::size_t at = 0;
    bool first = true;
    for (;;) {
        std::size_t start = text.find_first_not_of(kSeparators, at);
        if (start == std::string_view::npos) return;
        const std::string_view run = text.substr(at, start - at);
        const bool firstToken = first;
        first = false;

        if (run.find('[') != std::string_view::npos) {
            const std::size_t close = text.find(']', start);
            const std::size_t equals =
                close == std::string_view::npos ? std::string_view::npos : text.find('=', start);
            if (equals == std::string_view::npos || equals > close) {
                clear();
                return;
            }
            const std::string_view key = trimBlanks(text.substr(start, equals - start));
            const std::string_view value = trimBlanks(text.substr(equals + 1, close - equals - 1));
            options[key] = KString(value);
            at = close;
            continue;
        }

        const bool opensGroup =
            firstToken || groups.empty() || run.find_first_of(kStrongSeparators) != std::string_view::npos;
        if (opensGroup) groups.emplace_back();
        std::size_t end = text.find_first_of(kSeparators, start);
        if (end == std::string_view::npos) end = text.size();
        groups.back().emplace_back(text.substr(start, end - start));
        at = end;
    }
}

}  // namespace com::kest::quor::geo
