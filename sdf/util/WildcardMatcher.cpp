#include "sdf/util/WildcardMatcher.h"

#include <vector>

#include "sdf/util/ArgumentChecks.h"
#include "sdf/util/SDFStringTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::sdf::util {

using java::lang::ObjectArray;
using java::lang::ObjectArrayPtr;
using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringPtr;

namespace {

// The non-empty pieces of text between delimiter units, through a pooled tokenizer.
std::vector<StringPtr> pieces(const StringPtr& text, const char16_t* delimiter) {
    const SDFStringTokenizerPtr tokenizer = SDFStringTokenizer::obtain();
    std::vector<StringPtr> out;
    try {
        tokenizer->reset(text, new String(delimiter));
        while (tokenizer->hasMoreTokens()) out.push_back(tokenizer->nextToken());
    } catch (...) {
        SDFStringTokenizer::release(tokenizer);
        throw;
    }
    SDFStringTokenizer::release(tokenizer);
    return out;
}

bool isUnit(const String& part, char16_t unit) {
    const std::u16string_view units = part.units();
    return units.size() == 1 && units.front() == unit;
}

bool isLiteral(const String& part) { return !isUnit(part, u'*') && !isUnit(part, u'?'); }

}  // namespace

WildcardMatcher::WildcardMatcher(const StringPtr& text) : WildcardMatcher(text, true) {}

WildcardMatcher::WildcardMatcher(const StringPtr& text, bool sensitive) { setPattern(text, sensitive); }

WildcardMatcher::~WildcardMatcher() = default;

void WildcardMatcher::setPattern(const StringPtr& text, bool sensitive) {
    pattern = nonNull(text);
    alternatives = compile(text);
    caseSensitive = sensitive;
}

StringPtr WildcardMatcher::getPattern() { return pattern; }

bool WildcardMatcher::isPattern() { return isPattern(pattern); }

bool WildcardMatcher::isPattern(const StringPtr& text) {
    const std::u16string_view units = nonNull(text)->units();
    return units.find_first_of(u"|*?") != std::u16string_view::npos ||
           (!units.empty() && units.front() == u'!');
}

ObjectArrayPtr WildcardMatcher::compile(const StringPtr& text) {
    const std::vector<StringPtr> found = pieces(text, u"|");
    ObjectArrayPtr out(new ObjectArray(static_cast<std::int32_t>(found.size())));
    for (std::int32_t i = 0; i < out->length; ++i)
        out->data[i] = compileAlternative(found[static_cast<std::size_t>(i)]);
    return out;
}

ObjectArrayPtr WildcardMatcher::compileAlternative(const StringPtr& text) {
    const std::vector<StringPtr> found = pieces(text, u"&");
    ObjectArrayPtr out(new ObjectArray(static_cast<std::int32_t>(found.size())));
    for (std::int32_t i = 0; i < out->length; ++i)
        out->data[i] = compileParts(found[static_cast<std::size_t>(i)]);
    return out;
}

WildcardMatcher::PartsPtr WildcardMatcher::compileParts(const StringPtr& text) {
    const std::u16string_view units = nonNull(text)->units();
    std::vector<StringPtr> parts;
    std::size_t run = 0;
    for (std::size_t i = 0; i <= units.size(); ++i) {
        const bool special =
            i < units.size() && (units[i] == u'*' || units[i] == u'?' || (i == 0 && units[i] == u'!'));
        if (i < units.size() && !special) continue;
        if (i > run) parts.push_back(new String(units.substr(run, i - run)));
        if (special) parts.push_back(new String(units[i]));
        run = i + 1;
    }
    PartsPtr out(new Parts(static_cast<std::int32_t>(parts.size())));
    for (std::int32_t i = 0; i < out->length; ++i) (*out)[i] = parts[static_cast<std::size_t>(i)];
    return out;
}

bool WildcardMatcher::matches(const StringPtr& text) {
    nonNull(text);
    for (std::int32_t a = 0; a < alternatives->length; ++a) {
        const ObjectArray& conjuncts = static_cast<const ObjectArray&>(*alternatives->data[a]);
        bool all = true;
        for (std::int32_t c = 0; c < conjuncts.length && all; ++c) {
            all = matchParts(text, PartsPtr(conjuncts.data[c]), 0, 0);
        }
        if (all) return true;
    }
    return false;
}

bool WildcardMatcher::matchParts(const StringPtr& text, const PartsPtr& parts, std::int32_t position,
                                 std::int32_t index) {
    const String& subject = *nonNull(text);
    const Parts& list = *nonNull(parts);
    const std::int32_t n = list.length;
    if (index == 0 && n > 0 && isUnit(*list[0], u'!')) return !matchParts(text, parts, position, 1);
    const auto length = static_cast<std::int32_t>(subject.units().size());
    const bool ignoreCase = !caseSensitive;
    // The last "*" passed and the text position its run ends at; a failure after it lets that run
    // take one more unit and tries the parts behind it again.
    std::int32_t star = -1;
    std::int32_t starEnd = 0;
    std::int32_t p = index;
    std::int32_t i = position;
    while (true) {
        if (p < n) {
            const String& part = *list[p];
            if (isUnit(part, u'*')) {
                // Only a final literal behind it: the text must end with that literal.
                if (p == n - 2 && isLiteral(*list[n - 1])) {
                    const auto l = static_cast<std::int32_t>(list[n - 1]->units().size());
                    return std::int64_t{i} + l <= length &&
                           subject.regionMatches(ignoreCase, length - l, list[n - 1], 0, l);
                }
                star = p++;
                starEnd = i;
                continue;
            }
            if (isUnit(part, u'?')) {
                if (i < length) {
                    ++i;
                    ++p;
                    continue;
                }
            } else if (subject.regionMatches(ignoreCase, i, list[p], 0,
                                             static_cast<std::int32_t>(part.units().size()))) {
                i += static_cast<std::int32_t>(part.units().size());
                ++p;
                continue;
            }
        } else if (i == length) {
            return true;
        }
        if (star < 0 || starEnd >= length) return false;
        i = ++starEnd;
        p = star + 1;
    }
}

StringPtr WildcardMatcher::toString() {
    java::lang::StringBufferPtr text(new java::lang::StringBuffer());
    for (std::int32_t a = 0; a < alternatives->length; ++a) {
        text->append(a);
        text->append(String::fromUTF8(": "));
        const ObjectArray& conjuncts = static_cast<const ObjectArray&>(*alternatives->data[a]);
        for (std::int32_t c = 0; c < conjuncts.length; ++c) {
            text->append(u'>');
            text->append(conjuncts.data[c]);
            text->append(String::fromUTF8("< "));
        }
        text->append(StringUtil::LINE_BREAK());
    }
    return text->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(WildcardMatcher)

}  // namespace com::kest::sdf::util
