#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/Runtime.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/lang/UnsatisfiedLinkError.h"

using namespace tolv::base::java;
using lang::Math;
using lang::Runtime;
using lang::RuntimePtr;
using lang::String;
using lang::StringPtr;
using lang::System;

namespace {

StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }
std::string text(const StringPtr& p) { return p.isNull() ? "<null>" : std::string(p->toUTF8()); }

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// Answers loadFileInternal with a chosen result and records the names it was asked for.
class ScriptedRuntime : public Runtime {
public:
    explicit ScriptedRuntime(std::int32_t result) : result_(result) {}
    std::int32_t loadFileInternal(const StringPtr& fileName) override {
        asked += text(fileName) + ";";
        return result_;
    }
    std::string asked;

private:
    std::int32_t result_;
};

}  // namespace

TEST(SystemTest, PropertyRows) {
    const char* const rows[][2] = {
        {"java.version", "tolv 1.1.8"}, {"java.vendor", "velmosdkqt"}, {"java.vendor.url", ""},
        {"java.home", "."},            {"java.class.version", "tolv 1.1.8"}, {"java.class.path", "."},
        {"os.name", "kubuntu"},        {"os.version", "7.04"},             {"file.separator", "/"},
        {"path.separator", ":"},       {"line.separator", "\n"},            {"user.name", "nobody"},
        {"user.home", "."},
    };
    for (const auto& row : rows) EXPECT_EQ(text(System::getProperty(s(row[0]))), row[1]) << row[0];
    EXPECT_EQ(System::getProperties()->size(), 14);
    EXPECT_EQ(text(System::getProperty(s("user.dir"))), std::filesystem::current_path().string());
    EXPECT_TRUE(System::getProperty(s("no.such.key")).isNull());
    EXPECT_EQ(text(System::getProperty(s("no.such.key"), s("fallback"))), "fallback");
    EXPECT_EQ(System::getProperties().get(), System::getProperties().get());
    System::getProperties()->put(s("test.key"), s("seen"));
    EXPECT_EQ(text(System::getProperty(s("test.key"))), "seen");
    EXPECT_TRUE(System::getSecurityManager().isNull());
    EXPECT_EQ(text(System::classInfo()->getName()), "tolv.base.java.lang.System");
}

TEST(SystemTest, ClockFollowsTheWallClock) {
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    const std::int64_t first = System::currentTimeMillis();
    EXPECT_LT(std::llabs(first - wall), 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::int64_t second = System::currentTimeMillis();
    EXPECT_GE(second - first, 190);
    EXPECT_LT(second - first, 5000);
}

TEST(SystemTest, StandardStreamsReachTheDescriptors) {
    EXPECT_EQ(System::out().get(), System::out().get());
    EXPECT_EQ(System::err().get(), System::err().get());
    EXPECT_NE(System::out().get(), System::err().get());
    velmo::test::StdoutCapture capture;
    System::out()->println(s("to standard output"));
    lang::ExceptionPtr(new lang::Exception(s("trace")))->printStackTrace();
    EXPECT_EQ(capture.text(), "to standard output\ntolv.base.java.lang.Exception: trace\n");

    // Standard error, through a pipe in place of descriptor 2.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(fds[1], 2);
    System::err()->println(s("to standard error"));
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "to standard error\n");
}

TEST(RuntimeTest, SingletonFactoryAndFigures) {
    const RuntimePtr& runtime = Runtime::getRuntime();
    EXPECT_EQ(runtime.get(), Runtime::getRuntime().get());
    const lang::ObjectPtr made = Runtime::classInfo()->newInstance();
    EXPECT_NE(made.get(), nullptr);
    EXPECT_NE(made.get(), static_cast<lang::Object*>(runtime.get()));

    EXPECT_EQ(runtime->totalMemory(), 33554431);
    EXPECT_EQ(runtime->maxMemory(), -1);
    runtime->gc();
    runtime->runFinalization();
    runtime->traceInstructions(true);
    runtime->traceMethodCalls(true);
    EXPECT_EQ(text(runtime->buildLibName(s("dir"), s("name"))), "dirname");
    EXPECT_EQ(text(runtime->initializeLinkerInternal()), ".");
    const lang::StringArrayPtr words(new lang::StringArray(2));
    (*words)[0] = s("ls");
    (*words)[1] = s("-l");
    EXPECT_TRUE(runtime->exec(words).isNull());
    EXPECT_TRUE(runtime->exec(words, words).isNull());
    EXPECT_TRUE(runtime->exec(s("ls -l /")).isNull());
    EXPECT_TRUE(runtime->exec(s("ls"), words).isNull());
    EXPECT_EQ(text((*words)[1]), "-l");
    runtime->load(s("libany.so"));
    runtime->loadLibrary(s("any"));
    System::loadLibrary(s("any"));
    const io::InputStreamPtr in;
    EXPECT_EQ(runtime->getLocalizedInputStream(in).get(), in.get());
}

// Pool figures: the sanitizer build serves every block from glibc instead.
TEST(RuntimeTest, FreeMemoryDropsAfterAnAllocation) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "no pool in the sanitizer build";
#else
    const RuntimePtr& runtime = Runtime::getRuntime();
    const std::int64_t before = runtime->freeMemory();
    const StringPtr held = s(std::string(200, 'x'));
    EXPECT_LT(runtime->freeMemory(), before);
    EXPECT_GT(runtime->freeMemory(), 0);
