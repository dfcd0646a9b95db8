#pragma once
// What a protocol handler offers a URL: it parses the text behind the protocol into the URL's
// fields, opens connections and writes the text form. The library provides no handler of its own.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::net {

TOLV_DECLARE_PTR(URL, lang::ObjectPtr);
TOLV_DECLARE_PTR(URLConnection, lang::ObjectPtr);

TOLV_DECLARE_PTR(URLStreamHandler, lang::ObjectPtr);
class URLStreamHandler : public lang::Extends<URLStreamHandler, lang::Object> {
    TOLV_CLASS(URLStreamHandler, "tolv.base.java.net.URLStreamHandler", None)
public:
    URLStreamHandler() = default;
    URLStreamHandler(const URLStreamHandler&) = default;
    ~URLStreamHandler() override;

    virtual URLConnectionPtr openConnection(const URLPtr& url) = 0;
    // Reads spec from start up to limit (exclusive) and stores the parts through URL::set.
    virtual void parseURL(const URLPtr& url, const lang::StringPtr& spec, std::int32_t start,
                          std::int32_t limit) = 0;
    virtual lang::StringPtr toExternalForm(const URLPtr& url) = 0;
};

}  // namespace tolv::base::java::net
