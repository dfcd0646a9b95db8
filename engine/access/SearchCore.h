#pragma once
// What every element search does the same way, whatever its kind: begin with a filter, begin
// ordered by distance, restart, next, nextOrStop and stop, the flags valid and running and the
// caller's predicate. A kind supplies its cursor, names and distanceQueue members, its shape mask
// (kShapeMask), whether a radius of 0 means the elements containing the position (kRingShaped),
// its advance step (advance: to the next accepted element, false when there is none), whether it
// stands on a result (hasElement), how its walk is reset (resetWalk) and how its names are
// collected (collectNames).
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "engine/access/ElementCursor.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/InternFilter.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Position.h"
#include "engine/access/SearchPredicate.h"
#include "engine/access/SearchState.h"

namespace com::kest::quor::access {

class Database;

// The name step of a begin: with a filter restricting one name, its map among the database's
// selected maps is stamped used and, when the name's table has a name-to-feature index, the state
// turns to the name's features. False when the map is not selected: the search ends.
bool beginNameStep(const Database& database, const ExternFilter& filter, SearchState& state);

// The maximum distance of a radius in metres: all ones for exactly 1e10, else the packed square
// of the radius in engine units (negative and NaN radii give 0).
PackedDistance radiusDistance(double radius);

// Some name of the list satisfies the map filter's name restriction: a name of the restricted
// type when the restriction names no table, else the very name.
bool namesMatch(const MapFilter& filter, const NameRecordList& names);

// The current map filter's minimum size for the cursor's current element, MapFilter::kNotAccepted
// when its type is not accepted. An element without a type passes only a filter that restricts
// no type code, with no minimum size.
std::uint32_t minimumSizeOf(const ElementCursor& cursor);
// The current map filter accepts the type of the cursor's current element.
inline bool filterAcceptsType(const ElementCursor& cursor) { return minimumSizeOf(cursor) != MapFilter::kNotAccepted; }

// The size check of the tile: the element's type is accepted and, with a minimum size m > 0, the
// current tile is at least that large. m is minimumSizeOf the cursor's element.
bool tileSizeAdmits(ElementCursor& cursor, std::uint32_t m);
// The size check of the element: with m > 0 its box extends at least m.
bool elementSizeAdmits(const ElementCursor& cursor, const BoundingBoxRegion& box, std::uint32_t m);
// The map header orders the tiles' elements by decreasing cross extent ("cross" for Order.poi).
bool crossOrdered(const ElementCursor& cursor);

// An unset state (6) becomes the plain walk 0 with nothing to measure from.
inline void settleUnsetState(SearchState& st) {
    if (st.state != 6) return;
    st.state = 0;
    st.position = Position::invalid;
    st.element.number = 0;
    st.element.mapWord = 0;
    st.maxDistance = 0;
    st.onePerTypeCode = 0;
}

// Appends the name the state stands on, of the cursor's current map, bound to the map's table.
void appendName(NameRecordList& list, const ElementCursor& cursor, const NameListState& state);

template <typename Search>
class SearchCore {
public:
    SearchCore() = default;
    SearchCore(const SearchCore&) = delete;
    SearchCore& operator=(const SearchCore&) = delete;

    // Begins anew whatever the running flag says; true when the search stands on a first result.
    bool begin(const Database& database, const ExternFilter& filter) {
        SearchState& st = self().cursor.state();
        settleUnsetState(st);
        if (filter.nameRestrictionOn() && !beginNameStep(database, filter, st)) {
            running = 0;
            valid = 0;
            self().resetWalk();
            self().cursor.releaseTile();
            return false;
        }
        self().cursor.filter().compile(database, filter, Search::kShapeMask, st);
        return restart(st.state == 4 || st.onePerTypeCode != 0);
    }

    // The elements within radius metres of the position, or for a ring-shaped kind and a radius
    // of exactly 0 the elements containing it; the invalid position keeps the state as it is.
    bool beginOrderedByDistance(const Database& database, const ExternFilter& filter, const Position& position,
                                double radius, std::uint8_t onePerTypeCode) {
        SearchState& st = self().cursor.state();
        if (!(position == Position::invalid)) {
            st.position = position;
            st.onePerTypeCode = onePerTypeCode;
            if (Search::kRingShaped && radius == 0.0) {
                st.state = 1;
                st.element = ElementId::zero();
                st.maxDistance = 0;
                st.excludeReverse = 0;
            } else {
                st.state = 4;
                st.element.number = 0;
                st.element.mapWord = 0;
                st.maxDistance = radiusDistance(radius);
            }
        }
        return begin(database, filter);
    }

