#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ClassRegistrations.h"
#include "support/Failures.h"
#include "support/PresetProperties.h"
#include "support/RecordingClassLoader.h"
#include "support/StreamDoubles.h"
#include "support/TemporaryDirectory.h"
#include "support/TestBundles.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/text/resources/LocaleData.h"
#include "tolv/base/java/util/ListResourceBundle.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/PropertyResourceBundle.h"
#include "tolv/base/java/util/ResourceBundle.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::StringPtr;
using util::Locale;
using util::LocalePtr;
using util::ResourceBundle;
using util::ResourceBundlePtr;
using velmo::test::bundleRows;
using velmo::test::missingResource;
using velmo::test::MissingResource;
using velmo::test::objects;
using velmo::test::RecordingClassLoader;
using velmo::test::registerListBundle;
using velmo::test::str;
using velmo::test::strings;
using Log = std::vector<std::string>;

using velmo::test::utf8;
using velmo::test::locale;
namespace {

constexpr const char* kBase = "test.Bundle";

lang::ClassLoaderPtr loaderOf(RecordingClassLoader* loader) { return lang::ClassLoaderPtr(loader); }

ResourceBundlePtr bundle(const char* base, const LocalePtr& l, RecordingClassLoader* loader) {
    return ResourceBundle::getBundle(str(base), l, lang::ClassLoaderPtr(loader));
}

// The class and resource requests of one attempt of the name with the suffix.
Log attempt(const std::string& suffix) {
    return {"class test.Bundle" + suffix, "resource test/Bundle" + suffix + ".properties"};
}

Log joined(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

ResourceBundlePtr propertiesBundle(const std::string& text) {
    const lang::ByteArrayPtr bytes(new lang::ByteArray(static_cast<std::int32_t>(text.size()), text.data()));
    return ResourceBundlePtr(new util::PropertyResourceBundle(io::InputStreamPtr(new io::ByteArrayInputStream(bytes))));
}

}  // namespace

// The search: the requested locale's suffixes (never the bare name), then the default locale's
// down to the bare name, then the parents of the bundle found.
TEST(ResourceBundleTest, SearchOrderBundleAndParent) {
    const velmo::test::PresetProperties preset{{"user.language", "en"}, {"user.region", "US"}};
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    loader->addResource("test/Bundle_en.properties", "greeting=hello en\n");
    loader->addResource("test/Bundle.properties", "greeting=hello\nfarewell=bye\n");

    const ResourceBundlePtr found = bundle(kBase, locale("de", "DE"), loader);
    EXPECT_EQ(loader->log, joined({attempt("_de_DE"), attempt("_de"), attempt("_en_US"), attempt("_en"), attempt("")}));
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found->getClass().get(), util::PropertyResourceBundle::classInfo().get());
    EXPECT_EQ(utf8(found->getString(str("greeting"))), "hello en");
    EXPECT_EQ(utf8(found->getString(str("farewell"))), "bye");

    // The misses of the requested locale are not cached; the default locale's names are.
    loader->log.clear();
    const ResourceBundlePtr again = bundle(kBase, locale("de", "DE"), loader);
    EXPECT_EQ(loader->log, joined({attempt("_de_DE"), attempt("_de")}));
    EXPECT_EQ(again.get(), found.get());
    EXPECT_EQ(utf8(again->getString(str("farewell"))), "bye");

    // Each loader has a cache of its own.
    const lang::ClassLoaderPtr otherHold = loaderOf(new RecordingClassLoader());
    auto* other = static_cast<RecordingClassLoader*>(otherHold.get());
    other->addResource("test/Bundle_en.properties", "greeting=other\n");
    EXPECT_EQ(utf8(bundle(kBase, locale("en"), other)->getString(str("greeting"))), "other");
    EXPECT_EQ(other->log, joined({attempt("_en"), attempt("")}));
}

