#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoadingFixtures.h"
#include "sdf/parser/SDFParser.h"
#include "support/CapturingLogWriter.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/smd/SMDFeatureLoaderFile.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
using namespace velmo::test::smd;
using feature::smd::SMDFeatureLoaderFile;
using feature::smd::SMDFeatureLoaderFilePtr;
using velmo::test::SmdWriter;

SmdWriter::FeatureFile smallModel(std::int32_t shift, const std::string& version = "0.3") {
    SmdWriter::FeatureFile f;
    f.version = version;
    f.typecodes = {"a"};
    f.propertyNames = {"x"};
    f.sections = {{{"a"}, {}}};
    f.features = {modelFeature("a", {{shift, 0, kLine}, {shift + 5, 5, kContinue}}, {{"x", std::to_string(shift)}})};
    return f;
}

// d/a.smd d/b.SMD d/c.txt d/s/e.smd d/s/loop -> d d/t.smd; n/north1.smd n/north-old.smd
// n/south.smd; x/notsmd.smd (text) x/v04.smd (version 0.4).
class SMDFeatureLoaderFileTest : public ::testing::Test {
protected:
    SMDFeatureLoaderFileTest() {
        std::int32_t shift = 0;
        for (const char* name : {"d/a.smd", "d/b.SMD", "d/s/e.smd", "d/t.smd", "n/north1.smd", "n/north-old.smd", "n/south.smd"}) {
            std::filesystem::create_directories((root_.path() / name).parent_path());
            SmdWriter w;
            w.featureFile(smallModel(shift += 10));
            w.writeTo(root_.file(name));
        }
        root_.writeFile("d/c.txt", "text");
        root_.writeFile("x/notsmd.smd", "no map file");
        SmdWriter v04;
        v04.featureFile(smallModel(0, "0.4"));
        v04.writeTo(root_.file("x/v04.smd"));
        std::filesystem::create_directory_symlink(root_.path() / "d", root_.path() / "d/s/loop");
        ::com::kest::debug::Debug::setLogWriter(::com::kest::debug::LogWriterPtr(log_.get()));
    }
    // The loaders disposed: that closes the files and ends the loaders' cycles with them.
    ~SMDFeatureLoaderFileTest() override {
        for (const feature::smd::SMDFeatureLoaderPtr& l : made_) l->dispose();
        ::com::kest::debug::Debug::setLogWriter({});
    }

    SMDFeatureLoaderFilePtr configured(const std::string& config) {
        const ::com::kest::sdf::SDFNodePtr node =
            ::com::kest::sdf::parser::SDFParserPtr(new ::com::kest::sdf::parser::SDFParser())->parseText(str(config));
        const SMDFeatureLoaderFilePtr l(new SMDFeatureLoaderFile());
        made_.push_back(l);
        l->init(node, ::com::kest::map::tarnel::util::locator::StreamLocatorPtr(lang::ObjectPtr(
                          new ::com::kest::map::tarnel::util::locator::FileResourceLocator(str(root_.path().string())))));
        return l;
    }
    // The attached files relative to the root, in attach order, each checked for its index.
    std::vector<std::string> attached(const SMDFeatureLoaderFilePtr& l) {
        std::vector<std::string> out;
        const std::string prefix = root_.path().string() + "/";
        for (std::int32_t i = 0; i < l->mapFiles->size; ++i) {
            const SMDLoaderPtr f(l->mapFiles->array->data[i]);
            EXPECT_EQ(f->fileIndex, i);
            std::string name = text(f->getName());
            if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
            out.push_back(name);
        }
        return out;
    }
    std::string failure(const std::string& config) {
        try {
            configured(config);
        } catch (const lang::ExceptionPtr& e) {
            return text(e->getMessage());
        }
        return "<none>";
    }

    velmo::test::TemporaryDirectory root_;
    SmdFiles files_;
    std::vector<feature::smd::SMDFeatureLoaderPtr> made_;
    const velmo::test::CapturingLogWriterPtr log_{new velmo::test::CapturingLogWriter()};
};

