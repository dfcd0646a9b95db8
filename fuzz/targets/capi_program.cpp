// The C interface in any call order: the input is a program of up to 200 calls on the drawn town
// (written once per process), each an opcode byte and the operand bytes it reads (0 past the
// end). Handles come from three slots per family, and any handle operand may instead be null, a
// freed handle, a forged pointer or a live handle of another family. The library must take every
// such handle as the interface says: the function's failure value, nothing changed. Only the
// listed constant names are asked for, searches get search kinds, and description options hold
// no time scale: those end the process by design.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "fuzz/FuzzTarget.h"
#include "support/DrawnTown.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace ts = velmo::testsupport;

constexpr int kCalls = 200;
constexpr std::uint64_t kStepsPerProgram = 20000;
constexpr std::size_t kSlots = 3;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "C interface program: %s\n", what);
        std::abort();
    }
}

QUOR_Database* town() {
    static QUOR_Database* const handle = [] {
        static const ts::TempDir dir;
        const ts::RoadMaps maps = ts::drawnTown().write(dir);
        com::kest::quor::access::Database* db = com::kest::quor::capi::createDatabase(0);
        check(db != nullptr, "a database");
        for (const ts::RoadMapModel& m : maps.maps) check(db->addMap(m.path.c_str()) >= 0, "the town opens");
        return com::kest::quor::capi::databaseHandle(db);
    }();
    return handle;
}

// Every listed constant name, from the library's own list.
const std::vector<std::string>& constantNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        std::string_view all = QUOR_constantToString(nullptr);
        for (std::size_t at = 0; at <= all.size();) {
            const std::size_t bar = std::min(all.find('|', at), all.size());
            if (bar > at) out.emplace_back(all.substr(at, bar - at));
            at = bar + 1;
        }
        return out;
    }();
    return names;
}

const std::vector<QUOR_Constant>& searchKinds() {
    static const std::vector<QUOR_Constant> kinds = [] {
        std::vector<QUOR_Constant> out;
        for (const char* n : {"QUOR_SEARCH_POINT", "QUOR_SEARCH_POLYLINE", "QUOR_SEARCH_MULTI_POLYLINE", "QUOR_SEARCH_POLYGON",
                              "QUOR_SEARCH_ADJACENCY", "QUOR_SEARCH_NAMES"}) {
            out.push_back(QUOR_constantGet(n));
        }
        return out;
    }();
    return kinds;
}

