#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "debug/Debug.h"
#include "debug/PrintStreamProfileWriter.h"
#include "debug/Profiler.h"
#include "support/CapturingLogWriter.h"
#include "support/LogLineLayout.h"
#include "support/RecordingProfileWriter.h"
#include "support/StdoutCapture.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace {

using com::kest::debug::Debug;
using com::kest::debug::PrintStreamProfileWriter;
using com::kest::debug::PrintStreamProfileWriterPtr;
using com::kest::debug::Profiler;
using com::kest::debug::ProfileWriterPtr;
namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
using velmo::test::elapsedFigure;
using velmo::test::profileRecord;

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

// A writer on a memory stream, installed as the profiler's, with profiling on.
struct MemoryProfile {
    io::ByteArrayOutputStreamPtr bytes{new io::ByteArrayOutputStream()};
    PrintStreamProfileWriterPtr writer{new PrintStreamProfileWriter(io::PrintStreamPtr(new io::PrintStream(bytes)))};

    MemoryProfile() {
        Profiler::profileWriter() = ProfileWriterPtr(writer.get());
        Profiler::enabled = true;
    }
    std::string text() const { return bytes->toString()->toUTF8(); }
};

TEST(ProfilerTest, RecordBuilderMatchesTheWrittenOutExample) {
    EXPECT_EQ(profileRecord(1234, 56, "theme", "loading base"),
              "      1234ms|      56ms|          theme| loading base\n");
}

// Each record is compared whole with the layout rule at the figure it shows, which lies between
// elapsedTime() before and after.
TEST(ProfilerTest, RecordLayouts) {
    const struct {
        std::int64_t millis;
        const char* category;
        const char* detail;
    } cases[] = {
        {56, "theme", "loading base"},
        {123456789, "theme", "nine digits shift the rest by one"},
        {0, "averyveryverylongcategory", "printed whole"},
        {-3, "cleanup", ""},
    };
    Debug::startTime = Debug::startTime - 1234;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        MemoryProfile profile;
        const std::int64_t before = Debug::elapsedTime();
        Profiler::profile(text(c.category), c.millis, text(c.detail));
        const std::int64_t after = Debug::elapsedTime();
        const std::string record = profile.text();
        const std::int64_t figure = elapsedFigure(record);
        EXPECT_GE(figure, before);
        EXPECT_LE(figure, after);
        EXPECT_EQ(record, profileRecord(figure, c.millis, c.category, c.detail));
    }
}

TEST(ProfilerTest, NullDetailPrintsNull) {
    MemoryProfile profile;
    Profiler::profile(text("tileLoad"), 7, lang::StringPtr());
    const std::string record = profile.text();
    EXPECT_EQ(record, profileRecord(elapsedFigure(record), 7, "tileLoad", "null"));
}

TEST(ProfilerTest, OffPrintsNothing) {
    velmo::test::StdoutCapture capture;
    EXPECT_FALSE(Profiler::enabled);
    Profiler::profile(text("theme"), 1, text("loading"));
    MemoryProfile profile;
    Profiler::enabled = false;
    Profiler::profile(text("theme"), 1, text("loading"));
    EXPECT_EQ(profile.text(), "");
    EXPECT_EQ(capture.text(), "");
}

TEST(ProfilerTest, DefaultWriterPrintsToStandardOutputOnceOn) {
    velmo::test::StdoutCapture capture;
    Profiler::enabled = true;
    Profiler::profile(text("cleanup"), 12, text("street map"));
    lang::System::out()->flush();
    const std::string out = capture.text();
    EXPECT_EQ(out, profileRecord(elapsedFigure(out), 12, "cleanup", "street map"));
}

TEST(ProfilerTest, NullWriterOrNullStreamDropsRecords) {
    MemoryProfile profile;
    profile.writer->setPrintStream(io::PrintStreamPtr());
    Profiler::profile(text("theme"), 1, text("dropped"));
    Profiler::profileWriter() = ProfileWriterPtr();
    Profiler::profile(text("theme"), 1, text("dropped"));
    EXPECT_EQ(profile.text(), "");
}

