#pragma once
// A DataOutput that records the values given to writeLong, in order; the other operations are
// the interface's own.
#include <cstdint>
#include <vector>

#include "tolv/base/java/io/DataOutput.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace velmo::test {

TOLV_DECLARE_PTR(RecordingDataOutput, ::tolv::base::java::lang::ObjectPtr);
class RecordingDataOutput
    : public ::tolv::base::java::lang::Extends<RecordingDataOutput, ::tolv::base::java::lang::Object,
                                               ::tolv::base::java::io::DataOutput> {
    TOLV_CLASS(RecordingDataOutput, "velmo.test.RecordingDataOutput", None)
public:
    void writeLong(std::int64_t v) override { longs.push_back(v); }

    std::vector<std::int64_t> longs;
};

}  // namespace velmo::test
