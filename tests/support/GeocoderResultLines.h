#pragma once
// A geocoder handle's results as a host reads them: every result line of one run, and the value
// of one "|key=" field of a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"

namespace velmo::testsupport {

inline std::vector<std::string> geocoderResultLines(QUOR_Geocoder* h, const std::string& query, const std::string& fields) {
    const int count = QUOR_geocoderStart(h, query.c_str(), fields.c_str());
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        const char* t = QUOR_geocoderGetResult(h, static_cast<unsigned>(i));
        EXPECT_NE(t, nullptr);
        if (t != nullptr) out.push_back(t);
    }
    return out;
}

// Empty without the field.
inline std::string resultLineValue(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("|" + key + "=");
    if (at == std::string::npos) return {};
    const std::size_t begin = at + key.size() + 2;
    return line.substr(begin, line.find('|', begin) - begin);
}

}  // namespace velmo::testsupport
