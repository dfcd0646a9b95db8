#pragma once
// Binary SDF streams for tests, built from a small description: a string table and a root node of
// nested values. Numbers go out in 7-bit groups, most significant group first, bit 7 set on all
// but the last byte; strings as a length and their bytes; values as type byte 1 (string index),
// 2 (node body) or 3 (vector) and their content.
//
// Corrupt variants come from the same description (indexes and counts of any size, bare type
// bytes, another root type, overlong numbers) and from the helpers below.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velmo::test {

using Bytes = std::vector<std::uint8_t>;

class BinarySdfWriter {
public:
    struct Value;
    using Property = std::pair<std::uint64_t, Value>;

    struct Value {
        enum class Kind { Text, Node, List, BareType };
        Kind kind = Kind::Node;
        std::uint64_t index = 0;  // Text: the string index
        std::vector<Property> properties;  // Node: name index and value
        std::vector<Value> elements;  // List
        std::uint8_t type = 0;  // BareType: this type byte and nothing behind it
    };

    static Value text(std::uint64_t index);
    static Value node(std::vector<Property> properties = {});
    static Value list(std::vector<Value> elements = {});
    static Value bareType(std::uint8_t type);

    explicit BinarySdfWriter(std::vector<std::string> strings = {}) : strings_(std::move(strings)) {}

    // The type byte before the root body (2 in a sound stream).
    BinarySdfWriter& rootType(std::uint8_t type) {
        rootType_ = type;
        return *this;
    }
    // Every number written with at least this many groups: leading zero groups (80 01 for 1).
    BinarySdfWriter& minimumGroups(int groups) {
        minimumGroups_ = groups;
        return *this;
    }

    // "$csdf$", the string table, the root type byte and the body of root (a Node).
    Bytes bytes(const Value& root) const;
    // The same without the magic.
    Bytes withoutMagic(const Value& root) const;

    static Bytes magic();
    // Any value below 2^35, so that numbers above 31 bits can be written.
    static void appendNumber(Bytes& out, std::uint64_t value, int minimumGroups = 1);
    static Bytes number(std::uint64_t value, int minimumGroups = 1);
    // The first length bytes.
    static Bytes truncated(const Bytes& bytes, std::size_t length);
    // The magic and a string count, and nothing after it.
    static Bytes countWithoutData(std::uint64_t count);
    // The magic, one string of the given length, and none of its bytes.
    static Bytes lengthWithoutData(std::uint64_t length);
    // A root whose property "a" holds a node (or a vector) that holds another, depth levels in
    // all; the innermost is empty. Written in one pass, without recursion.
    static Bytes nested(std::size_t depth, bool vectors);

private:
    void appendValue(Bytes& out, const Value& value) const;
    void appendBody(Bytes& out, const Value& node) const;

    std::vector<std::string> strings_;
    std::uint8_t rootType_ = 2;
    int minimumGroups_ = 1;
};

}  // namespace velmo::test
