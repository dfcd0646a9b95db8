// Feature pattern texts from configuration files ("type = street, name = Main"), read as an exact
// pattern and as a wildcard pattern and matched against a feature. The first byte picks the case
// mode; pattern, feature type and two property pairs follow as parts. The exact pattern's type,
// conditions and answer are checked against an independent reading of the pairing rules.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeaturePattern.h"
#include "toolkit/feature/FeatureWildcardPattern.h"
#include "toolkit/feature/props/ArrayPropertySet.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePattern;
using com::kest::map::tarnel::feature::FeaturePatternPtr;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::FeatureWildcardPattern;
using com::kest::map::tarnel::feature::FeatureWildcardPatternPtr;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;

lang::StringPtr textOf(std::string_view bytes) {
    return lang::StringPtr(new lang::String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
}

std::u16string unitsOf(const lang::StringPtr& s) { return s.isNull() ? u"" : std::u16string(s->units()); }

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "feature pattern differs from the rules: %s\n", what);
    std::abort();
}

// Tokens at runs of " =,\r\t\n", read in pairs; an odd last token is dropped.
std::vector<std::u16string> tokensOf(std::u16string_view text) {
    std::vector<std::u16string> tokens;
    std::u16string current;
    for (char16_t c : text) {
        if (std::u16string_view(u" =,\r\t\n").find(c) != std::u16string_view::npos) {
            if (!current.empty()) tokens.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) tokens.push_back(current);
    return tokens;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1) return 0;
    const bool caseSensitive = (data[0] & 1) == 0;
    const auto parts = velmo::fuzz::splitParts(data + 1, size - 1, 6);
    const lang::StringPtr text = textOf(parts[0]);

    const FeaturePtr feature(new Feature());
    if (!parts[1].empty()) feature->type = textOf(parts[1]);
    const ArrayPropertySetPtr properties(new ArrayPropertySet());
    for (std::size_t i = 2; i + 1 < parts.size(); i += 2) properties->setProperty(textOf(parts[i]), textOf(parts[i + 1]));
    if ((data[0] & 2) == 0) feature->properties = properties;

    const FeaturePatternPtr exact(new FeaturePattern());
    exact->parse(text);
    const std::vector<std::u16string> tokens = tokensOf(text->units());
    bool hasType = false;
    std::u16string type;
    std::vector<std::pair<std::u16string, std::u16string>> conditions;
    for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
        if (tokens[i] == u"type") {
            hasType = true;
            type = tokens[i + 1];
        } else {
            conditions.emplace_back(tokens[i], tokens[i + 1]);
        }
    }
    if (exact->type.isNull() == hasType || (hasType && unitsOf(exact->type) != type)) differs("type");
    if (exact->propertyCount != static_cast<std::int32_t>(conditions.size())) differs("condition count");
    bool expected = !hasType || (!feature->type.isNull() && unitsOf(feature->type) == type);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const auto& c = (*exact->properties)[static_cast<std::int32_t>(i)];
        if (unitsOf(c->name) != conditions[i].first || unitsOf(c->value) != conditions[i].second) differs("condition");
        const lang::ObjectPtr held = feature->properties->getProperty(c->name);
        expected = expected && !held.isNull() && unitsOf(lang::StringPtr(held)) == conditions[i].second;
    }
    if (exact->matches(feature) != expected) differs("exact match");
    exact->toString();
    exact->toKeyString();

    const FeatureWildcardPatternPtr wildcard(new FeatureWildcardPattern(text, caseSensitive));
    const std::int32_t names = wildcard->propertyNames.isNull() ? 0 : wildcard->propertyNames->length;
    if (names != static_cast<std::int32_t>(conditions.size())) differs("wildcard names");
    if (wildcard->typeMatcher.isNull() == hasType) differs("wildcard type");
    wildcard->matches(feature);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    // Texts of the pattern tests.
    const char* const texts[] = {
        "type = street, name = Main Street", "a b c d", "TYPE = street", "type = a type = b", "",
        "  a\tb\r\nc,,d==e", "type = str*, name = M*|m*", "type = !a", "k = 1, k = 2", "=,\r\t\n",
    };
    for (const char* text : texts) {
        for (char mode : {'\0', '\1', '\2'}) {
            seeds.add(std::string(1, mode) + joinParts({text, "street", "name", "Main", "k", "1"}));
        }
    }
}
