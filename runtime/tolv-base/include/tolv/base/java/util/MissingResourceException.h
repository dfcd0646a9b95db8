#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace tolv::base::java::util {

TOLV_EXCEPTION(MissingResourceException, lang::RuntimeException, "tolv.base.java.util.MissingResourceException", None, Custom,
        MissingResourceException(const lang::StringPtr& message, const lang::StringPtr& className,
                                 const lang::StringPtr& key);
        lang::StringPtr getClassName() const { return className_; }
        lang::StringPtr getKey() const { return key_; }

    private:
        lang::StringPtr className_;
        lang::StringPtr key_;);

}  // namespace tolv::base::java::util
