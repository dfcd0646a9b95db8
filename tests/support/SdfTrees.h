#pragma once
// Deep comparison of configuration values for tests: vectors element by element (the nodes' own
// equality compares vectors by identity, so it never accepts a tree with vectors that was built
// anew), nodes by their property names, texts by content. dump gives a sorted, one-line picture
// of a value for failure messages; it does not use the SDF writer.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sdf/SDFNodeSimple.h"
#include "sdf/ValueKinds.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

namespace velmo::test {

namespace sdftree {
namespace lang = ::tolv::base::java::lang;
namespace jutil = ::tolv::base::java::util;
using ::com::kest::sdf::SDFNodeSimple;
using ::com::kest::sdf::SDFNodeSimplePtr;

inline std::vector<std::pair<std::string, lang::ObjectPtr>> sortedProperties(const SDFNodeSimplePtr& node) {
    std::vector<std::pair<std::string, lang::ObjectPtr>> out;
    const jutil::EnumerationPtr keys = node->keys();
    const jutil::EnumerationPtr values = node->values();
    while (keys->hasMoreElements()) {
        const lang::StringPtr key(keys->nextElement());
        out.emplace_back(key->toUTF8(), values->nextElement());
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}
}  // namespace sdftree

inline bool deepEqual(const ::tolv::base::java::lang::ObjectPtr& a, const ::tolv::base::java::lang::ObjectPtr& b) {
    using namespace sdftree;
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (SDFNodeSimple::isNode(a)) {
        if (!SDFNodeSimple::isNode(b)) return false;
        const auto pa = sortedProperties(SDFNodeSimplePtr(a));
        const auto pb = sortedProperties(SDFNodeSimplePtr(b));
        if (pa.size() != pb.size()) return false;
        for (std::size_t i = 0; i < pa.size(); ++i) {
            if (pa[i].first != pb[i].first || !deepEqual(pa[i].second, pb[i].second)) return false;
        }
        return true;
    }
    if (::com::kest::sdf::isVector(a)) {
        if (!::com::kest::sdf::isVector(b)) return false;
        const jutil::VectorPtr va(a);
        const jutil::VectorPtr vb(b);
        if (va->size() != vb->size()) return false;
        for (std::int32_t i = 0; i < va->size(); ++i) {
            if (!deepEqual(va->elementAt(i), vb->elementAt(i))) return false;
        }
        return true;
    }
    return a->equals(b);
}

// Texts in double quotes, nodes as {k=v ...} with sorted names, vectors as [v ...], null as null.
inline std::string dump(const ::tolv::base::java::lang::ObjectPtr& v) {
    using namespace sdftree;
    if (v.isNull()) return "null";
    if (SDFNodeSimple::isNode(v)) {
        std::string out = "{";
        for (const auto& [key, value] : sortedProperties(SDFNodeSimplePtr(v))) {
            if (out.size() > 1) out += ' ';
            out += key + "=" + dump(value);
        }
        return out + "}";
    }
    if (::com::kest::sdf::isVector(v)) {
        const jutil::VectorPtr vector(v);
        std::string out = "[";
        for (std::int32_t i = 0; i < vector->size(); ++i) {
            if (i > 0) out += ' ';
            out += dump(vector->elementAt(i));
        }
        return out + "]";
    }
    if (::com::kest::sdf::isText(v)) return "\"" + std::string(lang::StringPtr(v)->toUTF8()) + "\"";
    return "<" + std::string(v->toString()->toUTF8()) + ">";
}

}  // namespace velmo::test
