#pragma once
// The engine's string type and standard containers, all over the process allocator.
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/KESTAllocator.h"

namespace com::kest::base {

using KString = std::basic_string<char, std::char_traits<char>, KESTAllocator<char>>;

// Hash of engine strings by content (std::hash covers only the default allocator here).
struct KStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    std::size_t operator()(const KString& s) const noexcept { return (*this)(std::string_view(s)); }
};

template <typename T>
using KVector = std::vector<T, KESTAllocator<T>>;
template <typename T>
using KDeque = std::deque<T, KESTAllocator<T>>;
template <typename T>
using KList = std::list<T, KESTAllocator<T>>;
template <typename K, typename V, typename Compare = std::less<K>>
using KMap = std::map<K, V, Compare, KESTAllocator<std::pair<const K, V>>>;
template <typename K, typename V, typename Compare = std::less<K>>
using KMultiMap = std::multimap<K, V, Compare, KESTAllocator<std::pair<const K, V>>>;
template <typename K, typename Compare = std::less<K>>
using KSet = std::set<K, Compare, KESTAllocator<K>>;
template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
using KUnorderedMap = std::unordered_map<K, V, Hash, Eq, KESTAllocator<std::pair<const K, V>>>;
template <typename K, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
using KUnorderedSet = std::unordered_set<K, Hash, Eq, KESTAllocator<K>>;

}  // namespace com::kest::base
