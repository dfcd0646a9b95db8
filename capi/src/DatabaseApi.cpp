// Databases of the loader over native map files and their locale.
#include <algorithm>

#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/base/NamedPools.h"
#include "engine/routing/PointText.h"

using namespace com::kest::quor;

namespace com::kest::quor::capi {

access::Database* createDatabase(std::int32_t cacheSize) {
    return guarded<access::Database*>(nullptr, [cacheSize] {
        routing::pointTextForm = 1;
        // As an unsigned number a negative size would claim the largest budget.
        return DatabaseHandles::create(static_cast<std::uint32_t>(std::max<std::int32_t>(cacheSize, 0)));
    });
}

void freeDatabase(access::Database* database) {
    guarded([database] { DatabaseHandles::destroy(DatabaseHandles::handleOf(database)); });
}

QUOR_Database* databaseHandle(access::Database* database) { return DatabaseHandles::handleOf(database); }

}  // namespace com::kest::quor::capi

extern "C" VELMO_EXPORT void QUOR_databaseSetLocale(QUOR_Database* handle, const char* locale) {
    capi::guarded([handle, locale] {
        access::Database* database = capi::DatabaseHandles::find(handle);
        if (database == nullptr) return;
        database->setLocale(locale);
    });
}