class Program {
public:
    Program(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int small(int n) { return byte() % n; }
    std::size_t pick(std::size_t n) { return byte() % n; }
    // A text of up to 63 bytes, without zero bytes (a C string ends at one).
    std::string text() {
        const int n = small(64);
        std::string t;
        for (int i = 0; i < n && more(); ++i) {
            const char c = static_cast<char>(byte());
            if (c != '\0') t += c;
        }
        return t;
    }
    // Degrees around the town (about 0.006 each way), and sometimes far off or not a number.
    double degrees() {
        const std::uint8_t b = byte();
        if (b == 255) return std::nan("");
        if (b == 254) return 1e300;
        if (b == 253) return -181.0;
        return (static_cast<int>(b) - 128) * 0.00005;
    }
    double radius() {
        static const double radii[] = {0.0, 10.0, 50.0, 100.0, 1000.0, 1e10, -1.0, std::nan("")};
        return radii[small(8)];
    }
    int option() {
        static const int options[] = {-1, 0, 1, 2, 3, 4711, 1000000, 0x7FFFFFFF};
        return options[small(8)];
    }
    int index() { return static_cast<int>(static_cast<std::int8_t>(byte())); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The slots of one family: live handles, freed ones (kept to be passed again) and empty ones.
template <typename T>
struct Family {
    T* slot[kSlots] = {};
    bool live[kSlots] = {};

    bool isLive(const void* h) const {
        for (std::size_t i = 0; i < kSlots; ++i) {
            if (live[i] && slot[i] == h) return true;
        }
        return false;
    }
    T* any() const {
        for (std::size_t i = 0; i < kSlots; ++i) {
            if (live[i]) return slot[i];
        }
        return nullptr;
    }
};

alignas(16) unsigned char forgedBytes[256];

struct World {
    Family<QUOR_Point> points;
    Family<QUOR_Filter> filters;
    Family<QUOR_Search> searches;
    Family<QUOR_Router> routers;
    Family<QUOR_Path> paths;
    Family<QUOR_PathDesc> descs;
    Family<QUOR_Geocoder> geocoders;
    std::uint64_t steps = 0;

    // A live handle of some other family than T's, or null.
    void* other(const void* own) const {
        for (void* h : {static_cast<void*>(points.any()), static_cast<void*>(filters.any()), static_cast<void*>(searches.any()),
                        static_cast<void*>(routers.any()), static_cast<void*>(paths.any()), static_cast<void*>(descs.any()),
                        static_cast<void*>(geocoders.any())}) {
            if (h != nullptr && h != own) return h;
        }
        return nullptr;
    }
};

// A handle operand: a slot (live, freed or empty), null, forged, or another family's.
template <typename T>
struct Operand {
    T* handle = nullptr;
    std::size_t slot = kSlots;  // the slot it names, if any
    bool valid = false;         // a live handle of the family
};

template <typename T>
Operand<T> handle(Program& p, Family<T>& f, const World& w) {
    const std::uint8_t b = p.byte();
    Operand<T> o;
    switch (b % 8) {
        case 3: break;
        case 4: o.handle = reinterpret_cast<T*>(forgedBytes + (b >> 3) * 8); break;
        case 5: o.handle = static_cast<T*>(w.other(f.any())); break;
        default:
            o.slot = (b >> 3) % kSlots;
            o.handle = f.slot[o.slot];
            break;
    }
    // A freed handle whose address a live one reuses is that live handle.
    o.valid = o.handle != nullptr && f.isLive(o.handle);
    return o;
}

template <typename T>
void store(Family<T>& f, std::size_t slot, T* h, void (*freeHandle)(T*)) {
    if (f.live[slot]) freeHandle(f.slot[slot]);
    f.slot[slot] = h;
    f.live[slot] = h != nullptr;
}

template <typename T>
void release(Family<T>& f, const Operand<T>& o, void (*freeHandle)(T*)) {
    freeHandle(o.handle);
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (f.live[i] && f.slot[i] == o.handle) f.live[i] = false;
    }
}

template <typename T>
void releaseAll(Family<T>& f, void (*freeHandle)(T*)) {
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (f.live[i]) freeHandle(f.slot[i]);
        f.live[i] = false;
    }
}

// The database operand: the town's, null or forged.
QUOR_Database* database(Program& p) {
    const std::uint8_t b = p.byte();
    if (b % 8 == 6) return nullptr;
    if (b % 8 == 7) return reinterpret_cast<QUOR_Database*>(forgedBytes + (b >> 3) * 8);
    return town();
}

void run(Program& p, World& w) {
    QUOR_Database* db = nullptr;
    switch (p.small(48)) {
        case 0: store(w.points, p.pick(kSlots), QUOR_pointNew(), QUOR_pointFree); break;
        case 1: release(w.points, handle(p, w.points, w), QUOR_pointFree); break;
        case 2: {
            const auto h = handle(p, w.points, w);
            const double x = QUOR_pointX(h.handle);
            const double y = QUOR_pointY(h.handle);
            if (!h.valid) check(x == 0.0 && y == 0.0, "no point: 0.0");
            break;
        }
        case 3: store(w.filters, p.pick(kSlots), QUOR_filterNew(), QUOR_filterFree); break;
        case 4: release(w.filters, handle(p, w.filters, w), QUOR_filterFree); break;
        case 5: {
            const auto h = handle(p, w.filters, w);
            const std::string t = p.text();
            QUOR_filterAddTypeCode(h.handle, p.small(8) == 0 ? nullptr : t.c_str());
            break;
        }
        case 6: {
            const std::size_t slot = p.pick(kSlots);
            db = database(p);
            QUOR_Search* s = QUOR_searchNew(db, searchKinds()[p.pick(searchKinds().size())]);
            if (db != town()) check(s == nullptr, "no database: no search");
            store(w.searches, slot, s, QUOR_searchFree);
            break;
        }
        case 7: release(w.searches, handle(p, w.searches, w), QUOR_searchFree); break;
        case 8:
        case 9: {
            const bool ordered = p.small(2) != 0;
            const auto s = handle(p, w.searches, w);
            const auto f = handle(p, w.filters, w);
            bool on = false;
            if (ordered) {
                const double lon = p.degrees();
                const double lat = p.degrees();
                on = QUOR_searchBeginOrderedByDistanceA(s.handle, f.handle, lon, lat, p.radius());
            } else {
                on = QUOR_searchBegin(s.handle, f.handle);
            }
            if (!s.valid || !f.valid) check(!on, "no search or filter: false");
            break;
        }
        case 10: {
            const auto s = handle(p, w.searches, w);
            if (QUOR_searchNext(s.handle)) check(s.valid, "no search: false");
            break;
        }
        case 11: QUOR_searchStop(handle(p, w.searches, w).handle); break;
        case 12: {
            const auto s = handle(p, w.searches, w);
            const char* code = QUOR_searchGetTypeCode(s.handle);
            check(code != nullptr, "a type code text");
            if (!s.valid) check(std::strcmp(code, "(null)") == 0, "no search: (null)");
            break;
        }
        case 13: {
            const auto s = handle(p, w.searches, w);
            QUOR_searchGetPoint(s.handle, handle(p, w.points, w).handle);
            break;
        }
        case 14: {
            const auto s = handle(p, w.searches, w);
            const double lon = p.degrees();
            const double lat = p.degrees();
            const double d = QUOR_searchGetNearestPoint(s.handle, lon, lat, handle(p, w.points, w).handle);
            if (!s.valid) check(d == 0.0, "no search: 0.0");
            break;
        }
        case 15:
        case 16:
        case 17: {
            const auto s = handle(p, w.searches, w);
            const int n = QUOR_searchGetNameSize(s.handle);
            check(n >= 0 && (s.valid || n == 0), "a name count");
            const int i = p.index();
            const char* type = QUOR_searchGetNameType(s.handle, i);
            const char* value = QUOR_searchGetNameValue(s.handle, i);
            check(type != nullptr && value != nullptr, "name texts");
            if (i < 0 || i >= n) check(std::strcmp(type, "(null)") == 0 && std::strcmp(value, "(null)") == 0, "(null) outside the names");
            break;
        }
        case 18: {
            const auto s = handle(p, w.searches, w);
            const std::string t = p.text();
            const int n = QUOR_searchGetGroups(s.handle, p.small(8) == 0 ? nullptr : t.c_str());
            check(n >= 0 && (s.valid || n == 0), "a group count");
            break;
        }
        case 19: {
            const std::size_t slot = p.pick(kSlots);
            db = database(p);
            QUOR_Router* r = QUOR_routerNew(db);
            if (db != town()) check(r == nullptr, "no database: no router");
            store(w.routers, slot, r, QUOR_routerFree);
            break;
        }
        case 20: release(w.routers, handle(p, w.routers, w), QUOR_routerFree); break;
        case 21: QUOR_routerClear(handle(p, w.routers, w).handle); break;
        case 22: {
            const auto r = handle(p, w.routers, w);
            static const char* profiles[] = {"offroad=0.1|tc=31011050,v=1.0", "offroad=0.1|tc=31011040,v=2.0|tc=31011050,v=1.0",
                                             "smax=2|timeout=0.001", "ur=1"};
            const int pick = p.small(6);
            const std::string t = p.text();
            QUOR_routerConfigure(r.handle, pick == 4 ? t.c_str() : pick == 5 ? nullptr : profiles[pick]);
            break;
        }
        case 23:
        case 24: {
            const bool start = p.small(2) == 0;
            const auto r = handle(p, w.routers, w);
            const double lon = p.degrees();
            const double lat = p.degrees();
            const double radius = p.radius();
            const int option = p.option();
            if (start) {
                QUOR_routerAddStartPoint(r.handle, lon, lat, radius, option);
            } else {
                QUOR_routerAddDestinationPoint(r.handle, lon, lat, radius, option);
            }
            break;
        }
        case 25: {
            const auto r = handle(p, w.routers, w);
            if (QUOR_routerStart(r.handle)) check(r.valid, "no router: false");
            break;
        }
        case 26: {
            const auto r = handle(p, w.routers, w);
            const unsigned count = static_cast<unsigned>(p.byte()) * 4u;
            if (w.steps + count > kStepsPerProgram) break;
            w.steps += count;
            const double before = QUOR_routerGetProgress(r.handle);
            const bool running = QUOR_routerStep(r.handle, count);
            if (!r.valid) check(!running, "no router: false");
            const double after = QUOR_routerGetProgress(r.handle);
            check(after >= 0.0 && after <= 1.0, "progress from 0 to 1");
            if (running) check(after >= before, "progress never falls while a calculation runs");
            break;
        }
        case 27: {
            const auto r = handle(p, w.routers, w);
            if (QUOR_routerHasResult(r.handle)) check(r.valid, "no router: false");
            break;
        }
        case 28:
        case 29: {
            const auto r = handle(p, w.routers, w);
            const QUOR_Constant status = QUOR_routerGetStatus(r.handle);
            if (!r.valid) check(status == nullptr, "no router: null status");
            if (status != nullptr) check(std::strncmp(QUOR_constantToString(status), "QUOR_ROUTER_", 12) == 0, "a router status");
            break;
        }
        case 30: {
            const auto r = handle(p, w.routers, w);
            QUOR_routerGetPath(r.handle, handle(p, w.paths, w).handle);
            break;
        }
        case 31: {
            const std::size_t slot = p.pick(kSlots);
            db = p.small(4) == 0 ? nullptr : database(p);
            QUOR_Path* path = QUOR_pathNew(db);
            if (db != nullptr && db != town()) check(path == nullptr, "a forged database: no path");
            store(w.paths, slot, path, QUOR_pathFree);
            break;
        }
        case 32: release(w.paths, handle(p, w.paths, w), QUOR_pathFree); break;
        case 33:
        case 35: {
            const auto h = handle(p, w.paths, w);
            int walked = 0;
            for (bool on = QUOR_pathBeginPoints(h.handle); on && walked < 1000; on = QUOR_pathNextPoint(h.handle)) {
                check(h.valid, "no path: no point");
                ++walked;
            }
            break;
        }
        case 34: {
            const auto h = handle(p, w.paths, w);
            QUOR_pathGetPoint(h.handle, handle(p, w.points, w).handle);
            if (p.small(2) == 0 && QUOR_pathNextPoint(h.handle)) check(h.valid, "no path: false");
            break;
        }
        case 36: {
            const std::size_t slot = p.pick(kSlots);
            const auto h = handle(p, w.paths, w);
            const int flag = p.small(3) - 1;
            static const char* options[] = {"", "vehicle=car|verbosity=3|locale=en_US|types=31011040(13.9),31011050(8.3)",
                                            "vehicle=pedestrian|verbosity=0", "verbosity=2|locale=de"};
            const int pick = p.small(6);
            std::string t = p.text();
            // A malformed time scale ends the process by design.
            if (t.find("timesc") != std::string::npos) t.clear();
            QUOR_PathDesc* d = QUOR_pathDescNew(h.handle, flag, pick == 4 ? t.c_str() : pick == 5 ? nullptr : options[pick]);
            if (!h.valid) check(d == nullptr, "no path: no description");
            store(w.descs, slot, d, QUOR_pathDescFree);
            break;
        }
        case 37: release(w.descs, handle(p, w.descs, w), QUOR_pathDescFree); break;
        case 38:
        case 39:
        case 40: {
            const auto d = handle(p, w.descs, w);
            const int n = QUOR_pathDescGetSize(d.handle);
            check(n >= 0 && (d.valid || n == 0), "an entry count");
            const int i = p.index();
            const double lon = QUOR_pathDescGetLongitude(d.handle, i);
            const double lat = QUOR_pathDescGetLatitude(d.handle, i);
            if (i < 0 || i >= n) check(std::isnan(lon) && std::isnan(lat), "NaN outside the entries");
            break;
        }
        case 41: {
            const std::size_t slot = p.pick(kSlots);
            db = database(p);
            QUOR_Geocoder* g = QUOR_geocoderNew(db);
            if (db != town()) check(g == nullptr, "no database: no geocoder");
            store(w.geocoders, slot, g, QUOR_geocoderFree);
            break;
        }
        case 42: {
            const std::size_t slot = p.pick(kSlots);
            const auto g = handle(p, w.geocoders, w);
            QUOR_Geocoder* copy = QUOR_geocoderNewCopy(g.handle);
            if (!g.valid) check(copy == nullptr, "no geocoder: no copy");
            store(w.geocoders, slot, copy, QUOR_geocoderFree);
            break;
        }
        case 43: release(w.geocoders, handle(p, w.geocoders, w), QUOR_geocoderFree); break;
        case 44: {
            const auto g = handle(p, w.geocoders, w);
            const std::string query = p.text();
            const std::string fields = p.text();
            const int pick = p.small(4);
            const int n = QUOR_geocoderStart(g.handle, pick == 0 ? nullptr : query.c_str(), pick == 1 ? fields.c_str() : nullptr);
            check(n >= 0 && (g.valid || n == 0), "a result count");
            if (g.valid && pick != 0) check(QUOR_geocoderGetResult(g.handle, static_cast<unsigned>(n)) == nullptr, "no result at the count");
            break;
        }
        case 45: {
            const auto g = handle(p, w.geocoders, w);
            const char* text = QUOR_geocoderGetResult(g.handle, static_cast<unsigned>(p.small(8)));
            if (!g.valid) check(text == nullptr, "no geocoder: NULL");
            break;
        }
        case 46: {
            db = database(p);
            const std::string t = p.text();
            QUOR_databaseSetLocale(db, p.small(4) == 0 ? nullptr : t.c_str());
            break;
        }
        default: {
            const std::vector<std::string>& names = constantNames();
            const QUOR_Constant c = QUOR_constantGet(names[static_cast<std::size_t>(p.byte()) % names.size()].c_str());
            check(c != nullptr, "a listed constant");
            const QUOR_Constant forged = reinterpret_cast<QUOR_Constant>(forgedBytes + p.small(32) * 8);
            check(std::strcmp(QUOR_constantToString(forged), "(null)") == 0, "a forged constant: (null)");
            check(QUOR_constantToString(c) != nullptr, "a constant's name");
            break;
        }
    }
}

}  // namespace