TEST_F(SMDFeatureLoaderFileTest, ConfigurationsAttachTheirFilesInOrder) {
    struct Case {
        const char* config;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"directory = \"d\" file = \"a.smd\"", {"d/a.smd"}},
        {"directory = \"d\"", {"d/a.smd", "d/t.smd"}},
        // The subdirectory's files at its place in name order; the loop back to d is not entered.
        {"directory = \"d\" recursive = \"true\"", {"d/a.smd", "d/s/e.smd", "d/t.smd"}},
        {"directory = \"n\" include = \"*north*\"", {"n/north-old.smd", "n/north1.smd"}},
        {"directory = \"n\" include = \"*north*\" exclude = \"*old*\"", {"n/north1.smd"}},
        {"files = [ \"n/south.smd\" \"n/north-old.smd\" \"n/north1.smd\" ] include = \"*north*\" exclude = \"*old*\"",
         {"n/north1.smd"}},
        {"file = \"d/t.smd\" files = [ \"d/a.smd\" \"n/south.smd\" ]", {"d/t.smd", "d/a.smd", "n/south.smd"}},
        {"files = [ \"d/a.smd\" \"n/south.smd\" ] editable = \"true\"", {"d/a.smd", "n/south.smd"}},
        // A directory without file or files is not walked: only a base.
        {"directory = \"n\" file = \"south.smd\" recursive = \"true\"", {"n/south.smd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const SMDFeatureLoaderFilePtr l = configured(c.config);
        EXPECT_EQ(attached(l), c.files);
        EXPECT_TRUE(l->sharedCollection);
    }
}

TEST_F(SMDFeatureLoaderFileTest, FailuresNameTheNode) {
    struct Case {
        const char* config;
        const char* message;
    };
    const Case cases[] = {
        {"x = \"1\"", "no smd file or smd directory specified"},
        {"file = \"missing.smd\"", "smd file 'missing.smd' not found"},
        {"files = [ \"d/a.smd\" \"gone.smd\" ]", "smd file 'gone.smd' not found"},
        {"directory = \"nodir\"", "smd file directory 'nodir' not found"},
        // Relative to a found directory a name may not climb out of it.
        {"directory = \"d\" file = \"../n/south.smd\"", "smd file '../n/south.smd' not found"},
        {"directory = \"d\" recursive = \"yes\"", "Could not parse boolean value 'yes'"},
        {"files = [ \"d/a.smd\" \"d/a.smd\" ] editable = \"yes\"", "Could not parse boolean value 'yes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const std::string m = failure(c.config);
        EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
}

std::size_t openDescriptors() {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST_F(SMDFeatureLoaderFileTest, FilesThatDoNotOpenAreLoggedAndSkipped) {
    const std::size_t before = openDescriptors();
    const SMDFeatureLoaderFilePtr l = configured("files = [ \"x/notsmd.smd\" \"x/v04.smd\" \"d/a.smd\" \"d/a.smd\" ]");
    EXPECT_EQ(attached(l), (std::vector<std::string>{"d/a.smd"}));
    // The readers of the two files that failed were closed at once: only a.smd stays open.
    EXPECT_EQ(openDescriptors(), before + 1);
    std::vector<std::string> errors;
    for (const auto& e : log_->entries()) {
        if (e.level == 3) continue;  // info: the "add map file" lines
        errors.push_back(e.message + " / " + (e.throwable.isNull() ? "-" : text(e.throwable->getMessage())));
    }
    const std::string root = root_.path().string();
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Could not load smd file " + root + "/x/notsmd.smd / no smd file (missing magic bytes)",
                          "Could not load smd file " + root + "/x/v04.smd / cannot read file of version 0.4 (valid versions: 0.2, 0.3)",
                          "smd file " + root + "/d/a.smd already loaded / -",
                      }));
}

TEST_F(SMDFeatureLoaderFileTest, LoadsIntoAnEditableSharedCollection) {
    const SMDFeatureLoaderFilePtr l = configured("files = [ \"d/a.smd\" \"d/t.smd\" ] editable = \"true\"");
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    // Whatever name is asked for, the files share the loader's collection.
    const FeatureCollectionPtr c = l->getCollection(str("whatever"));
    EXPECT_EQ(c.get(), l->mapFiles->size > 0 ? SMDLoaderPtr(l->mapFiles->array->data[1])->getCollection().get() : nullptr);
    EXPECT_TRUE(c->isEditable());
    const std::vector<FeaturePtr> all = featuresOf(c);
    ASSERT_EQ(all.size(), 2u);
    for (const FeaturePtr& f : all) {
        EXPECT_EQ(f->flags, 1);
        // The editable shape of the "editable" key.
        EXPECT_EQ(text(f->shape.objectPtr()->getClass()->getName()), "com.kest.map.tarnel.geo.shape.DoubleRefGeometryShape");
    }
    EXPECT_FALSE(c->getFeature(4294967295LL + static_cast<std::int64_t>(all[0]->id % 4294967295LL)).isNull());
}

TEST_F(SMDFeatureLoaderFileTest, TheLoaderKeysSetItsFlags) {
    const auto loaderOf = [this](const std::string& config) {
        const feature::smd::SMDFeatureLoaderPtr l(new feature::smd::SMDFeatureLoader());
        made_.push_back(l);
        l->init(::com::kest::sdf::parser::SDFParserPtr(new ::com::kest::sdf::parser::SDFParser())->parseText(str(config)),
                ::com::kest::map::tarnel::util::locator::StreamLocatorPtr());
        return l;
    };
    const feature::smd::SMDFeatureLoaderPtr plain = loaderOf("x = \"1\"");
    EXPECT_FALSE(plain->editable);
    EXPECT_TRUE(plain->sharedCollection);
    EXPECT_FALSE(plain->compressShapes);
    const feature::smd::SMDFeatureLoaderPtr both = loaderOf("editable = \"true\" compressShapes = \"true\"");
    EXPECT_TRUE(both->editable);
    EXPECT_FALSE(both->sharedCollection);
    EXPECT_TRUE(both->compressShapes);
    // Attached files take the flags: compressShapes wins over editable.
    const OpenedFile o = openModel(files_, smallModel(10));
    both->setName(str("flags"));
    both->attachMapFile(o.loader);
    EXPECT_TRUE(o.loader->compressShapes);
    EXPECT_TRUE(o.loader->editable);
    EXPECT_EQ(text(o.loader->getCollection()->getName()), "flags." + text(o.loader->getName()));
    both->loadFilteredBlock(block({everywhere(nullptr)}));
    const std::vector<FeaturePtr> all = featuresOf(o.loader->getCollection());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(text(all[0]->shape.objectPtr()->getClass()->getName()), "com.kest.map.tarnel.geo.shape.CompressedShape");
    for (const char* config : {"editable = \"yes\"", "compressShapes = \"1\""}) {
        SCOPED_TRACE(config);
        std::string m = "<none>";
        try {
            loaderOf(config);
        } catch (const lang::ExceptionPtr& e) {
            m = text(e->getMessage());
        }
        EXPECT_NE(m.find("Could not parse boolean value"), std::string::npos) << m;
    }
}

TEST_F(SMDFeatureLoaderFileTest, IsMadeByItsClassName) {
    const lang::ObjectPtr made = lang::Class::forName(str("com.kest.map.tarnel.feature.smd.SMDFeatureLoaderFile"))->newInstance();
    EXPECT_TRUE(lang::Object::instanceOf(made, SMDFeatureLoaderFile::classInfo().get()));
    const lang::ObjectPtr base = lang::Class::forName(str("com.kest.map.tarnel.feature.smd.SMDFeatureLoader"))->newInstance();
    EXPECT_TRUE(lang::Object::instanceOf(base, feature::smd::SMDFeatureLoader::classInfo().get()));
}

}  // namespace
