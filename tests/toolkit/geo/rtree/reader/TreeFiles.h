#pragma once
// Helpers of the r-tree tests: trees written by SmdWriter into temporary files and opened as the
// map-file readers open them, a reader that counts its node reads, measures from a table, and the
// results of an enumeration as a list.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/CapturingLogWriter.h"
#include "support/SmdWriter.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "toolkit/geo/rtree/SpatialEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityMeasureRect.h"
#include "toolkit/geo/rtree/reader/SpatialIndexDataBufferReader.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReader.h"
#include "toolkit/util/io/FileDataReader.h"

namespace velmo::test::rtree {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
namespace geo = ::com::kest::map::tarnel::geo::rtree;
namespace reader = ::com::kest::map::tarnel::geo::rtree::reader;
using ::com::kest::map::tarnel::util::io::DataReaderPtr;
using ::com::kest::map::tarnel::util::io::FileDataReader;
using ::com::kest::map::tarnel::util::io::FileDataReaderPtr;

class TreeFiles {
public:
    // The writer's bytes as a new file, open.
    DataReaderPtr open(const SmdWriter& w) {
        const std::string path = dir_.file("tree" + std::to_string(files_++) + ".smd");
        w.writeTo(path);
        return DataReaderPtr(new FileDataReader(jio::FilePtr(new jio::File(lang::String::fromUTF8(path.c_str())))));
    }

private:
    TemporaryDirectory dir_;
    int files_ = 0;
};

// Counts readNode, through which every node read from the file goes.
TOLV_DECLARE_PTR(CountingIntReader, reader::SpatialIndexIntReaderPtr);
class CountingIntReader : public lang::Extends<CountingIntReader, reader::SpatialIndexIntReader> {
    TOLV_CLASS(CountingIntReader, "velmo.test.CountingIntReader", None)
public:
    CountingIntReader(const DataReaderPtr& r, std::int32_t root) { open(r, root); }
    CountingIntReader(const CountingIntReader&) = default;
    reader::SpatialIndexIntReaderNodePtr readNode(std::int32_t offset) override {
        reads.push_back(offset);
        return SpatialIndexIntReader::readNode(offset);
    }
    std::vector<std::int32_t> reads;
};

// Measures from a function of the rectangle, recording every rectangle asked for.
TOLV_DECLARE_PTR(FunctionMeasure, lang::ObjectPtr);
class FunctionMeasure : public lang::Extends<FunctionMeasure, lang::Object, geo::VicinityMeasureRect> {
    TOLV_CLASS(FunctionMeasure, "velmo.test.FunctionMeasure", None)
public:
    using Rect = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
    explicit FunctionMeasure(std::function<double(const Rect&)> f) : f_(std::move(f)) {}
    FunctionMeasure(const FunctionMeasure&) = default;
    double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        asked.emplace_back(x1, y1, x2, y2);
        return f_(asked.back());
    }
    std::vector<Rect> asked;

private:
    std::function<double(const Rect&)> f_;
};

inline geo::VicinityMeasureRectPtr measureOf(const FunctionMeasurePtr& m) { return geo::VicinityMeasureRectPtr(m.get()); }

// A leaf item with a payload of n bytes counting from first.
inline SmdWriter::TreeItem item(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t value,
                                std::size_t n = 0, std::uint8_t first = 0) {
    SmdWriter::TreeItem t{{x1, y1, x2, y2}, {}, value};
    for (std::size_t i = 0; i < n; ++i) t.payload.push_back(static_cast<std::uint8_t>(first + i));
    return t;
}

// Every value of an int enumeration up to END.
inline std::vector<std::int32_t> valuesOf(const geo::SpatialEnumerationIntPtr& e) {
    std::vector<std::int32_t> out;
    for (std::int32_t v = e->next(geo::RectanglePtr()); v != geo::SpatialEnumerationInt::END; v = e->next(geo::RectanglePtr())) {
        out.push_back(v);
    }
    return out;
}

inline std::vector<std::int32_t> valuesOf(const geo::VicinityEnumerationIntPtr& e) {
    std::vector<std::int32_t> out;
    for (std::int32_t v = e->next(geo::RectanglePtr(), {}); v != geo::SpatialEnumerationInt::END;
         v = e->next(geo::RectanglePtr(), {})) {
        out.push_back(v);
    }
    return out;
}

// The log lines starting "failed to read from " or "could not read from " followed by the
// reader's text.
inline std::vector<std::string> readFailures(const CapturingLogWriterPtr& log, const DataReaderPtr& r) {
    std::vector<std::string> out;
    const std::string text(r->toString()->toUTF8());
    for (const auto& e : log->entries()) {
        if (e.message == "failed to read from " + text || e.message == "could not read from " + text) {
            out.push_back(e.message.substr(0, e.message.size() - text.size()));
        }
    }
    return out;
}

}  // namespace velmo::test::rtree
