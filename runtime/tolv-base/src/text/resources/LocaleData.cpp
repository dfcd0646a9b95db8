#include "tolv/base/java/text/resources/LocaleData.h"

namespace tolv::base::java::text::resources {

LocaleData::~LocaleData() = default;

TOLV_REGISTER_CLASS_AT_LOAD(LocaleData)

}  // namespace tolv::base::java::text::resources
