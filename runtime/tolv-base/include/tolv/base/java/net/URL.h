#pragma once
// Uniform resource locator: a text split into protocol, host, port, file and reference, and read
// through the protocol handler found for its protocol by class name. With only the library's own
// classes registered no protocol has a handler, so every text fails.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/URLConnection.h"
#include "tolv/base/java/net/URLStreamHandler.h"
#include "tolv/base/java/net/URLStreamHandlerFactory.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::net {

TOLV_DECLARE_PTR(URL, lang::ObjectPtr);
class URL : public lang::Extends<URL, lang::Object, io::Serializable> {
    TOLV_CLASS(URL, "tolv.base.java.net.URL", None)
public:
    // MalformedURLException when the text names no protocol, the protocol has no handler or the
    // handler's parse fails with another exception; "NOT IMPLEMENTED" passes out as it is.
    explicit URL(const lang::StringPtr& spec);
    // Shares the texts and the handler.
    URL(const URL& other);
    URL& operator=(const URL&) = delete;
    ~URL() override;

    // Host (lower-cased), file and protocol hashes XOR-ed, cached; port and ref take no part.
    std::int32_t hashCode() override;
    // With a ref on this side both refs must match as well; otherwise sameFile decides.
    bool equals(const lang::ObjectPtr& other) override;
    // The handler's text form.
    lang::StringPtr toString() override;

    // For handlers while they parse: no lock, and the cached hash stays.
    virtual void set(const lang::StringPtr& protocol, const lang::StringPtr& host, std::int32_t port,
                     const lang::StringPtr& file, const lang::StringPtr& ref);
    virtual std::int32_t getPort();
    virtual lang::StringPtr getProtocol();
    virtual lang::StringPtr getHost();
    virtual lang::StringPtr getFile();
    virtual lang::StringPtr getRef();
    // Equal texts, or names that resolve to equal addresses; a failed resolution gives false.
    virtual bool hostsEqual(const lang::StringPtr& h1, const lang::StringPtr& h2);
    // Protocol, host, port and file; the ref takes no part.
    virtual bool sameFile(const URLPtr& other);
    virtual lang::StringPtr toExternalForm();
    virtual URLConnectionPtr openConnection();
    // Serialisation is not provided: each throws "NOT IMPLEMENTED".
    virtual void writeObject(const lang::ObjectPtr& stream);
    virtual void readObject(const lang::ObjectPtr& stream);

    // The input stream of a new connection; NullPointerException when the handler opens none.
    io::InputStreamPtr openStream();

    // The handler of the protocol: cached, else a new instance of the first class that the
    // handler packages name for it; null when there is none.
    static URLStreamHandlerPtr getURLStreamHandler(const lang::StringPtr& protocol);

    TOLV_STATIC_FIELD(const lang::StringPtr, protocolPathProp,
                      lang::String::fromUTF8("tolv.base.java.protocol.handler.pkgs"))
    TOLV_STATIC_FIELD(const util::HashtablePtr, handlers, new util::Hashtable())
    // Nothing in the library installs a factory.
    TOLV_STATIC_FIELD(URLStreamHandlerFactoryPtr, factory)

private:
    void parse(const lang::StringPtr& spec);

    lang::StringPtr protocol_;
    lang::StringPtr host_;
    std::int32_t port_ = -1;
    lang::StringPtr file_;
    lang::StringPtr ref_;
    URLStreamHandlerPtr handler_;
    // -1 until computed; racing threads store the same value.
    std::atomic<std::int32_t> hash_{-1};
};

}  // namespace tolv::base::java::net
