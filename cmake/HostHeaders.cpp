// The headers a C++ host includes to open map files, create a database and read the engine's
// results: the install step installs them with every project header they include in turn.
#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/Position.h"
#include "engine/guidance/RouteDescription.h"
