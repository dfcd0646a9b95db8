#pragma once
// Steps shared by the search kinds: marking the current element's names stale and the loop that
// moves a search to its next accepted element.
#include "engine/access/NameRecord.h"

namespace com::kest::quor::access {

// Empties the names and marks them stale; the storage stays for the next element.
inline void markNamesStale(NameRecordList& names) {
    names.count = 0;
    names.stale = 1;
    names.staleCount = 1;
}

// States 2 and 3: moves the cursor within its tile onto the entry at the state's target address.
// False, with the rest of the tile skipped, when the tile holds no entry there: the target lies
// before the entry reached, or past the tile's last entry (which the cursor keeps).
template <typename Cursor>
bool positionAtAddress(Cursor& c) {
    const std::uint32_t target = c.state().element.number;
    while (c.next != 0 && c.next < target) c.skipElement();
    if (c.current < target && c.next != 0) c.nextElement();
    if (c.current != target) {
        c.skipRestOfTile = 1;
        return false;
    }
    return true;
}

// The next element the search accepts: begins the cursor's walk when notStarted holds, else moves
// the cursor on; resetCaches runs before every move. False when the walk is exhausted.
template <typename Search, typename Reset>
bool nextAcceptedElement(Search& s, bool notStarted, const Reset& resetCaches) {
    resetCaches();
    if (notStarted) {
        s.cursor.begin();
        if (!s.cursor.valid() || s.cursor.current == 0) return false;
        if (s.accept()) return true;
    }
    do {
        resetCaches();
        ++s.cursor;
    } while (s.cursor.valid() && s.cursor.current != 0 && !s.accept());
    return s.cursor.valid() && s.cursor.current != 0;
}

}  // namespace com::kest::quor::access
