#include "engine/guidance/GuidanceText.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/guidance/GuidanceTemplateData.h"

namespace com::kest::quor::guidance {

namespace {

using com::kest::base::KString;
using com::kest::base::KVector;

struct Locale {
    std::string_view name;
    // Pairs of a left word and its right word, as "left=right\n".
    std::string_view mirrorWords;
    const TemplateBlock& block;
};

// In the order the locale is chosen.
const Locale kLocales[] = {
    {"en_US", "left=right\n", enUsTemplates},
    {"it", "sinistra=destra\n", itTemplates},
    {"es", "izquierda=derecha\n", esTemplates},
    {"ru", "налево=направо\n", ruTemplates},
    {"nl", "links=rechts\n", nlTemplates},
    {"ko", "좌측=우측\n", koTemplates},
    {"fr", "droite=gauche\n", frTemplates},
    {"de", "linke=rechte\nlinken=rechten\nlinks=rechts\n", deTemplates},
    {"ja", "左=右\n", jaTemplates},
};
constexpr std::size_t kLocaleCount = std::size(kLocales);

constexpr std::string_view kLocaleNames = "|en_US|it|es|ru|nl|ko|fr|de|ja|";

struct LocaleState {
    KString text;
    // Even index a left word, the next its right word.
    KVector<std::string_view> words;
};

std::array<LocaleState, kLocaleCount>& localeStates() {
    static std::array<LocaleState, kLocaleCount> states;
    return states;
}

std::size_t localeIndex(std::string_view locale) {
    for (std::size_t i = 0; i < kLocaleCount; ++i) {
        if (kLocales[i].name == locale) return i;
    }
    return kLocaleCount;
}

const KString& textOf(std::size_t index) {
    KString& text = localeStates()[index].text;
    if (text.empty()) {
        const TemplateBlock& block = kLocales[index].block;
        text.assign(reinterpret_cast<const char*>(block.data), block.size);
    }
    return text;
}

// Split at every '=' and line feed; runs of them count as one.
const KVector<std::string_view>& mirrorWordsOf(std::size_t index) {
    KVector<std::string_view>& words = localeStates()[index].words;
    if (words.empty()) {
        std::string_view rest = kLocales[index].mirrorWords;
        while (!rest.empty()) {
            std::size_t end = rest.find_first_of("=\n");
            if (end == std::string_view::npos) end = rest.size();
            if (end > 0) words.push_back(rest.substr(0, end));
            rest.remove_prefix(end == rest.size() ? end : end + 1);
        }
        // A word without its partner swaps with nothing.
        if (words.size() % 2 != 0) words.pop_back();
    }
    return words;
}

// Every listed word becomes its partner; at each place the longest listed word wins, and the scan
// goes on behind what it put in.
KString swapSides(std::string_view line, const KVector<std::string_view>& words) {
    KString out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        std::string_view rest = line.substr(i);
        std::size_t best = words.size();
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (rest.starts_with(words[w]) && (best == words.size() || words[w].size() > words[best].size())) {
                best = w;
            }
        }
        if (best == words.size()) {
            out += line[i++];
        } else {
            out += words[best ^ 1];
            i += words[best].size();
        }
    }
    return out;
}

}  // namespace

bool isGuidanceLocale(std::string_view locale) {
    // As a search for "|" + locale + "|" in the list, without building that text.
    for (std::size_t at = kLocaleNames.find(locale); at != std::string_view::npos;
         at = kLocaleNames.find(locale, at + 1)) {
        std::size_t after = at + locale.size();
        if (at > 0 && kLocaleNames[at - 1] == '|' && after < kLocaleNames.size() && kLocaleNames[after] == '|') {
            return true;
        }
    }
    return false;
}

const KString& guidanceTemplateText(std::string_view locale) {
    static const KString none;
    std::size_t index = isGuidanceLocale(locale) ? localeIndex(locale) : kLocaleCount;
    return index == kLocaleCount ? none : textOf(index);
}

KString guidanceText(const ManoeuvreMatch& match, std::string_view locale) {
    if (match.pattern == nullptr || match.templateNumber == 0 || locale.empty()) return {};
    std::string_view text = guidanceTemplateText(locale);
    char key[16] = "[";
    std::int32_t number = std::abs(std::int32_t{match.templateNumber});
    char* end = std::to_chars(key + 1, key + sizeof key - 1, number).ptr;
    *end++ = ']';
    std::string_view keyText(key, static_cast<std::size_t>(end - key));
    std::size_t at = text.find(keyText);
    if (at == std::string_view::npos) return {};
    std::string_view line = text.substr(at + keyText.size());
    line = line.substr(0, line.find('\n'));
    if (match.templateNumber > 0) return KString(line);
    return swapSides(line, mirrorWordsOf(localeIndex(locale)));
}

}  // namespace com::kest::quor::guidance
