#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"
#include "tolv/base/java/lang/Class.h"
#include "toolkit/util/sdf/Initializable.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(LabelingClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.layout.labeling.LabelTag", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.LabelConstraint", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.Label", "com.kest.map.tarnel.layout.labeling.LabelConstraint", nullptr,
         false},
        {"com.kest.map.tarnel.layout.labeling.LabelGenerator", "com.kest.map.tarnel.layout.labeling.LabelTag",
         "com.kest.map.tarnel.util.sdf.Initializable", false},
        {"com.kest.map.tarnel.layout.labeling.LabelGeneratorMap", "tolv.base.java.lang.Object",
         "com.kest.map.tarnel.util.sdf.Initializable", true},
        {"com.kest.map.tarnel.layout.labeling.FontList", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.FontEntry", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.LabelMatcher", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.sign.ValidPosition", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign", "com.kest.map.tarnel.layout.labeling.LabelGenerator",
         nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.sign.SignLabel", "com.kest.map.tarnel.layout.labeling.Label", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat",
         "com.kest.map.tarnel.layout.labeling.LabelGenerator", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.floatline.FloatLineLabel", "com.kest.map.tarnel.layout.labeling.Label",
         nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock",
         "com.kest.map.tarnel.layout.labeling.LabelGenerator", nullptr, true},
        {"com.kest.map.tarnel.layout.labeling.floatline.BlockLineLabel", "com.kest.map.tarnel.layout.labeling.Label",
         nullptr, true},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
    // The generators take Initializable from their base.
    for (const char* name : {"com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign",
                             "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat",
                             "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock"}) {
        const auto made = tolv::base::java::lang::Class::forName(tolv::base::java::lang::String::fromUTF8(name))->newInstance();
        EXPECT_TRUE(com::kest::map::tarnel::util::sdf::Initializable::classInfo()->isInstance(made)) << name;
    }
}
