#include "toolkit/feature/kvdf/MapFilePath.h"

namespace com::kest::map::tarnel::feature::kvdf {

namespace lang = ::tolv::base::java::lang;

lang::StringPtr withoutSchemePrefix(const lang::StringPtr& path) {
    if (path.isNull()) return path;
    const std::int32_t colon = path->indexOf(u':');
    if (colon < 2) return path;
    const std::int32_t slash = path->indexOf(u'/');
    if (slash >= 0 && slash < colon) return path;
    return path->substring(colon + 1);
}

}  // namespace com::kest::map::tarnel::feature::kvdf