#ifndef VELMO_FUZZ_SEED_WRITER
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    town();
    constantNames();
    searchKinds();
    return 0;
}
#endif

VELMO_FUZZ_TARGET(data, size) {
    Program p(data, size);
    World w;
    for (int call = 0; call < kCalls && p.more(); ++call) run(p, w);
    releaseAll(w.descs, QUOR_pathDescFree);
    releaseAll(w.paths, QUOR_pathFree);
    releaseAll(w.routers, QUOR_routerFree);
    releaseAll(w.geocoders, QUOR_geocoderFree);
    releaseAll(w.searches, QUOR_searchFree);
    releaseAll(w.filters, QUOR_filterFree);
    releaseAll(w.points, QUOR_pointFree);
    QUOR_databaseSetLocale(town(), nullptr);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Opcodes and operands as the program reads them; slot operands are 0, 8 and 16.
    auto call = [](std::initializer_list<int> bytes) {
        std::string s;
        for (int b : bytes) s += static_cast<char>(b);
        return s;
    };
    // A route from the middle of A-B to the middle of C-E, stepped to its end, walked and described.
    const std::string route = call({19, 0, 0}) + call({23, 0, 0, 142, 150, 2, 2}) + call({24, 1, 0, 185, 139, 2, 2}) +
                              call({25, 0}) + call({26, 0, 250}) + call({27, 0}) + call({28, 0}) + call({31, 0, 1, 0}) +
                              call({30, 0, 0}) + call({33, 0}) + call({36, 0, 0, 2, 1}) + call({38, 0, 1}) +
                              call({39, 0, 255}) + call({0, 0}) + call({34, 0, 0, 1});
    seeds.add(route);
    // Searches of every kind, begun plain and by distance, read and stopped.
    std::string search = call({3, 0}) + call({5, 0, 8, '3', '1', '0', '1', '1', '0', '5', '0', 1});
    for (int kind = 0; kind < 6; ++kind) {
        search += call({6, 0, 0, kind}) + call({8, 0, 0, 0}) + call({9, 1, 0, 0, 128, 128, 3}) + call({10, 0}) +
                  call({12, 0}) + call({0, 0}) + call({13, 0, 0}) + call({14, 0, 130, 130, 0}) + call({15, 0, 0}) +
                  call({18, 0, 7, 'c', 'o', 'u', 'n', 't', 'r', 'y', 1}) + call({11, 0}) + call({7, 0});
    }
    seeds.add(search);
    // Geocoding, a copy, then every family handed freed, forged, null and other-family handles.
    std::string handles = call({41, 0, 0}) + call({44, 0, 12, 'H', 'a', 'u', 'p', 't', 's', 't', 'r', 'a', 's', 's', 'e', 0, 2}) +
                          call({42, 1, 0}) + call({45, 8, 0}) + call({43, 0}) + call({45, 0, 0});
    for (int mode : {0, 3, 4, 5, 12}) {
        for (int op : {1, 2, 4, 7, 10, 12, 15, 20, 21, 25, 26, 27, 28, 32, 33, 37, 38, 43, 44, 45}) handles += call({op, mode, 1});
    }
    handles += call({46, 0, 2, 'e', 'n', 1}) + call({47, 3, 9});
    seeds.add(handles);
}