TEST(ResourceBundleTest, BundleOfTheRequestedLocaleIsAnsweredFromTheCache) {
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    loader->addResource("test/Bundle_fr.properties", "a=1\n");
    const ResourceBundlePtr found = bundle(kBase, locale("fr", "CA"), loader);
    // The parent search of fr tries the bare name, with last chance.
    EXPECT_EQ(loader->log, joined({attempt("_fr_CA"), attempt("_fr"), attempt("")}));
    loader->log.clear();
    EXPECT_EQ(bundle(kBase, locale("fr", "CA"), loader).get(), found.get());
    EXPECT_EQ(bundle(kBase, locale("fr"), loader).get(), found.get());
    EXPECT_EQ(loader->log, Log{});
}

TEST(ResourceBundleTest, FailureMarksTheDefaultLocaleNamesNotFound) {
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    const MissingResource expected{"can't find resource for test.Bundle_de_DE", "test.Bundle_de_DE", ""};
    EXPECT_EQ(missingResource([&] { bundle(kBase, locale("de", "DE"), loader); }), expected);
    EXPECT_EQ(loader->log, joined({attempt("_de_DE"), attempt("_de"), attempt("_en"), attempt("")}));
    loader->log.clear();
    EXPECT_EQ(missingResource([&] { bundle(kBase, locale("de", "DE"), loader); }), expected);
    EXPECT_EQ(loader->log, joined({attempt("_de_DE"), attempt("_de")}));
    // A later file for a name marked not found is never read.
    loader->addResource("test/Bundle_en.properties", "a=1\n");
    EXPECT_THROW(bundle(kBase, locale("it"), loader), util::MissingResourceExceptionPtr);
}

TEST(ResourceBundleTest, EmptyRequestedLocaleTriesTheBareNameFirst) {
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    EXPECT_EQ(missingResource([&] { bundle(kBase, locale(""), loader); }),
              (MissingResource{"can't find resource for test.Bundle_", "test.Bundle_", ""}));
    EXPECT_EQ(loader->log, joined({attempt(""), attempt("_en"), attempt("")}));
}

TEST(ResourceBundleTest, EmptyDefaultLocaleTriesTheUnderscoreName) {
    const velmo::test::PresetProperties preset{{"user.language", ""}};
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    EXPECT_THROW(bundle(kBase, locale("de"), loader), util::MissingResourceExceptionPtr);
    EXPECT_EQ(loader->log, joined({attempt("_de"), attempt("_"), attempt("")}));
}

TEST(ResourceBundleTest, KeysThroughTheParentChain) {
    registerListBundle("test.Chain_de", bundleRows({{"own", str("de")}}));
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    loader->addResource("test/Chain.properties", "own=base\ninherited=from base\n");
    const ResourceBundlePtr de = bundle("test.Chain", locale("de"), loader);
    EXPECT_EQ(utf8(de->getString(str("own"))), "de");
    EXPECT_EQ(utf8(de->getString(str("inherited"))), "from base");
    // A key held nowhere names the last bundle of the chain.
    EXPECT_EQ(missingResource([&] { de->getObject(str("nowhere")); }),
              (MissingResource{"Can't find resource", "tolv.base.java.util.PropertyResourceBundle", "nowhere"}));

    registerListBundle("test.Turned", bundleRows({{"base", str("list")}}));
    loader->addResource("test/Turned_de.properties", "own=file\n");
    const ResourceBundlePtr turned = bundle("test.Turned", locale("de"), loader);
    EXPECT_EQ(utf8(turned->getString(str("base"))), "list");
    EXPECT_EQ(missingResource([&] { turned->getObject(str("nowhere")); }),
              (MissingResource{"Can't find resource", "velmo.test.TestListBundle", "nowhere"}));
}

