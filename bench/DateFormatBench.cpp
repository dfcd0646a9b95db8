// SimpleDateFormat("dd.MM.yyyy HH:mm:ss") in the GMT zone writing 4096 dates from 1970-2100 into
// one buffer, reset to length 0 for each date, against gmtime_r and strftime of the same seconds.
#include <benchmark/benchmark.h>

#include <ctime>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/FieldPosition.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/TimeZone.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace text = tolv::base::java::text;
namespace util = tolv::base::java::util;

constexpr int kDates = 4096;
// 2100-01-01 00:00 UTC in seconds.
constexpr std::int64_t kEndSeconds = 4102444800;

const std::vector<std::int64_t>& seconds() {
    static const std::vector<std::int64_t> v = [] {
        std::mt19937_64 random(20261228);
        std::uniform_int_distribution<std::int64_t> draw(0, kEndSeconds - 1);
        std::vector<std::int64_t> x(kDates);
        for (std::int64_t& s : x) s = draw(random);
        return x;
    }();
    return v;
}

void BM_SimpleDateFormat(benchmark::State& state) {
    const text::SimpleDateFormatPtr f(new text::SimpleDateFormat(lang::String::fromUTF8("dd.MM.yyyy HH:mm:ss")));
    f->setTimeZone(util::TimeZone::getTimeZone(lang::String::fromUTF8("GMT")));
    std::vector<util::DatePtr> dates;
    for (const std::int64_t s : seconds()) dates.emplace_back(new util::Date(s * 1000));
    const lang::StringBufferPtr buffer(new lang::StringBuffer(64));
    const text::FieldPositionPtr position(new text::FieldPosition(0));
    for (auto _ : state) {
        std::int64_t length = 0;
        for (const util::DatePtr& d : dates) {
            buffer->setLength(0);
            f->format(d, buffer, position);
            length += buffer->length();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}

void BM_Strftime(benchmark::State& state) {
    char buf[64];
    for (auto _ : state) {
        std::int64_t length = 0;
        for (const std::int64_t s : seconds()) {
            const std::time_t t = static_cast<std::time_t>(s);
            std::tm fields{};
            gmtime_r(&t, &fields);
            length += static_cast<std::int64_t>(std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &fields));
        }
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buf);
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}

BENCHMARK(BM_SimpleDateFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Strftime)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return velmo_bench::runWithRatios(argc, argv, "SimpleDateFormat", "Strftime");
}
