// Routing profile texts as hosts hand them to a router: configured in replace and append mode,
// applied again by prepare, and every record looked up. The stored text never keeps a blank, and
// a failure leaves the context without text and records.
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/access/Database.h"
#include "engine/base/MapTypeCodes.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/ProfileReader.h"
#include "engine/routing/RouteContext.h"
#include "fuzz/FuzzTarget.h"

namespace {

using com::kest::quor::routing::RouteContext;

void check(bool ok) {
    if (!ok) std::abort();
}

void checkState(const RouteContext& context, bool result) {
    check(context.profileText.find_first_of(" \t\n") == std::string::npos);
    if (!result) check(context.profileText.empty() && context.costLists.empty());
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    static const bool registered = [] {
        for (const char* c : {"31011010", "31011020", "41000001"}) {
            com::kest::quor::base::registerLineTypeCode(com::kest::quor::base::TypeCode::lookup(true, c));
        }
        return true;
    }();
    (void)registered;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A zero byte splits the input into the profile and a text appended to it.
    const std::size_t split = input.find('\0');
    const std::string_view first = input.substr(0, split);
    com::kest::quor::access::Database db(0);
    RouteContext context(db);
    checkState(context, context.configure(first, false));
    if (split != std::string_view::npos) {
        const bool appended = context.configure(input.substr(split + 1), true);
        checkState(context, appended);
    }
    context.prepare();
    checkState(context, true);
    check(!context.roadFilter.typeCodes.empty());  // prepare always leaves rebuilt filters
    for (std::uint32_t i = 0; i <= context.costLists.size() + 1; ++i) {
        for (double d : {0.0, 500.0, 1e10, 1e300}) {
            const auto& r = context.costRecord(i, d);
            check(i == 0 || r.isUsable() || &r == &com::kest::quor::routing::CostRecord::none());
        }
    }
    context.setVirtual(0.1);
    context.setTimeout(-1.0);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"offroad=0.1|tc=31011010,v=1.0|tc=31011020,v=2,c=3,r=500,l=1|tc=41000001,v=0|",
                          "virtual=-1|timeout=0||", "virtual=0.1,timeout=5", "tc=41000001,v=1,l=x",
                          "tc = 41000001 , v = 1 , o = 2 , u = true | ur = 1", "tc=41000001,v=1,s=5|ur=true",
                          "smax=x", "offroad=NaN(x)|alternative-penalty=1e-400|x=1=2|=|v", "tc=31011010,v=1\r",
                          "tc=xvirtualy,v=1,virtual=3,timeout=1e400"}) {
        seeds.add(std::string(t));
    }
    seeds.add(std::string("tc=31011010,v=1", 15) + std::string(1, '\0') + "tc=41000001,v=2,r=500");
    seeds.add(std::string("virtual=3") + std::string(1, '\0') + "virtual=-1");
}
