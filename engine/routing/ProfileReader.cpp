#include "engine/routing/ProfileReader.h"

#include "engine/base/TypeCode.h"
#include "engine/routing/ProfileNumbers.h"

namespace com::kest::quor::routing {

namespace {

using com::kest::base::KString;

// Calls f for every part of text between separators, empty parts included.
template <typename F>
void forEachPart(std::string_view text, char separator, F&& f) {
    for (;;) {
        const std::size_t stop = text.find(separator);
        f(text.substr(0, stop));
        if (stop == std::string_view::npos) return;
        text.remove_prefix(stop + 1);
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// One item into the group or the handler: false when its value does not convert.
bool readItem(std::string_view key, std::string_view value, ProfileGroup& group, ProfileHandler& handler) {
    double number = 0.0;
    auto global = [&](ProfileGlobal which) {
        if (!parseProfileDouble(value, number)) return false;
        handler.global(which, number);
        return true;
    };
    if (key == "offroad") return global(ProfileGlobal::offroad);
    if (key == "smax") return global(ProfileGlobal::smax);
    if (key == "timeout") return global(ProfileGlobal::timeout);
    if (key == "virtual") return global(ProfileGlobal::virtualSpeed);
    if (key == "alternative-penalty") return global(ProfileGlobal::alternativePenalty);
    if (key == "ur") {
        bool flag = false;
        if (!parseProfileBoolean(value, flag)) return false;
        handler.ur(flag);
        return true;
    }
    if (key == "tc") {
        const KString code(value.data(), value.size());
        group.typeCode = base::TypeCode::lookup(true, code.c_str(), static_cast<std::uint32_t>(code.size()));
        return true;
    }
    if (key.size() != 1) return true;
    switch (key.front()) {
        case 'r': return parseProfileDouble(value, group.r);
        case 's': return parseProfileDouble(value, group.s);
        case 'v': return parseProfileDouble(value, group.v);
        case 'c': return parseProfileDouble(value, group.c);
        case 't': return parseProfileDouble(value, group.t);
        case 'k': return parseProfileDouble(value, group.k);
        case 'l': return parseProfileInteger(value, group.l);
        case 'm': return parseProfileInteger(value, group.m);
        case 'o': return parseProfileBoolean(value, group.o);
        case 'u': return parseProfileBoolean(value, group.u);
        default: return true;
    }
}

}  // namespace

KString withoutProfileBlanks(std::string_view text) {
    KString out;
    out.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c)) out.push_back(c);
    }
    return out;
}

bool readProfile(std::string_view text, ProfileHandler& handler) {
    const KString cleaned = withoutProfileBlanks(text);
    bool ok = true;
    forEachPart(cleaned, '|', [&](std::string_view groupText) {
        if (!ok) return;
        ProfileGroup group;
        forEachPart(groupText, ',', [&](std::string_view item) {
            if (!ok) return;
            const std::size_t equals = item.find('=');
            if (equals == std::string_view::npos) return;
            const std::string_view key = item.substr(0, equals);
            const std::string_view value = item.substr(equals + 1);
            if (value.empty() || value.find('=') != std::string_view::npos) return;
            ok = readItem(key, value, group, handler);
        });
        if (ok) handler.groupEnd(group);
    });
    return ok;
}

std::string_view defaultProfileText() {
    return "offroad=0.1 |tc=31011010, v=1.0 | tc=31011020, v=1.0 | tc=31011030, v=1.0 | tc=31011040, v=1.0 | "
           "tc=31011050, v=1.0 | tc=31011060, v=1.0 | tc=31011070, v=1.0 | tc=31011080, v=1.0 | "
           "tc=31011090, v=1.0 | tc=31011100, v=1.0 | tc=31011110, v=1.0 | tc=31011130, v=1.0 | "
           "tc=31011140, v=1.0 | ";
}

}  // namespace com::kest::quor::routing
