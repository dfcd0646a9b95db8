#include "engine/geo/FoldedNameOrder.h"

#include "engine/access/UnicodeFolding.h"
#include "engine/base/NameMatching.h"

namespace com::kest::quor::geo {

int compareNamesFolded(std::string_view a, std::string_view b, bool prefixMode) {
    return base::compareFolded(access::foldCodePointAscii, a, b, prefixMode);
}

bool namesEqualFolded(std::string_view name, std::string_view text, bool prefixMode) {
    return compareNamesFolded(name, text, prefixMode) == 0;
}

bool namesCodePointLess(const char* a, const char* b, unsigned char mode) {
    return mode == 0 ? access::codePointLess(a, b) : access::codePointPrefixLess(a, b);
}

}  // namespace com::kest::quor::geo
