#pragma once
// The per-table steps of a name-index search over a map's sorted name tables: the candidate range
// of a query, the range collector and the two grouping collectors.
//
// All of them compile the process-wide matcher, so the caller holds the interface's lock.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameManager.h"

namespace com::kest::quor::base {
class Map;
}

namespace com::kest::quor::access {

// First and last name number, both included.
struct CandidateRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;

    std::uint64_t size() const { return std::uint64_t{last} - first + 1; }
};

// Keys in code-point order of their folded bytes.
struct Utf8KeyLess {
    bool operator()(const com::kest::base::KString& a, const com::kest::base::KString& b) const;
};

// Group key to the records of the group, in the order they were found.
class NameGroupMap {
public:
    using Groups = com::kest::base::KMap<com::kest::base::KString, com::kest::base::KVector<NameRecord>, Utf8KeyLess>;

    void add(const com::kest::base::KString& key, const NameRecord& record) { groups_[key].push_back(record); }
    void removeLargest() { groups_.erase(std::prev(groups_.end())); }
    // Null without groups.
    const com::kest::base::KString* largestKey() const {
        return groups_.empty() ? nullptr : &std::prev(groups_.end())->first;
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(groups_.size()); }
    const Groups& groups() const { return groups_; }
    // Every group's records, in key order.
    void appendTo(NameRecordList& list) const;

private:
    Groups groups_;
};

// The text after a query's "^" up to its first "#", "$", "(", "<", "[" or "{" (empty without "^").
std::string_view literalPrefix(std::string_view query);

// None for a numeric or empty table; every name for a query without "^" and for a literal prefix
// that folds to nothing; otherwise the names equal to the prefix in the table's prefix order.
std::optional<CandidateRange> candidateRange(const base::NameTable& table, std::string_view query);
// The equal range of prefix among [first, last) under the table's prefix order, by bisection over
// name numbers. On a table that is not sorted it is still a range inside [first, last).
base::NameRange prefixRange(const base::NameTable& table, base::NameIterator first, base::NameIterator last,
                            std::string_view prefix);

// Appends the names of range that match the query, at most maxNum of them (unsigned); stops early
// once the list held results before and a name sorts after its last one.
void collectRange(const base::NameTable& table, std::string_view query, const base::Map& map, CandidateRange range,
                  NameRecordList& list, std::uint32_t maxNum);
// Groups the candidates that match by their folded text, keeping the groupLimit smallest keys.
void collectNames(const base::NameTable& table, std::string_view query, const base::Map& map,
                  std::uint32_t groupLimit, NameGroupMap& groups);
// The same, keyed by the folded text from the literal prefix's end to the first separator after it.
void collectGroups(const base::NameTable& table, std::string_view query, const base::Map& map,
                   std::uint32_t groupLimit, NameGroupMap& groups, std::string_view separators);

}  // namespace com::kest::quor::access
