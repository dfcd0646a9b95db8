#pragma once
// The values of the query options "track" (a corridor radius and a polyline) and "order" (results
// by distance from a point).
#include "base/Containers.h"
#include "engine/access/Position.h"
#include "engine/base/PropertyMap.h"

namespace com::kest::quor::geo {

// "radius,lon,lat[,lon,lat...]". The points are emptied first; those appended before a failure
// stay, and false means the track cannot be used.
bool parseTrackOption(const base::PropertyMap& options, double& radius,
                      com::kest::base::KVector<access::Position>& points);

// "...distance" followed by blanks, tabs or commas, then "lon,lat[,number]". number is left alone
// when absent and receives what the reader got when the third number turns out missing.
bool parseDistanceOrder(const base::PropertyMap& options, access::Position& reference, double& number);

}  // namespace com::kest::quor::geo
