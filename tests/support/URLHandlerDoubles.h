#pragma once
// Protocol handler doubles for the URL tests, and helpers that register them under the class
// names that the URL's handler lookup builds ("<package>.<protocol>.Handler").
//
// RecordingHandler parses "//host[:port]" when the text starts with "//" (else the host stays
// null) and takes the rest as the file (null when empty); its connection yields the file text
// as UTF-8 bytes.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/ClassRegistrations.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/net/MalformedURLException.h"
#include "tolv/base/java/net/URL.h"
#include "tolv/base/java/util/Properties.h"

namespace velmo::test {

namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
namespace net = tolv::base::java::net;

struct ParseCall {
    std::string spec;
    std::int32_t start;
    std::int32_t limit;
};

class TestURLConnection : public net::URLConnection {
public:
    explicit TestURLConnection(const net::URLPtr& url) : url_(url) {}
    io::InputStreamPtr getInputStream() override {
        const lang::StringPtr file = url_->getFile();
        const lang::StringPtr text = file.isNull() ? lang::String::fromUTF8("") : file;
        return io::InputStreamPtr(new io::ByteArrayInputStream(text->getBytes()));
    }

private:
    net::URLPtr url_;
};

class RecordingHandler : public net::URLStreamHandler {
public:
    RecordingHandler() { ++instances; }

    void parseURL(const net::URLPtr& url, const lang::StringPtr& spec, std::int32_t start,
                  std::int32_t limit) override {
        {
            // Threads parse at once in the concurrency tests.
            const std::lock_guard<std::mutex> lock(callsMutex);
            calls.push_back({spec->toUTF8(), start, limit});
        }
        lang::StringPtr rest = spec->substring(start, limit);
        lang::StringPtr host;
        std::int32_t port = -1;
        if (rest->startsWith(lang::String::fromUTF8("//"))) {
            const std::int32_t slash = rest->indexOf(u'/', 2);
            const lang::StringPtr authority = slash < 0 ? rest->substring(2) : rest->substring(2, slash);
            rest = slash < 0 ? lang::String::fromUTF8("") : rest->substring(slash);
            const std::int32_t colon = authority->indexOf(u':');
            host = colon < 0 ? authority : authority->substring(0, colon);
            if (colon >= 0) port = lang::Integer::parseInt(authority->substring(colon + 1));
        }
        const lang::StringPtr file = rest->length() == 0 ? lang::StringPtr() : rest;
        url->set(url->getProtocol(), host, port, file, url->getRef());
    }

    net::URLConnectionPtr openConnection(const net::URLPtr& url) override {
        return net::URLConnectionPtr(new TestURLConnection(url));
    }

    // protocol ":" ["//" host [":" port]] file ["#" ref]
    lang::StringPtr toExternalForm(const net::URLPtr& url) override {
        std::string text = url->getProtocol()->toUTF8();
        text += ":";
        if (!url->getHost().isNull()) {
            text += "//" + std::string(url->getHost()->toUTF8());
            if (url->getPort() != -1) text += ":" + std::to_string(url->getPort());
        }
        if (!url->getFile().isNull()) text += url->getFile()->toUTF8();
        if (!url->getRef().isNull()) text += "#" + std::string(url->getRef()->toUTF8());
        return lang::String::fromUTF8(text.c_str());
    }

    // Of every instance in the process.
    static inline std::atomic<int> instances{0};
    static inline std::vector<ParseCall> calls;
    static inline std::mutex callsMutex;
};

enum class ParseFailure { IO, Malformed, NotImplemented };

// Its parseURL fails: IOException "x", a MalformedURLException kept in `thrown`, or the plain
// text "NOT IMPLEMENTED".
template <ParseFailure kFailure>
class FailingParseHandler : public RecordingHandler {
public:
    void parseURL(const net::URLPtr&, const lang::StringPtr&, std::int32_t, std::int32_t) override {
        if constexpr (kFailure == ParseFailure::IO) {
            throw io::IOExceptionPtr(new io::IOException(lang::String::fromUTF8("x")));
        } else if constexpr (kFailure == ParseFailure::Malformed) {
            thrown = new net::MalformedURLException(lang::String::fromUTF8("handler refuses"));
            throw thrown;
        } else {
            lang::throwNotImplemented();
        }
    }

    static inline net::MalformedURLExceptionPtr thrown;
};

class NullConnectionHandler : public RecordingHandler {
public:
    net::URLConnectionPtr openConnection(const net::URLPtr&) override { return net::URLConnectionPtr(); }
};

// Its connections fail to give a stream: IOException "unreachable".
class FailingStreamHandler : public RecordingHandler {
public:
    class Connection : public net::URLConnection {
    public:
        io::InputStreamPtr getInputStream() override {
            throw io::IOExceptionPtr(new io::IOException(lang::String::fromUTF8("unreachable")));
        }
    };
    net::URLConnectionPtr openConnection(const net::URLPtr&) override { return net::URLConnectionPtr(new Connection()); }
};

// Serves the bytes registered for a URL text; any other URL's stream, and every stream while
// `failing` is set, throws IOException "not served".
class ServingHandler : public RecordingHandler {
public:
    class Connection : public net::URLConnection {
    public:
        explicit Connection(const net::URLPtr& url) : url_(url) {}
        io::InputStreamPtr getInputStream() override {
            const std::lock_guard<std::mutex> lock(servedMutex);
            const auto found = served.find(url_->toExternalForm()->toUTF8());
            if (failing || found == served.end()) {
                throw io::IOExceptionPtr(new io::IOException(lang::String::fromUTF8("not served")));
            }
            const std::string& text = found->second;
            const lang::ByteArrayPtr bytes(new lang::ByteArray(static_cast<std::int32_t>(text.size()), text.data()));
            return io::InputStreamPtr(new io::ByteArrayInputStream(bytes));
        }

    private:
        net::URLPtr url_;
    };
    net::URLConnectionPtr openConnection(const net::URLPtr& url) override {
        const net::URLConnectionPtr connection(new Connection(url));
        const std::lock_guard<std::mutex> lock(servedMutex);
        connections.push_back(connection);
        return connection;
    }

    static void serve(const std::string& url, const std::string& text) {
        const std::lock_guard<std::mutex> lock(servedMutex);
        served[url] = text;
    }

    static inline std::map<std::string, std::string> served;
    static inline bool failing = false;
    // Every connection handed out, in order.
    static inline std::vector<net::URLConnectionPtr> connections;
    static inline std::mutex servedMutex;
};

// A class with a factory whose instances are no handlers.
class NotAHandler : public lang::Object {};

// Registers a class under the name, by default as a handler; a null factory makes a class without one.
inline lang::ClassPtr registerClass(const std::string& name, lang::ClassFactoryFunction factory,
                                    const char* superclass = "tolv.base.java.net.URLStreamHandler") {
    return registerNamedClass(name, superclass, factory);
}

template <class T>
lang::ClassPtr registerHandler(const std::string& package, const std::string& protocol) {
    return registerClass(package + "." + protocol + ".Handler", &makeInstance<T>);
}

// Sets the property that lists the handler packages.
inline void setHandlerPackages(const char* packages) {
    lang::System::getProperties()->put(lang::String::fromUTF8("tolv.base.java.protocol.handler.pkgs"),
                                       lang::String::fromUTF8(packages));
}

}  // namespace velmo::test
