#include <gtest/gtest.h>

#include <string>

#include "support/StreamText.h"
#include "support/TemporaryDirectory.h"
#include "support/URLHandlerDoubles.h"
#include "support/UserDirectory.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace io = tolv::base::java::io;
namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::util::locator::FileLocatorPtr;
using com::kest::map::tarnel::util::locator::FileResourceLocator;
using com::kest::map::tarnel::util::locator::FileResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::ResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::URLLocatorPtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

class FileResourceLocatorTest : public testing::Test {
protected:
    FileResourceLocatorTest() : user_(root_.path()) { root_.writeFile("maps/theme.sdf", "theme"); }

    velmo::test::TemporaryDirectory root_;
    velmo::test::UserDirectory user_;
    const FileResourceLocatorPtr locator_{new FileResourceLocator(text("maps"))};
};

}  // namespace

// Every lookup slot reaches the one file lookup below the base path.
TEST_F(FileResourceLocatorTest, FilesStreamsAndArrays) {
    const ResourceLocatorPtr asLocator(static_cast<const lang::ObjectPtr&>(locator_));
    const io::FilePtr viaInterface = asLocator->getFile(text("theme.sdf"));
    ASSERT_FALSE(viaInterface.isNull());
    EXPECT_EQ(std::string(viaInterface->getPath()->toUTF8()), root_.file("maps/theme.sdf"));
    EXPECT_EQ(velmo::test::readAll(asLocator->openStream(text("theme.sdf"))), "theme");

    const io::FileArrayPtr files = locator_->getFiles(text("theme.sdf"));
    ASSERT_FALSE(files.isNull());
    ASSERT_EQ(files->length, 1);
    EXPECT_EQ(std::string((*files)[0]->getPath()->toUTF8()), root_.file("maps/theme.sdf"));
    for (const char* missing : {"missing.sdf", "../maps/theme.sdf"}) {
        EXPECT_TRUE(locator_->getFiles(text(missing)).isNull()) << missing;
        EXPECT_TRUE(asLocator->getFile(text(missing)).isNull()) << missing;
    }
    EXPECT_TRUE(locator_->getFiles(lang::StringPtr()).isNull());
    EXPECT_EQ(std::string(locator_->toString()->toUTF8()), "com.kest.map.tarnel.util.locator.FileResourceLocator(maps)");
    EXPECT_EQ(std::string(FileResourceLocatorPtr(new FileResourceLocator())->toString()->toUTF8()),
              "com.kest.map.tarnel.util.locator.FileResourceLocator(no base path)");
    // A copy keeps the base path.
    const FileResourceLocatorPtr copy(locator_->clone());
    EXPECT_FALSE(copy->getFile(text("theme.sdf")).isNull());
}

TEST_F(FileResourceLocatorTest, ImagesAreNeverFound) {
    EXPECT_TRUE(locator_->getImage(text("theme.sdf")).isNull());
    EXPECT_TRUE(locator_->createImage(lang::ByteArrayPtr(new lang::ByteArray(4))).isNull());
}

// The runtime serves no "file" URLs of its own; with a handler the URL names the absolute path.
TEST_F(FileResourceLocatorTest, URLsOfFoundFiles) {
    const URLLocatorPtr urls(static_cast<const lang::ObjectPtr&>(locator_));
    EXPECT_TRUE(urls->getURL(text("theme.sdf")).isNull());
    velmo::test::setHandlerPackages("velmo.test.fileurl");
    velmo::test::registerHandler<velmo::test::RecordingHandler>("velmo.test.fileurl", "file");
    const auto url = urls->getURL(text("theme.sdf"));
    ASSERT_FALSE(url.isNull());
    EXPECT_EQ(std::string(url->toExternalForm()->toUTF8()), "file://" + root_.file("maps/theme.sdf"));
    EXPECT_EQ(std::string(url->getFile()->toUTF8()), root_.file("maps/theme.sdf"));
    EXPECT_TRUE(urls->getURL(text("missing.sdf")).isNull());
    EXPECT_TRUE(urls->getURL(lang::StringPtr()).isNull());
}
