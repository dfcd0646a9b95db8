// The option texts that hosts hand to searches, the geocoder, the router and the path
// description: parsed into a property map, every entry read back through each typed getter, and
// the map written out again.
#include <sstream>
#include <string>

#include "engine/base/PropertyMap.h"
#include "fuzz/FuzzTarget.h"

VELMO_FUZZ_TARGET(data, size) {
    using com::kest::quor::base::PropertyMap;
    const std::string text(reinterpret_cast<const char*>(data), size);
    PropertyMap options;
    options.parse(text.c_str());
    for (const auto& [key, value] : options.entries()) {
        PropertyMap::KString s;
        options.getString(key, s);
        std::int32_t i = 0;
        options.getInt(key, i);
        bool b = false;
        options.getBool(key, b);
        com::kest::base::KVector<PropertyMap::KString> list;
        options.getList(key, list, ",;| ");
        com::kest::base::KVector<std::int32_t> ints;
        options.getIntList(key, ints, ",;");
        com::kest::base::KVector<double> doubles;
        options.getDoubleList(key, doubles, ",; ");
    }
    std::ostringstream out;
    options.format(out, "[]");
    options.format(out, "|");
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {" a = 1 | b=2|3 || c= |=x|d=4=5 ", "k=v||", "a==b", "key=a b\tc\nd", "loose|x=1|y",
                          "x=1|x=2", "|||", "===", "n=0x1F|o=0777|neg=-2147483649|big=99999999999",
                          "flag=true|off=false|zero=0|digits=|other=yes", "list=1,2;;3|dl=1.5, -2e3;x|il=1,z",
                          "route=fastest|vehicle=car|avoid=toll,ferry|lang=de"}) {
        seeds.add(std::string(t));
    }
}
