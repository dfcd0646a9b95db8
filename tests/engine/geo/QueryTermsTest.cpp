#include "engine/geo/QueryTerms.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace com::kest::quor::geo {
namespace {

using Options = std::map<std::string, std::string>;
using Groups = std::vector<std::vector<std::string>>;

Options optionsOf(const QueryTerms& terms) {
    Options out;
    for (const auto& [k, v] : terms.options.entries()) out.emplace(std::string(k), std::string(v));
    return out;
}

Groups groupsOf(const QueryTerms& terms) {
    Groups out;
    for (const auto& group : terms.groups) {
        out.emplace_back();
        for (const auto& word : group) out.back().emplace_back(word);
    }
    return out;
}

// Expected results worked out by hand from the two separator sets and the option token rules.
TEST(QueryTerms, OptionsAndGroups) {
    struct Case {
        std::string text;
        Options options;
        Groups groups;
    };
    const Case cases[] = {
        {"Garmisch-Partenkirchen, Bayern", {}, {{"Garmisch", "Partenkirchen"}, {"Bayern"}}},
        {"a b;c/d+e", {}, {{"a", "b"}, {"c", "d", "e"}}},
        {";; a", {}, {{"a"}}},  // the first word opens a group whatever precedes it
        {"", {}, {}},
        {" \t,;", {}, {}},
        {"[ key = a value ]", {{"key", "a value"}}, {}},
        {"[output=street] Haupt", {{"output", "street"}}, {{"Haupt"}}},
        {"[output=street]Haupt Nord", {{"output", "street"}}, {{"Haupt", "Nord"}}},
        {"Alte [x=1] Strasse 5", {{"x", "1"}}, {{"Alte"}, {"Strasse", "5"}}},
        {"Haupt [[a=b] Neu", {{"a", "b"}}, {{"Haupt"}, {"Neu"}}},
        {"x [k =v] [k2= w ]y", {{"k", "v"}, {"k2", "w"}}, {{"x"}, {"y"}}},
        {"[a=1] x [a=2]", {{"a", "2"}}, {{"x"}}},
        {"[k=a\tb]", {{"k", "a\tb"}}, {}},
        {"[k=\t a  b \t]", {{"k", "a  b"}}, {}},
        {"[a b=c]", {{"a b", "c"}}, {}},
        {"[a=b=c]", {{"a", "b=c"}}, {}},
        {"[=v] a", {{"", "v"}}, {{"a"}}},
        {"[k=]", {{"k", ""}}, {}},
        {"[ftypes=2353000;71011310] Bahnhof", {{"ftypes", "2353000;71011310"}}, {{"Bahnhof"}}},
        {"[output=country|state]", {{"output", "country|state"}}, {}},
        {"Haupt [", {}, {{"Haupt"}}},  // a bracket at the very end starts no option
        {"Haupt [ \t", {}, {{"Haupt"}}},
        // Malformed option tokens clear options and words alike.
        {"Haupt [output=street", {}, {}},
        {"Haupt [street]", {}, {}},
        {"[a=1] Haupt [k]x=1]", {}, {}},  // the "=" must come before the first "]"
        {"[a=1] Haupt [b", {}, {}},
    };
    for (const Case& c : cases) {
        QueryTerms terms(c.text);
        EXPECT_EQ(optionsOf(terms), c.options) << c.text;
        EXPECT_EQ(groupsOf(terms), c.groups) << c.text;
    }
}

TEST(QueryTerms, ParseAppendsAndClearEmpties) {
    QueryTerms terms("[a=1] Haupt");
    terms.parse("Neu Stadt [b=2]");
    EXPECT_EQ(optionsOf(terms), (Options{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(groupsOf(terms), (Groups{{"Haupt"}, {"Neu", "Stadt"}}));

    terms.parse("Alt [c");  // a failure drops what earlier texts gave too
    EXPECT_TRUE(terms.options.entries().empty());
    EXPECT_TRUE(terms.groups.empty());

    terms.parse("x [d=4]");
    terms.clear();
    EXPECT_TRUE(terms.options.entries().empty());
    EXPECT_TRUE(terms.groups.empty());
}

TEST(QueryTerms, ReadsNoFurtherThanTheTextsEnd) {
    // The view ends before "=1]": the token is unterminated within the text.
    const std::string text = "Haupt [a=1]";
    QueryTerms cut(std::string_view(text).substr(0, 8));
    EXPECT_TRUE(cut.groups.empty());
    EXPECT_TRUE(cut.options.entries().empty());
    QueryTerms word(std::string_view(text).substr(0, 3));
    EXPECT_EQ(groupsOf(word), (Groups{{"Hau"}}));
}

}  // namespace
}  // namespace com::kest::quor::geo
