// The committed template texts of the eight translated locales, line by line against the rules of
// the format and against the English line of the same number.
#include <gtest/gtest.h>

#include <utf8.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/guidance/TemplateFiles.h"

namespace {

using guidance_test::readTemplateFile;

struct Line {
    int number;
    std::string body;
};

// "[n]body" lines, each ended by a line feed; a line of another form fails the test.
std::vector<Line> linesOf(const std::string& text) {
    std::vector<Line> lines;
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        std::size_t close = line.find(']');
        bool digits = line.size() > 2 && line[0] == '[' && close != std::string::npos && close > 1 &&
                      std::all_of(line.begin() + 1, line.begin() + static_cast<std::ptrdiff_t>(close),
                                  [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        EXPECT_TRUE(digits) << line;
        if (!digits) continue;
        lines.push_back({std::stoi(line.substr(1, close - 1)), line.substr(close + 1)});
    }
    return lines;
}

struct Part {
    std::vector<std::string> alternatives;
};

// The optional parts of a body, checking that they are closed and not nested and that '|' and
// every placeholder stand inside one.
std::vector<Part> partsOf(const std::string& body) {
    std::vector<Part> parts;
    std::string outside;
    std::size_t i = 0;
    while (i < body.size()) {
        if (body[i] == ']') {
            ADD_FAILURE() << "']' without '[' in " << body;
            return parts;
        }
        if (body[i] != '[') {
            outside += body[i++];
            continue;
        }
        std::size_t close = body.find(']', i + 1);
        if (close == std::string::npos) {
            ADD_FAILURE() << "'[' without ']' in " << body;
            return parts;
        }
        std::string inside = body.substr(i + 1, close - i - 1);
        EXPECT_EQ(inside.find('['), std::string::npos) << "nested part in " << body;
        Part part;
        std::size_t from = 0;
        for (std::size_t bar; (bar = inside.find('|', from)) != std::string::npos; from = bar + 1) {
            part.alternatives.push_back(inside.substr(from, bar - from));
        }
        part.alternatives.push_back(inside.substr(from));
        parts.push_back(part);
        i = close + 1;
    }
    EXPECT_EQ(outside.find('|'), std::string::npos) << body;
    EXPECT_EQ(outside.find('%'), std::string::npos) << "placeholder outside a part in " << body;
    return parts;
}

std::string placeholdersOf(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && std::string("DEFMNT").find(text[i + 1]) != std::string::npos) found += text[i + 1];
    }
    return found;
}

// Per part, the placeholders of each alternative in order of preference; the parts sorted, since
// a language may place them in another order.
std::vector<std::vector<std::string>> alternativesOf(const std::string& body) {
    std::vector<std::vector<std::string>> shape;
    for (const Part& part : partsOf(body)) {
        std::vector<std::string> alternatives;
        for (const std::string& a : part.alternatives) alternatives.push_back(placeholdersOf(a));
        shape.push_back(alternatives);
    }
    std::sort(shape.begin(), shape.end());
    return shape;
}

std::string sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// "[", one or more digits, "]": what the lookup searches for.
bool holdsANumberKey(const std::string& body) {
    for (std::size_t open = body.find('['); open != std::string::npos; open = body.find('[', open + 1)) {
        std::size_t end = open + 1;
        while (end < body.size() && std::isdigit(static_cast<unsigned char>(body[end])) != 0) ++end;
        if (end > open + 1 && end < body.size() && body[end] == ']') return true;
    }
    return false;
}

bool namesASide(const std::string& body, const std::vector<std::string>& mirrorWords) {
    return std::any_of(mirrorWords.begin(), mirrorWords.end(),
                       [&](const std::string& w) { return body.find(w) != std::string::npos; });
}

std::vector<int> range(int first, int last, std::vector<int> extra = {}) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    numbers.insert(numbers.end(), extra.begin(), extra.end());
    return numbers;
}

struct Locale {
    std::string name;
    std::vector<int> numbers;
    std::vector<std::string> mirrorWords;
    std::vector<std::string> fixedLines;  // quoted word for word where the texts are described
};

const std::vector<Locale>& locales() {
    static const std::vector<Locale> all = {
        {"it", range(1, 68, {81}), {"sinistra", "destra"},
         {"[2]Punto di partenza", "[81][In %D ]proseguire diritto in[ %T| autostrada]"}},
        {"es", range(1, 73, {81}), {"izquierda", "derecha"},
         {"[81][En %D ]manténgase recta[ en %T| en la autopista]"}},
        {"ru", range(0, 73, {77, 78}), {"налево", "направо"},
         {"[77][Через %D ] держитесь слева и въедьте на автомагистраль [ %T ]",
          "[78][Через %D ] поверните слегка направо и въедьте на автомагистраль [ %T ]"}},
        {"nl", range(1, 68, {75}), {"links", "rechts"}, {"[75][Binnen %D ]rechtdoor op de[ %T| snelweg] blijven"}},
        {"ko", range(1, 73), {"좌측", "우측"}, {}},
        {"fr", range(1, 68, {81}), {"droite", "gauche"},
         {"[81][Dans %D, ]continuez tout droit vers[ la %T | l\\'autoroute]"}},
        {"de", range(1, 74, {76}), {"linke", "rechte", "linken", "rechten", "links", "rechts"},
         {"[1]Sie haben ihr Ziel[ in %D] erreicht",
          "[16][In %D ]die[ %F| Autobahn] rechts verlassen und der linken Spur folgen",
          "[74][In %D ]rechts [ %T| die Autobahn] abbiegen", "[76][In %D ]rechts[ auf %T | auf %N] fahren"}},
        {"ja", range(1, 68), {"左", "右"}, {"[1][%Dで、　]　目的地に到着します"}},
    };
    return all;
}

TEST(LocaleFiles, FollowTheFormatAndTheEnglishLines) {
    std::map<int, std::string> english;
    for (const Line& line : linesOf(readTemplateFile("en_US"))) english[line.number] = line.body;
    ASSERT_EQ(english.size(), 73u);
    const std::vector<std::string> englishSides = {"left", "right"};

    for (const Locale& locale : locales()) {
        SCOPED_TRACE(locale.name);
        std::string text = readTemplateFile(locale.name);
        EXPECT_TRUE(utf8::is_valid(text.begin(), text.end()));
        for (auto it = text.begin(); it != text.end();) EXPECT_NO_THROW(utf8::next(it, text.end()));

        std::vector<Line> lines = linesOf(text);
        std::vector<int> numbers;
        for (const Line& line : lines) numbers.push_back(line.number);
        EXPECT_EQ(numbers, locale.numbers);

        for (const std::string& fixed : locale.fixedLines) {
            EXPECT_TRUE(text.starts_with(fixed + "\n") || text.find("\n" + fixed + "\n") != std::string::npos)
                << fixed;
        }

        for (const Line& line : lines) {
            SCOPED_TRACE("line " + std::to_string(line.number) + ": " + line.body);
            EXPECT_FALSE(holdsANumberKey(line.body));
            auto shape = alternativesOf(line.body);
            auto en = english.find(line.number);
            if (en == english.end()) continue;
            EXPECT_EQ(sorted(placeholdersOf(line.body)), sorted(placeholdersOf(en->second)));
            EXPECT_EQ(shape, alternativesOf(en->second));
            EXPECT_EQ(namesASide(line.body, locale.mirrorWords), namesASide(en->second, englishSides));
        }
    }
}

}  // namespace
