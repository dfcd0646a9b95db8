// URL texts from outside: a protocol handler is registered for "tproto" only, so the text is
// trimmed, its "url:" prefix and protocol found, and its reference split off before the handler
// sees the rest. Where the text goes to the handler, and what it keeps as reference, must be what
// a reading of those rules written here gives; a parsed URL must make the same URL again from the
// text of its parts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "support/URLHandlerDoubles.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/net/MalformedURLException.h"
#include "tolv/base/java/net/URL.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace net = tolv::base::java::net;
using velmo::test::RecordingHandler;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "URL check failed: %s\n", what);
        std::abort();
    }
}

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

struct Split {
    bool handled = false;  // the protocol is the registered one
    std::int32_t start = 0;
    std::int32_t limit = 0;
    bool hasRef = false;
    std::u16string ref;
};

Split splitByRules(const std::u16string& s) {
    Split r;
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] <= u' ') --n;
    std::size_t start = 0;
    while (start < n && s[start] <= u' ') ++start;
    // The prefix is looked for in the untrimmed text.
    std::u16string prefix;
    for (std::size_t k = start; k < start + 4 && k < s.size(); ++k) prefix.push_back(lowerAscii(s[k]));
    if (prefix == u"url:") start += 4;
    if (start < s.size() && s[start] == u'#') return r;
    std::size_t from = 0;
    for (std::size_t i = start; i < n; ++i) {
        if (s[i] == u'/') return r;
        if (s[i] == u':') {
            std::u16string protocol;
            for (std::size_t k = start; k < i; ++k) protocol.push_back(lowerAscii(s[k]));
            if (protocol != u"tproto") return r;
            r.handled = true;
            from = i + 1;
            break;
        }
    }
    if (!r.handled) return r;
    std::size_t limit = n;
    const std::size_t hash = s.find(u'#', from);
    if (hash != std::u16string::npos && hash < n) {
        r.hasRef = true;
        r.ref = s.substr(hash + 1, n - hash - 1);
        limit = hash;
    }
    r.start = static_cast<std::int32_t>(from);
    r.limit = static_cast<std::int32_t>(limit);
    return r;
}

bool sameText(const lang::StringPtr& a, const lang::StringPtr& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a->units() == b->units();
}

bool registered() {
    velmo::test::registerHandler<RecordingHandler>("velmo.fuzz", "tproto");
    velmo::test::setHandlerPackages("velmo.fuzz");
    return true;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    [[maybe_unused]] static const bool ready = registered();
    const lang::StringPtr spec(new lang::String(reinterpret_cast<const char*>(data), static_cast<std::int32_t>(size)));
    const std::u16string units(spec->units());
    const Split expected = splitByRules(units);
    RecordingHandler::calls.clear();
    net::URLPtr url;
    try {
        url = net::URLPtr(new net::URL(spec));
    } catch (const net::MalformedURLExceptionPtr& e) {
        check(!e->getMessage().isNull(), "a refused text says why");
    }
    if (!expected.handled) {
        check(url.isNull() && RecordingHandler::calls.empty(), "only the registered protocol reaches a handler");
        return 0;
    }
    check(RecordingHandler::calls.size() == 1, "the handler parses the text once");
    check(RecordingHandler::calls[0].start == expected.start, "the handler's part starts behind the protocol");
    check(RecordingHandler::calls[0].limit == expected.limit, "the handler's part ends before the reference");
    // Only the handler's port number can still refuse the text.
    if (url.isNull()) return 0;
    check(url->getProtocol()->units() == u"tproto", "the protocol in lower case");
    check(url->getRef().isNull() == !expected.hasRef, "a reference exactly when the text has a '#'");
    if (expected.hasRef) check(url->getRef()->units() == expected.ref, "the reference runs to the trimmed end");

    // The handler's text form, made here from the parts: the test handler's own form goes
    // through a C string, which ends at a U+0000.
    std::u16string form = u"tproto:";
    if (!url->getHost().isNull()) {
        form += u"//" + std::u16string(url->getHost()->units());
        if (url->getPort() != -1) form += u":" + std::u16string(lang::String::valueOf(url->getPort())->units());
    }
    if (!url->getFile().isNull()) form += url->getFile()->units();
    if (!url->getRef().isNull()) form += u"#" + std::u16string(url->getRef()->units());
    // A text that ends in white space or control characters loses them again ("tproto://h\1:-1").
    if (form.back() <= u' ') return 0;
    const net::URLPtr again(new net::URL(lang::StringPtr(new lang::String(form))));
    check(sameText(again->getHost(), url->getHost()) && again->getPort() == url->getPort() &&
              sameText(again->getFile(), url->getFile()) && sameText(again->getRef(), url->getRef()),
          "the text form makes the same URL");
    check(again->equals(lang::ObjectPtr(url)) && again->hashCode() == url->hashCode(), "equal URLs, equal hashes");
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Texts of the URL tests.
    for (const char* t : {"  URL:HTTP://host/path  ", "url:file:x", "uRl:TProto:data/x.txt", "Tproto:data/x.txt#ref#more",
                          "tproto:data#frag   ", "tproto:", "tproto:#", "\ttproto:x\n", "tproto://host:8080/a/b#r",
                          "tproto://host:x/", "tproto://:/", "tproto:///file", "#tproto:x", "/tproto:x", "url:url:tproto:x",
                          "no protocol", ":x", "TPROTO://H\xC3\xA4st/\xE2\x82\xAC"}) {
        seeds.add(std::string(t));
    }
}
