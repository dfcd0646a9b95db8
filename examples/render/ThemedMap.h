#pragma once
// A converted map file opened through the native map-file loader in a feature database, and a
// street map configured from a theme file over it (the theme's symbol files are found beside the
// theme). Draws views of it, loading what each view shows inside the paint.
#include <string>

#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"

namespace velmo::examples {

class ThemedMap {
public:
    // Throws std::runtime_error when the theme cannot be read; a map the loader cannot open
    // draws no features.
    ThemedMap(const std::string& mapFile, const std::string& themeFile);
    ~ThemedMap();
    ThemedMap(const ThemedMap&) = delete;
    ThemedMap& operator=(const ThemedMap&) = delete;

    // The view centred on (longitude, latitude) in degrees, widthMetres across the engine's width.
    void setView(double longitude, double latitude, double widthMetres, double width, double height);
    // Draws the current view into the engine as a new map frame.
    void paint(const ::com::kest::map::tarnel::render::RenderEnginePtr& engine);
    // Screen position of a point in degrees under the current view; false outside the projection.
    bool toScreen(double longitude, double latitude, double& x, double& y);

    const ::com::kest::map::tarnel::layout::street::StreetMapRenderablePtr& streetMap() const { return map_; }
    ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr view() const;

private:
    const ::com::kest::map::tarnel::feature::FeatureDatabasePtr db_;
    const ::com::kest::map::tarnel::layout::street::StreetMapRenderablePtr map_;
    const ::com::kest::map::tarnel::render::RenderContextPtr context_;
};

}  // namespace velmo::examples
