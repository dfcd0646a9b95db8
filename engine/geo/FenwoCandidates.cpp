#include "engine/geo/FenwoCandidates.h"

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "base/CIntegerText.h"
#include "engine/access/Database.h"

namespace com::kest::quor::geo {

std::uint64_t nextCandidateIdentity() {
    static std::uint64_t last = 0;
    return ++last;
}

void writeDatabaseKey(const access::Database& database, std::ostream& out) {
    out << '[' << database.id() << '|' << database.changeCounter() << ']';
}

void sortMapIndices(MapIndexList& list) { std::sort(list.begin(), list.end()); }

bool containsMapIndex(const MapIndexList& list, std::uint16_t mapIndex) {
    return std::binary_search(list.begin(), list.end(), mapIndex);
}

com::kest::base::KString writeContextText(std::uint64_t searchIdentity, std::int32_t kind, std::uint32_t position) {
    com::kest::base::KString text = com::kest::base::KString(std::to_string(searchIdentity).c_str());
    text += 'O';
    text += std::to_string(kind).c_str();
    text += 'O';
    text += std::to_string(position).c_str();
    return text;
}

bool readContextText(std::string_view value, std::uint64_t searchIdentity, std::int32_t& kind, std::uint32_t& position) {
    if (value.empty()) return false;
    // A terminated copy: the readers stop at the first byte that is no digit.
    const com::kest::base::KString text(value);
    const char* p = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long identity = std::strtoll(p, &end, 10);
    if (errno == ERANGE || identity < 0 || static_cast<std::uint64_t>(identity) != searchIdentity) return false;
    if (*end != 'O') return false;
    const char* next = nullptr;
    kind = com::kest::base::strtol32(end + 1, &next, 10);
    if (*next != 'O') return false;
    const char* last = nullptr;
    position = static_cast<std::uint32_t>(com::kest::base::strtol32(next + 1, &last, 10));
    return last == text.c_str() + text.size();
}

}  // namespace com::kest::quor::geo
