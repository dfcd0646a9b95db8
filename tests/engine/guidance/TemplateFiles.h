#pragma once
// The committed template text of a locale, as it stands in the source tree.
#include <fstream>
#include <sstream>
#include <string>

namespace guidance_test {

inline std::string readTemplateFile(const std::string& locale) {
    std::ifstream in(std::string(VELMO_TEMPLATE_DIR) + "/" + locale + ".txt", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace guidance_test
