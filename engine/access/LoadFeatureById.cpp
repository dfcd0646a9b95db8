// Positioning a composed-edge search on an element given by its id.
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"

namespace com::kest::quor::access {

MultiPolylineSearch& Database::loadFeatureById(const ElementId& id, MultiPolylineSearch& record) const {
    if (record.hasElement() && record.cursor.current == id.number &&
        record.cursor.mapIndex == id.mapIndex()) {
        return record;
    }
    SearchState& st = record.cursor.state();
    st.state = 2;
    st.position = Position::invalid;
    st.element = id;
    record.cursor.filter().compile(*this, ExternFilter::everything(), MultiPolylineSearch::kShapeMask, st);
    record.restart(false);
    return record;
}

}  // namespace com::kest::quor::access
