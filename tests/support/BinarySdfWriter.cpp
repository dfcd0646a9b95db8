#include "support/BinarySdfWriter.h"

#include <stdexcept>

namespace velmo::test {

BinarySdfWriter::Value BinarySdfWriter::text(std::uint64_t index) {
    Value v;
    v.kind = Value::Kind::Text;
    v.index = index;
    return v;
}

BinarySdfWriter::Value BinarySdfWriter::node(std::vector<Property> properties) {
    Value v;
    v.kind = Value::Kind::Node;
    v.properties = std::move(properties);
    return v;
}

BinarySdfWriter::Value BinarySdfWriter::list(std::vector<Value> elements) {
    Value v;
    v.kind = Value::Kind::List;
    v.elements = std::move(elements);
    return v;
}

BinarySdfWriter::Value BinarySdfWriter::bareType(std::uint8_t type) {
    Value v;
    v.kind = Value::Kind::BareType;
    v.type = type;
    return v;
}

Bytes BinarySdfWriter::magic() { return {'$', 'c', 's', 'd', 'f', '$'}; }

void BinarySdfWriter::appendNumber(Bytes& out, std::uint64_t value, int minimumGroups) {
    if (value >> 35 != 0) throw std::invalid_argument("number of more than five groups");
    int groups = 1;
    while (groups < 5 && (value >> (7 * groups)) != 0) ++groups;
    if (groups < minimumGroups) groups = minimumGroups;
    for (int g = groups - 1; g >= 0; --g) {
        const auto bits = static_cast<std::uint8_t>(g >= 5 ? 0 : (value >> (7 * g)) & 0x7F);
        out.push_back(static_cast<std::uint8_t>(bits | (g > 0 ? 0x80 : 0x00)));
    }
}

Bytes BinarySdfWriter::number(std::uint64_t value, int minimumGroups) {
    Bytes out;
    appendNumber(out, value, minimumGroups);
    return out;
}

Bytes BinarySdfWriter::withoutMagic(const Value& root) const {
    Bytes out;
    appendNumber(out, strings_.size(), minimumGroups_);
    for (const std::string& s : strings_) {
        appendNumber(out, s.size(), minimumGroups_);
        out.insert(out.end(), s.begin(), s.end());
    }
    out.push_back(rootType_);
    appendBody(out, root);
    return out;
}

Bytes BinarySdfWriter::bytes(const Value& root) const {
    Bytes out = magic();
    const Bytes rest = withoutMagic(root);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void BinarySdfWriter::appendBody(Bytes& out, const Value& node) const {
    if (node.kind != Value::Kind::Node) throw std::invalid_argument("a body needs a node");
    appendNumber(out, node.properties.size(), minimumGroups_);
    for (const Property& p : node.properties) {
        appendNumber(out, p.first, minimumGroups_);
        appendValue(out, p.second);
    }
}

void BinarySdfWriter::appendValue(Bytes& out, const Value& value) const {
    switch (value.kind) {
        case Value::Kind::Text:
            out.push_back(1);
            appendNumber(out, value.index, minimumGroups_);
            return;
        case Value::Kind::Node:
            out.push_back(2);
            appendBody(out, value);
            return;
        case Value::Kind::List:
            out.push_back(3);
            appendNumber(out, value.elements.size(), minimumGroups_);
            for (const Value& e : value.elements) appendValue(out, e);
            return;
        case Value::Kind::BareType:
            out.push_back(value.type);
            return;
    }
}

Bytes BinarySdfWriter::truncated(const Bytes& bytes, std::size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size())));
}

Bytes BinarySdfWriter::countWithoutData(std::uint64_t count) {
    Bytes out = magic();
    appendNumber(out, count);
    return out;
}

Bytes BinarySdfWriter::lengthWithoutData(std::uint64_t length) {
    Bytes out = magic();
    appendNumber(out, 1);
    appendNumber(out, length);
    return out;
}

Bytes BinarySdfWriter::nested(std::size_t depth, bool vectors) {
    // Table ["a"], root type 2, a root body with one property "a".
    Bytes out = magic();
    const Bytes head = {0x01, 0x01, 'a', 0x02, 0x01, 0x00};
    out.insert(out.end(), head.begin(), head.end());
    out.reserve(out.size() + 3 * depth + 1);
    for (std::size_t level = 1; level <= depth; ++level) {
        if (vectors) {
            // type 3, one element (the next vector, or an empty one at the bottom)
            out.push_back(0x03);
            out.push_back(level == depth ? 0x00 : 0x01);
        } else {
            // type 2, a body of one property "a" (or none at the bottom)
            out.push_back(0x02);
            if (level == depth) {
                out.push_back(0x00);
            } else {
                out.push_back(0x01);
                out.push_back(0x00);
            }
        }
    }
    return out;
}

}  // namespace velmo::test
