#pragma once
// An element view of the feature construction that hands out what a test scripted: walks, names,
// map-group values and the one-way flag, for cases the engine cannot produce on demand.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Containers.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/base/MapGroups.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace velmo::test::kvdf {

using com::kest::quor::access::Position;

struct ScriptedPoint {
    std::int32_t reference;
    Position at;
};
using Walk = std::vector<ScriptedPoint>;

struct ScriptedElement {
    const char* typeCode = nullptr;
    std::uint32_t number = 1;
    std::uint16_t mapIndex = 0;
    com::kest::quor::access::BoundingBoxRegion box;
    Walk starts;
    Walk all;
    Walk clipped;
    Position position = Position{0, 0};
    // By interned name type.
    std::map<const char*, std::string> names;
    // By name-type text.
    std::map<std::string, std::string> namesByText;
    // Each value is an entry of the key "Level"; nullopt an entry without value.
    std::vector<std::optional<std::string>> levels;
    bool oneWay = false;
};

// Records what the construction asked of the clipped walk.
struct ClipCall {
    com::kest::quor::access::BoundingBoxRegion clip;
    double metres = 0.0;
};

template <std::uint32_t Kind>
class ScriptedView {
public:
    static constexpr std::uint32_t kKind = Kind;
    static constexpr std::int8_t kStartKind = Kind == 3 ? 3 : 2;
    static constexpr bool kPinClipped = Kind == 3;

    explicit ScriptedView(const ScriptedElement& e) : element(e) {}

    const char* typeCode() const { return element.typeCode; }
    std::uint32_t number() const { return element.number; }
    std::uint16_t mapIndex() const { return element.mapIndex; }
    com::kest::quor::access::BoundingBoxRegion box() const { return element.box; }
    Position position() const { return element.position; }
    bool oneWay() const { return element.oneWay; }
    void groupValues(const char* key, com::kest::quor::base::MapGroupList& out) {
        for (const auto& v : element.levels) {
            com::kest::quor::base::MapGroupEntry& e = entries_.emplace_back();
            e.key = key;
            e.value = v ? v->c_str() : nullptr;
            out.push_back(&e);
        }
    }
    bool nameOfType(const char* type, com::kest::base::KString& out) const {
        const auto it = element.names.find(type);
        if (it == element.names.end()) return false;
        out = it->second.c_str();
        return true;
    }
    bool nameOfTypeText(const char* text, com::kest::base::KString& out) const {
        const auto it = element.namesByText.find(text);
        if (it == element.namesByText.end()) return false;
        out = it->second.c_str();
        return true;
    }
    template <class F>
    void starts(F&& f) {
        for (const auto& p : element.starts) f(p.reference, p.at);
    }
    template <class F>
    void all(F&& f) {
        for (const auto& p : element.all) {
            ++allRead;
            if (!f(p.reference, p.at)) return;
        }
    }
    template <class F>
    void clipped(const com::kest::quor::access::BoundingBoxRegion& clip, double metres, F&& f) {
        calls.push_back({clip, metres});
        for (const auto& p : element.clipped) f(p.reference, p.at);
    }

    const ScriptedElement& element;
    std::vector<ClipCall> calls;
    std::size_t allRead = 0;

private:
    std::deque<com::kest::quor::base::MapGroupEntry> entries_;
};

}  // namespace velmo::test::kvdf
