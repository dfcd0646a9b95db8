#include "engine/access/ProjAdapter.h"

#include <proj.h>

#include <cmath>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::access {

struct ProjectionHandle {
    PJ* crs;
    bool latLong;
    // Identifies the handle as a transform target; addresses can be reused.
    std::uint64_t serial;
    // By target serial; null where no transform could be made. Bookkeeping, not part of what the
    // handle describes.
    mutable com::kest::base::KMap<std::uint64_t, PJ*> transforms;
    // The last pair used, so that a run of points to one target skips the map.
    mutable std::uint64_t lastTarget = 0;
    mutable PJ* lastTransform = nullptr;
};

namespace {

using com::kest::base::KString;


constexpr int kNoProjection = -1;
constexpr int kNoTransform = -2;
constexpr int kNotFinite = -3;

void ignoreMessage(void*, int, const char*) {}

// The library's own context: silent, offline, data from the installed directory only, and the
// classic "+init=file:id" rules, whatever the process environment says.
class ProjectionContext {
public:
    ProjectionContext() : context_(proj_context_create()) {
        if (context_ == nullptr) return;
        proj_log_func(context_, nullptr, ignoreMessage);
        proj_log_level(context_, PJ_LOG_NONE);
        proj_context_set_enable_network(context_, 0);
        const char* const paths[] = {VELMO_PROJ_DATADIR};
        proj_context_set_search_paths(context_, 1, paths);
        proj_context_use_proj4_init_rules(context_, 1);
    }
    ~ProjectionContext() {
        if (context_ != nullptr) proj_context_destroy(context_);
    }
    ProjectionContext(const ProjectionContext&) = delete;
    ProjectionContext& operator=(const ProjectionContext&) = delete;

