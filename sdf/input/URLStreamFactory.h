#pragma once
// Resources as URL texts, or as names below a base URL.
#include "sdf/input/StreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/URL.h"

namespace com::kest::sdf::input {

TOLV_DECLARE_PTR(URLStreamFactory, java::lang::ObjectPtr);
class URLStreamFactory : public java::lang::Extends<URLStreamFactory, java::lang::Object, StreamFactory> {
    TOLV_CLASS(URLStreamFactory, "com.kest.sdf.input.URLStreamFactory", Default)
public:
    URLStreamFactory();
    explicit URLStreamFactory(const java::lang::StringPtr& baseURL);
    URLStreamFactory(const URLStreamFactory&) = default;
    ~URLStreamFactory() override;

    // The class name and "(" base URL ")", a null base URL as the runtime writes a null text.
    java::lang::StringPtr toString() override;

    // Stored unchanged. Called from the constructor, where only this class's version runs: a
    // derived class that overrides it applies its version by calling it again in its own constructor.
    virtual void setBaseURL(const java::lang::StringPtr& baseURL);
    // The name as a URL, else base URL + "/" + name (the "/" always added), else null. Only the
    // malformed-URL error is caught.
    virtual java::net::URLPtr getURL(const java::lang::StringPtr& name);
    // The URL's stream, or null; an error while opening it prints its stack trace on standard
    // output and gives null.
    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;

protected:
    java::lang::StringPtr baseURL_;
};

}  // namespace com::kest::sdf::input