// A class registered under the base name alone serves every locale, as the zone data do.
TEST(ResourceBundleTest, ClassRegisteredUnderTheBaseNameAlone) {
    registerListBundle("test.ZoneData", bundleRows({{"zones", strings({"GMT", "PST"})}}));
    for (const LocalePtr& l : {locale("fr", "CA"), locale(""), locale("de", "DE", "X")}) {
        const ResourceBundlePtr found = ResourceBundle::getBundle(str("test.ZoneData"), l);
        EXPECT_EQ(found->getClass().get(), velmo::test::TestListBundle::classInfo().get());
        EXPECT_EQ(utf8((*found->getStringArray(str("zones")))[1]), "PST");
    }
}

// Only a bundle counts: another object, or none, sends the search on to the properties file.
TEST(ResourceBundleTest, ClassesThatGiveNoBundleAreSkipped) {
    velmo::test::registerNamedClass("test.Bundle_de", "tolv.base.java.lang.Object",
                                    &velmo::test::makeInstance<lang::Object>);
    velmo::test::registerNamedClass("test.Bundle_fr", "tolv.base.java.util.ListResourceBundle", nullptr);
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    loader->addResource("test/Bundle_de.properties", "a=de\n");
    loader->addResource("test/Bundle_fr.properties", "a=fr\n");
    EXPECT_EQ(utf8(bundle(kBase, locale("de"), loader)->getString(str("a"))), "de");
    EXPECT_EQ(utf8(bundle(kBase, locale("fr"), loader)->getString(str("a"))), "fr");
    // LocaleData can be made under its own name, but is no bundle.
    EXPECT_THROW(ResourceBundle::getBundle(str("tolv.base.java.text.resources.LocaleData"), locale("")),
                 util::MissingResourceExceptionPtr);
}

TEST(ResourceBundleTest, UnreadableFilesAreSkipped) {
    const lang::ClassLoaderPtr hold = loaderOf(new RecordingClassLoader());
    auto* loader = static_cast<RecordingClassLoader*>(hold.get());
    loader->addStream("test/Bundle_de_AT.properties", [] {
        return io::InputStreamPtr(new velmo::test::ScriptedInputStream({'a', '=', '1', '\n'}, 2));
    });
    loader->addResource("test/Bundle_de.properties", "a=de\n");
    const ResourceBundlePtr found = bundle(kBase, locale("de", "AT"), loader);
    EXPECT_EQ(utf8(found->getString(str("a"))), "de");
    EXPECT_EQ(loader->log, joined({attempt("_de_AT"), attempt("_de"), attempt("")}));
}

// A suffix that could leave the bundle folder, or cut a file name short, gets no file request.
TEST(ResourceBundleTest, UnsafeSuffixesGetNoFileRequest) {
    struct Case {
        LocalePtr requested;
        const char* unsafeName;
    };
    const Case cases[] = {
        {locale("de", "DE", "../../etc"), "_de_DE_../../ETC"},
        {locale("de", "DE", "..\\X"), "_de_DE_..\\X"},
        {locale("de", "DE", "A/B"), "_de_DE_A/B"},
        {LocalePtr(new Locale(str("de"), str("DE"), lang::StringPtr(new lang::String(u"X\0Y", 3)))),
         "_de_DE_X"},
    };
    // The cache keys hold the loader's identity hash: the loaders stay alive, so none reuses an address.
    std::vector<lang::ClassLoaderPtr> holds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unsafeName);
        const lang::ClassLoaderPtr& hold = holds.emplace_back(loaderOf(new RecordingClassLoader()));
        auto* loader = static_cast<RecordingClassLoader*>(hold.get());
        loader->addResource("test/Bundle_de_DE.properties", "a=1\n");
        EXPECT_EQ(utf8(bundle(kBase, c.requested, loader)->getString(str("a"))), "1");
        ASSERT_GE(loader->log.size(), 3U);
        EXPECT_EQ(loader->log[0].substr(0, 6), "class ");
        EXPECT_EQ(loader->log[1], "class test.Bundle_de_DE");
        EXPECT_EQ(loader->log[2], "resource test/Bundle_de_DE.properties");
    }
}

