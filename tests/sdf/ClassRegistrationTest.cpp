#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(SdfClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const char* object = "tolv.base.java.lang.Object";
    const char* exception = "tolv.base.java.lang.Exception";
    const char* interface = "tolv.base.java.lang.Interface";
    const char* nodeFactory = "com.kest.sdf.parser.SDFNodeBaseFactory";
    const char* streamFactory = "com.kest.sdf.input.StreamFactory";
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.sdf.SDFNodeSimple", object, nullptr, true},
        {"com.kest.sdf.SDFNode", "com.kest.sdf.SDFNodeSimple", nullptr, true},
        {"com.kest.sdf.SDFWriter", object, nullptr, true},
        {"com.kest.sdf.input.StreamFactory", interface, nullptr, false},
        {"com.kest.sdf.input.EmptyStreamFactory", object, streamFactory, true},
        {"com.kest.sdf.input.FileStreamFactory", object, streamFactory, true},
        {"com.kest.sdf.input.CombinedStreamFactory", object, streamFactory, true},
        {"com.kest.sdf.input.ClasspathStreamFactory", object, streamFactory, true},
        {"com.kest.sdf.input.URLStreamFactory", object, streamFactory, true},
        {"com.kest.sdf.parser.Token", object, nullptr, true},
        {"com.kest.sdf.parser.ParseException", exception, nullptr, false},
        {"com.kest.sdf.parser.ReaderInfo", object, nullptr, true},
        {"com.kest.sdf.parser.Lexer", object, nullptr, false},
        {"com.kest.sdf.parser.SDFNodeBaseFactory", interface, nullptr, false},
        {"com.kest.sdf.parser.SDFNodeBaseFactoryDefault", object, nodeFactory, true},
        {"com.kest.sdf.parser.SDFParserSimple", object, nullptr, true},
        {"com.kest.sdf.parser.SDFParser", object, nodeFactory, true},
        {"com.kest.sdf.parser.CSDFParser", object, nullptr, false},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
