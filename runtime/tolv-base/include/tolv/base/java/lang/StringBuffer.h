#pragma once
// Growable UTF-16 text buffer. Writing operations hold the buffer's monitor; length, capacity and
// toString take none. A clone shares the char array until either side writes (copy on write).
#include <cstdint>
#include <string_view>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringBufferPtr.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

class StringBuffer : public Extends<StringBuffer, Object, io::Serializable> {
    TOLV_CLASS(StringBuffer, "tolv.base.java.lang.StringBuffer", Default)

public:
    StringBuffer();
    // A negative capacity gives capacity 0.
    explicit StringBuffer(std::int32_t capacity);
    // Capacity: the length of the text + 16. A null text throws NullPointerException.
    explicit StringBuffer(const StringPtr& s);
    // The copy shares the char array; both buffers copy it before their next write.
    StringBuffer(const StringBuffer& other);
    StringBuffer& operator=(const StringBuffer&) = delete;
    ~StringBuffer() override;

    StringPtr toString() override;

    virtual std::int32_t length() const noexcept;
    virtual std::int32_t capacity() const;
    virtual void ensureCapacity(std::int32_t minimum);
    virtual void expandCapacity(std::int32_t minimum);
    virtual void setLength(std::int32_t newLength);
    virtual char16_t charAt(std::int32_t i);
    virtual void getChars(std::int32_t srcBegin, std::int32_t srcEnd, const CharArrayPtr& dst,
                          std::int32_t dstBegin);
    virtual void setCharAt(std::int32_t i, char16_t ch);

    virtual StringBufferPtr append(double d);
    virtual StringBufferPtr append(float f);
    virtual StringBufferPtr append(std::int64_t l);
    virtual StringBufferPtr append(long long l);
    virtual StringBufferPtr append(std::int32_t i);
    // The byte as an unsigned value.
    virtual StringBufferPtr append(char c);
    virtual StringBufferPtr append(char16_t c);
    virtual StringBufferPtr append(bool b);
    virtual StringBufferPtr append(const CharArrayPtr& chars, std::int32_t offset, std::int32_t len);
    virtual StringBufferPtr append(const CharArrayPtr& chars);
    // A null text appends "null".
    virtual StringBufferPtr append(const StringPtr& s);
    virtual StringBufferPtr append(const ObjectPtr& object);
    // A C string would silently become a bool.
    StringBufferPtr append(const char*) = delete;
    StringBufferPtr append(const wchar_t*) = delete;
    StringBufferPtr append(const char16_t*) = delete;

    virtual StringBufferPtr insert(std::int32_t offset, double d);
    virtual StringBufferPtr insert(std::int32_t offset, float f);
    virtual StringBufferPtr insert(std::int32_t offset, std::int64_t l);
    virtual StringBufferPtr insert(std::int32_t offset, long long l);
    virtual StringBufferPtr insert(std::int32_t offset, std::int32_t i);
    virtual StringBufferPtr insert(std::int32_t offset, char c);
    virtual StringBufferPtr insert(std::int32_t offset, char16_t c);
    virtual StringBufferPtr insert(std::int32_t offset, bool b);
    virtual StringBufferPtr insert(std::int32_t offset, const CharArrayPtr& chars);
    virtual StringBufferPtr insert(std::int32_t offset, const StringPtr& s);
    virtual StringBufferPtr insert(std::int32_t offset, const ObjectPtr& object);
    StringBufferPtr insert(std::int32_t, const char*) = delete;
    StringBufferPtr insert(std::int32_t, const wchar_t*) = delete;
    StringBufferPtr insert(std::int32_t, const char16_t*) = delete;

    // Unit by unit: surrogate pairs come out swapped.
    virtual StringBufferPtr reverse();
    virtual void setShared();

    CharArrayPtr getValue() const { return value_; }
    // Replaces a shared char array by a private copy of the same capacity.
    void copy();

private:
    // The callers hold the monitor (or construct the buffer).
    void appendUnits(std::u16string_view units);
    void insertUnits(std::int32_t offset, std::u16string_view units);
    // Room for n more units, and a private array to write them into.
    void prepareWrite(std::int64_t extra);

    CharArrayPtr value_;
    std::int32_t count_ = 0;
    bool shared_ = false;
};

}  // namespace tolv::base::java::lang
