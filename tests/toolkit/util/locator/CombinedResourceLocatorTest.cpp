#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/LocatorDoubles.h"
#include "support/MemoryStreamFactory.h"
#include "support/StreamText.h"
#include "support/TemporaryDirectory.h"
#include "support/UserDirectory.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/CombinedResourceLocator.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::util::locator::CombinedResourceLocator;
using com::kest::map::tarnel::util::locator::CombinedResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::FileResourceLocator;
using com::kest::sdf::input::StreamFactoryPtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

StreamFactoryPtr asFactory(const lang::ObjectPtr& o) { return StreamFactoryPtr(o); }

// Directories a/ and b/ both hold same.sdf; only b/ holds only-b.sdf.
class CombinedResourceLocatorTest : public testing::Test {
protected:
    CombinedResourceLocatorTest() : user_(root_.path()) {
        root_.writeFile("a/same.sdf", "from a");
        root_.writeFile("b/same.sdf", "from b");
        root_.writeFile("b/only-b.sdf", "only b");
        chain_->add(asFactory(lang::ObjectPtr(new FileResourceLocator(text("a")))));
        chain_->add(asFactory(lang::ObjectPtr(new FileResourceLocator(text("b")))));
    }

    velmo::test::TemporaryDirectory root_;
    velmo::test::UserDirectory user_;
    const CombinedResourceLocatorPtr chain_{new CombinedResourceLocator()};
};

}  // namespace

TEST_F(CombinedResourceLocatorTest, FirstMemberWinsButFilesComeFromAll) {
    EXPECT_EQ(std::string(chain_->getFile(text("same.sdf"))->getPath()->toUTF8()), root_.file("a/same.sdf"));
    EXPECT_EQ(std::string(chain_->getFile(text("only-b.sdf"))->getPath()->toUTF8()), root_.file("b/only-b.sdf"));
    EXPECT_TRUE(chain_->getFile(text("none.sdf")).isNull());
    EXPECT_EQ(velmo::test::readAll(chain_->openStream(text("same.sdf"))), "from a");

    // Both files, the first member's first; the same locator twice gives its file twice.
    chain_->add(asFactory(lang::ObjectPtr(new FileResourceLocator(text("a")))));
    const io::FileArrayPtr files = chain_->getFiles(text("same.sdf"));
    ASSERT_FALSE(files.isNull());
    std::vector<std::string> paths;
    for (std::int32_t i = 0; i < files->length; ++i) paths.push_back((*files)[i]->getPath()->toUTF8());
    EXPECT_EQ(paths, (std::vector<std::string>{root_.file("a/same.sdf"), root_.file("b/same.sdf"),
                                               root_.file("a/same.sdf")}));
    EXPECT_TRUE(chain_->getFiles(text("none.sdf")).isNull());
    EXPECT_TRUE(CombinedResourceLocatorPtr(new CombinedResourceLocator())->getFiles(text("same.sdf")).isNull());
    // Nothing here serves URLs without a handler.
    EXPECT_TRUE(chain_->getURL(text("same.sdf")).isNull());
}

TEST_F(CombinedResourceLocatorTest, ImagesFromTheFirstMemberThatMakesOne) {
    EXPECT_TRUE(chain_->getImage(text("same.sdf")).isNull());
    const velmo::test::ImageFileLocatorPtr images(new velmo::test::ImageFileLocator(text("b")));
    chain_->add(asFactory(lang::ObjectPtr(images)));
    const auto image = chain_->getImage(text("icon.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.getObject(), images->image.get());
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(chain_->createImage(lang::ByteArrayPtr(new lang::ByteArray(2))).getObject(), images->image.get());
    // The double's file lookup is the one the combined lookup reaches.
    EXPECT_EQ(std::string(chain_->getFile(text("only-b.sdf"))->getPath()->toUTF8()), root_.file("b/only-b.sdf"));
    EXPECT_TRUE(images->asked.empty());
    EXPECT_TRUE(chain_->getFile(text("none.sdf")).isNull());
    EXPECT_EQ(images->asked, std::vector<std::string>{"none.sdf"});
}

// A plain factory opens streams but is no locator: the other lookups and the text form fail on it.
TEST_F(CombinedResourceLocatorTest, PlainFactoryMemberFailsTheCast) {
    const velmo::test::MemoryStreamFactoryPtr memory(new velmo::test::MemoryStreamFactory());
    memory->add("mem.sdf", "memory");
    const CombinedResourceLocatorPtr chain(new CombinedResourceLocator());
    chain->add(asFactory(lang::ObjectPtr(memory)));
    EXPECT_EQ(velmo::test::readAll(chain->openStream(text("mem.sdf"))), "memory");
    const std::string castError =
        "Illegal class {velmo.test.MemoryStreamFactory} to interface "
        "{com.kest.map.tarnel.util.locator.ResourceLocator} casting";
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { chain->getFile(text("mem.sdf")); }), castError);
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { chain->getURL(text("mem.sdf")); }), castError);
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { chain->toString(); }),
              "Illegal class {velmo.test.MemoryStreamFactory} to interface "
              "{com.kest.map.tarnel.util.locator.StreamLocator} casting");
}

TEST_F(CombinedResourceLocatorTest, TextFormIndentsEveryMemberLine) {
    const CombinedResourceLocatorPtr outer(new CombinedResourceLocator());
    EXPECT_EQ(std::string(outer->toString()->toUTF8()), "com.kest.map.tarnel.util.locator.CombinedResourceLocator\n");
    outer->add(asFactory(lang::ObjectPtr(new FileResourceLocator())));
    outer->add(asFactory(lang::ObjectPtr(chain_)));
    EXPECT_EQ(std::string(outer->toString()->toUTF8()),
              "com.kest.map.tarnel.util.locator.CombinedResourceLocator\n"
              "  com.kest.map.tarnel.util.locator.FileResourceLocator(no base path)\n"
              "  com.kest.map.tarnel.util.locator.CombinedResourceLocator\n"
              "    com.kest.map.tarnel.util.locator.FileResourceLocator(a)\n"
              "    com.kest.map.tarnel.util.locator.FileResourceLocator(b)\n");
    // A copy shares the members.
    const CombinedResourceLocatorPtr copy(chain_->clone());
    copy->removeAll();
    EXPECT_TRUE(chain_->getFile(text("same.sdf")).isNull());
}
