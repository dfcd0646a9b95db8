#include "sdf/input/URLStreamFactory.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/net/MalformedURLException.h"

namespace com::kest::sdf::input {

namespace io = java::io;
namespace lang = java::lang;
namespace net = java::net;

URLStreamFactory::URLStreamFactory() = default;

URLStreamFactory::URLStreamFactory(const lang::StringPtr& baseURL) { setBaseURL(baseURL); }

URLStreamFactory::~URLStreamFactory() = default;

lang::StringPtr URLStreamFactory::toString() { return getClass()->getName() + "(" + baseURL_ + ")"; }

void URLStreamFactory::setBaseURL(const lang::StringPtr& baseURL) { baseURL_ = baseURL; }

net::URLPtr URLStreamFactory::getURL(const lang::StringPtr& name) {
    if (name.isNull()) return net::URLPtr();
    try {
        return net::URLPtr(new net::URL(name));
    } catch (const net::MalformedURLExceptionPtr&) {
        if (baseURL_.isNull()) return net::URLPtr();
    }
    try {
        return net::URLPtr(new net::URL(baseURL_ + "/" + name));
    } catch (const net::MalformedURLExceptionPtr&) {
        return net::URLPtr();
    }
}

io::InputStreamPtr URLStreamFactory::openStream(const lang::StringPtr& name) {
    const net::URLPtr url = getURL(name);
    if (url.isNull()) return io::InputStreamPtr();
    try {
        return url->openStream();
    } catch (const lang::ExceptionPtr& e) {
        e->printStackTrace(lang::System::out());
        return io::InputStreamPtr();
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(URLStreamFactory)

}  // namespace com::kest::sdf::input