    // Null when the library could not make one: then nothing is created.
    PJ_CONTEXT* get() const { return context_; }

private:
    PJ_CONTEXT* context_;
};

ProjectionContext& context() {
    static ProjectionContext instance;
    return instance;
}

std::uint32_t& creationCount() {
    static std::uint32_t count = 0;
    return count;
}

bool separates(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isWhiteSpace(char c) { return separates(c) || c == '\r' || c == '\v' || c == '\f'; }

// The classic reading of a definition: a parameter starts at a "+" at the start or after a blank,
// tab or line feed and runs to the white space before the next one; text in front of the first is
// dropped. Gives the library's form "+a +b ... +type=crs", or false where the classic reading
// failed: no parameter, or white space inside one.
bool classicParameters(std::string_view text, KString& out) {
    bool hasType = false;
    std::size_t i = 0;
    while (i < text.size() && !(text[i] == '+' && (i == 0 || separates(text[i - 1])))) ++i;
    while (i < text.size()) {
        std::size_t next = i + 1;
        while (next < text.size() && !(text[next] == '+' && separates(text[next - 1]))) ++next;
        std::size_t end = next;
        while (end > i && separates(text[end - 1])) --end;
        const std::string_view parameter = text.substr(i, end - i);
        for (char c : parameter) {
            if (isWhiteSpace(c)) return false;
        }
        if (!out.empty()) out += ' ';
        out += parameter;
        hasType = hasType || parameter == "+type=crs";
        i = next;
    }
    if (out.empty()) return false;
    if (!hasType) out += " +type=crs";
    return true;
}

bool isGeographicType(PJ_TYPE type) {
    return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS || type == PJ_TYPE_GEOGRAPHIC_CRS;
}

// Geographic itself, the base of a system with a datum shift attached, or the horizontal part of a
// system with heights.
bool hasGeographicCoordinates(PJ_CONTEXT* ctx, const PJ* crs) {
    const PJ_TYPE type = proj_get_type(crs);
    if (isGeographicType(type)) return true;
    PJ* part = nullptr;
    if (type == PJ_TYPE_BOUND_CRS) part = proj_get_source_crs(ctx, crs);
    if (type == PJ_TYPE_COMPOUND_CRS) part = proj_crs_get_sub_crs(ctx, crs, 0);
    if (part == nullptr) return false;
    const bool result = hasGeographicCoordinates(ctx, part);
    proj_destroy(part);
    return result;
}

// Made once per pair and kept with the source; east/north axis order on both sides.
PJ* transformFor(const ProjectionHandle& source, const ProjectionHandle& target) {
    if (source.lastTarget == target.serial) return source.lastTransform;
    auto [slot, inserted] = source.transforms.try_emplace(target.serial, nullptr);
    if (inserted) {
        PJ_CONTEXT* ctx = context().get();
        if (PJ* operation = proj_create_crs_to_crs_from_pj(ctx, source.crs, target.crs, nullptr, nullptr)) {
            slot->second = proj_normalize_for_visualization(ctx, operation);
            proj_destroy(operation);
        }
    }
    source.lastTarget = target.serial;
    source.lastTransform = slot->second;
    return slot->second;
}

}  // namespace

void prepareProjectionContext() { context(); }

std::uint32_t projectionCreationCount() { return creationCount(); }

ProjectionHandle* createProjection(const char* definition) {
    ++creationCount();
    PJ_CONTEXT* ctx = context().get();
    if (definition == nullptr || ctx == nullptr) return nullptr;
    KString text;
    if (!classicParameters(definition, text)) return nullptr;
    PJ* crs = proj_create(ctx, text.c_str());
    if (crs == nullptr) return nullptr;
    if (!proj_is_crs(crs)) {
        proj_destroy(crs);
        return nullptr;
    }
    static std::uint64_t serials = 0;
    ProjectionHandle* handle = nullptr;
    try {
        handle = new ProjectionHandle{crs, hasGeographicCoordinates(ctx, crs), ++serials, {}};
    } catch (...) {
        proj_destroy(crs);
        throw;
    }
    return handle;
}

bool isLatLong(const ProjectionHandle* projection) { return projection != nullptr && projection->latLong; }

int transformPoint(const ProjectionHandle* source, const ProjectionHandle* target, double& x, double& y, double& z) {
    if (source == nullptr || target == nullptr) return kNoProjection;
    PJ* operation = transformFor(*source, *target);
    if (operation == nullptr) return kNoTransform;
    PJ_COORD in = proj_coord(x, y, z, HUGE_VAL);
    if (source->latLong) {
        in.xyzt.x *= kRadiansToDegrees;
        in.xyzt.y *= kRadiansToDegrees;
    }
    const PJ_COORD out = proj_trans(operation, PJ_FWD, in);
    // A failing transform answers with infinite coordinates; its error number outlives the call, so
    // it is read and cleared only then.
    if (!std::isfinite(out.xyzt.x) || !std::isfinite(out.xyzt.y) || !std::isfinite(out.xyzt.z)) {
        const int error = proj_errno_reset(operation);
        return error != 0 ? error : kNotFinite;
    }
    x = out.xyzt.x;
    y = out.xyzt.y;
    z = out.xyzt.z;
    if (target->latLong) {
        x *= kDegreesToRadians;
        y *= kDegreesToRadians;
    }
    return 0;
}

bool areaOfUse(const ProjectionHandle* projection, const ProjectionHandle* geographic, double& minX, double& minY,
               double& maxX, double& maxY) {
    PJ_CONTEXT* ctx = context().get();
    if (projection == nullptr || geographic == nullptr || !geographic->latLong || ctx == nullptr) return false;
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
    if (!proj_get_area_of_use(ctx, projection->crs, &west, &south, &east, &north, nullptr)) return false;
    // The library's mark of an unknown area.
    if (west <= -1000.0 || !(west < east) || !(south < north)) return false;
    double box[4] = {west, south, east, north};
    if (!projection->latLong) {
        PJ* operation = transformFor(*geographic, *projection);
        if (operation == nullptr) return false;
        double out[4] = {};
        if (!proj_trans_bounds(ctx, operation, PJ_FWD, west, south, east, north, &out[0], &out[1], &out[2], &out[3],
                               21)) {
            proj_errno_reset(operation);
            return false;
        }
        for (int i = 0; i < 4; ++i) box[i] = out[i];
    } else {
        for (double& v : box) v *= kDegreesToRadians;
    }
    for (const double v : box) {
        if (!std::isfinite(v)) return false;
    }
    minX = box[0];
    minY = box[1];
    maxX = box[2];
    maxY = box[3];
    return true;
}

void releaseProjection(ProjectionHandle* projection) {
    if (projection == nullptr) return;
    for (auto& [serial, operation] : projection->transforms) {
        if (operation != nullptr) proj_destroy(operation);
    }
    proj_destroy(projection->crs);
    delete projection;
}

}  // namespace com::kest::quor::access
