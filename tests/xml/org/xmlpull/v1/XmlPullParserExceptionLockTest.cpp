// The nested trace logs holding no print-stream monitor: a log writer that needs System::err's
// monitor from another thread while it logs gets it.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "debug/Debug.h"
#include "NestedTrace.h"
#include "support/TestRunnable.h"
#include "support/XmlTestInput.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/lang/Thread.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace {

namespace lang = ::tolv::base::java::lang;
using ::org::xmlpull::v1::XmlPullParserException;
using ::org::xmlpull::v1::XmlPullParserExceptionPtr;
using ::org::xmlpull::v1::XmlPullParserPtr;
using namespace velmo::test;

class ErrMonitorProbeWriter;
using ErrMonitorProbeWriterPtr = lang::TypedPtr<ErrMonitorProbeWriter, lang::ObjectPtr>;

// While logging, waits (bounded) for another thread to enter System::err's monitor, as a writer
// printing through System::err from a second thread would.
class ErrMonitorProbeWriter : public lang::Extends<ErrMonitorProbeWriter, lang::Object, com::kest::debug::LogWriter> {
    TOLV_CLASS(ErrMonitorProbeWriter, "velmo.test.ErrMonitorProbeWriter", None)
public:
    ErrMonitorProbeWriter() = default;
    ErrMonitorProbeWriter(const ErrMonitorProbeWriter&) = delete;

    void log(std::int32_t, const lang::StringPtr& message, const lang::ThrowablePtr&) override {
        messages.push_back(XmlEventList::utf8(message));
        auto entered = std::make_shared<std::promise<void>>();
        std::future<void> done = entered->get_future();
        lang::ThreadPtr other(new lang::Thread(TestRunnable::make([entered] {
            lang::MonitorGuard guard(lang::System::err());
            entered->set_value();
        }),
                                                jstr(u"probe")));
        other->start();
        acquired.push_back(done.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
        other->join();
    }

    std::vector<std::string> messages;
    std::vector<bool> acquired;
};

TEST(XmlPullParserExceptionLock, LogsWithoutHoldingSystemErr) {
    ErrMonitorProbeWriterPtr writer(new ErrMonitorProbeWriter());
    com::kest::debug::Debug::setLogWriter(com::kest::debug::LogWriterPtr(writer.get()));
    const std::string printed = printedTrace(twoLevelChain());
    com::kest::debug::Debug::setLogWriter(com::kest::debug::LogWriterPtr());
    EXPECT_EQ(printed, "tolv.base.java.lang.Exception: root\n");
    ASSERT_EQ(writer->messages.size(), 2u);
    EXPECT_EQ(writer->acquired, (std::vector<bool>{true, true}));
}

}  // namespace