#endif
}

TEST(RuntimeTest, LoaderFailures) {
    const lang::TypedPtr<ScriptedRuntime, RuntimePtr> missing(new ScriptedRuntime(0));
    try {
        missing->loadLibrary(s("x"));
        ADD_FAILURE() << "no exception";
    } catch (const lang::UnsatisfiedLinkErrorPtr& e) {
        EXPECT_EQ(text(e->getMessage()), "no x in shared library path");
    }
    EXPECT_EQ(missing->asked, ".x;");
    try {
        missing->load(s("/lib/file.so"));
        ADD_FAILURE() << "no exception";
    } catch (const lang::UnsatisfiedLinkErrorPtr& e) {
        EXPECT_EQ(text(e->getMessage()), "/lib/file.so");
    }
    const lang::TypedPtr<ScriptedRuntime, RuntimePtr> full(new ScriptedRuntime(-1));
    EXPECT_THROW(full->loadLibrary(s("x")), lang::OutOfMemoryErrorPtr);
    EXPECT_THROW(full->load(s("x")), lang::OutOfMemoryErrorPtr);
}

TEST(RuntimeDeathTest, ExitEndsTheProcessWithItsStatus) {
    EXPECT_EXIT(Runtime::getRuntime()->exit(7), ::testing::ExitedWithCode(7), "");
}

TEST(MathTest, RoundingTable) {
    EXPECT_EQ(Math::round(2.5), 3);
    EXPECT_EQ(Math::round(-2.5), -2);
    EXPECT_EQ(Math::round(2.5f), 3);
    EXPECT_EQ(Math::round(-2.5f), -2);
    EXPECT_EQ(Math::round(0.49999997f), 1);
    EXPECT_EQ(Math::round(0.49999999999999994), 1);
    EXPECT_EQ(Math::round(std::nan("")), 0);
    EXPECT_EQ(Math::round(std::nanf("")), 0);
    EXPECT_EQ(Math::round(1e19), INT64_MAX);
    EXPECT_EQ(Math::round(-1e19), INT64_MIN);
    EXPECT_EQ(Math::round(3e9f), INT32_MAX);
    EXPECT_EQ(Math::round(-3e9f), INT32_MIN);
}

TEST(MathTest, MaxMinAbsByBits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(bits(Math::max(-0.0, 0.0)), bits(0.0));
    EXPECT_EQ(bits(Math::max(0.0, -0.0)), bits(0.0));
    EXPECT_EQ(bits(Math::min(0.0, -0.0)), bits(-0.0));
    EXPECT_EQ(bits(Math::min(-0.0, 0.0)), bits(-0.0));
    EXPECT_TRUE(std::isnan(Math::max(nan, 1.0)));
    EXPECT_TRUE(std::isnan(Math::max(1.0, nan)));
    EXPECT_TRUE(std::isnan(Math::min(nan, 1.0)));
    EXPECT_TRUE(std::isnan(Math::min(1.0, nan)));
    EXPECT_EQ(Math::max(1.0, 2.0), 2.0);
    EXPECT_EQ(Math::min(1.0, 2.0), 1.0);
    EXPECT_EQ(bits(Math::abs(-0.0)), bits(-0.0));
    EXPECT_EQ(Math::abs(-3.5), 3.5);
    EXPECT_EQ(Math::abs(INT32_MIN), INT32_MIN);
    EXPECT_EQ(Math::abs(-7), 7);
    EXPECT_EQ(Math::max(3, -4), 3);
    EXPECT_EQ(Math::min(3, -4), -4);
    EXPECT_EQ(Math::min(std::int64_t{1} << 40, std::int64_t{-1}), -1);
    EXPECT_EQ(Math::IEEEremainder(5.0, 3.0), 2.0);
    EXPECT_EQ(Math::IEEEremainder(-5.0, 3.0), -2.0);
    EXPECT_EQ(bits(Math::PI), 0x400921FB54442D18ULL);
}

TEST(MathTest, FunctionsGiveJavasResults) {
    // Computed with OpenJDK 17 (Double.doubleToRawLongBits of java.lang.Math and of
    // java.lang.StrictMath, which agree on every row); only results that are exact or correctly
    // rounded, so that any C runtime must give them too.
    struct Row {
        const char* what;
        double value;
        std::uint64_t javaBits;
    };
    const Row rows[] = {
        {"sqrt(2.0)", Math::sqrt(2.0), 0x3FF6A09E667F3BCDULL},
        {"atan2(1.0, -1.0)", Math::atan2(1.0, -1.0), 0x4002D97C7F3321D2ULL},
        {"atan2(-0.0, -1.0)", Math::atan2(-0.0, -1.0), 0xC00921FB54442D18ULL},
        {"atan(1.0)", Math::atan(1.0), 0x3FE921FB54442D18ULL},
        {"log(10.0)", Math::log(10.0), 0x40026BB1BBB55516ULL},
        {"sin(PI)", Math::sin(Math::PI), 0x3CA1A62633145C07ULL},
        {"cos(PI)", Math::cos(Math::PI), 0xBFF0000000000000ULL},
        {"ceil(-0.5)", Math::ceil(-0.5), 0x8000000000000000ULL},
        {"floor(-0.5)", Math::floor(-0.5), 0xBFF0000000000000ULL},
    };
    for (const Row& row : rows) EXPECT_EQ(bits(row.value), row.javaBits) << row.what;
}
