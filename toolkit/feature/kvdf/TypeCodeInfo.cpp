#include "toolkit/feature/kvdf/TypeCodeInfo.h"

#include "toolkit/feature/kvdf/EngineText.h"
#include "tolv/base/java/lang/Double.h"

namespace com::kest::map::tarnel::feature::kvdf {

namespace lang = ::tolv::base::java::lang;
using lang::Double;
using lang::String;
using lang::StringPtr;

void TypeCodeInfo::reset() {
    toolkitType = StringPtr();
    properties.clear();
    region.clear();
}

StringPtr TypeCodeInfo::toString() const {
    StringPtr names = String::fromUTF8("");
    bool first = true;
    for (const auto& entry : properties) {
        if (!first) names = names + ", ";
        names = names + String::fromUTF8(entry.first);
        first = false;
    }
    const auto yesNo = [](bool b) { return String::fromUTF8(b ? "yes" : "no"); };
    return String::fromUTF8("TypeCodeInfo:\n") + "  type code:       " +
           String::fromUTF8(typeCode != nullptr ? typeCode : "(null)") + "\n" + "  status:          " +
           String::fromUTF8(active() ? "valid" : "invalid") + "\n" + "  load shapes:     " + yesNo(loadShapes) +
           "\n" + "  load all props:  " + yesNo(loadAllProps) + "\n" + "  properties: " + names + "\n" +
           "  min bb width:    " + Double::toString(minBBWidth) + "\n" + "  min bb height:   " +
           Double::toString(minBBHeight) + "\n" + "  min bb:          " + Double::toString(minBB) + "\n" +
           "  pixel per unit:  " + Double::toString(pixelPerUnit) + "\n" + "  precision:       " +
           Double::toString(precision) + "\n" + "  region:          " + regionText(region) + "\n";
}

}  // namespace com::kest::map::tarnel::feature::kvdf
