#pragma once
// The one place where public handle types and engine objects meet. Each family keeps the handles
// the library issued and has not freed; a pointer outside that set (forged, freed, of another
// family) converts to null. Every call runs under the API lock.
#include <new>
#include <utility>

#include "base/Containers.h"
#include "capi/include/velmosdkqt/quor.h"

namespace com::kest::quor::access {
class Database;
class ExternFilter;
struct EnginePoint;
}  // namespace com::kest::quor::access

namespace com::kest::quor::routing {
class BidirectionalRouter;
}

namespace com::kest::quor::guidance {
class RouteDescription;
}

namespace com::kest::quor::capi {

class SearchHandle;
struct PathHandle;

template <typename Public, typename Engine>
class HandleFamily {
public:
    // A new object, recorded as issued; throws std::bad_alloc with nothing made.
    template <typename... Args>
    static Engine* create(Args&&... args) {
        auto* object = new Engine(std::forward<Args>(args)...);
        try {
            issued().insert(object);
        } catch (...) {
            delete object;
            throw;
        }
        return object;
    }
    // Ignores handles that are not issued.
    static void destroy(Public* handle) { delete withdraw(handle); }
    static Public* handleOf(Engine* object) { return reinterpret_cast<Public*>(object); }
    // The object behind an issued handle, else null.
    static Engine* find(const Public* handle) {
        Engine* object = reinterpret_cast<Engine*>(const_cast<Public*>(handle));
        return handle != nullptr && issued().count(object) != 0 ? object : nullptr;
    }
    // Takes the handle out of the set before its memory goes; null when it was not issued.
    static Engine* withdraw(Public* handle) {
        Engine* object = find(handle);
        if (object != nullptr) issued().erase(object);
        return object;
    }

private:
    using IssuedSet = com::kest::base::KUnorderedSet<const Engine*>;
    // Never destroyed, like the API mutex: a host may still call in while the process exits,
    // after the function-local statics made later than its exit handler are gone.
    static IssuedSet& issued() {
        alignas(IssuedSet) static unsigned char storage[sizeof(IssuedSet)];
        static IssuedSet* const set = ::new (static_cast<void*>(storage)) IssuedSet();
        return *set;
    }
};

using DatabaseHandles = HandleFamily<QUOR_Database, access::Database>;
using PointHandles = HandleFamily<QUOR_Point, access::EnginePoint>;
using FilterHandles = HandleFamily<QUOR_Filter, access::ExternFilter>;
using SearchHandles = HandleFamily<QUOR_Search, SearchHandle>;
using RouterHandles = HandleFamily<QUOR_Router, routing::BidirectionalRouter>;
using PathHandles = HandleFamily<QUOR_Path, PathHandle>;
using PathDescHandles = HandleFamily<QUOR_PathDesc, guidance::RouteDescription>;

}  // namespace com::kest::quor::capi
