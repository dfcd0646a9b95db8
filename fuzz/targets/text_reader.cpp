// Character input from outside bytes: an input stream reader in a named encoding, read in chunks,
// and a buffered reader over another one splitting the same bytes into lines. The first byte picks
// the encoding, the second the chunk size. ISO 8859-1 must give one char per byte, well-formed
// UTF-8 the chars of String's own decoder, and the lines the chars without their line ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "tolv/base/java/io/BufferedReader.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/lang/String.h"

namespace {

namespace java = tolv::base::java;
using java::lang::String;
using java::lang::StringPtr;

constexpr const char* kEncodings[] = {"UTF8", "ISO8859_1", "Cp1252", "UTF-16", "UTF-16LE", "EUC_JP", "SJIS", "bogus"};

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "text reader check failed: %s\n", what);
        std::abort();
    }
}

java::io::InputStreamReaderPtr readerOf(std::string_view bytes, const char* encoding) {
    const auto length = static_cast<std::int32_t>(bytes.size());
    const java::lang::ByteArrayPtr array(new java::lang::ByteArray(length, bytes.data()));
    return java::io::InputStreamReaderPtr(new java::io::InputStreamReader(
        java::io::InputStreamPtr(new java::io::ByteArrayInputStream(array)), String::fromUTF8(encoding)));
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 2) return 0;
    const char* encoding = kEncodings[data[0] % std::size(kEncodings)];
    const std::int32_t chunk = 1 + data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    std::u16string chars;
    const java::io::InputStreamReaderPtr reader = readerOf(bytes, encoding);
    const java::lang::CharArrayPtr buffer(new java::lang::CharArray(chunk));
    for (std::int32_t n; (n = reader->read(buffer, 0, chunk)) != -1;) {
        check(n >= 0 && n <= chunk, "a read gives at most the room it was given");
        chars.append(buffer->data, static_cast<std::size_t>(n));
    }
    if (std::string_view(encoding) == "ISO8859_1") {
        std::u16string latin1;
        for (char b : bytes) latin1.push_back(static_cast<unsigned char>(b));
        check(chars == latin1, "one char per ISO 8859-1 byte");
    }
    if (std::string_view(encoding) == "UTF8") {
        const StringPtr decoded(new String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
        const java::lang::ByteArrayPtr again = decoded->getBytes();
        const bool wellFormed = std::string_view(reinterpret_cast<const char*>(again->data),
                                                 static_cast<std::size_t>(again->length)) == bytes;
        if (wellFormed) check(chars == decoded->units(), "well-formed UTF-8 reads as String decodes it");
    }

    std::u16string lines;
    const java::io::BufferedReaderPtr lineReader(
        new java::io::BufferedReader(java::io::ReaderPtr(readerOf(bytes, encoding))));
    for (StringPtr line = lineReader->readLine(); !line.isNull(); line = lineReader->readLine()) {
        lines.append(line->units());
    }
    std::u16string withoutLineEnds;
    for (char16_t c : chars) {
        if (c != u'\n' && c != u'\r') withoutLineEnds.push_back(c);
    }
    check(lines == withoutLineEnds, "the lines are the chars without their line ends");
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    const std::string texts[] = {
        "plain ASCII\nsecond line\r\nthird\rlast",
        "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 umlaut, euro, emoji",
        std::string("A\xFF" "B\xE2\x82", 5),  // a bad byte and a cut-off character
        std::string("\xFE\xFF\0A\xD8\x3D\xDE\x00\0\n", 10),
        std::string(9000, 'x') + "\n" + std::string(300, 'y'),  // across the reader's 8192-byte blocks
        "",
    };
    for (std::size_t e = 0; e < std::size(kEncodings); ++e) {
        for (const std::string& t : texts) {
            for (int chunk : {0, 6, 255}) seeds.add(std::string{static_cast<char>(e), static_cast<char>(chunk)} + t);
        }
    }
}
