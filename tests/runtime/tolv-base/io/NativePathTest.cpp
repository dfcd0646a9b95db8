// A path text that no native name can carry (U+0000, an unpaired surrogate) is refused by every
// operation as a file that does not exist, and never acts on the file named by the text before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/io/FileInputStream.h"
#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/FileOutputStream.h"
#include "tolv/base/java/io/RandomAccessFile.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::String;
using lang::StringPtr;
using velmo::test::TemporaryDirectory;

namespace {

// Each follows the name "pre"; UTF-8 of the units before it would name the file "pre".
const std::u16string kTails[] = {
    std::u16string(u"\0tail", 5),  // U+0000 inside
    std::u16string(1, u'\0'),      // U+0000 at the end
    u"\xD800tail",                 // high surrogate without its low one
    u"\xDC00tail",                 // low surrogate alone
    u"\xD800",                     // high surrogate at the end
    u"\xDE00\xD83D",               // the pair in the wrong order
};

std::u16string units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
StringPtr text(const std::u16string& u) { return StringPtr(new String(u)); }
StringPtr text(const std::string& ascii) { return String::fromUTF8(ascii.c_str()); }
io::FilePtr file(const StringPtr& path) { return io::FilePtr(new io::File(path)); }

std::set<std::string> entries(const TemporaryDirectory& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
}

// What opening throws: the FileNotFoundException's message, "<other>" for another exception.
template <class Open>
std::u16string notFound(Open&& open) {
    try {
        open();
    } catch (const io::FileNotFoundExceptionPtr& e) {
        return std::u16string(e->getMessage()->units());
    } catch (const io::IOExceptionPtr&) {
        return u"<other>";
    }
    return u"<no throw>";
}

// The message of the IOException that appending throws.
std::string appendFailure(const StringPtr& name) {
    const io::FileOutputStreamPtr out(new io::FileOutputStream(io::FileDescriptorPtr(new io::FileDescriptor())));
    try {
        out->openAppend(name);
    } catch (const io::IOExceptionPtr& e) {
        return e->getMessage()->toUTF8();
    }
    return "<no throw>";
}

// The message of the IOException that opening a random access file throws.
template <class Open>
std::string randomAccessFailure(Open&& open) {
    try {
        open();
    } catch (const io::IOExceptionPtr& e) {
        return e->getMessage().isNull() ? "<null>" : e->getMessage()->toUTF8();
    }
    return "<no throw>";
}

// Opening for input (by name and by File), for output, for appending and as a random access file
// (by File in both modes, and by name on a file already open on `existing`) each fails as for a
// missing file.
void expectOpeningRefused(const StringPtr& bad, const StringPtr& existing) {
    const io::FilePtr f = file(bad);
    EXPECT_EQ(notFound([&] { io::FileInputStreamPtr in(new io::FileInputStream(bad)); }), bad->units());
    EXPECT_EQ(notFound([&] { io::FileInputStreamPtr in(new io::FileInputStream(f)); }), bad->units());
    EXPECT_EQ(notFound([&] { io::FileOutputStreamPtr out(new io::FileOutputStream(f)); }), bad->units());
    EXPECT_EQ(appendFailure(bad), "invalid file descriptor");
    for (const char* mode : {"r", "rw"}) {
        EXPECT_EQ(randomAccessFailure([&] { io::RandomAccessFilePtr r(new io::RandomAccessFile(f, text(mode))); }), "")
            << mode;
        const io::RandomAccessFilePtr open(new io::RandomAccessFile(file(existing), text("r")));
        EXPECT_EQ(randomAccessFailure([&] { open->openFile(bad, std::string(mode) == "rw"); }), "") << mode;
    }
}

// The name in the directory followed by the tail.
StringPtr withTail(const TemporaryDirectory& dir, const std::string& name, const std::u16string& tail) {
    return text(units(dir.file(name)) + tail);
}

}  // namespace

TEST(NativePathTest, NothingIsMadeUnderThePrefix) {
    for (const std::u16string& tail : kTails) {
        TemporaryDirectory dir;
        const StringPtr bad = withTail(dir, "pre", tail);
        dir.writeFile("src", "S");
        EXPECT_FALSE(file(bad)->mkdir());
        EXPECT_FALSE(file(bad)->mkdirs());
        EXPECT_FALSE(file(text(dir.file("src")))->renameTo(file(bad)));
        expectOpeningRefused(bad, text(dir.file("src")));
        EXPECT_EQ(entries(dir), std::set<std::string>{"src"});
        EXPECT_EQ(dir.readFile("src"), "S");
    }
}

TEST(NativePathTest, TheFileNamedByThePrefixIsLeftAlone) {
    for (const std::u16string& tail : kTails) {
        TemporaryDirectory dir;
        const StringPtr bad = withTail(dir, "pre", tail);
        dir.writeFile("pre", "P");
        const io::FilePtr f = file(bad);
        EXPECT_FALSE(f->exists());
        EXPECT_FALSE(f->isFile());
        EXPECT_FALSE(f->canRead());
        EXPECT_FALSE(f->canWrite());
        EXPECT_EQ(f->length(), 0);
        EXPECT_EQ(f->lastModified(), 0);
        EXPECT_FALSE(f->deleteFile());
        EXPECT_FALSE(f->renameTo(file(text(dir.file("moved")))));
        expectOpeningRefused(bad, text(dir.file("pre")));
        EXPECT_EQ(entries(dir), std::set<std::string>{"pre"});
        EXPECT_EQ(dir.readFile("pre"), "P");
    }
}

TEST(NativePathTest, TheDirectoryNamedByThePrefixIsLeftAlone) {
    for (const std::u16string& tail : kTails) {
        TemporaryDirectory dir;
        const StringPtr bad = withTail(dir, "pre", tail);
        dir.writeFile("pre/inside", "I");
        const io::FilePtr f = file(bad);
        EXPECT_FALSE(f->isDirectory());
        EXPECT_EQ(f->list()->length, 0);
        std::filesystem::create_directory(dir.path() / "empty");
        const StringPtr badEmpty = withTail(dir, "empty", tail);
        EXPECT_FALSE(file(badEmpty)->deleteFile());
        EXPECT_EQ(entries(dir), (std::set<std::string>{"empty", "pre"}));
        EXPECT_EQ(dir.readFile("pre/inside"), "I");
    }
}

TEST(NativePathTest, PairedSurrogatesStillNameTheirFile) {
    // U+1F600 as a surrogate pair: UTF-8 F0 9F 98 80.
    TemporaryDirectory dir;
    const std::u16string face = u"\xD83D\xDE00";
    const StringPtr folder = text(units(dir.file("d")) + face);
    EXPECT_TRUE(file(folder)->mkdir());
    EXPECT_TRUE(file(folder)->isDirectory());
    const StringPtr name = text(std::u16string(folder->units()) + u"/f");
    {
        const io::FileOutputStreamPtr out(new io::FileOutputStream(file(name)));
        out->write('x');
    }
    EXPECT_EQ(dir.readFile("d\xF0\x9F\x98\x80/f"), "x");
    const io::FileInputStreamPtr in(new io::FileInputStream(name));
    EXPECT_EQ(in->read(), 'x');
    const io::RandomAccessFilePtr r(new io::RandomAccessFile(file(name), text("rw")));
    EXPECT_EQ(r->read(), 'x');
    r->write('y');
    r->close();
    EXPECT_EQ(dir.readFile("d\xF0\x9F\x98\x80/f"), "xy");
}
