#pragma once
// UTF-16 text, the text type of the runtime and of every toolkit class. The units are kept with a
// 0 unit behind them; a UTF-8 copy for native calls and the hash are built on first use.
//
// Wide-character forms (wchar_t, std::wstring) read UTF-32, since wchar_t is 32-bit here; their
// char16_t twins take UTF-16 units unchanged.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Containers.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringBufferPtr.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::util {
TOLV_DECLARE_PTR(Locale, ::tolv::base::java::lang::ObjectPtr);
}  // namespace tolv::base::java::util

namespace tolv::base::java::lang {

class String : public Extends<String, Object, io::Serializable> {
    TOLV_CLASS(String, "tolv.base.java.lang.String", Default)

public:
    using Text = std::basic_string<char16_t, std::char_traits<char16_t>, com::kest::base::KESTAllocator<char16_t>>;

    // A new String for each call; null for a null pointer.
    static StringPtr fromUTF8(const char* s);
    static StringPtr fromWide(const wchar_t* s);
    static StringPtr fromWide(const char16_t* s);

    String();
    // Null C pointers give "(null)"; a negative count gives the empty text.
    explicit String(const wchar_t* s);
    explicit String(const char16_t* s);
    String(const wchar_t* s, std::int32_t n);
    String(const char16_t* s, std::int32_t n);
    explicit String(const char* s);
    String(const char* s, std::int32_t n);
    explicit String(const std::string& s);
    explicit String(const std::wstring& s);
    explicit String(const std::u16string& s);
    explicit String(std::u16string_view s);
    // The byte as an unsigned value.
    explicit String(char c);
    explicit String(unsigned short unit);
    explicit String(char16_t unit);
    // A null reference gives "(null)".
    explicit String(const StringPtr& other);
    explicit String(const CharArrayPtr& chars);
    String(const CharArrayPtr& chars, std::int32_t offset, std::int32_t count);
    explicit String(const ByteArrayPtr& bytes);
    String(const ByteArrayPtr& bytes, std::int32_t offset, std::int32_t length);
    String(const ByteArrayPtr& bytes, std::int32_t offset, std::int32_t length, const StringPtr& encoding);
    // Checks the range, then throws "NOT IMPLEMENTED".
    String(const ByteArrayPtr& bytes, std::int32_t hibyte, std::int32_t offset, std::int32_t count);
    explicit String(const StringBufferPtr& buffer);
    String(const String& other);
    String& operator=(const String&) = delete;
    ~String() override;

    static StringPtr create(const CharArrayPtr& chars, std::int32_t offset, std::int32_t count);
    static StringPtr create(const std::string& s);
    static StringPtr create(const std::wstring& s);
    static StringPtr create(const std::u16string& s);

    static StringPtr valueOf(std::int32_t value);
    static StringPtr valueOf(std::int64_t value);
    static StringPtr valueOf(long long value);
    static StringPtr valueOf(float value);
    static StringPtr valueOf(double value);
    static StringPtr valueOf(bool value);
    static StringPtr valueOf(char c);
    static StringPtr valueOf(unsigned short unit);
    static StringPtr valueOf(char16_t unit);
    // "null" for a null reference.
    static StringPtr valueOf(const ObjectPtr& object);
    // A C string would silently become a bool.
    static StringPtr valueOf(const char*) = delete;
    static StringPtr valueOf(const wchar_t*) = delete;
    static StringPtr valueOf(const char16_t*) = delete;

    // The 0-terminated UTF-8 copy, valid until the String dies or is appended to.
    const char* toUTF8();
    const char16_t* wideChars() const noexcept { return text_.c_str(); }
    std::u16string_view units() const noexcept { return text_; }

    std::int32_t hashCode() override;
    bool equals(const ObjectPtr& other) override;
    StringPtr toString() override;

