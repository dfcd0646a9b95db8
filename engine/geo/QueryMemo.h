#pragma once
// Answers that one geocoder query asks for again and again, kept for the rest of that query: the
// place of a house number on a street element, the similarity of a phrase and a slot value, the
// postcode that the points around a position give, whether a map-selection expression selects a
// map, and (within one pass, whose region stays) the names a phrase finds in the name index. The entries live in the process
// allocator's pool within a budget; once it is spent, further answers are worked out each time
// as before. Answers that read the maps hold only while the database's map selection is the one
// they were made under.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Position.h"
#include "engine/base/MapGroups.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::geo {

class QueryMemo {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t{1} << 20;  // bytes per query
    // The budget of every query from now on; 0 keeps nothing (the answers of the uncached path,
    // for tests that compare both).
    static void setBudget(std::size_t bytes);
    static std::size_t budget();

    // The memo of the query running on this thread, or null outside a query.
    static QueryMemo* active();

    void clear();

    // Each returns what compute returns, calling it only when the memo does not know the answer.
    template <typename Compute>
    access::Position houseNumberAt(const access::Database& database, const access::ElementId& street,
                                   std::string_view number, Compute compute) {
        const access::Position* known = findPlace(database, street, number);
        if (known != nullptr) return *known;
        const access::Position at = compute();
        keepPlace(street, number, at);
        return at;
    }
    template <typename Compute>
    std::int32_t similarity(std::string_view phrase, std::string_view value, Compute compute) {
        const std::int32_t* known = findSimilarity(phrase, value);
        if (known != nullptr) return *known;
        const std::int32_t percent = compute();
        keepSimilarity(phrase, value, percent);
        return percent;
    }
    // compute writes the postcode into its argument, or leaves it empty for none.
    template <typename Compute>
    void postcodeAt(const access::Database& database, const access::Position& position, const char* postcodeType,
                    com::kest::base::KString& out, Compute compute) {
        const com::kest::base::KString* known = findPostcode(database, position, postcodeType);
        if (known != nullptr) {
            out = *known;
            return;
        }
        out.clear();
        compute(out);
        keepPostcode(position, postcodeType, out);
    }

    template <typename Compute>
    bool selects(std::string_view expression, Compute compute) {
        const bool* known = findSelects(expression);
        if (known != nullptr) return *known;
        const bool selected = compute();
        keepSelects(expression, selected);
        return selected;
    }
    // Inside a NameSearchScope only (else compute alone): compute appends the names found to list
    // and returns their count; key names everything the search depends on but the pass's region.
    template <typename Compute>
    std::uint32_t nameSearch(const access::Database& database, std::string_view key, access::NameRecordList& list,
                             Compute compute) {
        if (!nameScope_) return compute();
        const NameSearch* known = findNameSearch(database, key);
        if (known != nullptr) {
            for (std::uint32_t i = 0; i < known->names.size(); ++i) list.push_back(known->names[i]);
            return known->count;
        }
        const std::uint32_t before = list.size();
        const std::uint32_t count = compute();
        keepNameSearch(key, list, before, count);
        return count;
    }

    // The name searches of one pass share their answers while it lasts.
    class NameSearchScope {
    public:
        NameSearchScope();
        ~NameSearchScope();
        NameSearchScope(const NameSearchScope&) = delete;
        NameSearchScope& operator=(const NameSearchScope&) = delete;

    private:
        QueryMemo* memo_;
        bool previous_ = false;
    };

private:
    struct NameSearch {
        std::uint32_t count = 0;
        access::NameRecordList names;
    };
    struct TextHash {
        std::size_t operator()(const com::kest::base::KString& k) const { return std::hash<std::string_view>()(k); }
    };

    struct PlaceKey {
        access::ElementId street;
        com::kest::base::KString number;
        bool operator==(const PlaceKey& o) const {
            return street.cursorWord == o.street.cursorWord && street.number == o.street.number &&
                   street.mapWord == o.street.mapWord && number == o.number;
        }
    };
    struct PlaceHash {
        std::size_t operator()(const PlaceKey& k) const;
    };
    struct PairKey {
        com::kest::base::KString a, b;
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const;
    };
    struct PostcodeKey {
        access::Position position;
        const char* type;
        bool operator==(const PostcodeKey& o) const { return position == o.position && type == o.type; }
    };
    struct PostcodeHash {
        std::size_t operator()(const PostcodeKey& k) const;
    };

    const access::Position* findPlace(const access::Database& database, const access::ElementId& street,
                                      std::string_view number);
    void keepPlace(const access::ElementId& street, std::string_view number, const access::Position& at);
    const std::int32_t* findSimilarity(std::string_view phrase, std::string_view value);
    void keepSimilarity(std::string_view phrase, std::string_view value, std::int32_t percent);
    const com::kest::base::KString* findPostcode(const access::Database& database, const access::Position& position,
                                                 const char* type);
    void keepPostcode(const access::Position& position, const char* type, const com::kest::base::KString& zip);

    const bool* findSelects(std::string_view expression);
    void keepSelects(std::string_view expression, bool selected);
    const NameSearch* findNameSearch(const access::Database& database, std::string_view key);
    void keepNameSearch(std::string_view key, const access::NameRecordList& list, std::uint32_t from, std::uint32_t count);
    void dropNameSearches();

    // False when the budget cannot take bytes more.
    bool take(std::size_t bytes);
    // Drops the answers read from the maps when the selection changed since they were made.
    void follow(const access::Database& database);

    com::kest::base::KUnorderedMap<PlaceKey, access::Position, PlaceHash> places_;
    com::kest::base::KUnorderedMap<PairKey, std::int32_t, PairHash> similarities_;
    com::kest::base::KUnorderedMap<PostcodeKey, com::kest::base::KString, PostcodeHash> postcodes_;
    com::kest::base::KUnorderedMap<com::kest::base::KString, bool, TextHash> selections_;
    com::kest::base::KUnorderedMap<com::kest::base::KString, NameSearch, TextHash> nameSearches_;
    std::size_t nameSearchBytes_ = 0;
    bool nameScope_ = false;
    base::MapBitSet selection_;
    std::size_t used_ = 0;

    friend class QueryMemoScope;
};

// Makes a memo the thread's active one for its lifetime (a query's run), emptied at both ends.
class QueryMemoScope {
public:
    explicit QueryMemoScope(QueryMemo& memo);
    ~QueryMemoScope();
    QueryMemoScope(const QueryMemoScope&) = delete;
    QueryMemoScope& operator=(const QueryMemoScope&) = delete;

private:
    QueryMemo& memo_;
    QueryMemo* previous_;
};

}  // namespace com::kest::quor::geo
