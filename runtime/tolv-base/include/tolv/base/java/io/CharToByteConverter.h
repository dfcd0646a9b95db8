#pragma once
// Encodes the runtime's chars (UTF-16 units) into bytes of a named encoding over one iconv
// descriptor that lives as long as the converter. Each OutputStreamWriter owns one.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

namespace detail {
class IconvDescriptor;
}  // namespace detail

TOLV_DECLARE_PTR(CharToByteConverter, lang::ObjectPtr);
class CharToByteConverter : public lang::Extends<CharToByteConverter, lang::Object> {
    TOLV_CLASS(CharToByteConverter, "tolv.base.java.io.CharToByteConverter", Default)
public:
    // "WCHAR_T": the runtime's own chars.
    CharToByteConverter();
    // A name iconv does not know encodes as UTF-8; NullPointerException for a null name.
    explicit CharToByteConverter(const lang::StringPtr& encodingName);
    // The same name, positions 0 and a descriptor of its own.
    CharToByteConverter(const CharToByteConverter& other);
    ~CharToByteConverter() override;

    // Encodes input[inStart, inEnd) into output[outStart, outEnd), after the bytes owed from the
    // last call, and returns the bytes written; stops early only when the output is full, with
    // charPosition at the first char not taken. A char the encoding cannot represent, and an
    // unpaired surrogate, become '?'; a high surrogate that ends the input waits for the next call.
    std::int32_t convert(const lang::CharArrayPtr& input, std::int32_t inStart, std::int32_t inEnd,
                         const lang::ByteArrayPtr& output, std::int32_t outStart, std::int32_t outEnd);
    // The end of the text: a waiting high surrogate becomes '?', then the descriptor returns to
    // its initial state. The bytes are owed to the next convert calls.
    void endText();
    // Whether bytes are owed for want of room.
    bool holdsBytes() const noexcept { return !pending_.empty(); }

    lang::StringPtr encodingName;
    // The output byte and input char reached by the latest encoding step.
    std::int32_t bytePosition = 0;
    std::int32_t charPosition = 0;

private:
    void open();
    void put(const unsigned char* bytes, std::size_t n, unsigned char*& out, std::size_t& room);
    void putPending(unsigned char*& out, std::size_t& room);
    // Encodes a few units through scratch space, so that no room is ever too small.
    void encodeSmall(const char16_t* units, std::size_t n, unsigned char*& out, std::size_t& room);
    void startText(unsigned char*& out, std::size_t& room);
    // Stops when the room is used up; '?' stands for what cannot be encoded, unless the char
    // being encoded is that '?'.
    void encode(const char16_t*& in, std::size_t& left, unsigned char*& out, std::size_t& room, bool replacing);

    std::unique_ptr<detail::IconvDescriptor> descriptor_;
    bool started_ = false;
    char16_t highSurrogate_ = 0;
    com::kest::base::KString pending_;
};

}  // namespace tolv::base::java::io
