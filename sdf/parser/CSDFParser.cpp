#include "sdf/parser/CSDFParser.h"

#include <algorithm>

#include "sdf/parser/NestingLimit.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

namespace com::kest::sdf::parser {

using java::io::InputStreamPtr;
using java::lang::ByteArray;
using java::lang::ByteArrayPtr;
using java::lang::CharArray;
using java::lang::ObjectArray;
using java::lang::ObjectArrayPtr;
using java::lang::ObjectPtr;
using java::lang::StringPtr;

namespace {

// A string table is made for at most this many entries before they arrive.
constexpr std::int32_t INITIAL_TABLE_LIMIT = 1024;
// String bytes are asked of the stream in pieces of at most this many.
constexpr std::int32_t READ_PIECE = 64 * 1024;

[[noreturn]] void fail(const char* message) {
    throw java::lang::ExceptionPtr(new java::lang::Exception(java::lang::String::fromUTF8(message)));
}

// One level deeper for the length of a scope.
class Deeper {
public:
    explicit Deeper(std::int32_t& level) : level_(level) {
        if (level_ >= NESTING_LIMIT) fail("nesting too deep");
        ++level_;
    }
    ~Deeper() { --level_; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

private:
    std::int32_t& level_;
};

}  // namespace

CSDFParser::CSDFParser(const SDFNodeBaseFactoryPtr& nodeFactory)
    : byteBuffer(new ByteArray(16)), charBuffer(new CharArray(16)), factory(nodeFactory) {}

CSDFParser::~CSDFParser() = default;

std::int32_t CSDFParser::readNumber(const InputStreamPtr& in) {
    std::uint32_t value = 0;
    for (;;) {
        const std::int32_t b = in->read();
        if (b < 0) fail("Unexpected EOF");
        const std::uint32_t group = static_cast<std::uint32_t>(b) & 0x7Fu;
        if (value > (0x7FFFFFFFu - group) >> 7) fail("number too large");
        value = (value << 7) + group;
        if ((b & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
}

void CSDFParser::readBytes(const InputStreamPtr& in, std::int32_t length) {
    std::int32_t got = 0;
    while (got < length) {
        const std::int32_t piece = std::min(length - got, READ_PIECE);
        if (byteBuffer->length < got + piece) {
            const std::int64_t doubled = 2 * static_cast<std::int64_t>(byteBuffer->length);
            const auto grown = static_cast<std::int32_t>(std::min<std::int64_t>(length, std::max<std::int64_t>(doubled, got + piece)));
            const ByteArrayPtr larger(new ByteArray(grown));
            std::copy_n(byteBuffer->data, got, larger->data);
            byteBuffer = larger;
        }
        std::int32_t n = in->read(byteBuffer, got, piece);
        if (n == 0) {
            // A stream that hands out nothing without being at its end gives its bytes one by one.
            const std::int32_t b = in->read();
            if (b >= 0) byteBuffer->data[got] = static_cast<std::int8_t>(b);
            n = b < 0 ? -1 : 1;
        }
        if (n < 0) fail("Unexpected EOF");
        got += n;
    }
}

StringPtr CSDFParser::readString(const InputStreamPtr& in) {
    const std::int32_t length = readNumber(in);
    readBytes(in, length);
    if (charBuffer->length < length) charBuffer = new CharArray(length);
    for (std::int32_t i = 0; i < length; ++i) {
        const std::int8_t b = byteBuffer->data[i];
        charBuffer->data[i] = static_cast<char16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(b)));
    }
    return new java::lang::String(charBuffer, 0, length);
}

void CSDFParser::readStringTable(const InputStreamPtr& in) {
    const std::int32_t count = readNumber(in);
    strings = new ObjectArray(std::min(count, INITIAL_TABLE_LIMIT));
    stringCount = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const StringPtr entry = readString(in);
        if (stringCount == strings->length) {
            const ObjectArrayPtr larger(new ObjectArray(std::max(1, 2 * strings->length)));
            std::copy_n(strings->data, stringCount, larger->data);
            strings = larger;
        }
        strings->data[stringCount++] = entry;
    }
}

StringPtr CSDFParser::tableEntry(const InputStreamPtr& in) {
    const std::int32_t index = readNumber(in);
    if (index >= stringCount) fail("invalid string index");
    return StringPtr(strings->data[index]);
}

void CSDFParser::parse(const InputStreamPtr& in, const SDFNodeSimplePtr& target) {
    level = 0;
    readStringTable(in);
    if (in->read() != ENTRY_NODE) fail("expected sdf node entry");
    readNode(in, target, true);
}

SDFNodeSimplePtr CSDFParser::parse(const InputStreamPtr& in) {
    const SDFNodeSimplePtr node = SDFNodeBaseFactory::requireNode(factory);
    parse(in, node);
    return node;
}

void CSDFParser::readNode(const InputStreamPtr& in, const SDFNodeSimplePtr& node, bool root) {
    const SDFNodeSimplePtr into = root ? SDFNodeSimplePtr(new SDFNodeSimple()) : node;
    const std::int32_t count = readNumber(in);
    for (std::int32_t i = 0; i < count; ++i) {
        const StringPtr key = tableEntry(in);
        into->putRaw(key, readValue(in));
    }
    if (root) node->merge(into);
}

ObjectPtr CSDFParser::readValue(const InputStreamPtr& in) {
    switch (in->read()) {
        case ENTRY_STRING:
            return tableEntry(in);
        case ENTRY_NODE: {
            const Deeper deeper(level);
            const SDFNodeSimplePtr node = SDFNodeBaseFactory::requireNode(factory);
            readNode(in, node, false);
            return node;
        }
        case ENTRY_VECTOR: {
            const Deeper deeper(level);
            const java::util::VectorPtr vector(new java::util::Vector());
            const std::int32_t count = readNumber(in);
            for (std::int32_t i = 0; i < count; ++i) vector->addElement(readValue(in));
            return vector;
        }
        default:
            fail("unknown node type");
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(CSDFParser)

}  // namespace com::kest::sdf::parser
