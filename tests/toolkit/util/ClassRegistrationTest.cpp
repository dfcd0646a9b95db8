#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(ToolkitUtilClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const char* enumeration = "tolv.base.java.util.Enumeration";
    const char* objectEnumeration = "com.kest.map.tarnel.util.ObjectEnumeration";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.util.ObjectEnumeration", interface, nullptr, false},
        {"com.kest.map.tarnel.util.ObjectFilter", interface, nullptr, false},
        {"com.kest.map.tarnel.util.ResourcesLoadedListener", interface, nullptr, false},
        {"com.kest.map.tarnel.util.buffer.ObjectComparator", interface, nullptr, false},
        {"com.kest.map.tarnel.util.ThreadSafeEnumeration", object, objectEnumeration, false},
        {"com.kest.map.tarnel.util.EmptyEnumeration", object, enumeration, true},
        {"com.kest.map.tarnel.util.StringTemplate", object, nullptr, true},
        {"com.kest.map.tarnel.util.ParameterEnumeration", object, enumeration, false},
        {"com.kest.map.tarnel.util.StringHelper", object, nullptr, true},
        {"com.kest.map.tarnel.util.Base64Coder", object, nullptr, true},
        {"com.kest.map.tarnel.util.table.OOHashtable", "com.kest.sdf.util.SDFHashtable", nullptr, true},
        {"com.kest.map.tarnel.util.table.LOHashtable", object, nullptr, true},
        {"com.kest.map.tarnel.util.table.IOHashtable", object, nullptr, true},
        {"com.kest.map.tarnel.util.table.LOValueEnumerator", object, enumeration, false},
        {"com.kest.map.tarnel.util.table.IOValueEnumerator", object, enumeration, false},
        {"com.kest.map.tarnel.util.buffer.ObjectBuffer", object, nullptr, true},
        {"com.kest.map.tarnel.util.buffer.DoubleBuffer", object, nullptr, true},
        {"com.kest.map.tarnel.util.buffer.JavaEnumeration", object, enumeration, false},
        {"com.kest.map.tarnel.util.buffer.SynchronizedEnumeration", object, objectEnumeration, false},
        {"com.kest.map.tarnel.util.holder.IntHolder", object, nullptr, true},
        {"com.kest.map.tarnel.util.holder.DoubleHolder", object, nullptr, true},
        {"com.kest.map.tarnel.util.holder.CharArrayHolder", object, nullptr, true},
        {"com.kest.map.tarnel.feature.props.PropertySet", object, nullptr, false},
        {"com.kest.map.tarnel.util.thread.Task", object, nullptr, false},
        {"com.kest.map.tarnel.util.thread.RunnableTask", "com.kest.map.tarnel.util.thread.Task", nullptr, false},
        {"com.kest.map.tarnel.util.thread.TaskEvent", object, nullptr, true},
        {"com.kest.map.tarnel.util.thread.TaskListener", interface, nullptr, false},
        {"com.kest.map.tarnel.util.thread.WorkerThreadEvent", object, nullptr, true},
        {"com.kest.map.tarnel.util.thread.WorkerThreadListener", interface, nullptr, false},
        {"com.kest.map.tarnel.util.thread.AsyncBoolean", object, nullptr, false},
        {"com.kest.map.tarnel.util.thread.AsyncInteger", object, nullptr, false},
        {"com.kest.map.tarnel.util.thread.WorkerThread", object, "tolv.base.java.lang.Runnable", false},
        {"com.kest.map.tarnel.util.thread.FifoElement", object, nullptr, true},
        {"com.kest.map.tarnel.util.thread.FifoBuffer", object, nullptr, true},
        {"com.kest.map.tarnel.util.thread.FifoElementEnumeration", object, objectEnumeration, false},
        {"com.kest.map.tarnel.util.TimerEntry", object, nullptr, true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
