#include "engine/routing/PointText.h"

#include <iomanip>

namespace com::kest::quor::routing {

std::int32_t pointTextForm = 0;

namespace {

void writeBinary(std::ostream& out, std::uint32_t word) {
    for (int bit = 31; bit >= 0; --bit) {
        out << (((word >> bit) & 1u) != 0 ? '1' : '0');
        if (bit % 4 == 0 && bit != 0) out << ' ';
    }
}

std::uint32_t interleaveLowHalves(std::uint32_t x, std::uint32_t y) {
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 16; ++i) {
        r |= ((x >> i) & 1u) << (2 * i);
        r |= ((y >> i) & 1u) << (2 * i + 1);
    }
    return r;
}

}  // namespace

void pointToText(const access::Position& position, std::ostream& out, std::int32_t form) {
    if (position == access::Position::invalid) {
        out << "invalid";
        return;
    }
    switch (form) {
        case 0:
            out << "kvdf[" << position.x << "," << position.y << "]";
            break;
        case 1:
            out << std::fixed << std::setprecision(6);
            out << "deg[" << access::engineToLongitude(position.x) << "," << access::engineToLatitude(position.y) << "]";
            break;
        case 2:
            out << "\nx = ";
            writeBinary(out, position.x);
            out << "\ny = ";
            writeBinary(out, position.y);
            break;
        case 3:
            out << std::fixed << std::setprecision(6);
            out << access::engineToLatitude(position.y) << "," << access::engineToLongitude(position.x);
            break;
        case 4:
            out << "wr32-" << interleaveLowHalves(position.x, position.y);
            break;
        default:
            break;
    }
}

}  // namespace com::kest::quor::routing
