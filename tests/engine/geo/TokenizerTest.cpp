#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/base/NameMatching.h"
#include "engine/base/NamedPools.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"

namespace {

using namespace com::kest::quor::geo;
using com::kest::base::KString;
using com::kest::quor::access::Database;
using com::kest::quor::access::lonLatToEngine;
using com::kest::quor::access::Position;

constexpr std::uint32_t kAll = 0x7FF;
constexpr std::uint32_t kZip = 1u << 3;
constexpr std::uint32_t kCity = 1u << 4;

struct Token {
    std::string text, folded, alternative;
    std::uint32_t classes;
    bool endsPart;
    bool operator==(const Token&) const = default;
};

struct Phrase {
    std::uint32_t first, last;
    std::string text;
    std::vector<std::string> variants;
    std::uint32_t classes;
    bool operator==(const Phrase&) const = default;
};

void PrintTo(const Token& t, std::ostream* os) {
    *os << '{' << t.text << '|' << t.folded << '|' << t.alternative << '|' << t.classes << '|' << t.endsPart << '}';
}

void PrintTo(const Phrase& p, std::ostream* os) {
    *os << '{' << p.first << ',' << p.last << ',' << p.text << ',';
    for (const auto& v : p.variants) *os << v << ';';
    *os << p.classes << '}';
}

std::vector<Token> tokensOf(const Tokenizer& t) {
    std::vector<Token> out;
    for (const QueryToken& q : t.tokens) {
        out.push_back({std::string(q.text), std::string(q.folded), std::string(q.alternative), q.classes.bits,
                       q.endsPart});
    }
    return out;
}

std::vector<Phrase> phrasesOf(const Tokenizer& t) {
    std::vector<Phrase> out;
    for (std::uint32_t i = 0; i < t.phrases.size(); ++i) {
        const QueryPhrase& p = t.phrases[i];
        EXPECT_EQ(p.index, i);
        std::vector<std::string> variants(p.variants.begin(), p.variants.end());
        out.push_back({p.first, p.last, std::string(p.text), variants, p.classes.bits});
    }
    return out;
}

struct Tokenized {
    Database db{0};
    SearchConfig config{&db};
    Tokenizer tokenizer;
    Tokenized(const char* locale, const char* query) {
        db.setLocale(locale);
        config.locale = Database::getLocale(&db);
        tokenizer.tokenize(KString(query), config);
    }
};

// Expected values from the tokenizing rules, worked by hand (folding drops punctuation).
TEST(Tokenizer, Queries) {
    const std::uint32_t notZip = kAll & ~kZip;
    const std::uint32_t notCity = kAll & ~kCity;
    const struct {
        const char* locale;
        const char* query;
        std::vector<Token> tokens;
        std::vector<Phrase> phrases;
        std::uint32_t claimed;
    } rows[] = {
        {"de",
         "Hauptstr. 5, 12345 Berlin",
         {{"Hauptstrasse", "hauptstrasse", "", notZip, false},
          {"5", "5", "", notZip, true},
          {"12345", "12345", "", kZip, false},
          {"Berlin", "berlin", "", notZip, true}},
         {{0, 1, "Hauptstrasse 5", {"hauptstrasse5"}, notZip},
          {0, 0, "Hauptstrasse", {"hauptstrasse"}, notZip},
          {1, 1, "5", {"5"}, notZip},
          {2, 2, "12345", {"12345"}, kZip},
          {3, 3, "Berlin", {"berlin"}, notZip}},
         kZip},
        // Another locale classifies nothing, so the two words after the comma form a phrase.
        {"en",
         "12345 Berlin",
         {{"12345", "12345", "", kAll, false}, {"Berlin", "berlin", "", kAll, true}},
         {{0, 1, "12345 Berlin", {"12345berlin"}, kAll},
          {0, 0, "12345", {"12345"}, kAll},
          {1, 1, "Berlin", {"berlin"}, kAll}},
         0},
        {"DE",
         "1234 123456",
         {{"1234", "1234", "", kAll, false}, {"123456", "123456", "", kAll, true}},
         {{0, 1, "1234 123456", {"1234123456"}, kAll}, {0, 0, "1234", {"1234"}, kAll},
          {1, 1, "123456", {"123456"}, kAll}},
         0},
        {"de",
         "[city=Berlin] Hauptstrasse",
         {{"Berlin", "berlin", "", kCity, true}, {"Hauptstrasse", "hauptstrasse", "", notCity, true}},
         {{0, 0, "Berlin", {"berlin"}, kCity}, {1, 1, "Hauptstrasse", {"hauptstrasse"}, notCity}},
         kCity},
        {"de",
         "Hauptstrasse [city=Berlin]",
         {{"Berlin", "berlin", "", kCity, true}, {"Hauptstrasse", "hauptstrasse", "", notCity, true}},
         {{0, 0, "Berlin", {"berlin"}, kCity}, {1, 1, "Hauptstrasse", {"hauptstrasse"}, notCity}},
         kCity},
        {"de", "St. Georgen",
         {{"Sankt", "sankt", "", kAll, false}, {"Georgen", "georgen", "", kAll, true}},
         {{0, 1, "Sankt Georgen", {"sanktgeorgen"}, kAll}, {0, 0, "Sankt", {"sankt"}, kAll},
          {1, 1, "Georgen", {"georgen"}, kAll}},
         0},
        {"DEFAULT", "St. Georgen",
         {{"St.", "st", "", kAll, false}, {"Georgen", "georgen", "", kAll, true}},
         {{0, 1, "St. Georgen", {"stgeorgen"}, kAll}, {0, 0, "St.", {"st"}, kAll},
          {1, 1, "Georgen", {"georgen"}, kAll}},
         0},
        // Only the whole token becomes "Sankt"; "Pl." is replaced anywhere and in every locale.
        {"de", "St.Anna Marktpl.", {{"St.Anna", "stanna", "", kAll, false}, {"Marktplatz", "marktplatz", "", kAll, true}},
         {{0, 1, "St.Anna Marktplatz", {"stannamarktplatz"}, kAll}, {0, 0, "St.Anna", {"stanna"}, kAll},
          {1, 1, "Marktplatz", {"marktplatz"}, kAll}},
         0},
        {"de", "Berlin [x] Mitte", {}, {}, 0},
        {"de", "Haupt-/Nebenstrasse",
         {{"Haupt", "haupt", "", kAll, false}, {"Nebenstrasse", "nebenstrasse", "", kAll, true}},
         {{0, 1, "Haupt Nebenstrasse", {"hauptnebenstrasse"}, kAll}, {0, 0, "Haupt", {"haupt"}, kAll},
          {1, 1, "Nebenstrasse", {"nebenstrasse"}, kAll}},
         0},
        // The alternative rides on the first token of a phrase only.
        {"de", "Mueller Strasse",
         {{"Mueller", "mueller", "muller", kAll, false}, {"Strasse", "strasse", "", kAll, true}},
         {{0, 1, "Mueller Strasse", {"muellerstrasse", "mullerstrasse"}, kAll},
          {0, 0, "Mueller", {"mueller", "muller"}, kAll},
          {1, 1, "Strasse", {"strasse"}, kAll}},
         0},
        {"en", "Mueller", {{"Mueller", "mueller", "", kAll, true}}, {{0, 0, "Mueller", {"mueller"}, kAll}}, 0},
        {"de", "Schroeder", {{"Schroeder", "schroeder", "", kAll, true}}, {{0, 0, "Schroeder", {"schroeder"}, kAll}},
         0},
        // A part ending in a separator leaves its last word open.
        {"de", "a+;b",
         {{"a", "a", "", kAll, false}, {"b", "b", "", kAll, true}},
         {{0, 1, "a b", {"ab"}, kAll}, {0, 0, "a", {"a"}, kAll}, {1, 1, "b", {"b"}, kAll}},
         0},
        // Bracket fields: runs of "=" are one separator; malformed ones end the work silently.
        {"de", "[city==Berlin]", {{"Berlin", "berlin", "", kCity, true}}, {{0, 0, "Berlin", {"berlin"}, kCity}}, kCity},
        {"de", "[=a] x", {}, {}, 0},
        {"de", "[city=] x", {}, {}, 0},
        {"de", "[a=b=c] x", {}, {}, 0},
        {"de", "[city] x", {}, {}, 0},
        {"de", "[city=Berlin x", {}, {}, 0},
        {"de", "[city=Berlin][x] y", {{"Berlin", "berlin", "", kCity, true}}, {}, kCity},
        // A "]" before the first "[" stays part of its word.
        {"de", "x] [city=Berlin]",
         {{"Berlin", "berlin", "", kCity, true}, {"x]", "x", "", notCity, true}},
         {{0, 0, "Berlin", {"berlin"}, kCity}, {1, 1, "x]", {"x"}, notCity}},
         kCity},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.locale) + " " + r.query);
        Tokenized run(r.locale, r.query);
        EXPECT_EQ(tokensOf(run.tokenizer), r.tokens);
        EXPECT_EQ(phrasesOf(run.tokenizer), r.phrases);
        EXPECT_EQ(run.tokenizer.claimedClasses.bits, r.claimed);
    }
}

