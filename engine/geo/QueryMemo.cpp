#include "engine/geo/QueryMemo.h"

#include <atomic>

#include "engine/access/Database.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KString;

namespace {

std::atomic<std::size_t>& budgetBytes() {
    static std::atomic<std::size_t> bytes{QueryMemo::kDefaultBudget};
    return bytes;
}

thread_local QueryMemo* activeMemo = nullptr;

// Bytes an entry costs besides its texts: the node, its hash and the table's slot.
constexpr std::size_t kEntryBytes = 64;

std::size_t mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }

}  // namespace

void QueryMemo::setBudget(std::size_t bytes) { budgetBytes() = bytes; }
std::size_t QueryMemo::budget() { return budgetBytes(); }
QueryMemo* QueryMemo::active() { return activeMemo; }

std::size_t QueryMemo::PlaceHash::operator()(const PlaceKey& k) const {
    std::size_t h = std::hash<std::string_view>()(k.number);
    h = mix(h, k.street.cursorWord);
    h = mix(h, k.street.number);
    return mix(h, k.street.mapWord);
}

std::size_t QueryMemo::PairHash::operator()(const PairKey& k) const {
    return mix(std::hash<std::string_view>()(k.a), std::hash<std::string_view>()(k.b));
}

std::size_t QueryMemo::PostcodeHash::operator()(const PostcodeKey& k) const {
    return mix(mix(k.position.x, k.position.y), std::hash<const void*>()(k.type));
}

void QueryMemo::clear() {
    // The storage too: nothing of a query stays for the next.
    decltype(places_)().swap(places_);
    decltype(similarities_)().swap(similarities_);
    decltype(postcodes_)().swap(postcodes_);
    decltype(selections_)().swap(selections_);
    decltype(nameSearches_)().swap(nameSearches_);
    nameSearchBytes_ = 0;
    base::MapBitSet().swap(selection_);
    used_ = 0;
}

bool QueryMemo::take(std::size_t bytes) {
    if (used_ + bytes > budget()) return false;
    used_ += bytes;
    return true;
}

void QueryMemo::follow(const access::Database& database) {
    if (selection_ == database.activeMaps()) return;
    used_ -= (places_.size() + postcodes_.size()) * kEntryBytes;
    for (const auto& [key, at] : places_) used_ -= key.number.size();
    for (const auto& [key, zip] : postcodes_) used_ -= zip.size();
    places_.clear();
    postcodes_.clear();
    dropNameSearches();
    selection_ = database.activeMaps();
}

void QueryMemo::dropNameSearches() {
    used_ -= nameSearchBytes_;
    nameSearchBytes_ = 0;
    decltype(nameSearches_)().swap(nameSearches_);
}

const Position* QueryMemo::findPlace(const access::Database& database, const access::ElementId& street,
                                     std::string_view number) {
    follow(database);
    const auto it = places_.find(PlaceKey{street, KString(number)});
    return it == places_.end() ? nullptr : &it->second;
}

void QueryMemo::keepPlace(const access::ElementId& street, std::string_view number, const Position& at) {
    if (take(kEntryBytes + number.size())) places_.emplace(PlaceKey{street, KString(number)}, at);
}

const std::int32_t* QueryMemo::findSimilarity(std::string_view phrase, std::string_view value) {
    const auto it = similarities_.find(PairKey{KString(phrase), KString(value)});
    return it == similarities_.end() ? nullptr : &it->second;
}

void QueryMemo::keepSimilarity(std::string_view phrase, std::string_view value, std::int32_t percent) {
    if (take(kEntryBytes + phrase.size() + value.size())) similarities_.emplace(PairKey{KString(phrase), KString(value)}, percent);
}

const KString* QueryMemo::findPostcode(const access::Database& database, const Position& position, const char* type) {
    follow(database);
    const auto it = postcodes_.find(PostcodeKey{position, type});
    return it == postcodes_.end() ? nullptr : &it->second;
}

void QueryMemo::keepPostcode(const Position& position, const char* type, const KString& zip) {
    if (take(kEntryBytes + zip.size())) postcodes_.emplace(PostcodeKey{position, type}, zip);
}

const bool* QueryMemo::findSelects(std::string_view expression) {
    const auto it = selections_.find(KString(expression));
    return it == selections_.end() ? nullptr : &it->second;
}

void QueryMemo::keepSelects(std::string_view expression, bool selected) {
    if (take(kEntryBytes + expression.size())) selections_.emplace(KString(expression), selected);
}

const QueryMemo::NameSearch* QueryMemo::findNameSearch(const access::Database& database, std::string_view key) {
    follow(database);
    const auto it = nameSearches_.find(KString(key));
    return it == nameSearches_.end() ? nullptr : &it->second;
}

void QueryMemo::keepNameSearch(std::string_view key, const access::NameRecordList& list, std::uint32_t from,
                               std::uint32_t count) {
    const std::uint32_t n = list.size() - from;
    const std::size_t bytes = kEntryBytes + key.size() + std::size_t{n} * (sizeof(access::NameRecord) + 32);
    if (!take(bytes)) return;
    nameSearchBytes_ += bytes;
    NameSearch& entry = nameSearches_[KString(key)];
    entry.count = count;
    for (std::uint32_t i = from; i < list.size(); ++i) entry.names.push_back(list[i]);
}

QueryMemo::NameSearchScope::NameSearchScope() : memo_(QueryMemo::active()) {
    if (memo_ == nullptr) return;
    previous_ = memo_->nameScope_;
    memo_->dropNameSearches();
    memo_->nameScope_ = true;
}

QueryMemo::NameSearchScope::~NameSearchScope() {
    if (memo_ == nullptr) return;
    memo_->dropNameSearches();
    memo_->nameScope_ = previous_;
}

QueryMemoScope::QueryMemoScope(QueryMemo& memo) : memo_(memo), previous_(activeMemo) {
    memo_.clear();
    activeMemo = &memo_;
}

QueryMemoScope::~QueryMemoScope() {
    activeMemo = previous_;
    memo_.clear();
}

}  // namespace com::kest::quor::geo
