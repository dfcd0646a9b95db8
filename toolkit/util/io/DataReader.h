#pragma once
// A random-access byte source (a map file) with typed reads, big-endian. The positioning and
// block operations are for subclasses to provide; here they throw "NOT IMPLEMENTED".
//
// A typed read that gets fewer bytes than it needs throws IOException "unexpected EOF"; it never
// builds a value from stale bytes. The copy constructor shares the scratch array.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace com::kest::map::tarnel::util::io {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(DataReader, java::lang::ObjectPtr);
class DataReader : public java::lang::Extends<DataReader, java::lang::Object> {
    TOLV_CLASS(DataReader, "com.kest.map.tarnel.util.io.DataReader", None)
public:
    DataReader();
    DataReader(const DataReader&) = default;
    ~DataReader() override;

    virtual void seek(std::int32_t position);
    virtual std::int32_t getPosition();
    virtual std::int32_t length();
    // Up to len bytes into buf at off; fewer only at the end of the source.
    virtual std::int32_t read(const java::lang::ByteArrayPtr& buf, std::int32_t off, std::int32_t len);
    // 0..255.
    virtual std::int32_t readByte();
    // 0..65535.
    virtual std::int32_t readShort();
    virtual std::int32_t readInt();
    virtual std::int64_t readLong();
    virtual float readFloat();
    virtual double readDouble();
    // Nothing here.
    virtual void close();

protected:
    java::lang::ByteArrayPtr scratch;

private:
    // count bytes into the scratch array, most significant first.
    std::uint64_t readBigEndian(std::int32_t count);
};

}  // namespace com::kest::map::tarnel::util::io
