#pragma once
// Appends points to a buffer or a typed geometry through pointers into its arrays, with the room
// checked inline: only growth leaves the loop, and it follows the buffer's own growth rule. The
// algorithms' inner loops write through this instead of a call per point. The buffer's size is
// kept up to date by every operation, so a growth that throws leaves the points written so far.
// The arrays are not held: growth replaces them, so a caller that reads the same buffer holds
// its source arrays itself.
#include <cstdint>

#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace com::kest::map::tarnel::geo {

class PointAppender {
public:
    // Writes x and y only.
    explicit PointAppender(DoublePointBuffer& buffer);
    // Writes the kinds too; room counts only the points all three arrays hold.
    explicit PointAppender(DoubleGeometry& geometry);
    PointAppender(const PointAppender&) = delete;
    PointAppender& operator=(const PointAppender&) = delete;

    // Room for n more points. OutOfMemoryError, with nothing changed, past 2^31 - 1 points.
    void reserve(std::int32_t n) {
        if (n > room_) grow(n);
    }
    void add(double px, double py) {
        reserve(1);
        put(0, px, py);
        advance(1);
    }
    // A point as anything indexed by 0 for x and 1 for y.
    template <class P>
    void add(P p) {
        add(p[0], p[1]);
    }
    void add(std::int8_t kind, double px, double py) {
        reserve(1);
        put(0, kind, px, py);
        advance(1);
    }
    // Writes the point k places past the end without counting it, inside reserved room: a loop
    // can write its candidates and then count as many as it keeps, without a branch.
    void put(std::int32_t k, double px, double py) {
        x_[size_ + k] = px;
        y_[size_ + k] = py;
    }
    template <class P>
    void put(std::int32_t k, P p) {
        put(k, p[0], p[1]);
    }
    void put(std::int32_t k, std::int8_t kind, double px, double py) {
        put(k, px, py);
        kinds_[size_ + k] = kind;
    }
    // Counts n points written with put.
    void advance(std::int32_t n) {
        size_ += n;
        room_ -= n;
        buffer_.size = size_;
    }

    std::int32_t size() const { return size_; }

private:
    void grow(std::int32_t n);
    // Takes the arrays' pointers and room again.
    void take();

    DoublePointBuffer& buffer_;
    DoubleGeometry* geometry_;
    double* x_ = nullptr;
    double* y_ = nullptr;
    std::int8_t* kinds_ = nullptr;
    std::int32_t size_ = 0;
    std::int32_t room_ = 0;
};

}  // namespace com::kest::map::tarnel::geo
