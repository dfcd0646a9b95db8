// The date and message formats against the tables of tools/DateMessageFormatOracle.java.
#include <gtest/gtest.h>

#include "DateMessageFormatOracleChecks.h"

TEST(DateMessageFormatOracleTest, DateFormattingAgreesWithTheTable) { velmo::test::expectDateFormattingRows(); }

TEST(DateMessageFormatOracleTest, DateParsingAgreesWithTheTable) { velmo::test::expectDateParsingRows(); }

TEST(DateMessageFormatOracleTest, MessagesAgreeWithTheTable) { velmo::test::expectMessageRows(); }
