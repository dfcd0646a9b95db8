#include "tolv/base/java/lang/System.h"

#include <cstring>

#include "runtime/platform/Clock.h"
#include "runtime/platform/WorkingDirectory.h"
#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/io/FileOutputStream.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/Runtime.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

namespace {

util::PropertiesPtr buildProperties() {
    static const char* const kRows[][2] = {
        {"java.version", "tolv 1.1.8"},
        {"java.vendor", "velmosdkqt"},
        {"java.vendor.url", ""},
        {"java.home", "."},
        {"java.class.version", "tolv 1.1.8"},
        {"java.class.path", "."},
        {"os.name", "kubuntu"},
        {"os.version", "7.04"},
        {"file.separator", "/"},
        {"path.separator", ":"},
        {"line.separator", "\n"},
        {"user.name", "nobody"},
        {"user.home", "."},
    };
    util::PropertiesPtr table(new util::Properties());
    for (const auto& row : kRows) table->put(String::fromUTF8(row[0]), String::fromUTF8(row[1]));
    table->put(String::fromUTF8("user.dir"), String::fromUTF8(com::kest::platform::getCurrentDirectory().c_str()));
    return table;
}

io::PrintStreamPtr printStreamOn(const io::FileDescriptorPtr& descriptor) {
    return io::PrintStreamPtr(new io::PrintStream(io::OutputStreamPtr(new io::FileOutputStream(descriptor)), false));
}

}  // namespace

System::~System() = default;

const util::PropertiesPtr& System::getProperties() {
    static const util::PropertiesPtr table = buildProperties();
    return table;
}

StringPtr System::getProperty(const StringPtr& key) { return getProperties()->getProperty(key); }

StringPtr System::getProperty(const StringPtr& key, const StringPtr& defaultValue) {
    return getProperties()->getProperty(key, defaultValue);
}

StringPtr System::getProperty(const char* key) { return getProperty(String::fromUTF8(key)); }

// Never released: threads still running while the process exits may print through them.
const io::PrintStreamPtr& System::out() {
    static const io::PrintStreamPtr* const stream = new io::PrintStreamPtr(printStreamOn(io::FileDescriptor::out()));
    return *stream;
}

const io::PrintStreamPtr& System::err() {
    static const io::PrintStreamPtr* const stream = new io::PrintStreamPtr(printStreamOn(io::FileDescriptor::err()));
    return *stream;
}

ObjectPtr System::getSecurityManager() { return ObjectPtr(); }

std::int64_t System::currentTimeMillis() { return com::kest::platform::wallClockMillis(); }

void System::loadLibrary(const StringPtr& libName) { Runtime::getRuntime()->loadLibrary(libName); }

namespace {

// Both ranges must lie inside their arrays, computed in 64 bits so no sum can wrap.
void checkRange(const void* src, std::int32_t srcLength, std::int32_t srcPos, const void* dst,
                std::int32_t dstLength, std::int32_t dstPos, std::int32_t length) {
    if (src == nullptr || dst == nullptr) throw NullPointerExceptionPtr(new NullPointerException());
    if (srcPos < 0 || dstPos < 0 || length < 0 ||
        static_cast<std::int64_t>(srcPos) + length > srcLength ||
        static_cast<std::int64_t>(dstPos) + length > dstLength) {
        throw ArrayIndexOutOfBoundsExceptionPtr(new ArrayIndexOutOfBoundsException());
    }
}

template <class ArrayPtr>
void copyPrimitive(const ArrayPtr& src, std::int32_t srcPos, const ArrayPtr& dst, std::int32_t dstPos,
                   std::int32_t length) {
    checkRange(src.get(), src ? src->length : 0, srcPos, dst.get(), dst ? dst->length : 0, dstPos, length);
    if (length == 0) return;
    using T = typename ArrayPtr::element_type::ElementType;
    std::memmove(dst->data + dstPos, src->data + srcPos, static_cast<std::size_t>(length) * sizeof(T));
}

}  // namespace

void System::arraycopy(const ObjectArrayPtr& src, std::int32_t srcPos, ObjectArrayPtr dst, std::int32_t dstPos,
                       std::int32_t length) {
    checkRange(src.get(), src ? src->length : 0, srcPos, dst.get(), dst ? dst->length : 0, dstPos, length);
    if (dstPos > srcPos) {
        for (std::int32_t k = length - 1; k >= 0; --k) dst->data[dstPos + k] = src->data[srcPos + k];
    } else {
        for (std::int32_t k = 0; k < length; ++k) dst->data[dstPos + k] = src->data[srcPos + k];
    }
}

// The primitive kinds that have an arraycopy, each forwarding to the one byte move.
#define TOLV_PRIMITIVE_ARRAYCOPY(ArrayPtr_)                                                           \
    void System::arraycopy(const ArrayPtr_& src, std::int32_t srcPos, ArrayPtr_ dst, std::int32_t dstPos, \
                           std::int32_t length) {                                                     \
        copyPrimitive(src, srcPos, dst, dstPos, length);                                              \
    }
TOLV_PRIMITIVE_ARRAYCOPY(BooleanArrayPtr)
TOLV_PRIMITIVE_ARRAYCOPY(CharArrayPtr)
TOLV_PRIMITIVE_ARRAYCOPY(ByteArrayPtr)
TOLV_PRIMITIVE_ARRAYCOPY(IntArrayPtr)
TOLV_PRIMITIVE_ARRAYCOPY(LongArrayPtr)
TOLV_PRIMITIVE_ARRAYCOPY(DoubleArrayPtr)
#undef TOLV_PRIMITIVE_ARRAYCOPY

TOLV_REGISTER_CLASS_AT_LOAD(System)

namespace {
// System's static initialisation: the property table exists before any later lookup.
[[maybe_unused]] const bool propertiesBuiltAtLoad = (System::getProperties(), true);
}  // namespace

}  // namespace tolv::base::java::lang
