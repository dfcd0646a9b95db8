#include "tolv/base/java/lang/ObjectArray.h"

#include <cstring>
#include <limits>

#include "base/KESTByteAllocator.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"

namespace tolv::base::java::lang {

using com::kest::base::getKESTByteAllocator;

namespace {
// The block starts with the element count, padded to the size of a reference.
constexpr std::size_t kCountWordSize = sizeof(ObjectPtr);

std::int32_t& countWord(ObjectPtr* data) {
    return *reinterpret_cast<std::int32_t*>(reinterpret_cast<unsigned char*>(data) - kCountWordSize);
}
}  // namespace

void ObjectArray::allocateStorage(std::int32_t n) {
    const std::size_t bytes = kCountWordSize + static_cast<std::size_t>(n) * sizeof(ObjectPtr);
    if (bytes > std::numeric_limits<unsigned int>::max()) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    void* block = getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned int>(bytes));
    if (block == nullptr) throw OutOfMemoryErrorPtr(new OutOfMemoryError());
    *static_cast<std::int32_t*>(block) = n;
    data = reinterpret_cast<ObjectPtr*>(static_cast<unsigned char*>(block) + kCountWordSize);
    for (std::int32_t i = 0; i < n; ++i) new (&data[i]) ObjectPtr();
}

ObjectArray::ObjectArray(std::int32_t n) : length(n) {
    if (n > 0) allocateStorage(n);
}

ObjectArray::ObjectArray(std::int32_t n, Object* const* values) : length(n) {
    if (n < 0) return;
    allocateStorage(n);
    for (std::int32_t i = 0; i < n; ++i) data[i] = values[i];
}

ObjectArray::ObjectArray(std::initializer_list<ObjectPtr> values) : length(static_cast<std::int32_t>(values.size())) {
    allocateStorage(length);
    std::int32_t i = 0;
    for (const ObjectPtr& v : values) data[i++] = v;
}

ObjectArray::ObjectArray(const ObjectArray& other) : Object(other), length(other.length) {
    if (other.data == nullptr) return;
    allocateStorage(length);
    for (std::int32_t i = 0; i < length; ++i) data[i] = other.data[i];
}

ObjectArray::~ObjectArray() {
    if (data == nullptr) return;
    const std::int32_t n = countWord(data);
    for (std::int32_t i = 0; i < n; ++i) data[i].~ObjectPtr();
    getKESTByteAllocator().reallocate(reinterpret_cast<unsigned char*>(data) - kCountWordSize, 0);
}

Object* ObjectArray::newCopy() const { return new ObjectArray(*this); }

}  // namespace tolv::base::java::lang
