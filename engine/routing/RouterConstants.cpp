#include "engine/routing/RouterConstants.h"

#include <algorithm>

#include "runtime/platform/ProcessExit.h"

namespace com::kest::quor::routing {

namespace {

struct RouterTraits {
    static constexpr access::ValueKind kind = access::ValueKind::Int32;
    static constexpr bool hasList = true;
};
using Router = access::ConstantCategory<RouterTraits>;

std::int32_t valueOf(QUOR_Constant c) { return Router::record(c->name)->intValue(); }

}  // namespace

access::StringPool& routerConstantPool() { return Router::pool(); }
std::int32_t routerToken() { return Router::token(); }

QUOR_Constant defineRouterConstant(QUOR_Constant cell, const char* name, std::int32_t value,
                                   std::string_view description) {
    return Router::define(cell, name, value, description);
}

access::ConstantList& routerConstantList() { return Router::list(); }

QUOR_Constant routerStatusConstant(std::int32_t status) {
    access::ConstantList& list = routerConstantList();
    if (!list.sorted) {
        std::stable_sort(list.handles.begin(), list.handles.end(),
                         [](QUOR_Constant a, QUOR_Constant b) { return valueOf(a) < valueOf(b); });
        list.sorted = true;
    }
    auto it = std::lower_bound(list.handles.begin(), list.handles.end(), status,
                               [](QUOR_Constant c, std::int32_t s) { return valueOf(c) < s; });
    if (it == list.handles.end() || valueOf(*it) != status) com::kest::platform::exitProcess(3);
    return *it;
}

}  // namespace com::kest::quor::routing
