#include "toolkit/layout/street/top/WordKey.h"

namespace com::kest::map::tarnel::layout::street::top {

namespace lang = ::tolv::base::java::lang;

std::int32_t wordKey(const ::com::kest::sdf::SDFNodePtr& config, const char* key, const WordValue* words,
                     std::size_t count, std::int32_t current) {
    const lang::StringPtr value = config->getString(lang::String::fromUTF8(key), lang::StringPtr());
    if (value.isNull()) return current;
    for (std::size_t i = 0; i < count; ++i) {
        if (value->equals(words[i].word)) return words[i].value;
    }
    return current;
}

}  // namespace com::kest::map::tarnel::layout::street::top
