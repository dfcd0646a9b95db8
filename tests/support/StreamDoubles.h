#pragma once
// Stream doubles for the byte-stream tests: each overrides only what its comment says, so the
// bases' own array and skip operations are what runs.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;

// Only read(): the given bytes, then the end; or an IOException once failAfter bytes are read.
class ScriptedInputStream : public io::InputStream {
public:
    explicit ScriptedInputStream(std::vector<std::uint8_t> bytes, std::int64_t failAfter = -1)
        : bytes_(std::move(bytes)), failAfter_(failAfter) {}
    // n bytes of the values i & 0xFF.
    static ScriptedInputStream* counting(std::int64_t n) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
        return new ScriptedInputStream(std::move(bytes));
    }

    std::int32_t read() override {
        ++reads;
        if (failAfter_ >= 0 && static_cast<std::int64_t>(next_) >= failAfter_) {
            throw io::IOExceptionPtr(new io::IOException(lang::String::fromUTF8("scripted failure")));
        }
        if (next_ >= bytes_.size()) return -1;
        return bytes_[next_++];
    }

    std::int64_t reads = 0;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t next_ = 0;
    std::int64_t failAfter_;
};

// Only write(int): the values as they arrive.
class ByteRecordingOutputStream : public io::OutputStream {
public:
    void write(std::int32_t b) override { values.push_back(b); }
    using io::OutputStream::write;

    std::vector<std::int32_t> values;
};

// Every call as one log entry: "byte 65", "block ab" (the bytes as text), "flush", "close". With
// failing set, each call is logged and then throws IOException.
class RecordingOutputStream : public io::OutputStream {
public:
    void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override {
        log.push_back("block " + std::string(reinterpret_cast<const char*>(b->data) + off, static_cast<std::size_t>(len)));
        maybeFail();
    }
    void write(const lang::ByteArrayPtr& b) override { write(b, 0, b->length); }
    void write(std::int32_t b) override {
        log.push_back("byte " + std::to_string(b));
        maybeFail();
    }
    void flush() override {
        log.push_back("flush");
        if (failFlush) failNow();
        maybeFail();
    }
    void close() override {
        log.push_back("close");
        maybeFail();
    }

    std::vector<std::string> log;
    bool failing = false;
    bool failFlush = false;

private:
    void maybeFail() {
        if (failing) failNow();
    }
    [[noreturn]] static void failNow() {
        throw io::IOExceptionPtr(new io::IOException(lang::String::fromUTF8("recorded failure")));
    }
};

// Array reads give at most one of the given blocks per call (the rest of a block stays for the next
// call); every request length is logged. available() answers what is set; skip drops bytes of
// the blocks and is logged too, -1 at the end.
class ChunkedInputStream : public io::InputStream {
public:
    explicit ChunkedInputStream(std::vector<std::vector<std::uint8_t>> blocks) : blocks_(std::move(blocks)) {}

    std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override {
        requests.push_back(len);
        if (len <= 0) return 0;
        if (block_ >= blocks_.size()) return -1;
        const std::vector<std::uint8_t>& current = blocks_[block_];
        const std::size_t n = std::min(static_cast<std::size_t>(len), current.size() - next_);
        for (std::size_t i = 0; i < n; ++i) b->data[off + static_cast<std::int32_t>(i)] = static_cast<std::int8_t>(current[next_ + i]);
        next_ += n;
        if (next_ == current.size()) {
            ++block_;
            next_ = 0;
        }
        return static_cast<std::int32_t>(n);
    }
    using io::InputStream::read;
    std::int32_t read() override {
        const lang::ByteArrayPtr one(new lang::ByteArray(1));
        const std::int32_t n = read(one, 0, 1);
        return n == 1 ? static_cast<std::uint8_t>(one->data[0]) : -1;
    }
    std::int64_t skip(std::int64_t n) override {
        skips.push_back(n);
        if (block_ >= blocks_.size()) return -1;
        std::int64_t done = 0;
        while (done < n && block_ < blocks_.size()) {
            ++done;
            if (++next_ == blocks_[block_].size()) {
                ++block_;
                next_ = 0;
            }
        }
        return done;
    }
    std::int32_t available() override { return availableAnswer; }
    void close() override { ++closes; }

    std::vector<std::int32_t> requests;
    std::vector<std::int64_t> skips;
    std::int32_t availableAnswer = 0;
    int closes = 0;

private:
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::size_t block_ = 0;
    std::size_t next_ = 0;
};

// Each array write as one block of bytes; flushes and closes counted.
class BlockRecordingOutputStream : public io::OutputStream {
public:
    void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override {
        const auto* p = reinterpret_cast<const std::uint8_t*>(b->data) + off;
        blocks.emplace_back(p, p + len);
    }
    using io::OutputStream::write;
    void write(std::int32_t b) override { blocks.push_back({static_cast<std::uint8_t>(b)}); }
    void flush() override { ++flushes; }
    void close() override { ++closes; }

    // Every byte written, in order.
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> all;
        for (const auto& block : blocks) all.insert(all.end(), block.begin(), block.end());
        return all;
    }

    std::vector<std::vector<std::uint8_t>> blocks;
    int flushes = 0;
    int closes = 0;
};

}  // namespace velmo::test
