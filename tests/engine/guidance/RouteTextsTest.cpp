// Instruction texts: filling the bracketed sections, the reasons when no text can be made, and
// the minimum verbosity of a row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/guidance/RouteDescription.h"

namespace com::kest::quor::guidance {
namespace {

TEST(FillTemplate, TableOfSections) {
    struct Case {
        const char* text;
        const char* m;
        const char* f;
        const char* n;
        const char* t;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"[In %D ]turn right[ onto %T| onto %N]", "", "", "Hauptstrasse", "", "[In %D ]turn right onto Hauptstrasse"},
        {"[In %D ]turn right[ onto %T| onto %N]", "", "", "Hauptstrasse", "A 7;E 45", "[In %D ]turn right onto A 7 E 45"},
        {"[In %D ]turn right[ onto %T| onto %N]", "", "", "", "", "[In %D ]turn right"},
        {"enter the roundabout[ from %F| from %M]", "Ring", "B 1", "", "", "enter the roundabout from B 1"},
        {"[%E|%N] and [go %x %N]", "", "", "a;b", "", "[%E] and go %x a b"},
        {"a[b", "", "", "x", "", "a[b"},
        {"[]x[%M|]y", "", "", "", "", "xy"},
        {"[50%]", "", "", "", "", "50%"},
        {"[%N][%N]", "", "", "[%N]", "", "[%N][%N]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fillTemplate(c.text, c.m, c.f, c.n, c.t), c.expected);
    }
}

// A departure away from any junction and the destination, with the given settings.
std::unique_ptr<RouteDescription> departureAndDestination(const char* vehicle, std::int32_t verbosity,
                                                          const char* locale) {
    auto d = std::make_unique<RouteDescription>();
    d->vehicle = base::Vehicle::byName(vehicle);
    d->verbosity = verbosity;
    d->locale = locale;
    d->entries.push_back(std::make_unique<ManoeuvreEntry>());
    d->entries.push_back(std::make_unique<ManoeuvreEntry>());
    d->entries.back()->turn = 180.0;
    return d;
}

TEST(ProduceTexts, ReasonsWhenNoTextCanBeMade) {
    struct Case {
        const char* vehicle;
        std::int32_t verbosity;
        const char* locale;
        const char* reasons;
    };
    const std::vector<Case> cases = {
        {"", 1, "de", "no text reason(s): no/wrong vehicle defined"},
        {"feet", -1, "xx", "no text reason(s): verbosity <0no valid locale (xx)"},
        {"car", 3, "(null)", "no text reason(s): no valid locale ((null))"},
        {"car", 3, "DEFAULT", "no text reason(s): no valid locale (DEFAULT)"},
        {"bus", -7, "", "no text reason(s): no/wrong vehicle definedverbosity <0no valid locale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reasons);
        auto d = departureAndDestination(c.vehicle, c.verbosity, c.locale);
        d->produceTexts();
        EXPECT_EQ(d->entries[0]->text, c.reasons);
        EXPECT_EQ(d->entries[1]->text, "");
        EXPECT_TRUE(d->textEntries.empty());
    }
}

TEST(ProduceTexts, DepartureAndDestinationKeepTheirTemplates) {
    struct Case {
        const char* locale;
        const char* departure;
        const char* destination;
    };
    const std::vector<Case> cases = {
        {"de", "Startpunkt", "Sie haben ihr Ziel[ in %D] erreicht"},
        {"en_US", "Departure point", "You have reached your destination[ in %D]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        auto d = departureAndDestination("car", 3, c.locale);
        d->produceTexts();
        EXPECT_EQ(d->entries[0]->junctionCode(), "-----------------8");
        EXPECT_EQ(d->entries[1]->junctionCode(), "-----------------0");
        EXPECT_EQ(d->entries[0]->text, c.departure);
        EXPECT_EQ(d->entries[1]->text, c.destination);
        ASSERT_EQ(d->textEntries.size(), 2u);
        EXPECT_EQ(d->textEntries[0], d->entries[0].get());
        EXPECT_NE(d->entries[0]->matchCode, nullptr);
    }
}

TEST(ProduceTexts, VerbosityZeroGivesNoText) {
    auto d = departureAndDestination("car", 0, "en_US");
    d->produceTexts();
    EXPECT_EQ(d->entries[0]->text, "");
    EXPECT_EQ(d->entries[1]->text, "");
    EXPECT_TRUE(d->textEntries.empty());
}

TEST(ProduceTexts, NoEntriesNoText) {
    RouteDescription d;
    d.produceTexts();
    EXPECT_TRUE(d.entries.empty());
}

}  // namespace
}  // namespace com::kest::quor::guidance
