#include "engine/base/PropertyMap.h"

#include "base/CIntegerText.h"
#include "engine/base/StringToDouble.h"

namespace com::kest::quor::base {

using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

// Splits at sep with runs of sep counting as one; a leading or trailing sep yields an empty first
// or last piece.
KVector<std::string_view> splitRuns(std::string_view s, char sep) {
    KVector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, at - start));
        start = s.find_first_not_of(sep, at);
        if (start == std::string_view::npos) start = s.size();
    }
}

bool usedUp(const KString& text, const char* end) { return end == text.data() + text.size(); }

}  // namespace

void PropertyMap::parse(const char* text) {
    if (text == nullptr) return;
    KString compact;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n') compact.push_back(*p);
    }
    KString* lastValue = nullptr;
    for (std::string_view part : splitRuns(compact, '|')) {
        KVector<std::string_view> pieces = splitRuns(part, '=');
        if (pieces.size() == 2 && !pieces[0].empty() && !pieces[1].empty()) {
            KString& v = entries_[KString(pieces[0])];
            v.assign(pieces[1]);
            lastValue = &v;
        } else if (pieces.size() == 1 && lastValue != nullptr) {
            lastValue->push_back('|');
            lastValue->append(pieces[0]);
        }
    }
}

void PropertyMap::format(std::ostream& out, std::string_view separator) const {
    for (const auto& [key, v] : entries_) {
        if (separator == "[]") {
            out << '[' << std::string_view(key) << '=' << std::string_view(v) << ']';
        } else {
            out << std::string_view(key) << '=' << std::string_view(v) << separator;
        }
    }
}

const KString* PropertyMap::value(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const KString& PropertyMap::getOrEmpty(std::string_view key) const {
    static const KString empty;
    const KString* v = value(key);
    return v == nullptr ? empty : *v;
}

KString& PropertyMap::operator[](std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(KString(key), KString()).first;
    return it->second;
}

bool PropertyMap::getString(std::string_view key, KString& out) const {
    const KString* v = value(key);
    if (v == nullptr) return false;
    out = *v;
    return true;
}

bool PropertyMap::getInt(std::string_view key, std::int32_t& out) const {
    const KString* v = value(key);
    if (v == nullptr) return false;
    const char* end = nullptr;
    out = com::kest::base::strtol32(v->c_str(), &end, 0);
    return usedUp(*v, end);
}

bool PropertyMap::getBool(std::string_view key, bool& out) const {
    const KString* v = value(key);
    if (v == nullptr) return false;
    if (*v == "false" || *v == "0") {
        out = false;
        return true;
    }
    if (*v == "true" || v->find_first_not_of("0123456789") == KString::npos) {
        out = true;
        return true;
    }
    return false;
}

bool PropertyMap::getList(std::string_view key, KVector<KString>& out, const char* separators) const {
    out.clear();
    const KString* v = value(key);
    if (v == nullptr) return false;
    std::string_view seps = separators == nullptr ? std::string_view() : std::string_view(separators);
    std::string_view rest(*v);
    while (!rest.empty()) {
        std::size_t at = rest.find_first_of(seps);
        std::string_view piece = rest.substr(0, at);
        if (!piece.empty()) out.emplace_back(piece);
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    return true;
}

template <typename T, typename Convert>
bool PropertyMap::convertList(std::string_view key, KVector<T>& out, const char* separators,
                              Convert convert) const {
    out.clear();
    KVector<KString> pieces;
    if (!getList(key, pieces, separators)) return false;
    for (const KString& piece : pieces) {
        const char* end = nullptr;
        out.push_back(convert(piece.c_str(), &end));
        if (!usedUp(piece, end)) {
            out.clear();
            return false;
        }
    }
    return true;
}

bool PropertyMap::getIntList(std::string_view key, KVector<std::int32_t>& out, const char* separators) const {
    return convertList(key, out, separators,
                       [](const char* t, const char** e) { return com::kest::base::strtol32(t, e, 0); });
}

bool PropertyMap::getDoubleList(std::string_view key, KVector<double>& out, const char* separators) const {
    return convertList(key, out, separators, [](const char* t, const char** e) { return stringToDouble(t, e); });
}

}  // namespace com::kest::quor::base
