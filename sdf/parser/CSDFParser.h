#pragma once
// Reads binary SDF: after the magic "$csdf$" (tested by the parser front), a table of strings and
// one root node body, which is laid over the target node once it has been read whole.
//
// Numbers are unsigned, in 7-bit groups with the most significant group first, bit 7 set on every
// byte but the last. A string is a length and that many bytes, each widened to one UTF-16 unit by
// sign extension. A value is a type byte (1 string index, 2 node body, 3 vector) and its content;
// a node body is a count and that many pairs of a name index and a value.
//
// The stream is outside input: every count and length is only believed as far as its data come,
// numbers above 2^31 - 1 and indexes outside the table are refused, and nodes and vectors nest at
// most NESTING_LIMIT levels. Any failure leaves the target as it was.
#include <cstdint>

#include "sdf/SDFNodeSimple.h"
#include "sdf/parser/SDFNodeBaseFactory.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::parser {

TOLV_DECLARE_PTR(CSDFParser, java::lang::ObjectPtr);
class CSDFParser : public java::lang::Extends<CSDFParser, java::lang::Object> {
    TOLV_CLASS(CSDFParser, "com.kest.sdf.parser.CSDFParser", None)
public:
    static constexpr std::int32_t ENTRY_STRING = 1;
    static constexpr std::int32_t ENTRY_NODE = 2;
    static constexpr std::int32_t ENTRY_VECTOR = 3;
    TOLV_STATIC_FIELD(const java::lang::StringPtr, MAGIC, new java::lang::String(u"csdf"))

    // The factory makes the nested nodes.
    explicit CSDFParser(const SDFNodeBaseFactoryPtr& factory);
    CSDFParser(const CSDFParser&) = default;
    ~CSDFParser() override;

    // The string table and the root, then the root merged over the target. Exceptions "Unexpected
    // EOF", "number too large", "invalid string index", "expected sdf node entry", "unknown node
    // type", "nesting too deep" and "node factory created no node"; stream errors pass through.
    virtual void parse(const java::io::InputStreamPtr& in, const SDFNodeSimplePtr& target);
    // The same into a new node of the factory.
    virtual SDFNodeSimplePtr parse(const java::io::InputStreamPtr& in);
    // A node body; with root set it is read into a new node, which the given one then merges.
    virtual void readNode(const java::io::InputStreamPtr& in, const SDFNodeSimplePtr& node, bool root);
    virtual java::lang::ObjectPtr readValue(const java::io::InputStreamPtr& in);

    // Exceptions "Unexpected EOF" and "number too large".
    static std::int32_t readNumber(const java::io::InputStreamPtr& in);

protected:
    // String bytes and their units; they grow to the longest string read and are kept.
    java::lang::ByteArrayPtr byteBuffer;
    java::lang::CharArrayPtr charBuffer;
    // Entries 0 .. stringCount - 1 are the table of the stream being read; null before the first.
    java::lang::ObjectArrayPtr strings;
    SDFNodeBaseFactoryPtr factory;

private:
    void readStringTable(const java::io::InputStreamPtr& in);
    // Reads length bytes into byteBuffer, growing it with what arrives.
    void readBytes(const java::io::InputStreamPtr& in, std::int32_t length);
    java::lang::StringPtr readString(const java::io::InputStreamPtr& in);
    // The entry at the index read next.
    java::lang::StringPtr tableEntry(const java::io::InputStreamPtr& in);

    std::int32_t stringCount = 0;
    // Level of the body or vector being read; the root body is level 0.
    std::int32_t level = 0;
};

}  // namespace com::kest::sdf::parser
