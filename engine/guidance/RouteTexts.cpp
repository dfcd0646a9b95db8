#include <functional>
#include <string_view>

#include "base/Containers.h"

#include "engine/guidance/GuidanceText.h"
#include "engine/guidance/ManoeuvreTable.h"
#include "engine/guidance/RouteDescription.h"

namespace com::kest::quor::guidance {

namespace {

using com::kest::base::KString;

// One alternative of a section: false when a name it asks for is empty.
bool fillAlternative(std::string_view alternative, const std::string_view values[4], KString& out, bool& marked) {
    out.clear();
    marked = false;
    for (std::size_t i = 0; i < alternative.size(); ++i) {
        const char c = alternative[i];
        if (c != '%' || i + 1 == alternative.size()) {
            out.push_back(c);
            continue;
        }
        const char key = alternative[++i];
        const std::size_t slot = std::string_view("FMNT").find(key);
        if (slot != std::string_view::npos) {
            if (values[slot].empty()) return false;
            out.append(values[slot]);
            continue;
        }
        if (key == 'D' || key == 'E') marked = true;
        out.push_back('%');
        out.push_back(key);
    }
    return true;
}

KString withoutSemicolons(std::string_view value) {
    KString out(value);
    for (char& c : out) {
        if (c == ';') c = ' ';
    }
    return out;
}

}  // namespace

KString fillTemplate(std::string_view text, std::string_view m, std::string_view f, std::string_view n,
                     std::string_view t) {
    const KString fv = withoutSemicolons(f);
    const KString mv = withoutSemicolons(m);
    const KString nv = withoutSemicolons(n);
    const KString tv = withoutSemicolons(t);
    const std::string_view values[4] = {fv, mv, nv, tv};
    KString out(text);
    std::size_t from = 0;
    KString filled;
    while (true) {
        const std::size_t open = out.find('[', from);
        if (open == KString::npos) break;
        const std::size_t close = out.find(']', open + 1);
        if (close == KString::npos) break;
        const std::string_view inner = std::string_view(out).substr(open + 1, close - open - 1);
        bool done = false;
        KString replacement;
        std::size_t start = 0;
        while (!done) {
            const std::size_t bar = inner.find('|', start);
            const std::string_view alternative =
                inner.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
            bool marked = false;
            if (fillAlternative(alternative, values, filled, marked)) {
                replacement = marked ? "[" + filled + "]" : filled;
                done = true;
            }
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        out.replace(open, close - open + 1, replacement);
        from = open + replacement.size();
    }
    return out;
}

void RouteDescription::produceTexts() {
    if (entries.empty()) return;
    const ManoeuvreTable* table = vehicle != nullptr ? vehicle->table : nullptr;
    const bool localeHasTexts = isGuidanceLocale(locale);
    if (table == nullptr || verbosity < 0 || !localeHasTexts) {
        KString reasons = "no text reason(s): ";
        if (table == nullptr) reasons += "no/wrong vehicle defined";
        if (verbosity < 0) reasons += "verbosity <0";
        if (!localeHasTexts) {
            reasons += "no valid locale";
            if (!locale.empty()) reasons += " (" + locale + ")";
        }
        entries.front()->text = reasons;
        return;
    }
    // Routes meet the same few junction codes again and again: each is looked up in the table, and
    // its template in the locale's texts, once.
    struct Looked {
        ManoeuvreMatch match;
        bool hasText = false;
        KString text;
    };
    com::kest::base::KUnorderedMap<KString, Looked, com::kest::base::KStringHash, std::equal_to<>> looked;
    // A driver already told to enter the ring is not told again at its later junctions: a passage
    // keeps the first entering text its run of ring entries has, and its leaving text.
    bool ringEntered = false;
    for (const auto& entry : entries) {
        const KString& code = entry->junctionCode();
        if (entry->kind < 1) {
            ringEntered = false;
        } else if (ringEntered) {
            continue;
        }
        auto found = looked.find(code);
        if (found == looked.end()) {
            Looked l;
            l.match = findManoeuvre(table, code);
            if (l.match.pattern != nullptr && l.match.templateNumber != 0) {
                const char level = l.match.pattern[18];
                const std::int32_t minimum = level < '0' ? 10 : level - '0';
                l.hasText = verbosity >= minimum;
            }
            if (l.hasText) l.text = guidanceText(l.match, locale);
            found = looked.emplace(code, std::move(l)).first;
        }
        const Looked& l = found->second;
        if (!l.hasText) continue;
        ringEntered = entry->kind >= 1;
        entry->text = l.text;
        entry->matchCode = l.match.code;
        textEntries.push_back(entry.get());
    }
    for (std::size_t i = 1; i + 1 < entries.size(); ++i) {
        ManoeuvreEntry& e = *entries[i];
        if (e.text.empty()) continue;
        const ManoeuvreEntry& p = *entries[i - 1];
        std::string_view m, f, n, t;
        if (e.kind > 0 && p.kind < 0) {
            m = p.name;
            f = p.number;
        } else if (e.kind < 0) {
            m = p.name;
            f = p.number;
            n = e.name;
            t = e.number;
        } else if (e.kind == 0) {
            n = e.name;
            t = e.number;
        }
        e.text = fillTemplate(e.text, m, f, n, t);
    }
}

}  // namespace com::kest::quor::guidance
