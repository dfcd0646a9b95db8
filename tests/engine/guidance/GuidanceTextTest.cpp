// Template lookup: the embedded texts, locale names, keys, and the left/right swap of mirrored
// templates.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/guidance/GuidanceText.h"
#include "engine/guidance/TemplateFiles.h"
#include "support/Sha256.h"

namespace {

using namespace com::kest::quor::guidance;
using namespace std::string_literals;

// Only the template number counts, and the pattern's presence.
ManoeuvreMatch matchWith(std::int16_t templateNumber) {
    return ManoeuvreMatch{carManoeuvreTable.patterns[2], carManoeuvreTable.codes[2], 1, templateNumber};
}

std::string text(std::int16_t templateNumber, std::string_view locale) {
    return std::string(guidanceText(matchWith(templateNumber), locale));
}

TEST(GuidanceText, EnglishTextIsTheListedOne) {
    // FIPS 180-4's own example, so that a fault of the digest cannot pass for one of the text.
    ASSERT_EQ(velmo::testsupport::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::string_view english = guidanceTemplateText("en_US");
    EXPECT_EQ(english.size(), 3478u);
    // Computed once with Python's hashlib over the 73 listed lines, each "[n]body" and a line feed.
    EXPECT_EQ(velmo::testsupport::sha256Hex(english),
              "972fe726cc7d706931b45257ace815f9c36a2056c0b24b9a41f366deddd3fd7c");
}

TEST(GuidanceText, EmbeddedTextsAreTheTemplateFiles) {
    for (const char* locale : {"en_US", "it", "es", "ru", "nl", "ko", "fr", "de", "ja"}) {
        SCOPED_TRACE(locale);
        std::string file = guidance_test::readTemplateFile(locale);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(std::string(guidanceTemplateText(locale)), file);
    }
    EXPECT_TRUE(guidanceTemplateText("en").empty());
    EXPECT_TRUE(guidanceTemplateText("it|es").empty());
}

TEST(GuidanceText, Locales) {
    const struct {
        std::string name;
        bool guidance;
    } cases[] = {
        {"en_US", true}, {"it", true},     {"es", true},       {"ru", true},     {"nl", true},
        {"ko", true},    {"fr", true},     {"de", true},       {"ja", true},     {"en", false},
        {"EN_US", false}, {"en_us", false}, {"en_GB", false},  {"de_DE", false}, {"DE", false},
        {"", false},     {"|", false},     {"||", false},      {"e", false},     {"n_US", false},
        {"|it", false},  {"it|", false},   {"s|ru", false},    {"de\0"s, false}, {"it|es", true},
        {"en_US|it", true}, {"|en_US|it|es|ru|nl|ko|fr|de|ja|", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isGuidanceLocale(c.name), c.guidance) << '"' << c.name << '"';
}

TEST(GuidanceText, Lookups) {
    const struct {
        std::int16_t templateNumber;
        const char* locale;
        const char* expected;
    } cases[] = {
        {22, "en_US", "[In %D ]turn right[ onto %T| onto %N]"},
        {-22, "en_US", "[In %D ]turn left[ onto %T| onto %N]"},
        {3, "en_US", "No GPS available"},
        {73, "en_US", "follow"},
        {1, "en_US", "You have reached your destination[ in %D]"},
        // The key is the whole bracketed number: 7 is not found inside [73] or [17].
        {7, "en_US", "[In %D ]enter roundabout and take first exit"},
        {-30, "en_US", "[in %D ]turn right[ onto %T]"},
        {-16, "de", "[In %D ]die[ %F| Autobahn] links verlassen und der rechten Spur folgen"},
        {16, "de", "[In %D ]die[ %F| Autobahn] rechts verlassen und der linken Spur folgen"},
        {74, "de", "[In %D ]rechts [ %T| die Autobahn] abbiegen"},
        {-74, "de", "[In %D ]links [ %T| die Autobahn] abbiegen"},
        {73, "de", "dem Weg folgen"},
        {1, "de", "Sie haben ihr Ziel[ in %D] erreicht"},
        {2, "it", "Punto di partenza"},
        {-81, "it", "[In %D ]proseguire diritto in[ %T| autostrada]"},
        {1, "ja", "[%Dで、　]　目的地に到着します"},
        {-22, "ja", "[%Dで、　][%Tへ　|%Nへ　]左折してください"},
        {75, "nl", "[Binnen %D ]rechtdoor op de[ %T| snelweg] blijven"},
        {-22, "nl", "[Binnen %D ]linksaf slaan[ naar de %T| naar %N]"},
        {77, "ru", "[Через %D ] держитесь слева и въедьте на автомагистраль [ %T ]"},
        {-77, "ru", "[Через %D ] держитесь слева и въедьте на автомагистраль [ %T ]"},
        {-78, "ru", "[Через %D ] поверните слегка налево и въедьте на автомагистраль [ %T ]"},
        {81, "es", "[En %D ]manténgase recta[ en %T| en la autopista]"},
        {-19, "es", "[En %D ]permanezca a la izquierda"},
        {81, "fr", "[Dans %D, ]continuez tout droit vers[ la %T | l\\'autoroute]"},
        {-19, "fr", "[Dans %D, ]restez à gauche"},
        {19, "fr", "[Dans %D, ]restez à droite"},
        {-60, "ko", "[%D 앞에서 ]좌측 차로를 유지하세요[. 이후 %E 주행하세요]"},
        // Lines a locale does not have.
        {74, "en_US", ""},
        {-74, "en_US", ""},
        {80, "de", ""},
        {82, "ru", ""},
        {69, "it", ""},
        {73, "fr", ""},
        {81, "en_US", ""},
        {INT16_MIN, "en_US", ""},
        {INT16_MAX, "de", ""},
        // No guidance locale, or one that passes the test but names no text.
        {3, "en", ""},
        {3, "", ""},
        {3, "it|es", ""},
        {3, "EN_US", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.templateNumber, c.locale), c.expected) << c.templateNumber << " in " << c.locale;
    }
}

TEST(GuidanceText, EveryTemplateOfEnglishIsEmptyForEn) {
    for (std::int16_t n = -82; n <= 82; ++n) EXPECT_EQ(text(n, "en"), "") << n;
}

TEST(GuidanceText, NoTextWithoutPatternOrTemplate) {
    ManoeuvreMatch noPattern{nullptr, nullptr, 1, 3};
    EXPECT_TRUE(guidanceText(noPattern, "en_US").empty());
    EXPECT_TRUE(guidanceText(ManoeuvreMatch::empty(), "en_US").empty());
    EXPECT_TRUE(text(0, "en_US").empty());
    EXPECT_TRUE(text(0, "ru").empty());  // Russian has a line 0; it is never looked up
}

TEST(GuidanceText, AnyMatchOfATemplateGivesItsLine) {
    for (const ManoeuvreTable* table : {&carManoeuvreTable, &bicycleManoeuvreTable, &feetManoeuvreTable}) {
        ManoeuvreMatch m = findManoeuvre(table, "#NO-GPS-----------");
        ASSERT_EQ(m.templateNumber, 3);
        EXPECT_EQ(std::string(guidanceText(m, "en_US")), "No GPS available");
    }
    ManoeuvreMatch other{"any pattern", "", -9, 3};
    EXPECT_EQ(std::string(guidanceText(other, "en_US")), "No GPS available");
}

// The longest listed word wins at each place, and each word is swapped exactly once.
TEST(GuidanceText, MirrorSwapsEveryWordOnce) {
    for (std::int16_t n = 1; n <= 73; ++n) {
        std::string plain = text(n, "en_US");
        std::string mirrored = text(static_cast<std::int16_t>(-n), "en_US");
        std::string expected;
        for (std::size_t i = 0; i < plain.size();) {
            if (plain.compare(i, 4, "left") == 0) {
                expected += "right";
                i += 4;
            } else if (plain.compare(i, 5, "right") == 0) {
                expected += "left";
                i += 5;
            } else {
                expected += plain[i++];
            }
        }
        EXPECT_EQ(mirrored, expected) << n;
    }
    EXPECT_EQ(text(-60, "de"), "[In %D ]auf der linken Spur bleiben[ und %E der Straße folgen]");
    EXPECT_EQ(text(-62, "de"), "[In %D ]auf der rechten Spur bleiben[ und %E der Straße folgen]");
    EXPECT_EQ(text(-46, "de"),
              "[In %D ]die[ %F| Hauptstraße] nach rechts verlassen[, weiter auf %T|, weiter auf %N][ und %E der "
              "Straße folgen]");
}

}  // namespace
