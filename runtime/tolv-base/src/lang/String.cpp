#include "tolv/base/java/lang/String.h"

#include <utf8.h>
#include <wctype.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>
#include <locale.h>
#include <mutex>
#include <new>
#include <typeinfo>

#include "../io/IconvConverter.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "TextChecks.h"

namespace tolv::base::java::lang {

using com::kest::base::KString;

namespace {

constexpr char16_t kNullUnits[] = u"(null)";
constexpr std::u16string_view kNullText(kNullUnits, 6);

std::u16string_view unitsOrNull(const StringPtr& s) { return s ? s->units() : kNullText; }

const String& deref(const StringPtr& s) {
    if (!s) detail::throwNullPointer();
    return *s;
}

// The source checks of getChars and getBytes.
void checkSource(std::int32_t length, std::int32_t srcBegin, std::int32_t srcEnd) {
    if (srcBegin < 0) detail::throwStringIndex(srcBegin);
    if (srcEnd > length) detail::throwStringIndex(srcEnd);
    if (srcBegin > srcEnd) detail::throwStringIndex(srcEnd - srcBegin);
}

std::int32_t toLength(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw std::bad_alloc();
    return static_cast<std::int32_t>(n);
}

// wchar_t holds UTF-32 here: a code point above U+FFFF becomes a surrogate pair, one beyond
// Unicode becomes U+FFFD, and a lone surrogate value stays one unit.
void appendUTF32(String::Text& out, const wchar_t* s, std::size_t n) {
    out.reserve(out.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto cp = static_cast<std::uint32_t>(s[i]);
        if (cp <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(cp));
        } else if (cp <= 0x10FFFF) {
            out.push_back(static_cast<char16_t>((cp >> 10) + 0xD7C0));
            out.push_back(static_cast<char16_t>((cp & 0x3FF) | 0xDC00));
        } else {
            out.push_back(u'\uFFFD');
        }
    }
}

// Encodes the units before the first unpaired surrogate.
void encodeUTF8(std::u16string_view units, KString& out) {
    const std::size_t n = detail::pairedPrefix(units);
    out.resize(3 * n);
    char* end = utf8::utf16to8(units.data(), units.data() + n, out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::mutex& utf8Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Case mapping of the C runtime with full Unicode data, independent of the process locale.
locale_t caseLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l != static_cast<locale_t>(nullptr) ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return locale;
}

bool isSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

char16_t mapUnit(char16_t u, bool upper, locale_t locale) {
    if (isSurrogate(u)) return u;
    const wint_t mapped = upper ? towupper_l(u, locale) : towlower_l(u, locale);
    return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : u;
}

char16_t foldUnit(char16_t u, locale_t locale) { return mapUnit(u, false, locale); }

StringPtr makeString(std::u16string_view a, std::u16string_view b) {
    StringPtr result(new String());
    result->append(a);
    result->append(b);
    return result;
}

bool regionEquals(std::u16string_view text, std::size_t offset, std::u16string_view part) {
    return text.substr(offset, part.size()) == part;
}

}  // namespace

// --- making -----------------------------------------------------------------------------

StringPtr String::fromUTF8(const char* s) { return s != nullptr ? StringPtr(new String(s)) : StringPtr(); }

StringPtr String::fromWide(const wchar_t* s) { return s != nullptr ? StringPtr(new String(s)) : StringPtr(); }

StringPtr String::fromWide(const char16_t* s) { return s != nullptr ? StringPtr(new String(s)) : StringPtr(); }

String::String() = default;

String::String(const wchar_t* s) {
    if (s == nullptr) {
        text_ = kNullText;
    } else {
        appendUTF32(text_, s, std::wcslen(s));
    }
}

String::String(const char16_t* s) : text_(s != nullptr ? std::u16string_view(s) : kNullText) {}

String::String(const wchar_t* s, std::int32_t n) {
    if (s == nullptr) {
        text_ = kNullText;
    } else if (n > 0) {
        appendUTF32(text_, s, static_cast<std::size_t>(n));
    }
}

String::String(const char16_t* s, std::int32_t n) {
    if (s == nullptr) {
        text_ = kNullText;
    } else if (n > 0) {
        text_.assign(s, static_cast<std::size_t>(n));
    }
}

String::String(const char* s) {
    if (s == nullptr) {
        text_ = kNullText;
    } else {
        assignUTF8(s, std::strlen(s));
    }
}

String::String(const char* s, std::int32_t n) {
    if (s == nullptr) {
        text_ = kNullText;
    } else if (n > 0) {
        assignUTF8(s, static_cast<std::size_t>(n));
    }
}

String::String(const std::string& s) { assignUTF8(s.data(), s.size()); }

String::String(const std::wstring& s) { appendUTF32(text_, s.data(), s.size()); }

String::String(const std::u16string& s) : text_(s.data(), s.size()) {}

String::String(std::u16string_view s) : text_(s) {}

String::String(char c) : text_(1, static_cast<char16_t>(static_cast<unsigned char>(c))) {}

String::String(unsigned short unit) : text_(1, static_cast<char16_t>(unit)) {}

String::String(char16_t unit) : text_(1, unit) {}

String::String(const StringPtr& other) {
    if (!other) {
        text_ = kNullText;
        return;
    }
    text_ = other->text_;
    hash_.store(other->hash_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    if (other->utf8Ready_.load(std::memory_order_acquire)) {
        utf8_ = other->utf8_;
        utf8Ready_.store(true, std::memory_order_relaxed);
    }
}

String::String(const CharArrayPtr& chars) {
    if (!chars) detail::throwNullPointer();
    if (chars->length > 0) text_.assign(chars->data, static_cast<std::size_t>(chars->length));
}

String::String(const CharArrayPtr& chars, std::int32_t offset, std::int32_t count) {
    if (!chars) detail::throwNullPointer();
    detail::checkTextRange(chars->length, offset, count);
    text_.assign(chars->data + offset, static_cast<std::size_t>(count));
}

String::String(const ByteArrayPtr& bytes) {
    if (!bytes) detail::throwNullPointer();
    if (bytes->length > 0) {
        assignUTF8(reinterpret_cast<const char*>(bytes->data), static_cast<std::size_t>(bytes->length));
    }
}

String::String(const ByteArrayPtr& bytes, std::int32_t offset, std::int32_t length) {
    if (!bytes) detail::throwNullPointer();
    detail::checkTextRange(bytes->length, offset, length);
    assignUTF8(reinterpret_cast<const char*>(bytes->data) + offset, static_cast<std::size_t>(length));
}

String::String(const ByteArrayPtr& bytes, std::int32_t offset, std::int32_t length, const StringPtr& encoding) {
    if (!bytes) detail::throwNullPointer();
    detail::checkTextRange(bytes->length, offset, length);
    if (!encoding) detail::throwNullPointer();
    encoding->toUTF8();
    const std::string_view name(encoding->utf8_);
    const char* input = reinterpret_cast<const char*>(bytes->data) + offset;
    const auto n = static_cast<std::size_t>(length);
    if (io::detail::IconvConverter::normalizeName(name) == "UTF-8") {
        assignUTF8(input, n);
        return;
    }
    KString converted;
    if (io::detail::IconvConverter::convert("UTF-8", name, reinterpret_cast<const unsigned char*>(input), n,
                                            converted)) {
        assignUTF8(converted.data(), converted.size());
    }
}

String::String(const ByteArrayPtr& bytes, std::int32_t, std::int32_t offset, std::int32_t count) {
    if (!bytes) detail::throwNullPointer();
    detail::checkTextRange(bytes->length, offset, count);
    throwNotImplemented();
}

String::String(const StringBufferPtr& buffer) {
    if (!buffer) detail::throwNullPointer();
    CharArrayPtr value = buffer->getValue();
    const std::int32_t n = buffer->length();
    if (n > 0) text_.assign(value->data, static_cast<std::size_t>(n));
}

String::String(const String& other) : Extends(other), text_(other.text_) {
    hash_.store(other.hash_.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

String::~String() = default;

StringPtr String::create(const CharArrayPtr& chars, std::int32_t offset, std::int32_t count) {
    return StringPtr(new String(chars, offset, count));
}

StringPtr String::create(const std::string& s) { return StringPtr(new String(s)); }

StringPtr String::create(const std::wstring& s) { return StringPtr(new String(s)); }

StringPtr String::create(const std::u16string& s) { return StringPtr(new String(s)); }

void String::assignUTF8(const char* bytes, std::size_t length) {
    // UTF-16 never needs more units than UTF-8 has bytes.
    text_.resize(length);
    char16_t* out = text_.data();
    std::size_t i = 0;
    while (i < length && static_cast<unsigned char>(bytes[i]) < 0x80) {
        out[i] = static_cast<char16_t>(bytes[i]);
        ++i;
    }
    char16_t* end = out + i;
    if (i < length) {
        // Only the longest valid prefix is decoded; what follows the first bad sequence is dropped.
        const char* valid = utf8::find_invalid(bytes + i, bytes + length);
        end = utf8::utf8to16(bytes + i, valid, end);
    }
    text_.resize(static_cast<std::size_t>(end - out));
}

// --- text forms of values ------------------------------------------------------------------

StringPtr String::valueOf(std::int32_t value) { return Integer::toString(value, 10); }

StringPtr String::valueOf(std::int64_t value) { return Long::toString(value, 10); }

StringPtr String::valueOf(long long value) { return Long::toString(static_cast<std::int64_t>(value), 10); }

StringPtr String::valueOf(float value) { return Float::toString(value); }

StringPtr String::valueOf(double value) { return Double::toString(value); }

StringPtr String::valueOf(bool value) { return StringPtr(new String(value ? u"true" : u"false")); }

StringPtr String::valueOf(char c) { return StringPtr(new String(c)); }

StringPtr String::valueOf(unsigned short unit) { return StringPtr(new String(unit)); }

StringPtr String::valueOf(char16_t unit) { return StringPtr(new String(unit)); }

StringPtr String::valueOf(const ObjectPtr& object) {
    return object ? object->toString() : StringPtr(new String(u"null"));
}

// --- native access and caches ----------------------------------------------------------

const char* String::toUTF8() {
    if (!utf8Ready_.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(utf8Mutex());
        if (!utf8Ready_.load(std::memory_order_relaxed)) {
            encodeUTF8(text_, utf8_);
            utf8Ready_.store(true, std::memory_order_release);
        }
    }
    return utf8_.c_str();
}

void String::resetCaches() noexcept {
    hash_.store(0, std::memory_order_relaxed);
    utf8Ready_.store(false, std::memory_order_relaxed);
    utf8_.clear();
}

void String::append(std::u16string_view units) {
    text_.append(units);
    resetCaches();
}

std::int32_t String::hashCode() {
    std::int32_t h = hash_.load(std::memory_order_relaxed);
    if (h != 0) return h;
    std::uint32_t sum = 0;
    for (char16_t u : text_) sum = 31u * sum + u;
    h = static_cast<std::int32_t>(sum);
    hash_.store(h, std::memory_order_relaxed);
    return h;
}

bool String::equals(const ObjectPtr& other) {
    Object* const o = other.get();
    if (o == this) return true;
    if (o == nullptr) return false;
    // Hashtable probes call this for every occupied slot they pass: the exact class is told by
    // the vtable's type, without the class registry, and texts whose hashes are both known and
    // differ cannot be equal.
    if (typeid(*o) != typeid(String) && !String::classInfo()->isInstance(other)) return false;
    const auto* s = static_cast<const String*>(o);
    const std::int32_t h = hash_.load(std::memory_order_relaxed);
    const std::int32_t oh = s->hash_.load(std::memory_order_relaxed);
    if (h != 0 && oh != 0 && h != oh) return false;
    return units() == s->units();
}

StringPtr String::toString() { return StringPtr(this); }

// --- reading --------------------------------------------------------------------------------

std::int32_t String::length() const noexcept { return static_cast<std::int32_t>(text_.size()); }

bool String::isEmpty() const noexcept { return text_.empty(); }

char16_t String::charAt(std::int32_t i) const {
    if (i < 0 || i >= length()) detail::throwStringIndex(i);
    return text_[static_cast<std::size_t>(i)];
}

void String::getChars(std::int32_t srcBegin, std::int32_t srcEnd, const CharArrayPtr& dst,
                      std::int32_t dstBegin) const {
    checkSource(length(), srcBegin, srcEnd);
    if (!dst) detail::throwNullPointer();
    detail::checkTextRange(dst->length, dstBegin, srcEnd - srcBegin);
    std::copy(text_.begin() + srcBegin, text_.begin() + srcEnd, dst->data + dstBegin);
}

ByteArrayPtr String::getBytes() {
    const char* bytes = toUTF8();
    return ByteArrayPtr(new ByteArray(toLength(utf8_.size()), bytes));
}

ByteArrayPtr String::getBytes(const StringPtr& encoding) const {
    static_assert(std::endian::native == std::endian::little, "the units are handed to iconv as UTF-16LE");
    if (!encoding) detail::throwNullPointer();
    encoding->toUTF8();
    const std::string_view name(encoding->utf8_);
    KString converted;
    io::detail::IconvConverter::convert(name, "UTF-16LE", reinterpret_cast<const unsigned char*>(text_.data()),
                                        2 * text_.size(), converted);
    return ByteArrayPtr(new ByteArray(toLength(converted.size()), converted.data()));
}

void String::getBytes(std::int32_t srcBegin, std::int32_t srcEnd, const ByteArrayPtr& dst,
                      std::int32_t dstBegin) const {
    checkSource(length(), srcBegin, srcEnd);
    if (!dst) detail::throwNullPointer();
    detail::checkTextRange(dst->length, dstBegin, srcEnd - srcBegin);
    for (std::int32_t k = 0; k < srcEnd - srcBegin; ++k) {
        dst->data[dstBegin + k] = static_cast<std::int8_t>(text_[static_cast<std::size_t>(srcBegin + k)] & 0xFF);
    }
}

bool String::equals(const char* s) {
    if (s == nullptr) return false;
    toUTF8();
    return std::string_view(utf8_) == std::string_view(s);
}

bool String::equals(const wchar_t* s) const {
    if (s == nullptr) return false;
    Text other;
    appendUTF32(other, s, std::wcslen(s));
    return other == text_;
}

bool String::equals(const char16_t* s) const { return s != nullptr && units() == std::u16string_view(s); }

bool String::equalsIgnoreCase(const StringPtr& other) const { return other && compareToIgnoreCase(other) == 0; }

std::int32_t String::compareTo(const StringPtr& other) const {
    const int c = units().compare(deref(other).units());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool String::regionMatches(bool ignoreCase, std::int32_t toffset, const StringPtr& other, std::int32_t ooffset,
                           std::int32_t len) const {
    const String& o = deref(other);
    if (ooffset < 0 || toffset < 0) return false;
    if (toffset > std::int64_t{length()} - len || ooffset > std::int64_t{o.length()} - len) return false;
    for (std::int32_t k = 0; k < len; ++k) {
        const char16_t a = text_[static_cast<std::size_t>(toffset + k)];
        const char16_t b = o.text_[static_cast<std::size_t>(ooffset + k)];
        if (a == b) continue;
        if (!ignoreCase) return false;
        const char16_t ua = Character::toUpperCase(a);
        const char16_t ub = Character::toUpperCase(b);
        if (ua == ub || Character::toLowerCase(ua) == Character::toLowerCase(ub)) continue;
        return false;
    }
    return true;
}

bool String::regionMatches(std::int32_t, const StringPtr&, std::int32_t, std::int32_t) const {
    throwNotImplemented();
}

bool String::contains(const StringPtr& s) const { return indexOf(s) != -1; }

bool String::startsWith(const StringPtr& prefix) const {
    const std::u16string_view p = deref(prefix).units();
    return p.size() <= text_.size() && regionEquals(text_, 0, p);
}

bool String::startsWith(const StringPtr& prefix, std::int32_t toffset) const {
    const std::u16string_view p = deref(prefix).units();
    if (toffset < 0 || text_.size() < static_cast<std::size_t>(toffset) + p.size()) return false;
    return regionEquals(text_, static_cast<std::size_t>(toffset), p);
}

bool String::endsWith(const StringPtr& suffix) const {
    const std::u16string_view s = deref(suffix).units();
    return text_.size() >= s.size() && regionEquals(text_, text_.size() - s.size(), s);
}

std::int32_t String::indexOf(const StringPtr& s, std::int32_t from) const {
    const std::u16string_view needle = deref(s).units();
    if (needle.empty()) return from >= 0 && from <= length() ? from : -1;
    if (from < 0 || from >= length()) return -1;
    const std::size_t at = units().find(needle, static_cast<std::size_t>(from));
    return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t String::indexOf(const StringPtr& s) const { return indexOf(s, 0); }

std::int32_t String::indexOf(char16_t ch, std::int32_t from) const {
    if (from < 0 || from >= length()) return -1;
    const std::size_t at = units().find(ch, static_cast<std::size_t>(from));
    return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t String::indexOf(char16_t ch) const { return indexOf(ch, 0); }

std::int32_t String::lastIndexOf(const StringPtr& s, std::int32_t from) const {
    const std::u16string_view needle = deref(s).units();
    if (needle.size() > text_.size()) return -1;
    // A negative start, taken as unsigned, lies beyond the end.
    const std::size_t start = std::min<std::size_t>(static_cast<std::uint32_t>(from), text_.size() - needle.size());
    const std::size_t at = units().rfind(needle, start);
    return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t String::lastIndexOf(const StringPtr& s) const { return lastIndexOf(s, length() - 1); }

std::int32_t String::lastIndexOf(char16_t ch, std::int32_t from) const {
    if (text_.empty()) return -1;
    const std::size_t start = from < 0 ? text_.size() - 1 : std::min(static_cast<std::size_t>(from), text_.size() - 1);
    const std::size_t at = units().rfind(ch, start);
    return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t String::lastIndexOf(char16_t ch) const { return lastIndexOf(ch, length() - 1); }

StringPtr String::substring(std::int32_t begin, std::int32_t end) const {
    if (begin < 0 || end > length() || end < begin) detail::throwStringIndex();
    return StringPtr(new String(units().substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin))));
}

StringPtr String::substring(std::int32_t begin) const { return substring(begin, length()); }

StringPtr String::concat(const StringPtr& other) {
    append(deref(other).units());
    return StringPtr(this);
}

StringPtr String::replace(char16_t oldChar, char16_t newChar) const {
    StringPtr result(new String(units()));
    std::replace(result->text_.begin(), result->text_.end(), oldChar, newChar);
    return result;
}

StringPtr String::toLowerCase() {
    if (text_.empty()) return StringPtr(this);
    StringPtr result(new String(units()));
    const locale_t locale = caseLocale();
    for (char16_t& u : result->text_) u = mapUnit(u, false, locale);
    return result;
}

StringPtr String::toLowerCase(const util::LocalePtr&) { throwNotImplemented(); }

StringPtr String::toUpperCase() {
    if (text_.empty()) return StringPtr(this);
    StringPtr result(new String(units()));
    const locale_t locale = caseLocale();
    for (char16_t& u : result->text_) u = mapUnit(u, true, locale);
    return result;
}

StringPtr String::toUpperCase(const util::LocalePtr&) { throwNotImplemented(); }

StringPtr String::trim() const {
    const auto blank = [](char16_t u) { return u == u' ' || u == u'\t'; };
    std::size_t begin = 0;
    std::size_t end = text_.size();
    while (begin < end && blank(text_[begin])) ++begin;
    while (end > begin && blank(text_[end - 1])) --end;
    return StringPtr(new String(units().substr(begin, end - begin)));
}

CharArrayPtr String::toCharArray() const { return CharArrayPtr(new CharArray(length(), text_.data())); }

StringPtr String::intern() { return StringPtr(this); }

std::int32_t String::compareToIgnoreCase(const StringPtr& other) const {
    // Both texts end in a 0 unit, which stops the walk like any 0 unit inside them.
    const char16_t* a = text_.c_str();
    const char16_t* b = deref(other).text_.c_str();
    const locale_t locale = caseLocale();
    for (std::size_t i = 0;; ++i) {
        const char16_t fa = foldUnit(a[i], locale);
        const char16_t fb = foldUnit(b[i], locale);
        if (fa != fb) return std::int32_t{fa} - std::int32_t{fb};
        if (fa == 0) return 0;
    }
}

// --- concatenation ----------------------------------------------------------------------

StringPtr operator+(const StringPtr& a, const StringPtr& b) { return makeString(unitsOrNull(a), unitsOrNull(b)); }

StringPtr operator+(const char* a, const StringPtr& b) {
    const String left(a);
    return makeString(left.units(), unitsOrNull(b));
}

StringPtr operator+(const wchar_t* a, const StringPtr& b) {
    const String left(a);
    return makeString(left.units(), unitsOrNull(b));
}

StringPtr operator+(const char16_t* a, const StringPtr& b) {
    return makeString(a != nullptr ? std::u16string_view(a) : kNullText, unitsOrNull(b));
}

StringPtr operator+(const StringPtr& a, const char* b) {
    const String right(b);
    return makeString(unitsOrNull(a), right.units());
}

StringPtr operator+(const StringPtr& a, const wchar_t* b) {
    const String right(b);
    return makeString(unitsOrNull(a), right.units());
}

StringPtr operator+(const StringPtr& a, const char16_t* b) {
    return makeString(unitsOrNull(a), b != nullptr ? std::u16string_view(b) : kNullText);
}

StringPtr operator+(const StringPtr& a, std::int32_t b) { return a + String::valueOf(b); }
StringPtr operator+(std::int32_t a, const StringPtr& b) { return String::valueOf(a) + b; }
StringPtr operator+(const StringPtr& a, std::int64_t b) { return a + String::valueOf(b); }
StringPtr operator+(std::int64_t a, const StringPtr& b) { return String::valueOf(a) + b; }
StringPtr operator+(const StringPtr& a, long long b) { return a + String::valueOf(b); }
StringPtr operator+(long long a, const StringPtr& b) { return String::valueOf(a) + b; }
StringPtr operator+(const StringPtr& a, double b) { return a + String::valueOf(b); }
StringPtr operator+(double a, const StringPtr& b) { return String::valueOf(a) + b; }
StringPtr operator+(const StringPtr& a, char b) { return a + String::valueOf(b); }
StringPtr operator+(char a, const StringPtr& b) { return String::valueOf(a) + b; }
StringPtr operator+(const StringPtr& a, bool b) { return a + String::valueOf(b); }

StringPtr operator+(const StringPtr& a, const ObjectPtr& b) {
    const StringPtr right = String::valueOf(b);
    return makeString(unitsOrNull(a), unitsOrNull(right));
}

StringPtr operator+(const ObjectPtr& a, const StringPtr& b) {
    const StringPtr left = String::valueOf(a);
    return makeString(unitsOrNull(left), unitsOrNull(b));
}

StringPtr& operator+=(StringPtr& a, bool b) {
    a = a + b;
    return a;
}

StringPtr& operator+=(StringPtr& a, const StringPtr& b) {
    if (!a) {
        a = makeString(kNullText, unitsOrNull(b));
    } else {
        a->append(unitsOrNull(b));
    }
    return a;
}

}  // namespace tolv::base::java::lang
