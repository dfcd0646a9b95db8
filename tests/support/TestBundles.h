#pragma once
// Test list bundles registered under any bundle name, and builders of the values they hold.
//
//   registerListBundle("tolv.base.java.text.resources.LocaleElements_en",
//                      bundleRows({{"Languages", nameTable({{"en", "English"}})}}));
//
// Class factories take no arguments, so each registration takes one of a fixed set of slots, and
// the slot's factory makes a bundle that reads its rows from there.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/ClassRegistrations.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/ListResourceBundle.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/MissingResourceException.h"

namespace velmo::test {

class TestListBundle;
using TestListBundlePtr = tolv::base::java::lang::TypedPtr<TestListBundle, tolv::base::java::util::ListResourceBundlePtr>;

inline constexpr std::size_t kBundleSlots = 32;

// The contents of every slot; written by registerListBundle before the class is registered.
inline std::array<tolv::base::java::util::BundleContentsPtr, kBundleSlots>& bundleSlots() {
    static std::array<tolv::base::java::util::BundleContentsPtr, kBundleSlots> slots;
    return slots;
}

class TestListBundle
    : public tolv::base::java::lang::Extends<TestListBundle, tolv::base::java::util::ListResourceBundle> {
    TOLV_CLASS(TestListBundle, "velmo.test.TestListBundle", None)
public:
    explicit TestListBundle(std::size_t slot) : slot_(slot) {}
    TestListBundle(const TestListBundle&) = default;

    tolv::base::java::util::BundleContentsPtr getContents() override { return bundleSlots()[slot_]; }

private:
    std::size_t slot_;
};

namespace detail {
template <std::size_t N>
tolv::base::java::lang::Object* makeSlotBundle() {
    return new TestListBundle(N);
}
template <std::size_t... N>
constexpr std::array<tolv::base::java::lang::ClassFactoryFunction, sizeof...(N)> slotFactories(
    std::index_sequence<N...>) {
    return {&makeSlotBundle<N>...};
}
inline std::size_t& usedSlots() {
    static std::size_t used = 0;
    return used;
}
}  // namespace detail

// Registers under the bundle name a class whose instances are list bundles with these contents.
inline tolv::base::java::lang::ClassPtr registerListBundle(const std::string& name,
                                                           const tolv::base::java::util::BundleContentsPtr& contents) {
    static constexpr auto factories = detail::slotFactories(std::make_index_sequence<kBundleSlots>());
    const std::size_t slot = detail::usedSlots()++;
    if (slot >= kBundleSlots) throw std::logic_error("too many test bundles in one test");
    bundleSlots()[slot] = contents;
    return registerNamedClass(name, "tolv.base.java.util.ListResourceBundle", factories[slot]);
}

// A locale of the three texts.
inline tolv::base::java::util::LocalePtr locale(const char* language, const char* country = "", const char* variant = "") {
    return tolv::base::java::util::LocalePtr(new tolv::base::java::util::Locale(str(language), str(country), str(variant)));
}

// An object array of the values, in order.
inline tolv::base::java::lang::ObjectArrayPtr objects(std::initializer_list<tolv::base::java::lang::ObjectPtr> values) {
    return tolv::base::java::lang::ObjectArrayPtr(new tolv::base::java::lang::ObjectArray(values));
}

inline tolv::base::java::lang::StringArrayPtr strings(std::initializer_list<const char*> values) {
    namespace lang = tolv::base::java::lang;
    lang::StringArrayPtr array(new lang::StringArray(static_cast<std::int32_t>(values.size())));
    std::int32_t i = 0;
    for (const char* v : values) (*array)[i++] = str(v);
    return array;
}

// A table of (code, name) rows, as "Languages" and "Countries" hold them.
inline tolv::base::java::lang::ObjectArrayPtr nameTable(std::initializer_list<std::pair<const char*, const char*>> rows) {
    namespace lang = tolv::base::java::lang;
    lang::ObjectArrayPtr table(new lang::ObjectArray(static_cast<std::int32_t>(rows.size())));
    std::int32_t i = 0;
    for (const auto& [code, name] : rows) (*table)[i++] = objects({str(code), str(name)});
    return table;
}

// Bundle contents of (key, value) rows.
inline tolv::base::java::util::BundleContentsPtr bundleRows(
    std::initializer_list<std::pair<const char*, tolv::base::java::lang::ObjectPtr>> rows) {
    namespace util = tolv::base::java::util;
    util::BundleContentsPtr contents(new util::BundleContents(static_cast<std::int32_t>(rows.size())));
    std::int32_t i = 0;
    for (const auto& [key, value] : rows) (*contents)[i++] = objects({str(key), value});
    return contents;
}

// What a MissingResourceException carries; all "<no exception>" when fn returns.
struct MissingResource {
    std::string message;
    std::string className;
    std::string key;
    bool operator==(const MissingResource&) const = default;
};

template <class Fn>
MissingResource missingResource(Fn fn) {
    auto text = [](const tolv::base::java::lang::StringPtr& s) {
        return s.isNull() ? std::string("<null>") : std::string(s->toUTF8());
    };
    try {
        fn();
    } catch (const tolv::base::java::util::MissingResourceExceptionPtr& e) {
        return {text(e->getMessage()), text(e->getClassName()), text(e->getKey())};
    }
    return {"<no exception>", "<no exception>", "<no exception>"};
}

inline std::ostream& operator<<(std::ostream& out, const MissingResource& m) {
    return out << "{" << m.message << " | " << m.className << " | " << m.key << "}";
}

}  // namespace velmo::test
