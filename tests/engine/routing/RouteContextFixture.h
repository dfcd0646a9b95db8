#pragma once
// A route context over an empty database, with three line type codes: a motorway (A), a motorway
// link (B, a major road) and a plain road (C), given line-type indexes in that order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/base/MapTypeCodes.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/RouteContext.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::routing {

inline const char* code(const char* text) { return base::TypeCode::lookup(true, text); }

inline std::uint16_t lineTypeIndexOf(const char* typeCode) {
    const TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode);
    return entry == nullptr ? 0 : entry->lineTypeIndex;
}

// Equal as doubles, NaN equal to NaN, zeros by their sign.
inline bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// A record as written by hand from the profile's group.
struct ExpectedRecord {
    const char* typeCode;
    double r = 1e10;
    double s = 1e10;
    double v = 1.0;
    double c = 1.0;
    double t = 0.0;
    double k = 0.0;
    std::int32_t l = -1;
    std::int32_t m = 0;
    bool o = false;
    bool u = false;
};

inline void expectRecord(const CostRecord& got, const ExpectedRecord& e) {
    EXPECT_TRUE(sameDouble(got.r, e.r)) << got.r;
    EXPECT_TRUE(sameDouble(got.s, e.s)) << got.s;
    EXPECT_TRUE(sameDouble(got.v, e.v)) << got.v;
    EXPECT_TRUE(sameDouble(got.c, e.c)) << got.c;
    EXPECT_TRUE(sameDouble(got.t, e.t)) << got.t;
    EXPECT_TRUE(sameDouble(got.k, e.k)) << got.k;
    EXPECT_EQ(got.l, e.l);
    EXPECT_EQ(got.m, e.m);
    EXPECT_EQ(got.o, e.o);
    EXPECT_EQ(got.u, e.u);
    const std::string text = e.typeCode;
    EXPECT_EQ(got.isMotorway, text == "31011010");
    EXPECT_EQ(got.isMajorRoad, text == "31011020" || text == "31011030" || text == "31011040");
}

class RouteContextTest : public ::testing::Test {
protected:
    RouteContextTest() {
        for (const char* c : {kA, kB, kC}) base::registerLineTypeCode(code(c));
    }

    // The records of every list in index order, each with its list's type code.
    static std::vector<std::pair<const char*, CostRecord>> records(const RouteContext& ctx) {
        std::vector<std::pair<const char*, CostRecord>> out;
        for (std::size_t i = 0; i < ctx.costLists.size(); ++i) {
            for (const CostRecord& r : ctx.costLists[i]) {
                out.emplace_back(base::lineTypeCodeByIndex(static_cast<std::uint32_t>(i)), r);
            }
        }
        return out;
    }

    static void expectRecords(const RouteContext& ctx, const std::vector<ExpectedRecord>& expected) {
        const auto got = records(ctx);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i));
            EXPECT_EQ(got[i].first, code(expected[i].typeCode));
            expectRecord(got[i].second, expected[i]);
        }
    }

    static std::vector<const char*> codesOf(const access::ExternFilter& filter) {
        std::vector<const char*> out;
        for (const auto& restriction : filter.typeCodes) {
            EXPECT_EQ(restriction.minimumSize, 0u);
            out.push_back(restriction.typeCode);
        }
        return out;
    }

    static constexpr const char* kA = "31011010";
    static constexpr const char* kB = "31011020";
    static constexpr const char* kC = "41000001";

    access::Database db{0};
    RouteContext context{db};
};

}  // namespace com::kest::quor::routing
