#include "engine/base/RoadTypeTable.h"

#include "engine/base/TypeCode.h"

namespace com::kest::quor::base {

namespace {

struct Row {
    char letter;
    const char* code;
    const char* above;
};

constexpr Row kRows[] = {
    {'A', "31011010", ""},           {'B', "31011020", "A"},          {'C', "31011030", "AB"},
    {'D', "31011130", "ABC"},        {'E', "31011040", "ABCD"},       {'F', "31011140", "ABCDE"},
    {'G', "31011050", "ABCDEF"},     {'H', "31011060", "ABCDEFG"},    {'I', "31011070", "ABCDEFGH"},
    {'J', "31011080", "ABCDEFGHI"},  {'K', "31011090", "ABCDEFGHIJ"}, {'L', "31011100", "ABCDEFGHIJK"},
    {'M', "31011110", "ABCDEFGHIJKL"}, {'N', "31011111", "ABCDEFGHIJKLM"},
    // O ranks below A to M, but not below N.
    {'O', "31011150", "ABCDEFGHIJKLM"},
    {'a', "3102001", ""}, {'b', "3102002", ""}, {'c', "3102003", ""}, {'d', "3102004", ""},
    {'e', "3102005", ""}, {'f', "3102006", ""}, {'g', "3102007", ""}, {'h', "3102008", ""},
    {'i', "3102009", ""}, {'j', "3102010", ""}, {'k', "3102011", ""}, {'l', "3102012", ""},
    {'m', "3102013", ""},
};

}  // namespace

RoadTypeTable::RoadTypeTable() {
    for (const Row& row : kRows) {
        const char* code = TypeCode::lookup(true, row.code);
        com::kest::base::KString rank(1, row.letter);
        rank += row.above;
        ranks_[code] = rank;
        codes_[static_cast<unsigned char>(row.letter)] = code;
    }
}

const RoadTypeTable& RoadTypeTable::instance() {
    static const RoadTypeTable table;
    return table;
}

const char* RoadTypeTable::typeCodeOf(char letter) const {
    auto index = static_cast<unsigned char>(letter);
    return index < codes_.size() ? codes_[index] : nullptr;
}

char RoadTypeTable::letterOf(const char* typeCode) const {
    auto it = ranks_.find(typeCode);
    return it == ranks_.end() ? '\0' : it->second[0];
}

bool RoadTypeTable::ranksBelow(const char* p, const char* q) const {
    if (p == nullptr || q == nullptr) return false;
    auto it = ranks_.find(p);
    char letter = letterOf(q);
    if (it == ranks_.end() || letter == '\0') return false;
    return it->second.find(letter, 1) != com::kest::base::KString::npos;
}

}  // namespace com::kest::quor::base