TEST(ResourceBundleTest, ValuesOfTheWrongTypeCountAsMissing) {
    registerListBundle("test.Typed", bundleRows({{"number", ObjectPtr(new lang::Integer(5))},
                                                 {"text", str("t")},
                                                 {"texts", strings({"a", "b"})},
                                                 {"plainTexts", objects({str("a"), str("b")})},
                                                 {"mixed", objects({str("a"), ObjectPtr(new lang::Integer(1))})},
                                                 {"withNull", objects({str("a"), ObjectPtr()})}}));
    const ResourceBundlePtr typed = ResourceBundle::getBundle(str("test.Typed"), locale(""));
    auto missing = [&](const char* key) { return MissingResource{"Can't find resource", "velmo.test.TestListBundle", key}; };
    EXPECT_EQ(missingResource([&] { typed->getString(str("number")); }), missing("number"));
    EXPECT_EQ(missingResource([&] { typed->getString(str("texts")); }), missing("texts"));
    EXPECT_EQ(missingResource([&] { typed->getStringArray(str("text")); }), missing("text"));
    EXPECT_EQ(missingResource([&] { typed->getStringArray(str("mixed")); }), missing("mixed"));
    EXPECT_EQ(missingResource([&] { typed->getStringArray(str("withNull")); }), missing("withNull"));
    EXPECT_EQ(utf8(typed->getString(str("text"))), "t");
    EXPECT_EQ(typed->getStringArray(str("texts")).get(), typed->getObject(str("texts")).get());
    const lang::StringArrayPtr plain = typed->getStringArray(str("plainTexts"));
    ASSERT_EQ(plain->length, 2);
    EXPECT_EQ(utf8((*plain)[1]), "b");

    // A properties bundle holds only texts.
    const ResourceBundlePtr file = propertiesBundle("DateTimeElements=1,1\n");
    EXPECT_EQ(missingResource([&] { file->getStringArray(str("DateTimeElements")); }),
              (MissingResource{"Can't find resource", "tolv.base.java.util.PropertyResourceBundle", "DateTimeElements"}));
}

TEST(ResourceBundleTest, ListTables) {
    registerListBundle("test.Empty", util::BundleContentsPtr(new util::BundleContents(0)));
    const ResourceBundlePtr empty = ResourceBundle::getBundle(str("test.Empty"), locale(""));
    EXPECT_TRUE(empty->handleGetObject(str("any")).isNull());
    EXPECT_EQ(missingResource([&] { empty->getObject(str("any")); }),
              (MissingResource{"Can't find resource", "velmo.test.TestListBundle", "any"}));

    registerListBundle("test.Twice", bundleRows({{"k", str("first")}, {"other", str("o")}, {"k", str("second")}}));
    EXPECT_EQ(utf8(ResourceBundle::getBundle(str("test.Twice"), locale(""))->getString(str("k"))), "second");
}

