#pragma once
// Inputs that carry several texts: the parts are separated by zero bytes, and the last part takes
// the rest of the input, zeros included. Targets split with it, seeds are joined with it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::fuzz {

// Exactly count parts; missing parts are empty.
inline std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t zero = rest.find('\0');
        if (zero == std::string_view::npos) break;
        parts.push_back(rest.substr(0, zero));
        rest.remove_prefix(zero + 1);
    }
    parts.push_back(rest);
    parts.resize(count);
    return parts;
}

inline std::string joinParts(std::initializer_list<std::string_view> parts) {
    std::string joined;
    bool first = true;
    for (std::string_view p : parts) {
        if (!first) joined += '\0';
        joined.append(p);
        first = false;
    }
    return joined;
}

}  // namespace velmo::fuzz
