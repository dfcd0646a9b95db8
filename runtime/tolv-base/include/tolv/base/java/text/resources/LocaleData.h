#pragma once
// An empty class of the built-in resources, registered so that it can be made by name.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::text::resources {

TOLV_DECLARE_PTR(LocaleData, lang::ObjectPtr);

class LocaleData : public lang::Extends<LocaleData, lang::Object> {
    TOLV_CLASS(LocaleData, "tolv.base.java.text.resources.LocaleData", Default)
public:
    LocaleData() = default;
    LocaleData(const LocaleData&) = default;
    ~LocaleData() override;
};

}  // namespace tolv::base::java::text::resources
