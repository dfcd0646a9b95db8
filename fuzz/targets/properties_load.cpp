// Properties::load of outside bytes, checked entry by entry against a reading of the same bytes
// written here from the file format's rules; then save and list of what was read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Properties.h"

namespace {

using namespace tolv::base::java;

// Every byte is one character of its value.
std::map<std::u16string, std::u16string> expectedEntries(std::string_view bytes) {
    std::map<std::u16string, std::u16string> entries;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    auto at = [&](std::size_t k) { return static_cast<char16_t>(static_cast<unsigned char>(bytes[k])); };
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    auto lineEnd = [](char16_t c) { return c == u'\n' || c == u'\r'; };
    auto hex = [](char16_t c) {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    };
    for (;;) {
        while (i < n && (blank(at(i)) || lineEnd(at(i)))) ++i;
        if (i == n) break;
        if (at(i) == u'#' || at(i) == u'!') {
            while (i < n && !lineEnd(at(i))) ++i;
            continue;
        }
        std::u16string key;
        while (i < n && at(i) != u'=' && at(i) != u':' && !blank(at(i)) && !lineEnd(at(i))) key += at(i++);
        while (i < n && blank(at(i))) ++i;
        if (i < n && (at(i) == u'=' || at(i) == u':')) ++i;
        while (i < n && blank(at(i))) ++i;
        std::u16string value;
        while (i < n && !lineEnd(at(i))) {
            const char16_t c = at(i++);
            if (c != u'\\') {
                value += c;
                continue;
            }
            if (i == n) {
                value += u'\xFFFF';
                break;
            }
            const char16_t e = at(i++);
            if (e == u't') {
                value += u'\t';
            } else if (e == u'n') {
                value += u'\n';
            } else if (e == u'r') {
                value += u'\r';
            } else if (e == u'u') {
                while (i < n && at(i) == u'u') ++i;
                int code = 0;
                for (int digits = 0; digits < 4 && i < n; ++digits) {
                    const int d = hex(at(i++));
                    if (d < 0) break;  // the character that ends the escape is dropped
                    code = code * 16 + d;
                }
                value += static_cast<char16_t>(code);
            } else if (e == u'\n') {
                while (i < n && blank(at(i))) ++i;
            } else if (e == u'\r') {
                // A CR before anything but LF, space or tab is dropped alone; that character is
                // then read as any other.
                if (i < n && (at(i) == u'\n' || blank(at(i)))) {
                    ++i;
                    while (i < n && blank(at(i))) ++i;
                }
            } else {
                value += e;
            }
        }
        entries[key] = value;
    }
    return entries;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const auto* text = reinterpret_cast<const char*>(data);
    const lang::ByteArrayPtr bytes(new lang::ByteArray(static_cast<std::int32_t>(size), text));
    util::PropertiesPtr table(new util::Properties());
    table->load(io::InputStreamPtr(new io::ByteArrayInputStream(bytes)));

    const auto expected = expectedEntries(std::string_view(reinterpret_cast<const char*>(data), size));
    bool same = table->size() == static_cast<std::int32_t>(expected.size());
    for (const auto& [key, value] : expected) {
        const lang::StringPtr got = table->getProperty(lang::StringPtr(new lang::String(std::u16string_view(key))));
        if (got.isNull() || got->units() != value) same = false;
    }
    if (!same) {
        std::fprintf(stderr, "Properties::load read other entries than the format gives\n");
        std::abort();
    }

    io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    table->save(io::OutputStreamPtr(out), lang::String::fromUTF8("header"));
    table->list(io::PrintStreamPtr(new io::PrintStream(io::OutputStreamPtr(out))));
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using namespace std::string_view_literals;
    seeds.add("a=1\n  # note\nb : two words  \nc\nd=x\\\n   e\n"sv);
    seeds.add("d\\\nnext=1\n"sv);
    seeds.add("u1=\\u0041\nu2=\\uuu0041\nu3=\\u41z!\nu4=\\u"sv);
    seeds.add("k\\=v\n=empty key\nempty=\nk=1\nk=2\n"sv);
    seeds.add("t=a\\tb\\n\\r\\\\\\=\\:\\#\\!\r\nlast=v\\"sv);
    seeds.add("cr=a\\\r\n  b\rc=d\\\re\r\x00\xFF=\xE9\n! bang\n"sv);
}
