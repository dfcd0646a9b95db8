#pragma once
// Decodes bytes of a named encoding into the runtime's chars (UTF-16 units) over one iconv
// descriptor that lives as long as the converter. Each InputStreamReader owns one.
#include <array>
#include <cstdint>
#include <memory>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

namespace detail {
class IconvDescriptor;
}  // namespace detail

TOLV_DECLARE_PTR(ByteToCharConverter, lang::ObjectPtr);
class ByteToCharConverter : public lang::Extends<ByteToCharConverter, lang::Object> {
    TOLV_CLASS(ByteToCharConverter, "tolv.base.java.io.ByteToCharConverter", Default)
public:
    // No name: decodes UTF-8.
    ByteToCharConverter();
    // A name iconv does not know decodes as UTF-8; NullPointerException for a null name.
    explicit ByteToCharConverter(const lang::StringPtr& encodingName);
    // The same name, positions 0 and a descriptor of its own.
    ByteToCharConverter(const ByteToCharConverter& other);
    ~ByteToCharConverter() override;

    // Decodes input[inStart, inEnd) into output[outStart, outEnd) and returns the chars written;
    // a normal return has taken all the input. When the output fills while input remains, both
    // positions are set and InputStreamReader::InputConversionBufferFullException is thrown.
    // Units owed from the last call come first; the bytes of a character cut off at the end are
    // kept and completed by the next call; each ill-formed sequence gives one U+FFFD.
    std::int32_t convert(const lang::ByteArrayPtr& input, std::int32_t inStart, std::int32_t inEnd,
                         const lang::CharArrayPtr& output, std::int32_t outStart, std::int32_t outEnd);
    // The same, telling a full output by `full` instead of the exception: the reader's own path,
    // which meets a full output at nearly every refill, where a throw would cost more than the
    // conversion.
    std::int32_t convertUntilFull(const lang::ByteArrayPtr& input, std::int32_t inStart, std::int32_t inEnd,
                                  const lang::CharArrayPtr& output, std::int32_t outStart, std::int32_t outEnd,
                                  bool& full);
    // The end of the input: the units still owed, then one U+FFFD when the bytes of a cut-off
    // character are kept. Returns the chars written.
    std::int32_t flush(const lang::CharArrayPtr& output, std::int32_t outStart, std::int32_t outEnd);
    // Whether units wait for room (a low surrogate whose high one ended the last output).
    bool holdsChars() const noexcept { return pendingCount_ > 0; }

    lang::StringPtr encodingName;
    // One past the last input byte and output char of the latest conversion.
    std::int32_t bytePosition = 0;
    std::int32_t charPosition = 0;

private:
    enum class Outcome { Done, Full, Cut };
    static constexpr std::size_t kHeldBytes = 16;

    void open();
    void deliverPending(char16_t*& out, std::size_t& room) noexcept;
    void deliver(const char16_t* units, std::size_t n, char16_t*& out, std::size_t& room) noexcept;
    Outcome decode(const unsigned char*& in, std::size_t& left, char16_t*& out, std::size_t& room);
    // One character past a lack of room: 0 when taken, else what stopped it (EILSEQ, EINVAL).
    int decodeOne(const unsigned char*& in, std::size_t& left, char16_t*& out, std::size_t& room);
    void decodeHeld(const unsigned char*& in, std::size_t& left, char16_t*& out, std::size_t& room);
    void hold(const unsigned char* in, std::size_t n) noexcept;

    std::unique_ptr<detail::IconvDescriptor> descriptor_;
    // A text whose name leaves the order to a mark has not shown its first bytes yet.
    bool orderOpen_ = false;
    std::array<unsigned char, kHeldBytes> held_{};
    std::size_t heldCount_ = 0;
    std::array<char16_t, 16> pending_{};
    std::size_t pendingCount_ = 0;
};

}  // namespace tolv::base::java::io
