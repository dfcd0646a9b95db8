#pragma once
// The reader of routing profile texts: groups split at "|", items at ",", key and value at "=".
// Blanks, tabs and newlines are dropped; carriage returns stay and make a number fail. Global keys
// reach the handler at once, in text order; a group reaches it at its end.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::routing {

// The default of r, s and c; a c of this value counts as not given.
inline constexpr double kProfileUnset = 1e10;

enum class ProfileGlobal { offroad, smax, timeout, virtualSpeed, alternativePenalty };

// The values one group collected, starting from the defaults.
struct ProfileGroup {
    const char* typeCode = nullptr;  // interned; null when the group gave no "tc"
    double r = kProfileUnset;
    double s = kProfileUnset;
    double v = -1.0;
    double c = kProfileUnset;
    double t = 0.0;
    double k = 0.0;
    std::int32_t l = -1;
    std::int32_t m = 0;
    bool o = false;
    bool u = false;
};

class ProfileHandler {
public:
    virtual void global(ProfileGlobal key, double value) = 0;
    virtual void ur(bool flag) = 0;
    virtual void groupEnd(const ProfileGroup& group) = 0;

protected:
    ~ProfileHandler() = default;
};

// The text without " ", "\t" and "\n".
com::kest::base::KString withoutProfileBlanks(std::string_view text);

// False at the first value that does not convert; the handler has then seen everything before it.
bool readProfile(std::string_view text, ProfileHandler& handler);

// The profile a context applies while it has none of its own: every road type at speed 1, the
// straight links at 0.1.
std::string_view defaultProfileText();

}  // namespace com::kest::quor::routing
