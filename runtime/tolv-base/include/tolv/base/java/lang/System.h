#pragma once
// System services: the system properties, standard output and error, the millisecond clock,
// array copies and library loading.
#include <cstdint>

#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/util/Properties.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(System, ObjectPtr);
class System : public Extends<System, Object> {
    TOLV_CLASS(System, "tolv.base.java.lang.System", Default)
public:
    System() = default;
    System(const System&) = default;
    ~System() override;

    // The one property table, built when the library loads (or on an earlier first use); changes made to it are seen by every later
    // lookup. "user.dir" is the working directory at that time.
    static const util::PropertiesPtr& getProperties();
    // Null, or the default, for an absent key.
    static StringPtr getProperty(const StringPtr& key);
    static StringPtr getProperty(const StringPtr& key, const StringPtr& defaultValue);
    static StringPtr getProperty(const char* key);

    // Print streams without automatic flushing on the standard output and error descriptors,
    // made on first use and kept to the very end of the process.
    static const io::PrintStreamPtr& out();
    static const io::PrintStreamPtr& err();

    // There is no security manager: always null.
    static ObjectPtr getSecurityManager();
    // Wall-clock milliseconds since 1970 (UTC).
    static std::int64_t currentTimeMillis();
    // The runtime's loadLibrary.
    static void loadLibrary(const StringPtr& libName);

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
