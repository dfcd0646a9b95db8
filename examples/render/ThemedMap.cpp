#include "examples/render/ThemedMap.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "sdf/parser/SDFParser.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace velmo::examples {

namespace lang = ::tolv::base::java::lang;
namespace tarnel = ::com::kest::map::tarnel;
using tarnel::layout::street::transform::DrawPointTransformationPtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

::com::kest::sdf::SDFNodePtr parsed(const std::string& s) {
    return ::com::kest::sdf::parser::SDFParserPtr(new ::com::kest::sdf::parser::SDFParser())->parseText(text(s));
}

tarnel::util::locator::StreamLocatorPtr folder(const std::filesystem::path& dir) {
    return tarnel::util::locator::StreamLocatorPtr(
        lang::ObjectPtr(new tarnel::util::locator::FileResourceLocator(text(dir.string()))));
}

// Only the characters a file name in the loader's quoted value can take unchanged.
std::string quoted(const std::string& name) {
    for (char c : name) {
        if (c == '"' || c == '\\' || c == '\n') throw std::runtime_error("unusable map file name " + name);
    }
    return "\"" + name + "\"";
}

}  // namespace

ThemedMap::ThemedMap(const std::string& mapFile, const std::string& themeFile)
    : db_(new tarnel::feature::FeatureDatabase()),
      map_(new tarnel::layout::street::StreetMapRenderable()),
      context_(new tarnel::render::RenderContext()) {
    std::ifstream in(themeFile);
    if (!in) throw std::runtime_error("cannot read the theme " + themeFile);
    std::ostringstream theme;
    theme << in.rdbuf();
    const std::filesystem::path map = std::filesystem::absolute(mapFile);
    db_->init(parsed("featureSources = { native = { class = \"plinqo.FastKVDFFeatureLoader\" file = " +
                     quoted(map.filename().string()) + " } }"),
              folder(map.parent_path()));
    map_->setFeatureDatabase(db_);
    map_->init(parsed(theme.str()), folder(std::filesystem::absolute(themeFile).parent_path()));
    map_->setSynchronousLoad(true);
    map_->setFrameImageEnabled(true);
}

ThemedMap::~ThemedMap() {
    map_->dispose();
    db_->dispose();
}

DrawPointTransformationPtr ThemedMap::view() const { return map_->getTransformation(); }

void ThemedMap::setView(double longitude, double latitude, double widthMetres, double width, double height) {
    const DrawPointTransformationPtr v = view();
    v->setOutput(0, 0, width, height);
    // The size counts degrees of latitude across the view; the transformation widens longitude.
    v->setView(longitude, latitude, widthMetres * v->getLatitudeDegreesPerMetre());
}

void ThemedMap::paint(const tarnel::render::RenderEnginePtr& engine) {
    map_->setMapChanged(true);
    map_->paint(context_, engine);
}

bool ThemedMap::toScreen(double longitude, double latitude, double& x, double& y) {
    const tarnel::geo::DoublePointPtr p(new tarnel::geo::DoublePoint(longitude, latitude));
    if (!view()->transform(p)) return false;
    x = p->x;
    y = p->y;
    return true;
}

}  // namespace velmo::examples
