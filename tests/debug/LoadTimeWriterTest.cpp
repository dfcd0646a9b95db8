#include <gtest/gtest.h>

#include <string>

#include "debug/Debug.h"
#include "debug/PrintStreamLogWriter.h"
#include "support/LogLineLayout.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace {

using com::kest::debug::Debug;
namespace lang = tolv::base::java::lang;

// Linked as the shared library links it: the discarding writer is in place from the start, and
// lines reach standard output only once a printing writer is installed.
TEST(LoadTimeWriterTest, NothingIsPrintedUntilAPrintingWriterIsInstalled) {
    velmo::test::StdoutCapture capture;
    Debug::error(lang::String::fromUTF8("silent"));
    Debug::warning(lang::String::fromUTF8("silent"));
    Debug::info(lang::String::fromUTF8("silent"));
    lang::System::out()->flush();
    EXPECT_EQ(capture.text(), "");

    velmo::test::StdoutCapture after;
    Debug::setLogWriter(com::kest::debug::LogWriterPtr(new com::kest::debug::PrintStreamLogWriter(lang::System::out())));
    Debug::warning(lang::String::fromUTF8("heard"));
    lang::System::out()->flush();
    const std::string out = after.text();
    EXPECT_EQ(out, velmo::test::logLine(velmo::test::elapsedFigure(out), "warning", "heard"));
}

}  // namespace
