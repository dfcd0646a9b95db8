#include "tolv/base/java/net/URL.h"

#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/SecurityException.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/net/InetAddress.h"
#include "tolv/base/java/net/MalformedURLException.h"
#include "tolv/base/java/net/UnknownHostException.h"
#include "tolv/base/java/util/StringTokenizer.h"

namespace tolv::base::java::net {

using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

// Two null texts are equal, a null and a text are not.
bool sameText(const StringPtr& a, const StringPtr& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a->equals(ObjectPtr(b));
}

std::int32_t hashOrZero(const StringPtr& s) { return s.isNull() ? 0 : s->hashCode(); }

[[noreturn]] void throwMalformed(const StringPtr& message) {
    throw MalformedURLExceptionPtr(new MalformedURLException(message));
}

}  // namespace

URL::URL(const StringPtr& spec) {
    // The handler is handed this URL while it is being made.
    const lang::ConstructionGuard hold(this);
    try {
        // A null spec fails there with NullPointerException, wrapped as any other.
        parse(spec);
    } catch (const lang::ExceptionPtr& e) {
        if (Object::instanceOf(e, MalformedURLException::classInfo().get())) throw;
        throwMalformed(spec + ": " + e->toString());
    }
}

URL::URL(const URL& other)
    : Extends(other),
      protocol_(other.protocol_),
      host_(other.host_),
      port_(other.port_),
      file_(other.file_),
      ref_(other.ref_),
      handler_(other.handler_),
      hash_(other.hash_.load(std::memory_order_relaxed)) {}

URL::~URL() = default;

void URL::parse(const StringPtr& spec) {
    std::int32_t limit = spec->length();
    while (limit > 0 && spec->charAt(limit - 1) <= u' ') --limit;
    std::int32_t start = 0;
    while (start < limit && spec->charAt(start) <= u' ') ++start;
    if (spec->regionMatches(true, start, String::fromUTF8("url:"), 0, 4)) start += 4;

    StringPtr protocol;
    // A text that starts with '#' is a reference only.
    if (!(start < spec->length() && spec->charAt(start) == u'#')) {
        for (std::int32_t i = start; i < limit; ++i) {
            const char16_t c = spec->charAt(i);
            if (c == u'/') break;
            if (c == u':') {
                protocol = spec->substring(start, i)->toLowerCase();
                start = i + 1;
                break;
            }
        }
    }
    if (protocol.isNull()) throwMalformed("no protocol: " + spec);
    URLStreamHandlerPtr handler = getURLStreamHandler(protocol);
    if (handler.isNull()) throwMalformed("unknown protocol: " + protocol);
    protocol_ = protocol;
    handler_ = handler;

    const std::int32_t hash = spec->indexOf(u'#', start);
    if (hash >= 0) {
        ref_ = spec->substring(hash + 1, limit);
        limit = hash;
    }
    handler->parseURL(URLPtr(this), spec, start, limit);
}

std::int32_t URL::hashCode() {
    std::int32_t h = hash_.load(std::memory_order_relaxed);
    if (h != -1) return h;
    const StringPtr host = host_.isNull() ? host_ : host_->toLowerCase();
    h = static_cast<std::int32_t>(static_cast<std::uint32_t>(hashOrZero(host)) ^
                                  static_cast<std::uint32_t>(hashOrZero(file_)) ^
                                  static_cast<std::uint32_t>(hashOrZero(protocol_)));
    hash_.store(h, std::memory_order_relaxed);
    return h;
}

bool URL::equals(const ObjectPtr& other) {
    if (!Object::instanceOf(other, classInfo().get())) return false;
    const URLPtr u(other);
    if (ref_.isNull()) return sameFile(u);
    return sameFile(u) && sameText(ref_, u->ref_);
}

StringPtr URL::toString() { return toExternalForm(); }

void URL::set(const StringPtr& protocol, const StringPtr& host, std::int32_t port, const StringPtr& file,
              const StringPtr& ref) {
    protocol_ = protocol;
    host_ = host;
    port_ = port;
    file_ = file;
    ref_ = ref;
}

std::int32_t URL::getPort() { return port_; }
StringPtr URL::getProtocol() { return protocol_; }
StringPtr URL::getHost() { return host_; }
StringPtr URL::getFile() { return file_; }
StringPtr URL::getRef() { return ref_; }

bool URL::hostsEqual(const StringPtr& h1, const StringPtr& h2) {
    if (sameText(h1, h2)) return true;
    try {
        const InetAddressPtr a1 = InetAddress::getByName(h1);
        const InetAddressPtr a2 = InetAddress::getByName(h2);
        // An empty host resolves to the loopback address, which may not exist.
        if (a1.isNull() || a2.isNull()) return false;
        return a1->equals(ObjectPtr(a2));
    } catch (const UnknownHostExceptionPtr&) {
        return false;
    } catch (const lang::SecurityExceptionPtr&) {
        return false;
    }
}

bool URL::sameFile(const URLPtr& other) {
    return sameText(protocol_, other->protocol_) && hostsEqual(host_, other->host_) &&
           port_ == other->port_ && sameText(file_, other->file_);
}

StringPtr URL::toExternalForm() { return handler_->toExternalForm(URLPtr(this)); }

URLConnectionPtr URL::openConnection() { return handler_->openConnection(URLPtr(this)); }

void URL::writeObject(const ObjectPtr&) { lang::throwNotImplemented(); }

void URL::readObject(const ObjectPtr&) { lang::throwNotImplemented(); }

io::InputStreamPtr URL::openStream() {
    // A handler that opens no connection makes this a NullPointerException.
    return openConnection()->getInputStream();
}

URLStreamHandlerPtr URL::getURLStreamHandler(const StringPtr& protocol) {
    const lang::MonitorGuard guard(classInfo());
    URLStreamHandlerPtr handler(handlers()->get(protocol));
    if (handler.isNull() && !factory().isNull()) handler = factory()->createURLStreamHandler(protocol);
    if (handler.isNull()) {
        const StringPtr list = lang::System::getProperty(protocolPathProp(), String::fromUTF8("")) + "|" +
                               "sun.net.www.protocol";
        util::StringTokenizer packages(list, String::fromUTF8("|"));
        lang::Class* handlerClass = URLStreamHandler::classInfo().get();
        while (handler.isNull() && packages.hasMoreTokens()) {
            const StringPtr name = packages.nextToken()->trim() + "." + protocol + ".Handler";
            try {
                // The class is named by the URL's own text: only a real handler is taken.
                const ObjectPtr candidate = lang::Class::forName(name)->newInstance();
                if (Object::instanceOf(candidate, handlerClass)) handler = URLStreamHandlerPtr(candidate);
            } catch (const lang::ExceptionPtr&) {
                // No such class, among others: the next package is tried.
            }
        }
    }
    if (!handler.isNull()) handlers()->put(protocol, handler);
    return handler;
}

TOLV_REGISTER_CLASS_AT_LOAD(URL)

}  // namespace tolv::base::java::net
