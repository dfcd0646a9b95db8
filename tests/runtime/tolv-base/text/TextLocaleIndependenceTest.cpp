// The date, choice and message formats read and write through the runtime's own tables: a host
// that sets a Turkish or German process locale gets the same texts. Each locale has a process of
// its own.
#include <gtest/gtest.h>

#include <clocale>

#include "ChoiceFormatOracleChecks.h"
#include "DateMessageFormatOracleChecks.h"
#include "support/DateFormatting.h"
#include "support/PresetProperties.h"
#include "support/RuntimeText.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/text/MessageFormat.h"
#include "tolv/base/java/util/Date.h"

using namespace tolv::base::java;
using velmo::test::objects;
using velmo::test::str;
using velmo::test::utf8;

namespace {

void expectTheTablesUnder(const char* processLocale) {
    const velmo::test::PresetProperties preset{{"user.timezone", "GMT"}};
    ASSERT_NE(std::setlocale(LC_ALL, processLocale), nullptr) << processLocale;
    velmo::test::expectDateFormattingRows();
    velmo::test::expectDateParsingRows();
    velmo::test::expectMessageRows();
    velmo::test::expectChoiceOracleRows();
    EXPECT_EQ(utf8(velmo::test::dateAt(0)->toString()), "Do Jan 01 00:00:00 GMT+00:00 1970");
    EXPECT_EQ(utf8(velmo::test::dateAt(984614400000)->toGMTString()), "15 Mrz 2001 00:00:00 GMT");
    EXPECT_EQ(utf8(velmo::test::dateAt(0)->toLocaleString()), "1/1/70 12:00 AM");
    // Keywords are lower-cased by the runtime's own rules: the Turkish dotless i plays no part.
    const lang::ObjectArrayPtr number = objects({lang::ObjectPtr(new lang::Double(1234.5))});
    const text::MessageFormatPtr integer(new text::MessageFormat(str("{0,NUMBER,INTEGER}")));
    EXPECT_EQ(utf8(integer->format(number)), "1.234");
    EXPECT_EQ(utf8(integer->toPattern()), "{0,number,integer}");
    // (before formatting: the digit bounds that formatting leaves on the number format count for equality).
    const text::MessageFormatPtr date(new text::MessageFormat(str("{0,DATE}")));
    EXPECT_EQ(utf8(date->toPattern()), "{0,date}");
    EXPECT_EQ(utf8(date->format(objects({velmo::test::dateAt(0)}))), "1/1/70 12:00 AM");
    std::setlocale(LC_ALL, "C");
}

}  // namespace

TEST(TextLocaleIndependenceTest, TurkishProcessLocale) { expectTheTablesUnder("tr_TR.UTF-8"); }

TEST(TextLocaleIndependenceTest, GermanProcessLocale) { expectTheTablesUnder("de_DE.UTF-8"); }
