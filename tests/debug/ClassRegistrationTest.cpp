#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(DebugClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.debug.LogWriter", interface, nullptr, false},
        {"com.kest.debug.ProfileWriter", interface, nullptr, false},
        {"com.kest.debug.TimedLogWriter", object, "com.kest.debug.LogWriter", false},
        {"com.kest.debug.PrintStreamLogWriter", "com.kest.debug.TimedLogWriter", nullptr, false},
        {"com.kest.debug.TOLVLogWriter", "com.kest.debug.TimedLogWriter", nullptr, true},
        {"com.kest.debug.Debug", object, nullptr, true},
        {"com.kest.debug.Profiler", object, nullptr, true},
        {"com.kest.debug.PrintStreamProfileWriter", object, "com.kest.debug.ProfileWriter", true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
