#pragma once
// The choice format against the Java tables, as one check that more than one test runs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "ChoiceFormatOracleTables.h"
#include "support/NumberFormatting.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/text/ChoiceFormat.h"
#include "tolv/base/java/text/ParsePosition.h"

namespace velmo::test {

// The patterns of the oracle's tables: the forty-choice one alternates '<' and '#' limits.
inline std::string choiceOraclePattern(int index) {
    if (index == 0) return "0#none|1#one|1<many";
    if (index == 1) return "-2#neg|0#zero|2<big|10#ten";
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
        if (i != 0) pattern += '|';
        pattern += std::to_string(i) + (i % 3 == 0 ? "<" : "#") + "t" + std::to_string(i);
    }
    return pattern;
}

inline void expectChoiceOracleRows() {
    namespace text = tolv::base::java::text;
    namespace lang = tolv::base::java::lang;
    auto choice = [](int pattern) {
        return text::ChoiceFormatPtr(new text::ChoiceFormat(str(choiceOraclePattern(pattern).c_str())));
    };
    for (const auto& row : kChoiceFormatRows) {
        const double number = std::bit_cast<double>(row.number);
        EXPECT_EQ(formatted(choice(row.pattern), number), row.text) << row.pattern << " " << number;
    }
    for (const auto& row : kChoiceParseRows) {
        SCOPED_TRACE(std::to_string(row.pattern) + " " + row.text);
        const text::ParsePositionPtr position(new text::ParsePosition(row.start));
        const double value = choice(row.pattern)->parse(str(row.text), position)->doubleValue();
        if (std::isnan(std::bit_cast<double>(row.value))) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), row.value);
        }
        EXPECT_EQ(position->getIndex(), row.index);
    }
    for (const auto& row : kNextDoubleRows) {
        const double next = text::ChoiceFormat::nextDouble(std::bit_cast<double>(row.in), row.positive);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(next), row.out) << std::hex << row.in << " " << row.positive;
    }
}

}  // namespace velmo::test
