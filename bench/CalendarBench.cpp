// The calendar's round trip from a time to its fields and back against the C library's gmtime_r
// and timegm over the same 10^5 instants from 1900 to 2100: setTimeInMillis (all seventeen fields
// computed), set(MILLISECOND, get(MILLISECOND)), getTimeInMillis (the time computed from the
// fields). Both sides are checked once, outside the timing, to give each instant back.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/GregorianCalendar.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/TimeZone.h"

namespace {

using tolv::base::java::util::Calendar;
using tolv::base::java::util::GregorianCalendar;
using tolv::base::java::util::GregorianCalendarPtr;

constexpr int kInstants = 100000;
// 1900-01-01 and 2100-12-31 00:00 UTC.
constexpr std::int64_t kFirst = -2208988800000;
constexpr std::int64_t kLast = 4133894400000;

const std::vector<std::int64_t>& instants() {
    static const std::vector<std::int64_t> times = [] {
        std::mt19937_64 random(20260126);
        std::uniform_int_distribution<std::int64_t> draw(kFirst, kLast);
        std::vector<std::int64_t> t(kInstants);
        for (std::int64_t& x : t) x = draw(random);
        return t;
    }();
    return times;
}

GregorianCalendarPtr gmtCalendar() {
    return GregorianCalendarPtr(new GregorianCalendar(
        tolv::base::java::util::TimeZone::getTimeZone(tolv::base::java::lang::String::fromUTF8("GMT")),
        tolv::base::java::util::Locale::US()));
}

std::int64_t calendarRoundTrip(const GregorianCalendarPtr& c, std::int64_t t) {
    c->setTimeInMillis(t);
    c->set(Calendar::MILLISECOND, c->get(Calendar::MILLISECOND));
    return c->getTimeInMillis();
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

std::int64_t libcRoundTrip(std::int64_t t) {
    const time_t seconds = static_cast<time_t>(floorDiv(t, 1000));
    struct tm fields {};
    gmtime_r(&seconds, &fields);
    return static_cast<std::int64_t>(timegm(&fields));
}

void checkOnce() {
    const GregorianCalendarPtr c = gmtCalendar();
    for (const std::int64_t t : instants()) {
        if (calendarRoundTrip(c, t) != t || libcRoundTrip(t) != floorDiv(t, 1000)) {
            std::fprintf(stderr, "round trip of %lld failed\n", static_cast<long long>(t));
            std::exit(1);
        }
    }
}

void BM_CalendarRoundTrip(benchmark::State& state) {
    const GregorianCalendarPtr c = gmtCalendar();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::int64_t t : instants()) sum += calendarRoundTrip(c, t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kInstants);
}

void BM_LibcRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::int64_t t : instants()) sum += libcRoundTrip(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kInstants);
}

BENCHMARK(BM_CalendarRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibcRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    checkOnce();
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Calendar", "Libc");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