TEST(Tokenizer, Positions) {
    const Position none = Position::invalid;
    const struct {
        const char* query;
        Position position, alternative;
    } rows[] = {
        {"[Longitude = 13.4][latitude=52.5]", lonLatToEngine(13.4, 52.5), none},
        {"[longitude=1][longitude=13.4][latitude=52.5]", lonLatToEngine(13.4, 52.5), none},
        {"[longitude=180][latitude=0]", none, none},
        {"[longitude=13.4][latitude=-90]", none, none},
        {"[longitude=x][latitude=52.5]", none, none},
        {"13.4 52.5", lonLatToEngine(13.4, 52.5), lonLatToEngine(52.5, 13.4)},
        {"-13.4 -52.5", lonLatToEngine(-13.4, -52.5), lonLatToEngine(-52.5, -13.4)},
        {"13.4,-52.5", lonLatToEngine(13.4, -52.5), lonLatToEngine(-52.5, 13.4)},
        {"100 50", lonLatToEngine(100, 50), none},
        {"50 100", lonLatToEngine(100, 50), none},
        {"200 100", none, none},
        {"13.4 52.5 1", none, none},
        {"13.4 x", none, none},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.query);
        Tokenized run("de", r.query);
        EXPECT_EQ(run.tokenizer.position, r.position);
        EXPECT_EQ(run.tokenizer.alternativePosition, r.alternative);
    }
}