    // Starts the walk of the compiled filter again, through the distance queue when ordered.
    bool restart(bool ordered) {
        running = 0;
        self().resetWalk();
        self().cursor.releaseTile();
        running = 1;
        if (self().cursor.filter().mapFilters.empty() || (predicate != nullptr && !predicate->admit())) {
            valid = 0;
            return false;
        }
        valid = 1;
        if (ordered) {
            self().distanceQueue.begin(self());
        } else {
            self().distanceQueue.clear();
        }
        next();
        if (valid == 0) self().cursor.releaseTile();
        return valid != 0;
    }

    // The next result; valid tells whether there is one. Throws on a search that is not valid.
    void next() {
        if (valid == 0) throw std::runtime_error("feature iterator is not valid! (++)");
        Search& s = self();
        SearchState& st = s.cursor.state();
        auto& queue = s.distanceQueue;
        if (queue.active != 0) {
            for (;;) {
                if (queue.entries.empty()) break;
                if (queue.firstPending != 0) {
                    queue.firstPending = 0;
                } else {
                    queue.pop();
                    if (queue.entries.empty()) break;
                }
                st.state = 2;
                st.position = Position::invalid;
                st.element = queue.entries[queue.entries.size() - 1].element;
                st.maxDistance = 0;
                st.onePerTypeCode = 0;
                s.resetWalk();
                if (s.advance()) return;
            }
            valid = 0;
            return;
        }
        if (st.state == 2 && s.hasElement()) {
            s.resetWalk();
            valid = 0;
            return;
        }
        if (st.state == 3) {
            if (st.element.number != 0) {
                if (!s.hasElement()) s.resetWalk();
                for (;;) {
                    if (s.advance()) {
                        valid = 1;
                        return;
                    }
                    st.popNameFeature();
                    if (st.element.number == 0) break;
                    s.resetWalk();
                }
            }
            running = 0;
            s.resetWalk();
            s.cursor.releaseTile();
            valid = 0;
            return;
        }
        do {
            if (!s.hasElement()) s.resetWalk();
            valid = s.advance() ? 1 : 0;
        } while (valid != 0 && predicate != nullptr && !predicate->accept(s));
    }

    // next, then the tile is released when there is no further result.
    void nextOrStop() {
        next();
        if (valid == 0) self().cursor.releaseTile();
    }

    // Ends the run: the next begin starts the walk from the beginning; valid stays.
    void stop() {
        running = 0;
        self().resetWalk();
        self().cursor.releaseTile();
    }

    // The current element's names, collected when stale.
    NameRecordList& currentNames() {
        NameRecordList& names = self().names;
        if (names.stale != 0) {
            self().collectNames(names);
            names.stale = 0;
            names.staleCount = 0;
        }
        return names;
    }

    // Name i of the current element (resolved first when asked); null outside the count.
    NameRecord* getName(std::int32_t i, bool resolve) { return currentNames().record(i, resolve); }
    // The text of the current element's first name of that interned type; false, out unchanged,
    // for a null type or none of that type.
    bool getNameOfType(const char* nameType, com::kest::base::KString& out) {
        return nameType != nullptr && currentNames().getNameOfType(nameType, out);
    }
    // The same for a type given as text; a text no name type has gives false (nothing is interned).
    bool getNameOfTypeText(const char* nameType, com::kest::base::KString& out) {
        return nameType != nullptr && currentNames().getNameOfTypeText(nameType, out);
    }

    // The current element's names satisfy the map filter's name restriction.
    bool namesMatchRestriction(const MapFilter& filter) {
        return nameRestrictionIsOpen(filter) || namesMatch(filter, currentNames());
    }

    std::shared_ptr<SearchPredicate<Search>> predicate;
    std::uint8_t valid = 0;
    std::uint8_t running = 0;

protected:
    ~SearchCore() = default;

private:
    Search& self() { return static_cast<Search&>(*this); }
};

// Appends the names of one name list of the cursor's current element, from first on, each bound
// to the map's name table; the number appended.
template <typename Cursor>
std::uint32_t appendNames(NameRecordList& list, Cursor& cursor, const NameListState& state, void (Cursor::*first)(),
                          void (Cursor::*next)()) {
    std::uint32_t n = 0;
    for ((cursor.*first)(); state.currentName != 0; (cursor.*next)()) {
        appendName(list, cursor, state);
        ++n;
    }
    return n;
}

}  // namespace com::kest::quor::access
