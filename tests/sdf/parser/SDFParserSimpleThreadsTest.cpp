#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "sdf/SDFNode.h"
#include "sdf/parser/SDFParser.h"
#include "support/RuntimeThreads.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

// Parsers on four threads expand their own variables at once through the shared buffers.
TEST(SDFParserSimpleThreadsTest, ParallelExpansionsStayApart) {
    std::atomic<int> wrong{0};
    velmo::test::onRuntimeThreads(4, [&](int t) {
        const SDFParserPtr parser(new SDFParser());
        const std::string mine = "T" + std::to_string(t);
        const std::string text = "x = \"" + mine + "\" t = { a = \"${x}-${y}\" } u = <t = { y = \"" + mine +
                                 "\" }> v = \"${x}${x}\"";
        for (int round = 0; round < 300; ++round) {
            const SDFNodePtr root = parser->parseText(lang::String::fromUTF8(text.c_str()));
            if (std::string(root->getString(lang::String::fromUTF8("u.a"))->toUTF8()) != mine + "-" + mine) ++wrong;
            if (std::string(root->getString(lang::String::fromUTF8("t.a"))->toUTF8()) != mine + "-${y}") ++wrong;
            if (std::string(root->getString(lang::String::fromUTF8("v"))->toUTF8()) != mine + mine) ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
}
