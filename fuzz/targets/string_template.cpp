// Text templates with "${name}" parameters from configuration files, split into segments and
// filled from a table that holds a value for every name of even length. The text and the failure
// are checked against a reading of the same rules.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/util/StringTemplate.h"

namespace {

namespace java = tolv::base::java;
using com::kest::map::tarnel::util::StringTemplate;
using com::kest::map::tarnel::util::StringTemplatePtr;
using com::kest::sdf::util::SDFHashtable;
using com::kest::sdf::util::SDFHashtablePtr;

std::u16string valueFor(std::u16string_view name) { return u"<" + std::u16string(name) + u">"; }

struct Expected {
    bool fails = false;                 // a "${" without a "}" after it
    std::optional<std::u16string> text;  // null when a name has no value
    std::u16string names;                // the names, each followed by a 0 unit
};

Expected expectedOf(std::u16string_view rest) {
    Expected e;
    std::u16string text;
    bool missing = false;
    for (;;) {
        const std::size_t open = rest.find(u"${");
        if (open == std::u16string_view::npos) {
            text.append(rest);
            break;
        }
        text.append(rest.substr(0, open));
        rest.remove_prefix(open + 2);
        const std::size_t close = rest.find(u'}');
        if (close == std::u16string_view::npos) {
            e.fails = true;
            return e;
        }
        const std::u16string_view name = rest.substr(0, close);
        e.names.append(name);
        e.names.push_back(u'\0');
        if (name.size() % 2 != 0) missing = true;
        text += valueFor(name);
        rest.remove_prefix(close + 1);
    }
    if (!missing) e.text = text;
    return e;
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "string template check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const java::lang::StringPtr pattern(
        new java::lang::String(reinterpret_cast<const char*>(data), static_cast<std::int32_t>(size)));
    const Expected expected = expectedOf(pattern->units());
    StringTemplatePtr t(new StringTemplate());
    bool failed = false;
    try {
        t->setPattern(pattern);
    } catch (const java::lang::ExceptionPtr&) {
        failed = true;
    }
    check(failed == expected.fails, "a pattern fails exactly when a \"${\" has no \"}\" after it");
    if (failed) return 0;

    std::u16string names;
    SDFHashtablePtr values(new SDFHashtable());
    for (java::util::EnumerationPtr e = t->getParameters(); e->hasMoreElements();) {
        const java::lang::StringPtr name(e->nextElement());
        names.append(name->units());
        names.push_back(u'\0');
        if (name->length() % 2 == 0) {
            values->put(java::lang::ObjectPtr(name),
                        java::lang::ObjectPtr(new java::lang::String(std::u16string_view(valueFor(name->units())))));
        }
    }
    check(names == expected.names, "the parameter names in pattern order");
    const java::lang::StringPtr text = t->format(values);
    check(text.isNull() == !expected.text.has_value(), "format is null exactly when a name has no value");
    if (expected.text) check(text->units() == *expected.text, "the filled text");
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* pattern : {"${a}-${b}", "${ab}-${cd}", "a}b", "", "Name: ${name} (${type})", "${ab}${ab}",
                                "${ a }", "${a${b}!", "${}", "plain", "x${a", "ok ${ab} x${b",
                                "\xC3\xA4${\xC3\xB6\xC3\xBC}"}) {
        seeds.add(std::string(pattern));
    }
}
