#pragma once
// Resources over HTTP below a base URL, with a referer and an optional gateway that every request
// URL is rewritten into (the URL, preceded by its request tag, as Base64 at the end of the prefix).
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/net/URLConnection.h"
#include "toolkit/util/locator/URLResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

TOLV_DECLARE_PTR(HttpResourceLocator, URLResourceLocatorPtr);
class HttpResourceLocator : public java::lang::Extends<HttpResourceLocator, URLResourceLocator> {
    TOLV_CLASS(HttpResourceLocator, "com.kest.map.tarnel.util.locator.HttpResourceLocator", Default)
public:
    // The mask of every request tag: a check value of the gateway, not a secret.
    static constexpr std::uint32_t kTagMask = 0x9E3779B9u;

    HttpResourceLocator();
    HttpResourceLocator(const java::lang::StringPtr& baseURL, const java::lang::StringPtr& referer);
    HttpResourceLocator(const HttpResourceLocator&) = default;
    ~HttpResourceLocator() override;

    // A null prefix switches the gateway off; URLs of the gateway host itself are not rewritten.
    virtual void setGateway(const java::lang::StringPtr& host, const java::lang::StringPtr& prefix);
    // Null sends no referer. Called from the constructor, where only this class's version runs: a
    // derived class that overrides it applies its version by calling it again in its own constructor.
    virtual void setReferer(const java::lang::StringPtr& referer);
    // prefix + Base64 of (tag of the URL text, least significant byte first, then the URL text);
    // null, with the stack trace on standard output, when that is no URL.
    virtual java::net::URLPtr encodeGatewayURL(const java::net::URLPtr& url);
    // XOR of the running words ((h << 8) | byte) ^ mask, on 32 bits; 0 for no bytes.
    virtual std::int32_t requestTag(const java::lang::ByteArrayPtr& bytes);
    // The connection of the (rewritten) URL, input switched on and the referer set; or null.
    // IllegalArgumentException for a referer holding a line break, which would add header lines.
    virtual java::net::URLConnectionPtr openConnection(const java::lang::StringPtr& name);

    // The base lookup, rewritten through the gateway.
    java::net::URLPtr getURL(const java::lang::StringPtr& name) override;
    // The connection's stream; nothing is caught.
    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;

protected:
    java::lang::StringPtr referer_;
    java::lang::StringPtr gatewayHost_;
    java::lang::StringPtr gatewayPrefix_;
};

}  // namespace com::kest::map::tarnel::util::locator
