#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace lang = tolv::base::java::lang;

// Each class and interface by its run-time name, with its superclass, interfaces and factory.
TEST(LocatorRegistrationTest, EveryClassAndInterface) {
    using R = velmo::test::ClassRegistration;
    const char* const resource = "com.kest.map.tarnel.util.locator.ResourceLocator";
    const R rows[] = {
        {"com.kest.map.tarnel.util.locator.FileResourceLocator", "com.kest.sdf.input.FileStreamFactory", {resource}, R::Makes},
        {"com.kest.map.tarnel.util.locator.CombinedResourceLocator", "com.kest.sdf.input.CombinedStreamFactory", {resource}, R::Makes},
        {"com.kest.map.tarnel.util.locator.ClasspathResourceLocator", "com.kest.sdf.input.ClasspathStreamFactory", {resource}, R::Makes},
        {"com.kest.map.tarnel.util.locator.URLResourceLocator", "com.kest.sdf.input.URLStreamFactory", {resource}, R::Makes},
        {"com.kest.map.tarnel.util.locator.HttpResourceLocator", "com.kest.map.tarnel.util.locator.URLResourceLocator", {}, R::Makes},
        {"com.kest.map.tarnel.util.locator.SDFLoader", "tolv.base.java.lang.Object", {}, R::Makes},
        {"com.kest.map.tarnel.util.sdf.ParseUtil", "tolv.base.java.lang.Object", {}, R::None},
        {"com.kest.map.tarnel.util.FileTools", "tolv.base.java.lang.Object", {}, R::None},
        {"com.kest.map.tarnel.util.TypeToClassMapping", "tolv.base.java.lang.Object", {}, R::Makes},
        {"com.kest.map.tarnel.util.sdf.SDFUtil", "tolv.base.java.lang.Object", {}, R::None},
    };
    for (const R& r : rows) velmo::test::expectRegistration(r);

    struct Interface {
        const char* name;
        const char* superclass;
        std::vector<std::string> more;
    };
    const Interface interfaces[] = {
        {"com.kest.map.tarnel.util.locator.StreamLocator", "com.kest.sdf.input.StreamFactory", {}},
        {"com.kest.map.tarnel.util.locator.FileLocator", "tolv.base.java.lang.Interface", {}},
        {"com.kest.map.tarnel.util.locator.ImageLocator", "tolv.base.java.lang.Interface", {}},
        {"com.kest.map.tarnel.util.locator.URLLocator", "tolv.base.java.lang.Interface", {}},
        {resource, "com.kest.map.tarnel.util.locator.StreamLocator",
         {"com.kest.map.tarnel.util.locator.FileLocator", "com.kest.map.tarnel.util.locator.ImageLocator",
          "com.kest.map.tarnel.util.locator.URLLocator"}},
        {"com.kest.map.tarnel.util.sdf.Initializable", "tolv.base.java.lang.Interface", {}},
    };
    for (const Interface& i : interfaces) {
        SCOPED_TRACE(i.name);
        const lang::ClassPtr k = lang::Class::forName(lang::String::fromUTF8(i.name));
        EXPECT_TRUE(k->isInterface());
        EXPECT_EQ(std::string(k->getSuperclass()->getName()->toUTF8()), i.superclass);
        const lang::ClassArrayPtr more = k->getInterfaces();
        std::vector<std::string> names;
        for (std::int32_t n = 0; !more.isNull() && n < more->length; ++n) names.push_back((*more)[n]->getName()->toUTF8());
        EXPECT_EQ(names, i.more);
        EXPECT_TRUE(k->newInstance().isNull());
    }

    // A file locator is an instance of every interface up the tree.
    const lang::ObjectPtr file(new com::kest::map::tarnel::util::locator::FileResourceLocator());
    const lang::ObjectPtr http = lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.util.locator.HttpResourceLocator"))->newInstance();
    for (const char* name : {"com.kest.sdf.input.StreamFactory", "com.kest.map.tarnel.util.locator.StreamLocator",
                             "com.kest.map.tarnel.util.locator.FileLocator", "com.kest.map.tarnel.util.locator.ImageLocator",
                             "com.kest.map.tarnel.util.locator.URLLocator", resource}) {
        EXPECT_TRUE(lang::Class::forName(lang::String::fromUTF8(name))->isInstance(file)) << name;
        EXPECT_TRUE(lang::Class::forName(lang::String::fromUTF8(name))->isInstance(http)) << name;
    }
}
