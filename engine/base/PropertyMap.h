#pragma once
// Options handed to searches, the geocoder, the router and the path description as text of the form
// key=value|key=value, held in key byte order.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::base {

class PropertyMap {
public:
    using KString = com::kest::base::KString;
    using Entries = com::kest::base::KMap<KString, KString, std::less<>>;

    // Adds the entries of an option text, overwriting existing keys. Never fails: what does not fit
    // the grammar is ignored.
    void parse(const char* text);
    // "[key=value]" per entry with the separator "[]", otherwise key=value followed by the separator.
    void format(std::ostream& out, std::string_view separator) const;

    bool getString(std::string_view key, KString& out) const;
    // C integer notation with automatic base and 32-bit saturation; the value is stored even when
    // not all of it was read, and true returned only when it was.
    bool getInt(std::string_view key, std::int32_t& out) const;
    // "false" and "0" are false; "true" and any run of digits (the empty one included) are true.
    // Other values return false and leave out alone.
    bool getBool(std::string_view key, bool& out) const;
    // Splits at any of the separator characters and drops empty pieces; true when the key exists.
    bool getList(std::string_view key, com::kest::base::KVector<KString>& out, const char* separators) const;
    // As getList, each piece converted; a piece not used up clears the list and returns false.
    bool getIntList(std::string_view key, com::kest::base::KVector<std::int32_t>& out,
                    const char* separators) const;
    bool getDoubleList(std::string_view key, com::kest::base::KVector<double>& out,
                       const char* separators) const;

    void set(std::string_view key, std::string_view value) { entries_[KString(key)] = KString(value); }
    // The value, or a shared empty string for a missing key; never inserts.
    const KString& getOrEmpty(std::string_view key) const;
    // The value for writing; a missing key gets an empty one first.
    KString& operator[](std::string_view key);
    KString& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    void clear() { entries_.clear(); }
    const Entries& entries() const { return entries_; }

private:
    const KString* value(std::string_view key) const;
    template <typename T, typename Convert>
    bool convertList(std::string_view key, com::kest::base::KVector<T>& out, const char* separators,
                     Convert convert) const;
    Entries entries_;
};

}  // namespace com::kest::quor::base
