#pragma once
// A growable array of object references. Every operation on the elements holds the vector's
// monitor, except the count reads.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Enumeration.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Vector, lang::ObjectPtr);
class Vector : public lang::Extends<Vector, lang::Object, lang::Cloneable, io::Serializable> {
    TOLV_CLASS(Vector, "tolv.base.java.util.Vector", Default)
public:
    // Capacity 10.
    Vector();
    // IllegalArgumentException without a message for a negative capacity.
    explicit Vector(std::int32_t initialCapacity);
    // An array of its own of exactly size() slots, holding the same elements.
    Vector(const Vector& other);
    ~Vector() override;

    lang::ObjectPtr clone() override;
    // "[a, b, c]"; "null" for a null element.
    lang::StringPtr toString() override;
    // Grows the array to at least minCapacity: doubles it, or adds the increment when one is set.
    // The caller holds the monitor.
    virtual void grow(std::int32_t minCapacity);

    // Read without the monitor.
    std::int32_t size() const noexcept;
    bool isEmpty() const noexcept;
    // ArrayIndexOutOfBoundsException "i >= n" or "i < 0".
    lang::ObjectPtr elementAt(std::int32_t index);
    lang::ObjectPtr get(std::int32_t index);
    // NoSuchElementException when empty.
    lang::ObjectPtr lastElement();
    void setElementAt(const lang::ObjectPtr& obj, std::int32_t index);
    // Before index, 0 <= index <= size(); ArrayIndexOutOfBoundsException "i > n" past the end.
    void insertElementAt(const lang::ObjectPtr& obj, std::int32_t index);
    void addElement(const lang::ObjectPtr& obj);
    void add(const lang::ObjectPtr& obj);
    void removeElementAt(std::int32_t index);
    // The first element obj equals (a null obj matches null elements); whether one was found.
    bool removeElement(const lang::ObjectPtr& obj);
    // The capacity stays.
    void removeAllElements();
    void setSize(std::int32_t newSize);
    void clear();
    // -1 when absent. A null obj matches null elements; otherwise obj's equals decides.
    std::int32_t indexOf(const lang::ObjectPtr& obj);
    std::int32_t indexOf(const lang::ObjectPtr& obj, std::int32_t index);
    std::int32_t lastIndexOf(const lang::ObjectPtr& obj);
    std::int32_t lastIndexOf(const lang::ObjectPtr& obj, std::int32_t index);
    // Reads the vector live: elements added while it runs are handed out.
    EnumerationPtr elements();
    // Elements 0 .. size()-1 to the same indexes of array, which must hold them.
    void copyInto(const lang::ObjectArrayPtr& array);

protected:
    lang::ObjectArrayPtr elementData;
    std::atomic<std::int32_t> elementCount{0};
    std::int32_t capacityIncrement = 0;

private:
    // Grows when one more element would not fit.
    void ensureRoomForOne();
    void setCount(std::int32_t n) noexcept { elementCount.store(n, std::memory_order_relaxed); }
};

}  // namespace tolv::base::java::util
