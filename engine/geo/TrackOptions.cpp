#include "engine/geo/TrackOptions.h"

#include "engine/base/StringToDouble.h"

namespace com::kest::quor::geo {

namespace {

using com::kest::base::KString;

// One number of a value. The value's terminating zero stops the reader at the value's end at the
// latest, so *next is always readable.
struct NumberReader {
    const char* end;

    // False when nothing was consumed; out takes the reader's result either way.
    bool read(const char* from, double& out, const char*& next) const {
        out = base::stringToDouble(from, &next);
        return next != from;
    }
    bool atEnd(const char* p) const { return p == end; }
    bool comma(const char* p) const { return p != end && *p == ','; }
};

}  // namespace

bool parseTrackOption(const base::PropertyMap& options, double& radius,
                      com::kest::base::KVector<access::Position>& points) {
    points.clear();
    const KString& value = options.getOrEmpty("track");
    if (value.empty()) return false;
    const NumberReader reader{value.data() + value.size()};
    const char* p = nullptr;
    if (!reader.read(value.c_str(), radius, p) || !reader.comma(p)) return false;
    for (;;) {
        double longitude = 0;
        double latitude = 0;
        if (!reader.read(p + 1, longitude, p) || !reader.comma(p)) return false;
        if (!reader.read(p + 1, latitude, p) || !(reader.comma(p) || reader.atEnd(p))) return false;
        points.push_back(access::lonLatToEngine(longitude, latitude));
        if (reader.atEnd(p)) return true;
    }
}

bool parseDistanceOrder(const base::PropertyMap& options, access::Position& reference, double& number) {
    const KString& value = options.getOrEmpty("order");
    if (value.empty()) return false;
    const std::size_t word = value.find("distance");
    if (word == KString::npos) return false;
    const std::size_t from = value.find_first_not_of(" \t,", word + 8);
    if (from == KString::npos) return false;
    const NumberReader reader{value.data() + value.size()};
    const char* p = nullptr;
    double longitude = 0;
    double latitude = 0;
    if (!reader.read(value.c_str() + from, longitude, p) || !reader.comma(p)) return false;
    if (!reader.read(p + 1, latitude, p)) return false;
    if (reader.comma(p) && !reader.read(p + 1, number, p)) return false;
    if (!reader.atEnd(p)) return false;
    reference = access::lonLatToEngine(longitude, latitude);
    return true;
}

}  // namespace com::kest::quor::geo