TEST(ProfilerTest, OutputStreamSetterWritesThroughANewPrintStream) {
    MemoryProfile profile;
    const io::ByteArrayOutputStreamPtr other(new io::ByteArrayOutputStream());
    profile.writer->setOutputStream(other);
    Profiler::profile(text("theme"), 5, text("moved"));
    EXPECT_EQ(profile.text(), "");
    const std::string record = other->toString()->toUTF8();
    EXPECT_EQ(record, profileRecord(elapsedFigure(record), 5, "theme", "moved"));
}

TEST(ProfilerTest, FileThatCannotBeOpenedIsLoggedOnceAndRecordsAreDropped) {
    velmo::test::TemporaryDirectory directory;
    const std::string path = directory.file("missing/profile.txt");
    const auto log = velmo::test::CapturingLogWriter::install();
    velmo::test::StdoutCapture capture;
    MemoryProfile profile;
    profile.writer->setFile(text(path));
    Profiler::profile(text("theme"), 5, text("dropped"));
    const auto entries = log->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, 1);
    EXPECT_EQ(entries[0].message, "could not open profile file '" + path + "'");
    EXPECT_TRUE(lang::Object::instanceOf(entries[0].throwable, io::FileNotFoundException::classInfo().get()));
    EXPECT_EQ(profile.text(), "");
    EXPECT_EQ(capture.text(), "");
}

TEST(ProfilerTest, FileOpenErrorIsNotLoggedWithErrorsSwitchedOff) {
    velmo::test::TemporaryDirectory directory;
    const auto log = velmo::test::CapturingLogWriter::install();
    Debug::errorEnabled = false;
    MemoryProfile profile;
    profile.writer->setFile(text(directory.file("missing/profile.txt")));
    EXPECT_TRUE(log->entries().empty());
}

// The file stream closes itself once the writer releases it; then the file holds the records.
TEST(ProfilerTest, RecordsReachTheFileOnceTheStreamIsReleased) {
    velmo::test::TemporaryDirectory directory;
    MemoryProfile profile;
    profile.writer->setFile(text(directory.file("profile.txt")));
    Profiler::profile(text("theme"), 56, text("loading base"));
    Profiler::profile(text("tileLoad"), 3, text("tile 7"));
    profile.writer->setPrintStream(io::PrintStreamPtr());
    const std::string content = directory.readFile("profile.txt");
    const std::size_t cut = content.find('\n') + 1;
    const std::string first = content.substr(0, cut);
    const std::string second = content.substr(cut);
    EXPECT_EQ(first, profileRecord(elapsedFigure(first), 56, "theme", "loading base"));
    EXPECT_EQ(second, profileRecord(elapsedFigure(second), 3, "tileLoad", "tile 7"));
    EXPECT_EQ(profile.text(), "");
}

// Records reach an installed writer unchanged, in order, and only while profiling is on.
TEST(ProfilerTest, RecordingWriterReceivesEachRecordAsGiven) {
    velmo::test::RecordingProfileWriterPtr writer = velmo::test::RecordingProfileWriter::install();
    Profiler::profile(text("cleanup"), 7, text("cleared 50 of 200 features(25%)"));
    Profiler::profile(text("rendering"), -3, lang::StringPtr());
    Profiler::enabled = false;
    Profiler::profile(text("theme"), 1, text("dropped"));
    const auto records = writer->records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].category, "cleanup");
    EXPECT_EQ(records[0].millis, 7);
    EXPECT_EQ(records[0].detail, "cleared 50 of 200 features(25%)");
    EXPECT_EQ(records[1].category, "rendering");
    EXPECT_EQ(records[1].millis, -3);
    EXPECT_EQ(records[1].detail, "null");
}

}  // namespace
