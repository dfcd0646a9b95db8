#include "engine/geo/NameRestriction.h"

namespace com::kest::quor::geo {

NamePattern::NamePattern(std::string_view pattern, bool folding, std::uint32_t compileFlags_)
    : matcher(std::make_shared<base::RegexMatcher>()), text(pattern), compileFlags(compileFlags_),
      compiled(matcher->compileText(pattern, folding, 0xFFFFFFFFu)) {}

}  // namespace com::kest::quor::geo