TEST(Tokenizer, FoldsAbbreviationsLikeTheFullName) {
    Tokenized run("de", "Hauptstr. 5");
    ASSERT_EQ(run.tokenizer.tokens.size(), 2u);
    KString folded;
    com::kest::quor::base::foldText("Hauptstra\xC3\x9F" "e", folded, 0xFFFFFFFFu);
    EXPECT_EQ(folded, "hauptstrasse");
    EXPECT_EQ(run.tokenizer.tokens[0].folded, folded);

    Tokenized umlaut("de", "M\xC3\xBCller");
    Tokenized spelled("de", "Mueller");
    ASSERT_EQ(umlaut.tokenizer.phrases.size(), 1u);
    ASSERT_EQ(spelled.tokenizer.phrases.size(), 1u);
    EXPECT_EQ(umlaut.tokenizer.phrases[0].variants[0], "muller");
    EXPECT_EQ(spelled.tokenizer.phrases[0].variants.at(1), umlaut.tokenizer.phrases[0].variants[0]);
}

TEST(Tokenizer, OptionFieldsReachTheConfig) {
    Tokenized run("de", "[max-num=3] [category=71010810|osr_space] Berlin");
    EXPECT_EQ(run.config.maxNum, 3);
    EXPECT_TRUE(run.config.hasCategories);
    EXPECT_EQ(run.config.categories.size(), 3u);
    ASSERT_EQ(run.tokenizer.tokens.size(), 1u);
    EXPECT_EQ(run.tokenizer.tokens[0].text, "Berlin");

    // Applied options stay when a later field ends the work.
    Tokenized stopped("de", "[limit=4][bad] y");
    EXPECT_EQ(stopped.config.maxNum, 4);
    EXPECT_TRUE(stopped.tokenizer.tokens.empty());

    // The words follow the database's locale, not the option of the same query.
    com::kest::quor::base::localePool().intern("de");
    Tokenized other("DEFAULT", "[locale=de] St. Georgen");
    EXPECT_STREQ(other.config.locale, "de");
    ASSERT_FALSE(other.tokenizer.tokens.empty());
    EXPECT_EQ(other.tokenizer.tokens[0].text, "St.");
}

