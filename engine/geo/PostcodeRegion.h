#pragma once
// The postcode regions the default strategy finds, kept between its passes. The strategy is not
// built yet, so the state holds nothing.

namespace com::kest::quor::geo {

class PostcodeRegion {};

}  // namespace com::kest::quor::geo
