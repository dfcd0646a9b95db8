#pragma once
// The "TypeCode." declarations of map headers, recorded in the type codes' entries.
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::quor::base {

// Records one header entry "TypeCode.<code>" = "<local number><c><skipped>|<shapes>|<name types>"
// for the map of mapIndex and returns the code. Any other key, and running out of memory, give
// the null type code.
const char* defineMapTypeCode(const com::kest::base::KString& key, std::uint16_t mapIndex,
                              const com::kest::base::KString& value);

// Takes back one declaration of the code by the map of mapIndex.
void withdrawMapTypeCode(const char* typeCode, std::uint16_t mapIndex) noexcept;

// The declarations one map has recorded, withdrawn when it goes, also when the map's construction
// stops half-way; nothing is withdrawn once the pools are gone at exit.
class MapTypeCodeDeclarations {
public:
    explicit MapTypeCodeDeclarations(std::uint16_t mapIndex) : mapIndex_(mapIndex) {}
    ~MapTypeCodeDeclarations();
    MapTypeCodeDeclarations(const MapTypeCodeDeclarations&) = delete;
    MapTypeCodeDeclarations& operator=(const MapTypeCodeDeclarations&) = delete;

    // A declaration defineMapTypeCode recorded for the map. When it cannot be kept for lack of
    // memory it is withdrawn at once and std::bad_alloc passes.
    void keep(const char* typeCode);

private:
    com::kest::base::KVector<const char*> codes_;
    std::uint16_t mapIndex_;
};

// Gives the code the next line-type index unless it has one; once 65536 line types exist no
// further index is given, so an index never wraps onto another code.
void registerLineTypeCode(const char* typeCode);

}  // namespace com::kest::quor::base
