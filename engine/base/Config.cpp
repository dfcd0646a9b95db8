#include "engine/base/Config.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string_view>

#include "engine/access/ConstantCategories.h"
#include "engine/base/ConfigDefaults.h"
#include "engine/base/TypeCode.h"

namespace com::kest::quor::base {

using com::kest::base::KString;

namespace {

struct GroupPoolHolder {
    StringPool pool{50, 2, sizeof(Config::Members) + 1, true};
    ~GroupPoolHolder() {
        pool.forEachSetHeader<Config::Members>([](Config::Members* list) { std::destroy_at(list); });
    }
};

Config::Members& memberSlot(const char* pooledName) {
    return *typeCodeGroupPool().headerSlot<Config::Members>(pooledName);
}

// Constant-initialised, so no load-order question arises; re-entry while loading is intended.
struct DefaultsState {
    bool loaded = false;
    bool loading = false;
};

DefaultsState& defaultsState() {
    static constinit DefaultsState state;
    return state;
}

bool isSeparator(char c) { return c == ';' || c == ',' || c == '|'; }

// Only the blank is trimmed; a tab belongs to the text.
void trimBlanks(const char*& begin, const char*& end) {
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
}

// Pooled texts end at their first zero byte, so a line does too.
std::uint32_t clipAtZero(const char* text, std::uint32_t length) {
    if (text == nullptr) return 0;
    const void* zero = std::memchr(text, '\0', length);
    return zero == nullptr ? length : static_cast<std::uint32_t>(static_cast<const char*>(zero) - text);
}

// Calls item(begin, length) for every item of a member text, trimmed, empty ones skipped.
template <typename F>
void forEachItem(const char* text, std::uint32_t length, F&& item) {
    const char* end = text + length;
    const char* p = text;
    while (p < end) {
        const char* itemBegin = p;
        while (p < end && !isSeparator(*p)) ++p;
        const char* itemEnd = p;
        if (p < end) ++p;
        trimBlanks(itemBegin, itemEnd);
        if (itemBegin != itemEnd) item(itemBegin, static_cast<std::uint32_t>(itemEnd - itemBegin));
    }
}

// What one configuration line has added to the pools, taken back when the line cannot be
// recorded for lack of memory.
struct LineRegistrations {
    const char* newName = nullptr;
    com::kest::base::KVector<const char*> newCodes;  // reserved before any code is interned

