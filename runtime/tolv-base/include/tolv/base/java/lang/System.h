#pragma once
// System services. Copies of array ranges; each range is checked against both arrays first.
#include <cstdint>

#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace tolv::base::java::lang {

class System {
public:
    // References: backwards when dstPos > srcPos, so ranges within one array may overlap.
    static void arraycopy(const ObjectArrayPtr& src, std::int32_t srcPos, ObjectArrayPtr dst, std::int32_t dstPos,
                          std::int32_t length);
    static void arraycopy(const BooleanArrayPtr& src, std::int32_t srcPos, BooleanArrayPtr dst,
                          std::int32_t dstPos, std::int32_t length);
    static void arraycopy(const CharArrayPtr& src, std::int32_t srcPos, CharArrayPtr dst, std::int32_t dstPos,
                          std::int32_t length);
    static void arraycopy(const ByteArrayPtr& src, std::int32_t srcPos, ByteArrayPtr dst, std::int32_t dstPos,
                          std::int32_t length);
    static void arraycopy(const IntArrayPtr& src, std::int32_t srcPos, IntArrayPtr dst, std::int32_t dstPos,
                          std::int32_t length);
    static void arraycopy(const LongArrayPtr& src, std::int32_t srcPos, LongArrayPtr dst, std::int32_t dstPos,
                          std::int32_t length);
    static void arraycopy(const DoubleArrayPtr& src, std::int32_t srcPos, DoubleArrayPtr dst,
                          std::int32_t dstPos, std::int32_t length);
};

}  // namespace tolv::base::java::lang
