#include "engine/base/MapTypeCodes.h"

#include <cstring>
#include <new>
#include <string_view>

#include "base/CIntegerText.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::base {

using routing::TypeCodeEntry;

namespace {

constexpr std::string_view kKeyPrefix = "TypeCode.";
constexpr std::uint32_t kLineTypeLimit = 65536;

enum : std::uint8_t { kShapePoint = 1, kShapeLine = 2, kShapeRing = 4 };
enum : std::uint32_t {
    kBoundary = 1,
    kFirstRoadClass = 2,
    kSecondRoadClass = 4,
    kLeftHouseNumbers = 8,
    kRightHouseNumbers = 16,
};

// An attribute that is a non-empty leading part of word counts as the word.
bool abbreviates(std::string_view attribute, std::string_view word) {
    return !attribute.empty() && attribute.size() <= word.size() && word.substr(0, attribute.size()) == attribute;
}

void recordNameTypes(TypeCodeEntry& entry, std::string_view list) {
    std::size_t p = 0;
    while (p < list.size()) {
        std::size_t hash = list.find('#', p);
        if (hash == std::string_view::npos) return;
        std::size_t entryEnd = list.find(',', hash + 1);
        if (entryEnd == std::string_view::npos) entryEnd = list.size();
        std::string_view nameType = list.substr(p, hash - p);
        std::string_view rest = list.substr(hash + 1, entryEnd - hash - 1);
        std::size_t second = rest.find('#');
        std::string_view attribute = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
        p = entryEnd + 1;

        // An entry without a name type has nothing to attach its shapes or attribute to.
        if (nameType.empty()) continue;
        const char* pooled = internNameType(nameType.data(), static_cast<std::uint32_t>(nameType.size()));
        bool known = false;
        for (const char* n : entry.nameTypes) known = known || n == pooled;
        if (!known) entry.nameTypes.push_back(pooled);

        NameTypeEntry& nameEntry = **NameTypeEntry::get(pooled);
        nameEntry.shapes = static_cast<std::uint8_t>(nameEntry.shapes | entry.shapes);
        if (abbreviates(attribute, "lhnr")) {
            nameEntry.leftHouseNumbers = 1;
            entry.properties |= kLeftHouseNumbers;
        } else if (abbreviates(attribute, "rhnr")) {
            nameEntry.rightHouseNumbers = 1;
            entry.properties |= kRightHouseNumbers;
        }
    }
}

void recordShapesAndNameTypes(const char* code, TypeCodeEntry& entry, std::string_view valueText, std::size_t p) {
    std::size_t shapesBegin = valueText.find('|', p);
    if (shapesBegin == std::string_view::npos) return;
    ++shapesBegin;
    std::size_t shapesEnd = valueText.find('|', shapesBegin);
    std::string_view shapes = valueText.substr(shapesBegin, shapesEnd == std::string_view::npos
                                                                ? std::string_view::npos
                                                                : shapesEnd - shapesBegin);
    if (shapes.find("Point") != std::string_view::npos) entry.shapes |= kShapePoint;
    if (shapes.find("LineString") != std::string_view::npos) {
        entry.shapes |= kShapeLine;
        registerLineTypeCode(code);
    }
    if (shapes.find("Boundary") != std::string_view::npos) {
        entry.shapes |= kShapeLine;
        entry.properties |= kBoundary;
    }
    if (shapes.find("LinearRing") != std::string_view::npos) entry.shapes |= kShapeRing;

    if (shapesEnd != std::string_view::npos) recordNameTypes(entry, valueText.substr(shapesEnd + 1));
}

const char* declare(const com::kest::base::KString& key, std::uint16_t mapIndex,
                    const com::kest::base::KString& value) {
    // Both texts end at their first zero byte, as the pools see them.
    std::string_view keyText(key.c_str());
    std::string_view valueText(value.c_str());
    if (keyText.substr(0, kKeyPrefix.size()) != kKeyPrefix) return routing::emptyTypeCodeName();

    const char* numberEnd = nullptr;
    std::int32_t localNumber = com::kest::base::strtol32(valueText.data(), &numberEnd);
    std::size_t p = static_cast<std::size_t>(numberEnd - valueText.data());
    if (p < valueText.size()) ++p;

    std::string_view codeText = keyText.substr(kKeyPrefix.size());
    // A zero length reads the C length, which is the same empty text.
    const char* code = TypeCode::lookup(true, codeText.data(), static_cast<std::uint32_t>(codeText.size()));
    TypeCodeEntry& entry = **TypeCodeEntry::get(code);

    if (entry.declarations.empty()) {
        if (codeText == "31011010") entry.properties |= kFirstRoadClass;
        if (codeText == "31011020" || codeText == "31011130" || codeText == "31011140") {
            entry.properties |= kSecondRoadClass;
        }
    }
    // The map's own record comes last and is made whole or not at all, so a declaration that runs
    // out of memory leaves nothing to take back (shapes and name types stay with a code for good).
    recordShapesAndNameTypes(code, entry, valueText, p);
    entry.declarations.add(mapIndex, localNumber);
    entry.definitionCount += 1;
    return code;
}

}  // namespace

const char* defineMapTypeCode(const com::kest::base::KString& key, std::uint16_t mapIndex,
                              const com::kest::base::KString& value) {
    try {
        return declare(key, mapIndex, value);
    } catch (const std::bad_alloc&) {
        return routing::emptyTypeCodeName();
    }
}

void registerLineTypeCode(const char* typeCode) {
    TypeCodeEntry& entry = **TypeCodeEntry::get(typeCode);
    if (entry.lineTypeIndex != 0) return;
    NameList<>& list = lineTypeCodeList();
    if (list.size() >= kLineTypeLimit) return;
    const auto index = static_cast<std::uint16_t>(list.size());
    list.push_back(typeCode);
    entry.lineTypeIndex = index;
}

void withdrawMapTypeCode(const char* typeCode, std::uint16_t mapIndex) noexcept {
    TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode);
    if (entry == nullptr) return;
    if (entry->declarations.withdraw(mapIndex) && entry->definitionCount > 0) --entry->definitionCount;
}

MapTypeCodeDeclarations::~MapTypeCodeDeclarations() {
    if (!typeCodePoolAlive || !mapPathPoolAlive) return;
    for (const char* code : codes_) withdrawMapTypeCode(code, mapIndex_);
}

void MapTypeCodeDeclarations::keep(const char* typeCode) {
    try {
        codes_.push_back(typeCode);
    } catch (...) {
        withdrawMapTypeCode(typeCode, mapIndex_);
        throw;
    }
}

}  // namespace com::kest::quor::base
