#include "support/NativeFeatureMap.h"

#include <cmath>

namespace velmo::testsupport {

std::string NativeFeatureMap::ring(RoadMapBuilder& b, const std::string& prefix, std::int32_t n, double east, double north,
                                   double radius) {
    std::string nodes;
    for (std::int32_t i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        const std::string name = prefix + std::to_string(i);
        b.place(name, east + radius * std::cos(a), north + radius * std::sin(a));
        if (i > 0) nodes += "-";
        nodes += name;
    }
    return nodes;
}

RoadMapBuilder NativeFeatureMap::builder() {
    RoadMapBuilder b;
    b.place("A", 0, 0).place("B", 200, 0).place("C", 0, 300).place("D", 200, 300).place("P", 100, 150);
    b.straight("A-B", "street=Hauptstrasse");
    b.straight("C-D", "oneway;street=Einbahnweg");
    b.poi("P", std::string("tc=") + kPoiCode + ";name:Ortsname=Mitte;street=Hauptstrasse;name:Ebene=3");
    b.room(ring(b, "s", kSmallRing, 400, 100, 50), std::string("tc=") + kAreaCode + ";name:Ortsname=Klein");
    b.room(ring(b, "l", kLargeRing, 700, 100, 80), std::string("tc=") + kAreaCode);
    b.room(ring(b, "h", kLongRing, 1000, 100, 80), std::string("tc=") + kAreaCode);
    b.room(ring(b, "o", kOuterRing, 1300, 100, 60) + "-" + RoadMapBuilder::kRingBreak + "-" + ring(b, "i", kInnerRing, 1300, 100, 20),
           std::string("tc=") + kAreaCode + ";name:Ortsname=Hof");
    return b;
}

RoadMapBuilder NativeFeatureMap::levelMaps(const std::vector<std::string>& values) {
    RoadMapBuilder b;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string node = "L" + std::to_string(i);
        b.place(node, 10.0 * static_cast<double>(i), 0);
        RoadMapOptions o("level" + std::to_string(i));
        if (!values[i].empty()) o.groups("Level=" + values[i]);
        b.map(o);
        b.poi(node, std::string("tc=") + kPoiCode + ";maps=level" + std::to_string(i));
    }
    return b;
}

}  // namespace velmo::testsupport