    void withdraw() {
        for (const char* code : newCodes) typeCodePool().remove(code);
        if (newName != nullptr) {
            TypeCodeGroup group(newName);
            Config::removeGroup(group);
        }
    }
};

}  // namespace

StringPool& typeCodeGroupPool() {
    static GroupPoolHolder holder;
    return holder.pool;
}

TypeCodeGroup::TypeCodeGroup() : name_(nullptr) { Config::ensureDefaults(); }

TypeCodeGroup::TypeCodeGroup(const TypeCodeGroup& other) : name_(other.name_) { Config::ensureDefaults(); }

TypeCodeGroup::TypeCodeGroup(const char* pooledName) : name_(pooledName) { Config::ensureDefaults(); }

void Config::ensureDefaults() {
    DefaultsState& state = defaultsState();
    if (state.loading) return;
    if (state.loaded) return;
    state.loading = true;
    struct ClearLoading {
        DefaultsState& s;
        ~ClearLoading() { s.loading = false; }
    } clear{state};
    loadDefaults();
    state.loaded = true;
}

void Config::loadDefaults() {
    detail::DefaultLines table = detail::defaultConfigLines();
    for (std::uint32_t i = 0; i < table.count; ++i) {
        KString line(table.lines[i]);
        parseLine(line.data(), static_cast<std::uint32_t>(line.size()));
    }
    // Its value is the count of general constants defined before it.
    static QUOR_ConstantCell categories{};
    if (categories.name == nullptr) {
        access::defineGeneralConstant(&categories, "QUOR_GENERAL_CATEGORIES", access::generalConstantPool().size(),
                                      describeGroups());
    }
}

TypeCodeGroup Config::parseLine(const char* line, std::uint32_t length) {
    ensureDefaults();
    length = clipAtZero(line, length);
    if (length == 0) return TypeCodeGroup(nullptr);

    StringPool& pool = typeCodeGroupPool();
    if (const char* existing = pool.find(line, length)) return TypeCodeGroup(existing);

    const char* end = line + length;
    const char* separator = line;
    while (separator < end && *separator != '=' && *separator != ':') ++separator;
    if (separator == end) return TypeCodeGroup(nullptr);

    const char* nameBegin = line;
    const char* nameEnd = separator;
    trimBlanks(nameBegin, nameEnd);
    if (nameBegin == nameEnd) return TypeCodeGroup(nullptr);
    const std::string_view name(nameBegin, static_cast<std::size_t>(nameEnd - nameBegin));

    // The new member list is made aside and replaces the group's only when it is whole, so a line
    // that runs out of memory leaves the configuration as it was.
    LineRegistrations added;
    try {
        struct Item {
            const char* text;
            std::uint32_t length;
            const char* group;  // the group it names, null for a type code
        };
        com::kest::base::KVector<Item> items;
        std::uint64_t memberCount = 0;
        std::uint32_t codeCount = 0;
        forEachItem(separator + 1, static_cast<std::uint32_t>(end - separator - 1),
                    [&](const char* text, std::uint32_t n) {
                        // The group being defined adds nothing: a definition replaces its members.
                        if (std::string_view(text, n) == name) return;
                        const char* group = pool.find(text, n);
                        items.push_back(Item{text, n, group});
                        if (group != nullptr) {
                            memberCount += memberSlot(group).size();
                        } else {
                            ++memberCount;
                            ++codeCount;
                        }
                    });
        if (memberCount > 0xFFFFFFFFu) throw std::bad_alloc();
        Members fresh(static_cast<std::uint32_t>(memberCount));
        fresh.resize(0);
        added.newCodes.reserve(codeCount);

        const char* pooledName = nullptr;
        if (pool.insert(name.data(), static_cast<std::uint32_t>(name.size()), &pooledName)) {
            added.newName = pooledName;
        }
        for (const Item& item : items) {
            if (item.group != nullptr) {
                for (const char* code : memberSlot(item.group)) fresh.push_back(code);
                continue;
            }
            const char* code = nullptr;
            if (typeCodePool().insert(item.text, item.length, &code)) added.newCodes.push_back(code);
            fresh.push_back(code);
        }

        TypeCodeGroup group(pooledName);
        if (fresh.empty()) {
            removeGroup(group);
            return group;
        }
        normalizeGroup(fresh);
        memberSlot(pooledName) = std::move(fresh);
        return group;
    } catch (const std::bad_alloc&) {
        added.withdraw();
        return TypeCodeGroup(nullptr);
    }
}

void Config::parseMembers(Members& list, const char* text, std::uint32_t length) {
    ensureDefaults();
    StringPool& pool = typeCodeGroupPool();
    forEachItem(text, clipAtZero(text, length), [&](const char* item, std::uint32_t n) {
        if (const char* groupName = pool.find(item, n)) {
            appendMembers(list, memberSlot(groupName));
        } else {
            list.push_back(TypeCode::lookup(true, item, n));
        }
    });
}

void Config::normalizeGroup(Members& list) {
    std::less<const char*> byIdentity;
    std::sort(list.begin(), list.end(), byIdentity);
    const char** last = std::unique(list.begin(), list.end());
    list.resize(static_cast<std::uint32_t>(last - list.begin()));
}

const Config::Members& Config::members(const TypeCodeGroup& group) {
    static const Members empty;
    if (group.name_ == nullptr) return empty;
    return memberSlot(group.name_);
}

bool Config::contains(const TypeCodeGroup& group, const char* typeCode) {
    if (group.name_ == nullptr) return false;
    const Members& list = memberSlot(group.name_);
    std::uint32_t n = list.size();
    if (n == 0) return false;
    // Bisection without a data-dependent branch: half of all queries miss, unpredictably. A
    // present code always stays within [first, first + n).
    std::less<const char*> less;
    const char* const* first = list.data();
    while (n > 1) {
        std::uint32_t half = n / 2;
        first += static_cast<std::uint32_t>(less(first[half - 1], typeCode)) * half;
        n -= half;
    }
    return *first == typeCode;
}

void Config::appendMembers(Members& to, const Members& from) {
    // A self-append would read storage that push_back reallocates.
    if (&to == &from) return;
    if (to.empty() && to.reserved() < from.size()) {
        to.resize(from.size());
        to.resize(0);
    }
    for (const char* code : from) to.push_back(code);
}

void Config::removeGroup(TypeCodeGroup& group) {
    if (group.name_ == nullptr) return;
    StringPool& pool = typeCodeGroupPool();
    std::destroy_at(&memberSlot(group.name_));
    pool.remove(group.name_);
    group.name_ = nullptr;
}

Config::iterator Config::begin() {
    ensureDefaults();
    return iterator(typeCodeGroupPool().begin());
}

Config::iterator Config::end() {
    ensureDefaults();
    return iterator(typeCodeGroupPool().end());
}

KString Config::describeGroups() {
    KString text;
    auto append = [&text](const char* s) { text += s == nullptr ? "(null)" : s; };
    for (Config::iterator it = begin(); it != end(); ++it) {
        TypeCodeGroup group = *it;
        text += '|';
        append(group.name());
        text += '=';
        const Members& list = members(group);
        for (std::uint32_t i = 0; i < list.size(); ++i) {
            if (i > 0) text += ',';
            append(list[i]);
        }
    }
    return text;
}

}  // namespace com::kest::quor::base
