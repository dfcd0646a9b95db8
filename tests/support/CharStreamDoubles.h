#pragma once
// Character-stream doubles: each overrides only what its comment says, so the bases' own
// operations are what runs.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/io/Writer.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;

// Only read(cbuf, off, len) (and close, ready): the text in pieces of at most `piece` chars per
// call, then -1. Every request length is logged.
class ScriptedReader : public io::Reader {
public:
    ScriptedReader(std::u16string text, std::int32_t piece) : text_(std::move(text)), piece_(piece) {}

    std::int32_t read(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) override {
        requests.push_back(len);
        if (len <= 0) return 0;
        if (next_ >= text_.size()) return -1;
        const std::size_t n = std::min({static_cast<std::size_t>(len), static_cast<std::size_t>(piece_), text_.size() - next_});
        std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(next_), n, cbuf->data + off);
        next_ += n;
        return static_cast<std::int32_t>(n);
    }
    using io::Reader::read;
    bool ready() override { return readyAnswer; }
    void close() override { ++closes; }

    std::vector<std::int32_t> requests;
    bool readyAnswer = false;
    int closes = 0;

private:
    std::u16string text_;
    std::size_t next_ = 0;
    std::int32_t piece_;
};

// Only write(cbuf, off, len), flush and close, each as one log entry: "write " and the chars
// (UTF-8), "flush", "close". While failing is set, writes are logged and then throw IOException.
class RecordingWriter : public io::Writer {
public:
    void write(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) override {
        log.push_back("write " + utf8(cbuf, off, len));
        if (failing) throw io::IOExceptionPtr(new io::IOException(lang::String::fromUTF8("recorded failure")));
    }
    using io::Writer::write;
    void flush() override { log.push_back("flush"); }
    void close() override { log.push_back("close"); }

    // Everything written, in order.
    std::string text() const {
        std::string all;
        for (const std::string& entry : log) {
            if (entry.rfind("write ", 0) == 0) all += entry.substr(6);
        }
        return all;
    }

    std::vector<std::string> log;
    bool failing = false;

private:
    static std::string utf8(const lang::CharArrayPtr& cbuf, std::int32_t off, std::int32_t len) {
        const lang::StringPtr s(new lang::String(cbuf, off, len));
        return s->toUTF8();
    }
};

}  // namespace velmo::test
