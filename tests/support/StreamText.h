#pragma once
// The bytes left in a runtime stream as text, "<null>" for no stream.
#include <cstdint>
#include <string>

#include "tolv/base/java/io/InputStream.h"

namespace velmo::test {

inline std::string readAll(const tolv::base::java::io::InputStreamPtr& in) {
    if (in.isNull()) return "<null>";
    std::string out;
    for (std::int32_t b = in->read(); b >= 0; b = in->read()) out += static_cast<char>(b);
    in->close();
    return out;
}

}  // namespace velmo::test
