#pragma once
// The localised instruction template of a manoeuvre.
#include <string_view>

#include "base/Containers.h"
#include "engine/guidance/ManoeuvreTable.h"

namespace com::kest::quor::guidance {

// Exactly one of "en_US", "it", "es", "ru", "nl", "ko", "fr", "de" and "ja".
bool isGuidanceLocale(std::string_view locale);

// The body of the match's template in the locale, with left and right swapped for a negative
// template number; empty when there is none.
com::kest::base::KString guidanceText(const ManoeuvreMatch& match, std::string_view locale);

// A locale's whole template text, unpacked on first use; empty for a name that is no guidance locale.
const com::kest::base::KString& guidanceTemplateText(std::string_view locale);

}  // namespace com::kest::quor::guidance
