#pragma once
// Named groups of type codes: configuration lines "name = member|member|...", where a member is a
// type code or a group defined earlier. The built-in table exists from library load.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/base/NameList.h"
#include "engine/base/StringPool.h"

namespace com::kest::quor::base {

// 50 buckets, load factor 2, the group's member list and a flag in front of every name, private
// copies. Made on first use; at exit every member list is destroyed before the pool.
StringPool& typeCodeGroupPool();

// A group as the rest of the engine holds it: the pooled group name, null for no group. Every
// constructor makes sure the built-in groups exist first.
class TypeCodeGroup {
public:
    TypeCodeGroup();
    TypeCodeGroup(const TypeCodeGroup& other);
    explicit TypeCodeGroup(const char* pooledName);
    TypeCodeGroup& operator=(const TypeCodeGroup& other) = default;

    const char* name() const { return name_; }
    bool isNull() const { return name_ == nullptr; }
    bool operator==(const TypeCodeGroup& other) const { return name_ == other.name_; }

private:
    friend class Config;
    const char* name_;
};

class Config {
public:
    using Members = NameList<>;

    // Resolves or defines one group; null for a line that defines nothing or removes a group.
    static TypeCodeGroup parseLine(const char* line, std::uint32_t length);
    static TypeCodeGroup parseLine(std::string_view line) {
        return parseLine(line.data(), static_cast<std::uint32_t>(line.size()));
    }
    // Appends the codes that the member text names, unsorted and with repeats.
    static void parseMembers(Members& list, const char* text, std::uint32_t length);
    static void parseMembers(Members& list, std::string_view text) {
        parseMembers(list, text.data(), static_cast<std::uint32_t>(text.size()));
    }
    // Sorts by identity and drops repeats.
    static void normalizeGroup(Members& list);
    // The null group gives one empty list.
    static const Members& members(const TypeCodeGroup& group);
    static bool contains(const TypeCodeGroup& group, const char* typeCode);
    // Appending a list to itself appends nothing.
    static void appendMembers(Members& to, const Members& from);
    static void removeGroup(TypeCodeGroup& group);

    // All groups in pool order. Defining or removing groups while iterating is not supported.
    class iterator {
    public:
        TypeCodeGroup operator*() const { return TypeCodeGroup(*position_); }
        iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator==(const iterator& other) const { return position_ == other.position_; }

    private:
        friend class Config;
        explicit iterator(StringPool::iterator position) : position_(position) {}
        StringPool::iterator position_;
    };
    static iterator begin();
    static iterator end();

    static void ensureDefaults();
    // The built-in lines, then the published table.
    static void loadDefaults();

    // The whole table as one text: "|name=code,code..." per group in pool order.
    static com::kest::base::KString describeGroups();
};

}  // namespace com::kest::quor::base
