#include "tolv/base/java/util/Properties.h"

#include <string>

#include "../io/LineOutput.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/Runtime.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Date.h"

namespace tolv::base::java::util {

using lang::MonitorGuard;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

constexpr int kEnd = -1;

// Reads through the stream's read() and never asks it again once it has reported the end.
class ByteSource {
public:
    explicit ByteSource(io::InputStream& in) : in_(in) {}
    int read() {
        if (ended_) return kEnd;
        const std::int32_t c = in_.read();
        if (c < 0) {
            ended_ = true;
            return kEnd;
        }
        return c & 0xFF;
    }

private:
    io::InputStream& in_;
    bool ended_ = false;
};

bool isBlank(int c) { return c == ' ' || c == '\t'; }
bool isLineEnd(int c) { return c == '\n' || c == '\r'; }

int hexDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

StringPtr textOf(const ObjectPtr& o) { return o.isNull() ? String::fromUTF8("null") : o->toString(); }

void writeEscaped(io::PrintStream& out, char16_t c) {
    static const char kHex[] = "0123456789ABCDEF";
    switch (c) {
        case u'\t': out.write('\\'); out.write('t'); return;
        case u'\n': out.write('\\'); out.write('n'); return;
        case u'\r': out.write('\\'); out.write('r'); return;
        case u'\\': out.write('\\'); out.write('\\'); return;
        default: break;
    }
    if (c >= 32 && c <= 126) {
        out.write(static_cast<std::int32_t>(c));
        return;
    }
    out.write('\\');
    out.write('u');
    for (int shift = 12; shift >= 0; shift -= 4) out.write(kHex[(c >> shift) & 0xF]);
}

// The table's monitor is taken only inside enumerate, on a private table of its own.
void listOn(Properties& properties, io::detail::LineOutput& out) {
    out.println(String::fromUTF8("-- listing properties --"));
    const HashtablePtr entries(new Hashtable());
    properties.enumerate(entries);
    for (EnumerationPtr e = entries->keys(); e->hasMoreElements();) {
        const ObjectPtr key = e->nextElement();
        StringPtr value = textOf(entries->get(key));
        if (value->length() > 40) value = value->substring(0, 37) + "...";
        out.println(textOf(key) + "=" + value);
    }
}

}  // namespace

Properties::~Properties() = default;

void Properties::load(const io::InputStreamPtr& stream) {
    MonitorGuard guard(this);
    const io::InputStreamPtr in = lang::Runtime::getRuntime()->getLocalizedInputStream(stream);
    ByteSource source(*in);
    std::u16string buffer;
    buffer.reserve(80);
    int ch = source.read();
    while (true) {
        if (ch == kEnd) return;
        if (ch == '#' || ch == '!') {
            do ch = source.read();
            while (ch != kEnd && !isLineEnd(ch));
            continue;
        }
        if (isBlank(ch) || isLineEnd(ch)) {
            ch = source.read();
            continue;
        }
        // Keys know no escapes.
        buffer.clear();
        while (ch != kEnd && ch != '=' && ch != ':' && !isBlank(ch) && !isLineEnd(ch)) {
            buffer.push_back(static_cast<char16_t>(ch));
            ch = source.read();
        }
        while (isBlank(ch)) ch = source.read();
        if (ch == '=' || ch == ':') ch = source.read();
        while (isBlank(ch)) ch = source.read();
        const StringPtr key(new String(std::u16string_view(buffer)));

        buffer.clear();
        while (ch != kEnd && !isLineEnd(ch)) {
            int next = kEnd;
            if (ch == '\\') {
                ch = source.read();
                if (ch == '\r') {
                    ch = source.read();
                    // A CR before anything else is dropped and the other character read on.
                    if (ch != '\n' && !isBlank(ch)) continue;
                    ch = '\n';
                }
                if (ch == '\n') {
                    do ch = source.read();
                    while (isBlank(ch));
                    continue;
                }
                if (ch == 't' || ch == 'n' || ch == 'r') {
                    ch = ch == 't' ? '\t' : ch == 'n' ? '\n' : '\r';
                    next = source.read();
                } else if (ch == 'u') {
                    do ch = source.read();
                    while (ch == 'u');
                    int code = 0;
                    for (int i = 0; i < 4; ++i) {
                        next = source.read();
                        const int digit = hexDigit(ch);
                        if (digit < 0) break;
                        code = (code << 4) + digit;
                        ch = next;
                    }
                    ch = code;
                } else {
                    // A backslash as the last byte stands for U+FFFF.
                    if (ch == kEnd) ch = 0xFFFF;
                    next = source.read();
                }
            } else {
                next = source.read();
            }
            buffer.push_back(static_cast<char16_t>(ch));
            ch = next;
        }
        put(key, StringPtr(new String(std::u16string_view(buffer))));
    }
}

void Properties::save(const io::OutputStreamPtr& out, const StringPtr& header) {
    save(out, header, Date().toString());
}

void Properties::save(const io::OutputStreamPtr& out, const StringPtr& header, const StringPtr& dateText) {
    MonitorGuard guard(this);
    const io::PrintStreamPtr print(
        new io::PrintStream(lang::Runtime::getRuntime()->getLocalizedOutputStream(out), false));
    const StringPtr hash = String::fromUTF8("#");
    if (!header.isNull()) {
        print->print(hash);
        print->println(header);
    }
    print->print(hash);
    print->println(dateText);
    for (EnumerationPtr e = keys(); e->hasMoreElements();) {
        const ObjectPtr key = e->nextElement();
        print->print(textOf(key));
        print->write('=');
        const StringPtr value = textOf(get(key));
        for (char16_t c : value->units()) writeEscaped(*print, c);
        print->write('\n');
    }
}

StringPtr Properties::getProperty(const StringPtr& key) {
    const ObjectPtr value = Hashtable::get(key);
    if (Object::instanceOf(value, String::classInfo().get())) return StringPtr(value);
    return defaults.isNull() ? StringPtr() : defaults->getProperty(key);
}

StringPtr Properties::getProperty(const StringPtr& key, const StringPtr& defaultValue) {
    const StringPtr value = getProperty(key);
    return value.isNull() ? defaultValue : value;
}

EnumerationPtr Properties::propertyNames() {
    const HashtablePtr names(new Hashtable());
    enumerate(names);
    return names->keys();
}

void Properties::list(const io::PrintStreamPtr& out) {
    io::detail::LineOutput lines(out);
    listOn(*this, lines);
}

void Properties::list(const io::WriterPtr& out) {
    io::detail::LineOutput lines(out);
    listOn(*this, lines);
}

void Properties::enumerate(const HashtablePtr& h) {
    MonitorGuard guard(this);
    if (!defaults.isNull()) defaults->enumerate(h);
    for (EnumerationPtr e = keys(); e->hasMoreElements();) {
        const ObjectPtr key = e->nextElement();
        h->put(key, get(key));
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(Properties)

}  // namespace tolv::base::java::util
