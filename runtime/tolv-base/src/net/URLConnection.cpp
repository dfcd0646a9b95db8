#include "tolv/base/java/net/URLConnection.h"

#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::net {

URLConnection::~URLConnection() = default;

void URLConnection::setDoInput(bool doInput) { doInput_ = doInput; }

bool URLConnection::getDoInput() { return doInput_; }

void URLConnection::setRequestProperty(const lang::StringPtr& name, const lang::StringPtr& value) {
    requestProperties_->put(name, value);
}

lang::StringPtr URLConnection::getRequestProperty(const lang::StringPtr& name) {
    return lang::StringPtr(requestProperties_->get(name));
}

TOLV_REGISTER_CLASS_AT_LOAD(URLConnection)

}  // namespace tolv::base::java::net
