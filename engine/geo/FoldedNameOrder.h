#pragma once
// The orders of the structured entry's candidate lists: by folded name, optionally treating a
// name and its folded prefixes as equivalent, and by plain code point.
#include <memory>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::geo {

// A name as a byte range: texts as they are, records (or pointers to them) by their name field.
inline std::string_view nameView(std::string_view text) { return text; }
inline std::string_view nameView(const com::kest::base::KString& text) { return text; }
inline std::string_view nameView(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }
template <typename Record>
std::string_view nameView(const std::shared_ptr<Record>& record) {
    return nameView(record->name);
}
template <typename Record, typename = decltype(std::declval<const Record&>().name)>
std::string_view nameView(const Record& record) {
    return nameView(record.name);
}

// compareFolded with the ASCII folding; only its sign counts.
int compareNamesFolded(std::string_view a, std::string_view b, bool prefixMode);

// Less by folded name; in prefix mode not a strict weak order (a prefix is equivalent to longer
// names that are not equivalent to each other).
struct NameFoldLess {
    bool prefixMode = false;

    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return compareNamesFolded(nameView(a), nameView(b), prefixMode) < 0;
    }
};

bool namesEqualFolded(std::string_view name, std::string_view text, bool prefixMode);

// Mode 0: codePointLess; any other mode: codePointPrefixLess, on zero-terminated names.
bool namesCodePointLess(const char* a, const char* b, unsigned char mode);

struct NamePrefixLess {
    unsigned char mode = 0;

    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return namesCodePointLess(terminated(a), terminated(b), mode);
    }

private:
    static const char* terminated(const char* text) { return text != nullptr ? text : ""; }
    static const char* terminated(const com::kest::base::KString& text) { return text.c_str(); }
    template <typename Record>
    static const char* terminated(const std::shared_ptr<Record>& record) {
        return terminated(record->name);
    }
    template <typename Record, typename = decltype(std::declval<const Record&>().name)>
    static const char* terminated(const Record& record) {
        return terminated(record.name);
    }
};

}  // namespace com::kest::quor::geo
