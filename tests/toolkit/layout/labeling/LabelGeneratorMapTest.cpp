#include "toolkit/layout/labeling/LabelGeneratorMap.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CapturingLogWriter.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/Class.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using labeling::LabelGenerator;
using labeling::LabelGeneratorMap;
using labeling::LabelGeneratorMapPtr;
using labeling::LabelGeneratorPtr;
using velmo::test::parsedText;
using velmo::test::str;

namespace velmo::test {

class MapProbeGenerator;
using MapProbeGeneratorPtr = lang::TypedPtr<MapProbeGenerator, LabelGeneratorPtr>;

// A generator that configurations can name by class; it makes no labels.
class MapProbeGenerator : public lang::Extends<MapProbeGenerator, LabelGenerator> {
    TOLV_CLASS(MapProbeGenerator, "velmo.test.MapProbeGenerator", Default)
public:
    MapProbeGenerator() = default;
    MapProbeGenerator(const MapProbeGenerator&) = default;
};

TOLV_REGISTER_CLASS_AT_LOAD(MapProbeGenerator)

}  // namespace velmo::test

namespace {

// "a" and "b" by class in their own nodes, "broken" without font, "plain" of a class that is no
// generator; a text entry is a type name of the generator types.
const char* const kConfig =
    "font = \"A,9\" a = { class = \"velmo.test.MapProbeGenerator\" font = \"B,7\" otherDistance = \"4\" } "
    "b = { class = \"velmo.test.MapProbeGenerator\" font = \"C,9\" } broken = { class = \"velmo.test.MapProbeGenerator\" } "
    "plain = { class = \"com.kest.map.tarnel.layout.labeling.LabelTag\" font = \"A,9\" }";

LabelGeneratorMapPtr configuredMap() {
    const LabelGeneratorMapPtr map(new LabelGeneratorMap());
    map->init(parsedText(kConfig), StreamLocatorPtr());
    return map;
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LabelGeneratorMapTest, MakesEachGeneratorOnceAndSharesIt) {
    const LabelGeneratorMapPtr map = configuredMap();
    const LabelGeneratorPtr a = map->getLabelGenerator(str("a"));
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(lang::Object::instanceOf(a, velmo::test::MapProbeGenerator::classInfo().get()));
    EXPECT_EQ(a->otherDistance, 4.0);
    EXPECT_EQ(a->fontList->getFont(0, {})->getSize(1.0), 7);
    EXPECT_EQ(map->getLabelGenerator(str("a")).get(), a.get());
    const LabelGeneratorPtr b = map->getLabelGenerator(str("b"));
    ASSERT_FALSE(b.isNull());
    EXPECT_NE(b.get(), a.get());
    EXPECT_EQ(b->fontList->getFont(0, {})->getSize(1.0), 9);
    EXPECT_EQ(map->getLabelGenerator(str("b")).get(), b.get());
    // clear forgets what was made: the next request makes a new one.
    map->clear();
    const LabelGeneratorPtr again = map->getLabelGenerator(str("a"));
    EXPECT_NE(again.get(), a.get());
    // init drops the generators too; the configuration is a copy, so later changes to the node
    // do not reach it.
    const auto node = parsedText(kConfig);
    map->init(node, StreamLocatorPtr());
    node->put(str("a"), lang::ObjectPtr());
    EXPECT_NE(map->getLabelGenerator(str("a")).get(), again.get());
    EXPECT_FALSE(map->getLabelGenerator(str("a")).isNull());
}

TEST(LabelGeneratorMapTest, AFailureToMakePrintsOneTraceAnswersNullAndIsTriedAgain) {
    // The configuration's own error lines go here, so standard output holds the traces alone.
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    const LabelGeneratorMapPtr map = configuredMap();
    struct Case {
        const char* name;
        const char* piece;  // in the trace's first line
    };
    const Case cases[] = {
        {"broken", "no valid font description in >font<"},
        {"plain", "LabelTag"},
        {"missing", "missing"},
        {"font", "unknown type \"A,9\""},
    };
    for (const Case& c : cases) {
        std::string printed;
        {
            velmo::test::StdoutCapture capture;
            EXPECT_TRUE(map->getLabelGenerator(str(c.name)).isNull()) << c.name;
            printed = capture.text();
        }
        EXPECT_EQ(count(printed, c.piece) >= 1, true) << c.name << ": " << printed;
        EXPECT_EQ(map->generators->get(str(c.name)).isNull(), true) << c.name;
        const std::string firstLine = printed.substr(0, printed.find('\n'));
        std::string second;
        {
            velmo::test::StdoutCapture capture;
            EXPECT_TRUE(map->getLabelGenerator(str(c.name)).isNull()) << c.name;
            second = capture.text();
        }
        // Tried again: the same failure printed once more, one trace per request.
        EXPECT_EQ(second.substr(0, second.find('\n')), firstLine) << c.name;
        EXPECT_EQ(count(second, firstLine), 1u) << c.name;
    }
}

TEST(LabelGeneratorMapTest, BeforeInitAndAfterDisposeThereAreNoGenerators) {
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    const LabelGeneratorMapPtr map(new LabelGeneratorMap());
    EXPECT_TRUE(map->getLabelGenerator(str("a")).isNull());
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].message, "no label generators defined");
    EXPECT_EQ(log->entries()[0].level, 1  /* error */);
    com::kest::debug::Debug::errorEnabled = false;
    EXPECT_TRUE(map->getLabelGenerator(str("a")).isNull());
    EXPECT_EQ(log->entries().size(), 1u);
    com::kest::debug::Debug::errorEnabled = true;

    map->init(parsedText(kConfig), StreamLocatorPtr());
    EXPECT_FALSE(map->getLabelGenerator(str("a")).isNull());
    map->dispose();
    EXPECT_TRUE(map->config.isNull());
    EXPECT_TRUE(map->getLabelGenerator(str("a")).isNull());
    EXPECT_EQ(log->messages(), (std::vector<std::string>{"no label generators defined", "no label generators defined"}));
}

TEST(LabelGeneratorMapTest, TheSystemsGeneratorsByTypeAndClassName) {
    struct Case {
        const char* entry;
        const char* className;
    };
    const Case cases[] = {
        {"{ type = \"sign\" font = \"A,9\" }", "com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign"},
        {"{ class = \"com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign\" font = \"A,9\" }",
         "com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign"},
        // A text entry names a type; the generator reads the table's own node.
        {"\"sign\"", "com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign"},
        {"{ type = \"float\" font = \"A,9\" }", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat"},
        {"{ class = \"com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat\" font = \"A,9\" }",
         "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat"},
        {"\"float\"", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat"},
        {"{ type = \"block\" font = \"A,9\" }", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock"},
        {"{ class = \"com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock\" font = \"A,9\" }",
         "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock"},
        {"\"block\"", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const LabelGeneratorMapPtr map(new LabelGeneratorMap());
        map->init(parsedText(std::string("font = \"A,9\" g = ") + c.entry), StreamLocatorPtr());
        const LabelGeneratorPtr g = map->getLabelGenerator(str("g"));
        ASSERT_FALSE(g.isNull());
        EXPECT_TRUE(g->getClass()->getName()->equals(c.className));
        EXPECT_EQ(map->getLabelGenerator(str("g")).get(), g.get());
    }
}
