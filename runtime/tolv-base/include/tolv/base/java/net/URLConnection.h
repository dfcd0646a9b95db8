#pragma once
// A connection that a protocol handler opens for a URL; the URL reads it through its input stream.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::io {
TOLV_DECLARE_PTR(InputStream, ::tolv::base::java::lang::ObjectPtr);
}  // namespace tolv::base::java::io

namespace tolv::base::java::net {

TOLV_DECLARE_PTR(URLConnection, lang::ObjectPtr);
class URLConnection : public lang::Extends<URLConnection, lang::Object> {
    TOLV_CLASS(URLConnection, "tolv.base.java.net.URLConnection", None)
public:
    URLConnection() = default;
    URLConnection(const URLConnection&) = default;
    ~URLConnection() override;

    virtual io::InputStreamPtr getInputStream() = 0;
};

}  // namespace tolv::base::java::net
