#include "engine/access/ExternFilter.h"

#include <algorithm>

#include "base/Saturate.h"
#include "engine/base/Config.h"
#include "engine/base/StringToDouble.h"
#include "engine/base/TypeCode.h"

namespace com::kest::quor::access {

using com::kest::base::KString;

namespace {

// Counted with wrap-around; the first filter of the process has id 1.
std::uint32_t filterCounter = 0;

std::int32_t nextFilterId() { return static_cast<std::int32_t>(++filterCounter); }

class AcceptAll : public MapPredicate {
public:
    bool accept(const base::Map&) const override { return true; }
};

// Degrees of longitude to coordinate units: 4294967295 / 360.
constexpr double kUnitsPerDegree = 11930464.708333334;

bool isSeparator(char c) { return c == ';' || c == ',' || c == '|'; }

// The size text of "code(size)": a number only when all of it is one.
double sizeOf(std::string_view text) {
    const KString copy(text.data(), text.size());
    double value = 0.0;
    return base::toDouble(copy.c_str(), value) ? value : 0.0;
}

}  // namespace

const MapPredicate& MapPredicate::acceptAll() {
    static const AcceptAll predicate;
    return predicate;
}

ExternFilter::ExternFilter() : id(nextFilterId()), region(DummyRegion::shared()) {}

const ExternFilter& ExternFilter::everything() {
    // A new filter restricts nothing.
    static const ExternFilter filter;
    return filter;
}

ExternFilter::ExternFilter(const ExternFilter& other) : id(nextFilterId()), region(DummyRegion::shared()) {
    *this = other;
}

ExternFilter& ExternFilter::operator=(const ExternFilter& other) {
    if (this != &other) {
        typeCodes.clear();
        typeCodes.insert(typeCodes.end(), other.typeCodes.begin(), other.typeCodes.end());
        region = other.region;
        nameType = other.nameType;
        boundaryMode = other.boundaryMode;
        nameRestriction = other.nameRestriction;
        directionRestriction = other.directionRestriction;
        mapPredicate = other.mapPredicate;
        namedCodesOnly = other.namedCodesOnly;
        metreUnits = other.metreUnits;
        combineLines = other.combineLines;
    }
    advanceTime();
    return *this;
}

void ExternFilter::clear() {
    region = std::make_shared<DummyRegion>();
    typeCodes.clear();
    boundaryMode = 0;
    directionRestriction = 1;
    nameRestriction.nameType = kNoNameTable;
    mapPredicate = &MapPredicate::acceptAll();
    namedCodesOnly = false;
    metreUnits = true;
    combineLines = true;
    nameType = nullptr;
    advanceTime();
}

void ExternFilter::setRegion(const Region& r) {
    region = r.clone();
    advanceTime();
}

void ExternFilter::addTypeCode(const char* typeCode, double minimumSize) {
    std::uint32_t stored = 0;
    if (minimumSize != 0.0) {
        stored = metreUnits ? packedSquare(metersToEngine(minimumSize))
                            : com::kest::base::saturatingCast<std::uint32_t>(minimumSize * kUnitsPerDegree);
    }
    typeCodes.push_back(TypeCodeRestriction{typeCode, stored});
    advanceTime();
}

void ExternFilter::addTypeCodeOrGroup(std::string_view text, double minimumSize) {
    const base::TypeCodeGroup group = base::Config::parseLine(text);
    if (group.isNull()) {
        const KString code(text.data(), text.size());
        addTypeCode(base::TypeCode::lookup(true, code.c_str(), static_cast<std::uint32_t>(code.size())), minimumSize);
        return;
    }
    for (const char* member : base::Config::members(group)) addTypeCode(member, minimumSize);
}

void ExternFilter::addTypeCodes(std::string_view text) {
    std::size_t start = 0;
    for (;;) {
        std::size_t stop = start;
        while (stop < text.size() && !isSeparator(text[stop])) ++stop;
        KString entry;
        for (std::size_t i = start; i < stop; ++i) {
            if (text[i] != ' ') entry.push_back(text[i]);
        }
        const std::size_t open = entry.find('(');
        if (open == KString::npos || entry.empty() || entry.back() != ')') {
            addTypeCodeOrGroup(entry, 0.0);
        } else {
            const std::string_view e(entry);
            addTypeCodeOrGroup(e.substr(0, open), sizeOf(e.substr(open + 1, e.size() - open - 2)));
        }
        if (stop >= text.size()) return;
        start = stop + 1;
    }
}

bool ExternFilter::hasTypeCode(const char* typeCode) const {
    return std::any_of(typeCodes.begin(), typeCodes.end(),
                       [typeCode](const TypeCodeRestriction& r) { return r.typeCode == typeCode; });
}

void ExternFilter::removeTypeCode(const char* typeCode) {
    typeCodes.erase(std::remove_if(typeCodes.begin(), typeCodes.end(),
                                   [typeCode](const TypeCodeRestriction& r) { return r.typeCode == typeCode; }),
                    typeCodes.end());
    advanceTime();
}

void ExternFilter::useCoordinateUnits() {
    if (!metreUnits) return;
    for (TypeCodeRestriction& r : typeCodes) {
        if (r.minimumSize == 0) continue;
        // The metres are read back as degrees.
        const double metres = engineToMeters(packedDistanceSqrt(r.minimumSize));
        r.minimumSize = com::kest::base::saturatingCast<std::uint32_t>(metres / 360.0 * 4294967295.0);
    }
    metreUnits = false;
}

void ExternFilter::print(std::ostream& out) const {
    out << "ExternFilter: id=" << id << " time=" << time << "\n";
    out.flush();
    out << "  region: ";
    region->print(out);
    out << "\n";
    out.flush();
    out << "  direction restriction: " << static_cast<std::uint32_t>(directionRestriction) << "\n";
    out.flush();
    out << "  type code restrictions: size=" << static_cast<std::uint32_t>(typeCodes.size()) << " values(minSize)=";
    for (std::size_t i = 0; i < typeCodes.size(); ++i) {
        if (i > 0) out << ", ";
        const TypeCodeRestriction& r = typeCodes[i];
        out << (r.typeCode != nullptr ? r.typeCode : "(null)") << "("
            << engineToMeters(packedDistanceSqrt(r.minimumSize)) << ")";
    }
    out << "\n";
    out.flush();
    out << "\n";
    out.flush();
}

}  // namespace com::kest::quor::access
