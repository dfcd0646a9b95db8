#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/StreamDoubles.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::String;
using lang::StringPtr;
using velmo::test::RecordingOutputStream;

namespace {
std::string contents(const io::ByteArrayOutputStreamPtr& out) {
    const lang::ByteArrayPtr b = out->toByteArray();
    return std::string(reinterpret_cast<const char*>(b->data), static_cast<std::size_t>(b->length));
}
}  // namespace

TEST(PrintStreamTest, BytesOfEachValue) {
    struct Case {
        const char* name;
        void (*print)(io::PrintStream&);
        std::string bytes;
    };
    const Case cases[] = {
        {"println text", [](io::PrintStream& p) { p.println(String::fromUTF8("ab")); }, "ab\n"},
        {"null text", [](io::PrintStream& p) { p.print(StringPtr()); }, "null"},
        {"null object", [](io::PrintStream& p) { p.print(lang::ObjectPtr()); }, "null"},
        {"object", [](io::PrintStream& p) { p.print(lang::ObjectPtr(new lang::Integer(-7))); }, "-7"},
        {"true", [](io::PrintStream& p) { p.print(true); }, "true"},
        {"int", [](io::PrintStream& p) { p.print(std::int32_t{65}); }, "65"},
        {"long", [](io::PrintStream& p) { p.print(std::int64_t{-9000000000}); }, "-9000000000"},
        {"double", [](io::PrintStream& p) { p.print(2.0); }, "2"},
        {"float", [](io::PrintStream& p) { p.print(1.5f); }, "1.5"},
        {"char", [](io::PrintStream& p) { p.print(u'A'); }, "A"},
        {"narrow char", [](io::PrintStream& p) { p.print('A'); }, "A"},
        {"umlaut", [](io::PrintStream& p) { p.print(String::fromUTF8("\xC3\xA4")); }, "\xC3\xA4"},
        {"println int", [](io::PrintStream& p) { p.println(std::int32_t{3}); }, "3\n"},
        {"println", [](io::PrintStream& p) { p.println(); }, "\n"},
        {"byte", [](io::PrintStream& p) { p.write(std::int32_t{0x141}); }, "A"},
    };
    for (const Case& c : cases) {
        io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
        io::PrintStreamPtr print(new io::PrintStream(out));
        c.print(*print);
        EXPECT_EQ(contents(out), c.bytes) << c.name;
        EXPECT_FALSE(print->checkError()) << c.name;
    }
    io::PrintStreamPtr print(new io::PrintStream(io::OutputStreamPtr(new io::ByteArrayOutputStream())));
    EXPECT_THROW(print->print(lang::CharArrayPtr(new lang::CharArray{u'a'})), const char*);
    EXPECT_THROW(print->println(lang::CharArrayPtr(new lang::CharArray{u'a'})), const char*);
    EXPECT_THROW(print->write(lang::CharArrayPtr(new lang::CharArray{u'a'})), const char*);
}

TEST(PrintStreamTest, BlockWritesAndFlushes) {
    struct Case {
        bool autoFlush;
        void (*print)(io::PrintStream&);
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {false, [](io::PrintStream& p) { p.print(String::fromUTF8("abc")); }, {"block abc"}},
        {false, [](io::PrintStream& p) { p.println(String::fromUTF8("abc")); }, {"block abc", "block \n"}},
        {true, [](io::PrintStream& p) { p.print(String::fromUTF8("abc")); }, {"block abc", "flush"}},
        {true, [](io::PrintStream& p) { p.print(String::fromUTF8("a\nb")); }, {"block a\nb", "flush", "flush"}},
        {true,
         [](io::PrintStream& p) { p.println(String::fromUTF8("abc")); },
         {"block abc", "flush", "block \n", "flush", "flush", "flush"}},
        {false, [](io::PrintStream& p) { p.write(std::int32_t{10}); }, {"byte 10"}},
        {true, [](io::PrintStream& p) { p.write(std::int32_t{10}); }, {"byte 10", "flush"}},
        {true, [](io::PrintStream& p) { p.write(std::int32_t{65}); }, {"byte 65"}},
        {false, [](io::PrintStream& p) { p.flush(); }, {"flush"}},
    };
    for (const Case& c : cases) {
        auto* target = new RecordingOutputStream();
        io::PrintStreamPtr print(new io::PrintStream(io::OutputStreamPtr(target), c.autoFlush));
        c.print(*print);
        EXPECT_EQ(target->log, c.log);
    }
}

TEST(PrintStreamTest, CloseAndErrors) {
    auto* target = new RecordingOutputStream();
    const io::OutputStreamPtr keep(target);  // close lets go of the wrapped stream
    io::PrintStreamPtr print(new io::PrintStream(keep));
    print->close();
    print->close();
    EXPECT_EQ(target->log, (std::vector<std::string>{"close"}));
    print->print(String::fromUTF8("late"));
    EXPECT_TRUE(print->checkError());

    auto* failing = new RecordingOutputStream();
    failing->failing = true;
    io::PrintStreamPtr broken(new io::PrintStream(io::OutputStreamPtr(failing)));
    broken->println(String::fromUTF8("x"));
    EXPECT_TRUE(broken->checkError());
    broken->close();
    EXPECT_TRUE(broken->checkError());

    io::PrintStreamPtr fine(new io::PrintStream(io::OutputStreamPtr(new RecordingOutputStream())));
    EXPECT_FALSE(fine->checkError());
    fine->setError();
    EXPECT_TRUE(fine->checkError());
}