    virtual std::int32_t length() const noexcept;
    virtual bool isEmpty() const noexcept;
    virtual char16_t charAt(std::int32_t i) const;
    virtual void getChars(std::int32_t srcBegin, std::int32_t srcEnd, const CharArrayPtr& dst,
                          std::int32_t dstBegin) const;
    virtual ByteArrayPtr getBytes();
    virtual ByteArrayPtr getBytes(const StringPtr& encoding) const;
    virtual void getBytes(std::int32_t srcBegin, std::int32_t srcEnd, const ByteArrayPtr& dst,
                          std::int32_t dstBegin) const;
    virtual bool equals(const char* s);
    virtual bool equals(const wchar_t* s) const;
    virtual bool equals(const char16_t* s) const;
    virtual bool equalsIgnoreCase(const StringPtr& other) const;
    virtual std::int32_t compareTo(const StringPtr& other) const;
    virtual bool regionMatches(bool ignoreCase, std::int32_t toffset, const StringPtr& other, std::int32_t ooffset,
                               std::int32_t len) const;
    // Throws "NOT IMPLEMENTED".
    virtual bool regionMatches(std::int32_t toffset, const StringPtr& other, std::int32_t ooffset,
                               std::int32_t len) const;
    virtual bool contains(const StringPtr& s) const;
    virtual bool startsWith(const StringPtr& prefix) const;
    virtual bool startsWith(const StringPtr& prefix, std::int32_t toffset) const;
    virtual bool endsWith(const StringPtr& suffix) const;
    virtual std::int32_t indexOf(const StringPtr& s, std::int32_t from) const;
    virtual std::int32_t indexOf(const StringPtr& s) const;
    virtual std::int32_t indexOf(char16_t ch, std::int32_t from) const;
    virtual std::int32_t indexOf(char16_t ch) const;
    virtual std::int32_t lastIndexOf(const StringPtr& s, std::int32_t from) const;
    virtual std::int32_t lastIndexOf(const StringPtr& s) const;
    virtual std::int32_t lastIndexOf(char16_t ch, std::int32_t from) const;
    virtual std::int32_t lastIndexOf(char16_t ch) const;
    virtual StringPtr substring(std::int32_t begin, std::int32_t end) const;
    virtual StringPtr substring(std::int32_t begin) const;
    // Appends in place: every reference to this String sees the longer text.
    virtual StringPtr concat(const StringPtr& other);
    virtual StringPtr replace(char16_t oldChar, char16_t newChar) const;
    virtual StringPtr toLowerCase();
    // Throws "NOT IMPLEMENTED".
    virtual StringPtr toLowerCase(const util::LocalePtr& locale);
    virtual StringPtr toUpperCase();
    // Throws "NOT IMPLEMENTED".
    virtual StringPtr toUpperCase(const util::LocalePtr& locale);
    virtual StringPtr trim() const;
    virtual CharArrayPtr toCharArray() const;
    virtual StringPtr intern();
    virtual std::int32_t compareToIgnoreCase(const StringPtr& other) const;

    // Appends units in place and drops the caches; the callers serialise appends.
    void append(std::u16string_view units);

private:
    // The constructors from bytes: the longest valid UTF-8 prefix.
    void assignUTF8(const char* bytes, std::size_t length);
    void resetCaches() noexcept;

    // The hash first, on the object's first cache line with its vtable: a hashtable probe that
    // passes this key reads nothing else of it.
    std::atomic<std::int32_t> hash_{0};
    std::atomic<bool> utf8Ready_{false};
    Text text_;
    com::kest::base::KString utf8_;
};

// Each returns a new String; a null String operand contributes "(null)", a null object "null".
StringPtr operator+(const StringPtr& a, const StringPtr& b);
StringPtr operator+(const char* a, const StringPtr& b);
StringPtr operator+(const wchar_t* a, const StringPtr& b);
StringPtr operator+(const char16_t* a, const StringPtr& b);
StringPtr operator+(const StringPtr& a, const char* b);
StringPtr operator+(const StringPtr& a, const wchar_t* b);
StringPtr operator+(const StringPtr& a, const char16_t* b);
StringPtr operator+(const StringPtr& a, std::int32_t b);
StringPtr operator+(std::int32_t a, const StringPtr& b);
StringPtr operator+(const StringPtr& a, std::int64_t b);
StringPtr operator+(std::int64_t a, const StringPtr& b);
StringPtr operator+(const StringPtr& a, long long b);
StringPtr operator+(long long a, const StringPtr& b);
StringPtr operator+(const StringPtr& a, double b);
StringPtr operator+(double a, const StringPtr& b);
StringPtr operator+(const StringPtr& a, char b);
StringPtr operator+(char a, const StringPtr& b);
StringPtr operator+(const StringPtr& a, bool b);
StringPtr operator+(const StringPtr& a, const ObjectPtr& b);
StringPtr operator+(const ObjectPtr& a, const StringPtr& b);
// Replaces the reference by a new String.
StringPtr& operator+=(StringPtr& a, bool b);
// Appends in place; on a null reference it stores a new String "(null)" + b.
StringPtr& operator+=(StringPtr& a, const StringPtr& b);
// A C string would silently become a bool.
StringPtr& operator+=(StringPtr& a, const char* b) = delete;
StringPtr& operator+=(StringPtr& a, const wchar_t* b) = delete;
StringPtr& operator+=(StringPtr& a, const char16_t* b) = delete;

}  // namespace tolv::base::java::lang
