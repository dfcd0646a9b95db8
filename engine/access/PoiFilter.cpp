#include "engine/access/PoiFilter.h"

namespace com::kest::quor::access {

void PoiFilter::print(std::ostream& out) const {
    ExternFilter::print(out);
    out << "PoiFilter:\n";
    out.flush();
    out << "  category restrictions: size=" << static_cast<std::uint32_t>(typeCodes.size()) << " values=";
    for (std::size_t i = 0; i < typeCodes.size(); ++i) {
        if (i > 0) out << ",";
        out << (typeCodes[i].typeCode != nullptr ? typeCodes[i].typeCode : "(null)");
    }
    out << "\n";
    out.flush();
}

}  // namespace com::kest::quor::access
