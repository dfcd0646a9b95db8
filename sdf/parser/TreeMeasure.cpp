#include "sdf/parser/TreeMeasure.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "sdf/SDFNodeSimple.h"
#include "sdf/ValueKinds.h"
#include "tolv/base/java/util/Vector.h"

namespace com::kest::sdf::parser {

using ::tolv::base::java::lang::ObjectPtr;

TreeMeasure TreeMeasure::of(const ObjectPtr& value, std::int64_t limit) {
    TreeMeasure result;
    std::vector<std::pair<ObjectPtr, std::int32_t>> pending;
    const auto visit = [&](const ObjectPtr& v, std::int32_t level) {
        if (SDFNodeSimple::isNode(v) || isVector(v)) pending.emplace_back(v, level);
    };
    visit(value, 0);
    while (!pending.empty() && result.count <= limit) {
        const auto [at, level] = std::move(pending.back());
        pending.pop_back();
        result.height = std::max(result.height, level);
        if (isVector(at)) {
            const ::tolv::base::java::util::VectorPtr vector(at);
            const std::int32_t n = vector->size();
            result.count += n;
            for (std::int32_t i = 0; i < n && result.count <= limit; ++i) visit(vector->elementAt(i), level + 1);
        } else {
            const SDFNodeSimplePtr node(at);
            result.count += node->size();
            const auto values = node->values();
            while (values->hasMoreElements() && result.count <= limit) visit(values->nextElement(), level + 1);
        }
    }
    return result;
}

}  // namespace com::kest::sdf::parser
