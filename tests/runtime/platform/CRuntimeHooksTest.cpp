#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/platform/CRuntimeHooks.h"

using namespace com::kest::platform;

TEST(CRuntimeHooksTest, NoEnvironmentAndNoLocaleChange) {
    ASSERT_NE(std::getenv("PATH"), nullptr);
    EXPECT_EQ(com::kest::platform::getenv("PATH"), nullptr);
    EXPECT_EQ(com::kest::platform::getenv("VELMO_UNSET_NAME"), nullptr);

    const std::string before = std::setlocale(LC_ALL, nullptr);
    EXPECT_STREQ(com::kest::platform::setlocale(LC_ALL, "C.UTF-8"), "");
    EXPECT_STREQ(com::kest::platform::setlocale(LC_NUMERIC, nullptr), "");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(CRuntimeHooksTest, RewindSeeksToTheStart) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_GE(std::fputs("xyz", f), 0);
    EXPECT_EQ(com::kest::platform::rewind(f), 0);
    EXPECT_EQ(std::fgetc(f), 'x');
    EXPECT_EQ(std::fgetc(f), 'y');
    EXPECT_EQ(com::kest::platform::rewind(f), 0);
    EXPECT_EQ(std::ftell(f), 0);
    EXPECT_EQ(std::fgetc(f), 'x');
    std::fclose(f);
    EXPECT_EQ(com::kest::platform::rewind(nullptr), -1);
}
