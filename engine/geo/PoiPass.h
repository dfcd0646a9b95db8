#pragma once
// The point-of-interest pass of the default strategy: the query phrases that may name a sight
// looked up among building, sight, station and plain names, each point or area they name that
// passes the run's categories and lies in its region turned into a hit with an address completed
// around it. It runs only within a restricting region or for a bracketed sight field.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/access/ElementId.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/geo/Address.h"
#include "engine/geo/NameHits.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::access {
class PointSearch;
class PolygonSearch;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

class SearchConfig;

struct PoiHit {
    QueryPhrase phrase;
    com::kest::base::KString text;
    com::kest::base::KString folded;
    double score = 0.0;
    Address address;
    access::ElementId element;
    std::int32_t group = -1;
};

// Every type code without categories; else whether the interned code is one of them.
bool categoryAccepts(const SearchConfig& config, const char* typeCode);

class PoiPass {
public:
    PoiPass() { reset(); }

    void reset();
    // Runs only with restrictToRegion or a bracketed sight field; finds, collects and builds, each
    // step only after the one before found something. True when there are hits.
    bool run(SearchConfig& config, const access::RegionPtr& searchRegion, const Tokenizer& tokenizer,
             bool restrictToRegion);
    bool findNames();
    bool collectElements();
    bool buildHits();
    void addPointHit(access::PointSearch& point, const com::kest::base::KString& name, const NamedElement& e);
    void addAreaHit(access::PolygonSearch& area, const com::kest::base::KString& name, const NamedElement& e);
    // The address completed around the element's position, the name, phrase and score; appended.
    void finishHit(std::unique_ptr<PoiHit> hit, const com::kest::base::KString& name, const NamedElement& e,
                   const access::Position& at, const char* typeCode);

    com::kest::base::KVector<std::unique_ptr<PoiHit>> hits;
    SearchConfig* config = nullptr;
    access::NameRecordList names;
    com::kest::base::KVector<NamedElement> elements;
    access::RegionPtr runRegion;
    const Tokenizer* tokenizer = nullptr;
    bool restrictToRegion = false;
};

}  // namespace com::kest::quor::geo