TEST(Tokenizer, PhraseForClass) {
    Tokenized run("de", "Hauptstr. 5, 12345 Berlin");
    const QueryPhrase& zip = run.tokenizer.phraseForClass(3);
    EXPECT_EQ(zip.first, 2u);
    EXPECT_EQ(zip.last, 2u);
    EXPECT_EQ(zip.text, "12345");
    const QueryPhrase& none = run.tokenizer.phraseForClass(4);
    EXPECT_EQ(&none, &emptyQueryPhrase());
    EXPECT_EQ(none.first, 0xFFFFFFFFu);
    EXPECT_EQ(none.last, 0u);
    EXPECT_TRUE(none.variants.empty());
    try {
        run.tokenizer.phraseForClass(11);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "bitset");
    }
    TokenClassSet set;
    EXPECT_THROW(set.set(11), std::out_of_range);
    set.set(10);
    EXPECT_EQ(set.bits, 0x400u);
}

TEST(Tokenizer, ClearEmptiesTheState) {
    Tokenized run("de", "13.4 52.5");
    ASSERT_FALSE(run.tokenizer.tokens.empty());
    run.tokenizer.clear();
    EXPECT_TRUE(run.tokenizer.tokens.empty());
    EXPECT_TRUE(run.tokenizer.phrases.empty());
    EXPECT_EQ(run.tokenizer.position, Position::invalid);
    EXPECT_EQ(run.tokenizer.alternativePosition, Position::invalid);
    EXPECT_EQ(run.tokenizer.claimedClasses.bits, 0u);
    // A database without locale reads as "(null)": nothing is classified.
    QueryToken token;
    token.text = "12345";
    EXPECT_EQ(Tokenizer::classifyToken(token, nullptr), 11u);
    Tokenizer::normalizeToken(token, nullptr);
    EXPECT_EQ(token.folded, "12345");
}

}  // namespace

namespace {

// The (first, last) pairs of the phrases, in their sorted order.
std::vector<std::pair<std::uint32_t, std::uint32_t>> spans(const Tokenizer& t) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const QueryPhrase& p : t.phrases) out.push_back({p.first, p.last});
    return out;
}

// Tokens of one class, n of them in one part, each folding to `bytes` bytes.
std::string words(std::size_t n, std::size_t bytes) {
    std::string q;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) q += ' ';
        q += std::string(bytes, static_cast<char>('a' + i % 26));
    }
    return q;
}

}  // namespace

// A phrase holds at most 16 tokens and at most 255 folded bytes (the longest map name); expected
// spans by the rule: each start extends until either bound would be passed.
TEST(Tokenizer, PhrasesStayWithinTheLongestName) {
    const auto expected = [](std::uint32_t tokens, std::uint32_t perPhrase) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (std::uint32_t j = 0; j < tokens; ++j) {
            const std::uint32_t last = std::min(tokens, j + perPhrase) - 1;
            for (std::uint32_t k = last + 1; k-- > j;) out.push_back({j, k});
        }
        return out;
    };
    const struct {
        std::size_t tokens, bytes;
        std::uint32_t perPhrase;  // tokens a phrase may hold
    } rows[] = {
        {20, 1, 16},   // 16 tokens of 16 bytes together
        {16, 1, 16},   // exactly the count
        {20, 15, 16},  // 240 bytes in 16 tokens
        {20, 16, 15},  // 15 tokens make 240 bytes, 16 would make 256
        {5, 85, 3},    // exactly 255 bytes in three
        {5, 128, 1},   // two would make 256
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.tokens) + " tokens of " + std::to_string(row.bytes) + " bytes");
        Tokenized run("en", words(row.tokens, row.bytes).c_str());
        ASSERT_EQ(run.tokenizer.tokens.size(), row.tokens);
        EXPECT_EQ(spans(run.tokenizer), expected(static_cast<std::uint32_t>(row.tokens), row.perPhrase));
        for (const QueryPhrase& p : run.tokenizer.phrases) EXPECT_LE(p.variants[0].size(), 255u);
    }
    // A word longer than any name makes no phrase, and the words around it make their own.
    Tokenized run("en", ("ab " + std::string(256, 'x') + " cd").c_str());
    ASSERT_EQ(run.tokenizer.tokens.size(), 3u);
    EXPECT_EQ(spans(run.tokenizer), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 0}, {2, 2}}));
    // The bound counts folded bytes: 200 times "é" (400 bytes) folds to 200 bytes "e" and makes its
    // phrase; with "abcdefghij" after it 210 bytes, and after that the same again 420.
    std::string accents;
    for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
    Tokenized folded("en", (accents + " abcdefghij " + accents).c_str());
    ASSERT_EQ(folded.tokenizer.tokens.size(), 3u);
    EXPECT_EQ(spans(folded.tokenizer), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1}, {0, 0}, {1, 2}, {1, 1}, {2, 2}}));
}
