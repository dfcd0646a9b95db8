// The exported constant functions.
#include <algorithm>

#include "base/Containers.h"
#include "base/Export.h"
#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/Boundary.h"
#include "engine/access/NamedConstant.h"
#include "runtime/platform/ProcessExit.h"

namespace com::kest::quor::capi {

namespace {

using com::kest::base::KString;

// Built on the first request and frozen: later definitions do not change a text once handed out.
const char* allConstantNames() {
    static KString text;
    if (!text.empty()) return text.c_str();
    com::kest::base::KVector<KString> names;
    const access::StringPool& pool = access::constantPool();
    for (auto it = pool.begin(); it != pool.end(); ++it) names.emplace_back(*it == nullptr ? "(null)" : *it);
    // char_traits<char> compares as unsigned char, a prefix first: byte order.
    std::sort(names.begin(), names.end());
    KString joined;
    for (const KString& name : names) {
        if (!joined.empty()) joined += '|';
        joined += name;
    }
    text = std::move(joined);
    return text.c_str();
}

}  // namespace

}  // namespace com::kest::quor::capi

using namespace com::kest::quor;

extern "C" VELMO_EXPORT QUOR_Constant QUOR_constantGet(const char* name) {
    // The loader's request for the lock itself must not need the lock.
    if (name == capi::hiddenMutexKey) return reinterpret_cast<QUOR_Constant>(&capi::apiMutex());
    return capi::guarded<QUOR_Constant>(nullptr, [name] {
        QUOR_Constant c = access::findConstant(name);
        if (c == nullptr) com::kest::platform::exitProcess(3);
        return c;
    });
}

extern "C" VELMO_EXPORT const char* QUOR_constantToString(QUOR_Constant constant) {
    return capi::guarded<const char*>("(null)", [constant] {
        if (constant == nullptr) return capi::allConstantNames();
        const char* name = access::constantName(constant);
        return name == nullptr ? "(null)" : name;
    });
}
