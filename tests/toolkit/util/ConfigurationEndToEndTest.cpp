#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/BinarySdfWriter.h"
#include "support/ConfigurableDoubles.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/util/FileTools.h"
#include "toolkit/util/TypeToClassMapping.h"
#include "toolkit/util/locator/SDFLoader.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace lang = tolv::base::java::lang;
namespace util = tolv::base::java::util;
namespace cfg = velmo::test::configurable;
using com::kest::map::tarnel::geo::Interval;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::util::FileTools;
using com::kest::map::tarnel::util::TypeToClassMapping;
using com::kest::map::tarnel::util::TypeToClassMappingPtr;
using com::kest::map::tarnel::util::locator::FileLocatorPtr;
using com::kest::map::tarnel::util::locator::SDFLoader;
using com::kest::map::tarnel::util::locator::SDFLoaderPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::map::tarnel::util::sdf::SDFUtil;
using com::kest::sdf::SDFNodePtr;
using W = velmo::test::BinarySdfWriter;

namespace {
lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }
}  // namespace

// A theme split over two resource directories: the main file in the first includes a text part
// of the second, a binary part comes from the second, and the tiles directory lies in the second.
TEST(ConfigurationEndToEndTest, ThemeThroughTheLoader) {
    cfg::registerAll();
    velmo::test::TemporaryDirectory first;
    velmo::test::TemporaryDirectory second;
    first.writeFile("theme.sdf",
                    "$include colors.sdf$\n"
                    "types = { rec = \"velmo.test.Recording\" interval = \"com.kest.map.tarnel.geo.Interval\" }\n"
                    "layer = { type = \"rec\" color = \"255,0,0,128\" font = \"Arial,12,b\" range = \"0 100\" "
                    "shift = \"3,-4\" }\n"
                    "tiles = { directory = \"tiles\" pattern = \"*.db\" }\n");
    second.writeFile("colors.sdf", "water = \"blue\" label = { family = \"Sans\" size = \"9\" bold = \"true\" }");
    const velmo::test::Bytes part =
        W({"extra", "type", "interval"}).bytes(W::node({{0, W::node({{1, W::text(2)}})}}));
    std::ofstream(second.file("part.csdf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size()));
    for (const char* tile : {"tiles/a.db", "tiles/b.db", "tiles/c.tmp"}) second.writeFile(tile, tile);

    const SDFLoaderPtr loader(new SDFLoader());
    loader->appendLocator(text(first.path().string()));
    loader->appendLocator(text(second.path().string()));
    const SDFNodePtr root = loader->load(text("theme.sdf,part.csdf"));
    const StreamLocatorPtr locator = loader->getStreamLocator();

    const TypeToClassMappingPtr mapping(new TypeToClassMapping());
    mapping->putAll(root->getNode(text("types")));
    const SDFNodePtr layer = root->getNode(text("layer"));
    const cfg::RecordingPtr made(SDFUtil::createInstance(layer, locator, cfg::Marked::classInfo().get(), mapping));
    EXPECT_EQ(made->node.get(), layer.get());
    EXPECT_EQ(made->locator.getObject(), locator.getObject());
    const lang::ObjectPtr extra = SDFUtil::createInstance(root->getNode(text("extra")), locator, nullptr, mapping);
    EXPECT_TRUE(Interval::classInfo()->isInstance(extra));

    EXPECT_TRUE(SDFUtil::getColor(layer, text("color"))->equals(lang::ObjectPtr(new RenderColor(255, 0, 0, 128))));
    EXPECT_EQ(SDFUtil::getColor(root, text("water")).get(), RenderColor::BLUE().get());
    const auto font = SDFUtil::getFont(layer, text("font"));
    EXPECT_EQ(std::string(font->getName()->toUTF8()), "Arial");
    EXPECT_EQ(font->getStyle(), 1);
    EXPECT_EQ(font->getSize(1.0), 12);
    const auto label = SDFUtil::getFont(root, text("label"));
    EXPECT_EQ(std::string(label->getName()->toUTF8()) + "/" + std::to_string(label->getStyle()) + "/" +
                  std::to_string(label->getSize(1.0)),
              "Sans/1/9");
    const auto range = SDFUtil::getInterval(layer, text("range"), com::kest::map::tarnel::geo::IntervalPtr());
    EXPECT_EQ(range->min, 0.0);
    EXPECT_EQ(range->max, 100.0);
    const auto shift = SDFUtil::getOffset(layer, text("shift"), com::kest::map::tarnel::geo::OffsetIntPtr());
    EXPECT_EQ(shift->dx, 3);
    EXPECT_EQ(shift->dy, -4);

    const util::VectorPtr files(new util::Vector());
    FileTools::parseFileSet(root->getNode(text("tiles")), FileLocatorPtr(locator.objectPtr()), files);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < files->size(); ++i) {
        names.push_back(std::string(tolv::base::java::io::FilePtr(files->elementAt(i))->getPath()->toUTF8()));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{second.file("tiles/a.db"), second.file("tiles/b.db")}));
}
