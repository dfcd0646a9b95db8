#include "engine/routing/PathCursor.h"

#include "engine/access/PolylineSearch.h"

namespace com::kest::quor::access {

PathCursor PathCursor::atLastElement(Path& path) {
    PathCursor c;
    c.access_ = &path;
    c.end_ = path.elementsEnd();
    c.element_ = path.elementCount() != 0 ? c.end_ - 1 : c.end_;
    c.remember();
    return c;
}

void PathCursor::begin(const PathElement* first, Path& access, const PathElement* end, PathWalk* own) {
    element_ = first;
    access_ = &access;
    end_ = end;
    iterator_ = nullptr;
    own_ = own;
    onSearch_ = false;
    visited_ = false;
    remember();
    if (first == end) return;
    settle();
}

void PathCursor::remember() {
    changeCount_ = access_->changeCount();
    refCount_ = access_->elementRefCount();
    const Database* db = access_->database();
    databaseChanges_ = db != nullptr ? db->changeCounter() : 0;
}

bool PathCursor::undisturbed() const {
    if (access_ == nullptr || element_ == end_) return false;
    if (access_->changeCount() != changeCount_) return false;
    if (own_ != nullptr) {
        // Maps opened or closed may have taken the element's tiles from under the own search.
        const Database* db = access_->database();
        return db == nullptr || db->changeCounter() == databaseChanges_;
    }
    if (access_->elementRefCount() != refCount_) return false;
    if (!onSearch_) return true;
    // The database's element search is shared: any other use may have moved it off this element.
    const Database* db = access_->database();
    if (db == nullptr) return false;
    const PolylineSearch& s = db->polylineSearch;
    return s.valid != 0 && s.hasElement() && s.cursor.mapIndex == element_->element.mapIndex() &&
           s.edgeNumber() == element_->element.number;
}

bool PathCursor::isValid() const { return iterator_ != nullptr && undisturbed() && iterator_->valid != 0; }

bool PathCursor::interrupted() const {
    return access_ != nullptr && element_ != end_ && iterator_ != nullptr && !undisturbed();
}

void PathCursor::settle() {
    while (element_ != end_) {
        routing::ElementRef ref =
            own_ != nullptr ? access_->elementRef(*element_, own_->search, own_->trace) : access_->elementRef(*element_);
        remember();
        // A search standing on no element has no iterator to start.
        if (ref.isEmpty()) {
            iterator_ = nullptr;
            ++element_;
            continue;
        }
        onSearch_ = ref.search() != nullptr;
        iterator_ = &ref.pointIterator();
        // The first point is the one the walk left the element before on.
        if (visited_ && iterator_->valid != 0) iterator_->advance();
        if (iterator_->valid != 0) {
            visited_ = true;
            return;
        }
        ++element_;
    }
}

void PathCursor::next() {
    if (!isValid()) {
        element_ = end_;
        return;
    }
    iterator_->advance();
    if (iterator_->valid != 0) return;
    ++element_;
    settle();
}

void PathCursor::clear() {
    element_ = nullptr;
    end_ = nullptr;
    access_ = nullptr;
    iterator_ = nullptr;
    own_ = nullptr;
    onSearch_ = false;
    visited_ = false;
}

Position PathCursor::currentPoint() const { return isValid() ? iterator_->position : Position::invalid; }

}  // namespace com::kest::quor::access