// A bad row stops the table where it stands: the rows before it stay and are served afterwards.
TEST(ResourceBundleTest, BadRowsKeepTheRowsBeforeThem) {
    const util::BundleContentsPtr withNullValue = bundleRows({{"a", str("1")}, {"b", ObjectPtr()}, {"c", str("3")}});
    util::BundleContentsPtr shortRow = bundleRows({{"a", str("1")}, {"b", str("2")}, {"c", str("3")}});
    (*shortRow)[1] = objects({str("b")});
    util::BundleContentsPtr nullRow = bundleRows({{"a", str("1")}, {"b", str("2")}});
    (*nullRow)[1] = lang::ObjectArrayPtr();
    registerListBundle("test.NullValue", withNullValue);
    registerListBundle("test.ShortRow", shortRow);
    registerListBundle("test.NullRow", nullRow);
    registerListBundle("test.NullContents", util::BundleContentsPtr());

    const ResourceBundlePtr nullValue = ResourceBundle::getBundle(str("test.NullValue"), locale(""));
    EXPECT_THROW(nullValue->getObject(str("a")), lang::NullPointerExceptionPtr);
    EXPECT_EQ(utf8(nullValue->getString(str("a"))), "1");
    EXPECT_TRUE(nullValue->handleGetObject(str("c")).isNull());

    const ResourceBundlePtr shortOne = ResourceBundle::getBundle(str("test.ShortRow"), locale(""));
    EXPECT_EQ(velmo::test::failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [&] { shortOne->handleGetObject(str("a")); }),
              "Array index out of range: 1");
    EXPECT_EQ(utf8(shortOne->getString(str("a"))), "1");
    EXPECT_TRUE(shortOne->handleGetObject(str("b")).isNull());

    const ResourceBundlePtr nullOne = ResourceBundle::getBundle(str("test.NullRow"), locale(""));
    EXPECT_THROW(nullOne->handleGetObject(str("a")), lang::NullPointerExceptionPtr);
    EXPECT_EQ(utf8(nullOne->getString(str("a"))), "1");

    // No table at all: every lookup tries again.
    const ResourceBundlePtr none = ResourceBundle::getBundle(str("test.NullContents"), locale(""));
    EXPECT_THROW(none->handleGetObject(str("a")), lang::NullPointerExceptionPtr);
    EXPECT_THROW(none->handleGetObject(str("a")), lang::NullPointerExceptionPtr);
}

TEST(ResourceBundleTest, OperationsNotProvided) {
    const ResourceBundlePtr plain(new ResourceBundle());
    EXPECT_TRUE(velmo::test::notImplemented([&] { plain->handleGetObject(str("k")); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { plain->getKeys(); }));
    const ResourceBundlePtr list(new util::ListResourceBundle());
    EXPECT_TRUE(velmo::test::notImplemented([&] { list->getObject(str("k")); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { list->getObject(str("k")); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { list->getKeys(); }));
    EXPECT_TRUE(velmo::test::notImplemented([] { propertiesBundle("a=1")->getKeys(); }));
}

TEST(ResourceBundleTest, PropertyBundles) {
    const ResourceBundlePtr greeting = propertiesBundle("greeting=hello\n");
    EXPECT_EQ(utf8(StringPtr(greeting->handleGetObject(str("greeting")))), "hello");
    EXPECT_TRUE(greeting->handleGetObject(str("other")).isNull());
    EXPECT_TRUE(propertiesBundle("")->handleGetObject(str("greeting")).isNull());
    EXPECT_EQ(velmo::test::failureOf<io::IOExceptionPtr>([] {
                  ResourceBundlePtr(new util::PropertyResourceBundle(
                      io::InputStreamPtr(new velmo::test::ScriptedInputStream({'a', '='}, 1))));
              }),
              "scripted failure");
}

// The system loader reads files relative to the working directory and finds registered classes.
TEST(ResourceBundleTest, SystemLoaderFilesAndClasses) {
    const velmo::test::TemporaryDirectory dir;
    dir.writeFile("test/Bundle_de.properties", "greeting=hello\n");
    dir.writeFile("test/Empty.properties", "");
    const velmo::test::WorkingDirectoryGuard inside(dir.path());
    const ResourceBundlePtr de = ResourceBundle::getBundle(str(kBase), locale("de", "CH"));
    EXPECT_EQ(de->getClass().get(), util::PropertyResourceBundle::classInfo().get());
    EXPECT_EQ(utf8(de->getString(str("greeting"))), "hello");
    EXPECT_TRUE(ResourceBundle::getBundle(str("test.Empty"), locale("de"))->handleGetObject(str("greeting")).isNull());

    registerListBundle("test.Listed_de", bundleRows({{"greeting", str("hallo")}}));
    const ResourceBundlePtr listed = ResourceBundle::getBundle(str("test.Listed"), locale("de", "CH"));
    EXPECT_EQ(listed->getClass().get(), velmo::test::TestListBundle::classInfo().get());
    EXPECT_EQ(utf8(listed->getString(str("greeting"))), "hallo");
}
