#pragma once
// Uniform resource locator. With no protocol handler registered no text makes a URL, so the
// constructor always throws MalformedURLException; the networking classes replace it.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::net {

TOLV_DECLARE_PTR(URL, lang::ObjectPtr);
class URL : public lang::Extends<URL, lang::Object> {
    TOLV_CLASS(URL, "tolv.base.java.net.URL", None)
public:
    explicit URL(const lang::StringPtr& spec);
    URL(const URL&) = default;
    ~URL() override;
};

}  // namespace tolv::base::java::net
