#include "toolkit/feature/smd/NameIndexBlock.h"

#include <string>

#include "debug/Debug.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Throwable.h"
#include "toolkit/util/compression/NumberCompressorV2.h"

namespace com::kest::map::tarnel::feature::smd {

namespace lang = ::tolv::base::java::lang;
using util::compression::NumberCompressorV2;

namespace {

[[noreturn]] void unexpectedEOF() {
    throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("Unexpected EOF")));
}

[[noreturn]] void outOfBounds(const char* what, std::int64_t value) {
    throw lang::ExceptionPtr(new lang::Exception(
        lang::String::fromUTF8(("malformed smd file: " + std::string(what) + " " + std::to_string(value)).c_str())));
}

}  // namespace

NameIndexBlock::NameIndexBlock(const util::io::DataReaderPtr& reader, std::int32_t at, std::int32_t end,
                               const lang::StringPtr& full, const lang::StringPtr& folded)
    : fullName(full), foldedName(folded), nodePosition(at), subtreeEnd(end) {
    try {
        read(reader);
    } catch (const lang::ThrowablePtr& cause) {
        damaged(cause);
    }
}

NameIndexBlock::~NameIndexBlock() = default;

void NameIndexBlock::read(const util::io::DataReaderPtr& reader) {
    reader->seek(nodePosition);
    // Unsigned in the file: a length of 2^31 or more reads negative and is refused like any that
    // leaves the subtree.
    const std::int32_t a = NumberCompressorV2::readInt(reader);
    if (a < 0 || static_cast<std::int64_t>(reader->getPosition()) + a > subtreeEnd) outOfBounds("id length", a);
    clear();
    reserve(a);
    if (a > 0 && reader->read(data, 0, a) != a) unexpectedEOF();
    const std::int32_t b = NumberCompressorV2::readInt(reader);
    if (b < 0 || static_cast<std::int64_t>(reader->getPosition()) + b > subtreeEnd) outOfBounds("child length", b);
    // Keeps the id bytes while growing.
    ensureSize(a);
    ensureSize(a + b);
    if (b > 0 && reader->read(data, a, b) != b) unexpectedEOF();
    size = a + b;
    position = 0;
    idLength = a;
    childLength = b;
    childPosition = reader->getPosition();
}

void NameIndexBlock::logDamaged(std::int32_t at, const lang::ThrowablePtr& cause) {
    ::com::kest::debug::Debug::error(u"damaged name index node at " + lang::String::valueOf(at), cause);
}

void NameIndexBlock::damaged(const lang::ThrowablePtr& cause) {
    logDamaged(nodePosition, cause);
    clear();
    idLength = 0;
    childLength = 0;
    innerNode = false;
}

TOLV_REGISTER_CLASS_AT_LOAD(NameIndexBlock)

}  // namespace com::kest::map::tarnel::feature::smd
