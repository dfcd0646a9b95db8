#include "engine/access/ProjectionRegistry.h"

#include <functional>

#include "base/Containers.h"
#include "engine/access/ProjectionTable.h"

namespace com::kest::quor::access {

namespace {

using com::kest::base::KString;

// Owns its handles. Made after the projection context, so that it is destroyed before it.
class ProjectionCache {
public:
    ProjectionCache() { prepareProjectionContext(); }
    ~ProjectionCache() {
        for (auto& [text, handle] : entries) releaseProjection(handle);
    }
    ProjectionCache(const ProjectionCache&) = delete;
    ProjectionCache& operator=(const ProjectionCache&) = delete;

    com::kest::base::KMap<const char*, ProjectionHandle*, std::less<const char*>> entries;
};

ProjectionCache& projectionCache() {
    static ProjectionCache cache;
    return cache;
}

ProjectionHandle* resolve(const char* text) {
    const std::optional<std::string_view> row =
        findProjectionDefinition(std::string_view(projectionTableText, projectionTableSize), text);
    if (!row) return createProjection(text);
    const KString definition(*row);
    return createProjection(definition.c_str());
}

}  // namespace

base::StringPool& projectionNamePool() {
    static base::StringPool pool(10, 2, 0, true);
    return pool;
}

std::size_t projectionCacheSize() { return projectionCache().entries.size(); }

std::optional<std::string_view> findProjectionDefinition(std::string_view table, std::string_view name) {
    KString key;
    key.reserve(name.size() + 2);
    key += '[';
    key += name;
    key += ']';
    const std::size_t at = table.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t begin = at + key.size();
    const std::size_t end = table.find('\n', begin);
    return table.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

const ProjectionHandle* findProjection(const char* text) {
    if (text == nullptr) return nullptr;
    base::StringPool& pool = projectionNamePool();
    auto& entries = projectionCache().entries;
    if (const char* pooled = pool.find(text)) {
        if (auto it = entries.find(pooled); it != entries.end()) return it->second;
    }
    ProjectionHandle* handle = resolve(text);
    try {
        entries.emplace(pool.intern(text), handle);
    } catch (...) {
        releaseProjection(handle);
        throw;
    }
    return handle;
}

}  // namespace com::kest::quor::access
