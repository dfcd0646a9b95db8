#include "toolkit/util/locator/HttpResourceLocator.h"

#include <limits>

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/net/MalformedURLException.h"
#include "toolkit/util/Base64Coder.h"

namespace com::kest::map::tarnel::util::locator {

namespace io = java::io;
namespace lang = java::lang;
namespace net = java::net;

HttpResourceLocator::HttpResourceLocator() = default;

HttpResourceLocator::HttpResourceLocator(const lang::StringPtr& baseURL, const lang::StringPtr& referer)
    : Extends(baseURL) {
    setReferer(referer);
}

HttpResourceLocator::~HttpResourceLocator() = default;

void HttpResourceLocator::setGateway(const lang::StringPtr& host, const lang::StringPtr& prefix) {
    gatewayHost_ = host;
    gatewayPrefix_ = prefix;
}

void HttpResourceLocator::setReferer(const lang::StringPtr& referer) { referer_ = referer; }

std::int32_t HttpResourceLocator::requestTag(const lang::ByteArrayPtr& bytes) {
    std::uint32_t h = 0;
    std::uint32_t r = 0;
    for (std::int32_t i = 0; i < bytes->length; ++i) {
        h = ((h << 8) | static_cast<unsigned char>((*bytes)[i])) ^ kTagMask;
        r ^= h;
    }
    return static_cast<std::int32_t>(r);
}

net::URLPtr HttpResourceLocator::encodeGatewayURL(const net::URLPtr& url) {
    const lang::ByteArrayPtr text = url->toString()->getBytes();
    if (text->length > std::numeric_limits<std::int32_t>::max() - 4) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(lang::String::fromUTF8("URL too long for the gateway")));
    }
    const auto tag = static_cast<std::uint32_t>(requestTag(text));
    const lang::ByteArrayPtr framed(new lang::ByteArray(4 + text->length));
    for (std::int32_t i = 0; i < 4; ++i) (*framed)[i] = static_cast<std::int8_t>((tag >> (8 * i)) & 0xFFu);
    for (std::int32_t i = 0; i < text->length; ++i) (*framed)[4 + i] = (*text)[i];
    const lang::StringPtr encoded(new lang::String(Base64Coder::encode(framed)));
    try {
        return net::URLPtr(new net::URL(gatewayPrefix_ + encoded));
    } catch (const net::MalformedURLExceptionPtr& e) {
        e->printStackTrace(lang::System::out());
        return net::URLPtr();
    }
}

net::URLPtr HttpResourceLocator::getURL(const lang::StringPtr& name) {
    const net::URLPtr url = URLResourceLocator::getURL(name);
    if (url.isNull() || gatewayPrefix_.isNull()) return url;
    if (!gatewayHost_.isNull()) {
        const lang::StringPtr host = url->getHost();
        if (!host.isNull() && host->equals(gatewayHost_)) return url;
    }
    return encodeGatewayURL(url);
}

net::URLConnectionPtr HttpResourceLocator::openConnection(const lang::StringPtr& name) {
    const net::URLPtr url = getURL(name);
    if (url.isNull()) return net::URLConnectionPtr();
    const net::URLConnectionPtr connection = url->openConnection();
    if (connection.isNull()) return connection;
    // Only the response is read.
    connection->setDoInput(true);
    if (!referer_.isNull()) {
        if (referer_->indexOf(u'\r') >= 0 || referer_->indexOf(u'\n') >= 0) {
            throw lang::IllegalArgumentExceptionPtr(
                new lang::IllegalArgumentException(lang::String::fromUTF8("referer contains a line break")));
        }
        connection->setRequestProperty(lang::String::fromUTF8("Referer"), referer_);
    }
    return connection;
}

io::InputStreamPtr HttpResourceLocator::openStream(const lang::StringPtr& name) {
    const net::URLConnectionPtr connection = openConnection(name);
    if (connection.isNull()) return io::InputStreamPtr();
    return connection->getInputStream();
}

TOLV_REGISTER_CLASS_AT_LOAD(HttpResourceLocator)

}  // namespace com::kest::map::tarnel::util::locator
