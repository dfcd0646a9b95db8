#pragma once
// A connection that a protocol handler opens for a URL; the URL reads it through its input stream.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Hashtable.h"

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

    // Whether the connection is to be read; false when made. Stored here for the handler.
    virtual void setDoInput(bool doInput);
    virtual bool getDoInput();
    // A request header for the handler to send; a second set of one name replaces the first.
    // A null name or value throws NullPointerException.
    virtual void setRequestProperty(const lang::StringPtr& name, const lang::StringPtr& value);
    // The value set for the name (exact text), or null.
    virtual lang::StringPtr getRequestProperty(const lang::StringPtr& name);

private:
    bool doInput_ = false;
    // Shared by copies, as every field reference is.
    util::HashtablePtr requestProperties_{new util::Hashtable()};
};

}  // namespace tolv::base::java::net
