// Type-code filters of the element searches.
#include <string_view>

#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "engine/access/ExternFilter.h"

using namespace com::kest::quor;
using capi::FilterHandles;
using capi::guarded;

extern "C" VELMO_EXPORT QUOR_Filter* QUOR_filterNew(void) {
    return guarded<QUOR_Filter*>(nullptr, [] { return FilterHandles::handleOf(FilterHandles::create()); });
}

extern "C" VELMO_EXPORT void QUOR_filterFree(QUOR_Filter* filter) {
    guarded([filter] { FilterHandles::destroy(filter); });
}

extern "C" VELMO_EXPORT void QUOR_filterAddTypeCode(QUOR_Filter* handle, const char* text) {
    guarded([handle, text] {
        access::ExternFilter* filter = FilterHandles::find(handle);
        if (filter != nullptr && text != nullptr) filter->addTypeCodes(std::string_view(text));
    });
}
