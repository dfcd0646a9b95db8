#include "toolkit/feature/kvdf/EngineText.h"

#include <sstream>

namespace com::kest::map::tarnel::feature::kvdf {

::tolv::base::java::lang::StringPtr regionText(const com::kest::quor::access::Region& region) {
    std::ostringstream out;
    region.print(out);
    std::string text = out.str();
    // The engine ends its region lines; the diagnostics put their own line ends.
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return ::tolv::base::java::lang::String::fromUTF8(text.c_str());
}

}  // namespace com::kest::map::tarnel::feature::kvdf
