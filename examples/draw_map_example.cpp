// A host that draws the converted Liechtenstein extract: a town with the street theme through the
// Cairo engine, the car route between two addresses over it as a translucent line with start and
// destination marks, then the whole country at the town scale with the same route.
//
// draw_map_example <map file> <theme file> <output folder> [centre lat,lon] [width in metres]
//                  [from address] [to address]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/Position.h"
#include "examples/RoadProfiles.h"
#include "examples/render/CairoRenderEngine.h"
#include "examples/render/ThemedMap.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/render/RenderColor.h"

namespace {

namespace quor = com::kest::quor;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using velmo::examples::CairoRenderEngine;
using velmo::examples::CairoRenderEnginePtr;
using velmo::examples::ThemedMap;

// Longitude and latitude in degrees.
using Route = std::vector<std::pair<double, double>>;

constexpr int kTownWidth = 1200;
constexpr int kTownHeight = 900;
// Liechtenstein in degrees: west, south, width, height.
constexpr double kCountry[4] = {9.471, 47.048, 0.165, 0.225};
// The town scale: 25 km across 1200 pixels.
constexpr double kTownScaleMetresPerPixel = 25000.0 / 1200.0;

// The car route's points, empty when either address is not found or no route exists.
Route carRoute(const std::string& mapFile, const std::string& from, const std::string& to) {
    quor::access::Database* db = nullptr;
    {
        quor::capi::ApiLock lock(quor::capi::apiMutex());
        db = quor::capi::createDatabase(1 << 23);
        if (db == nullptr || db->addMap(mapFile.c_str()) < 0) {
            std::fprintf(stderr, "cannot open the map %s\n", mapFile.c_str());
            quor::capi::freeDatabase(db);
            return {};
        }
    }
    QUOR_Database* database = quor::capi::databaseHandle(db);
    // The map's language: the geocoder reads "ue" as "u" and five-digit postcodes in German only.
    QUOR_databaseSetLocale(database, "de");
    Route points;
    quor::access::Position a{}, b{};
    if (example::geocode(database, from, a) && example::geocode(database, to, b)) {
        QUOR_Router* router = QUOR_routerNew(database);
        QUOR_routerAddStartPoint(router, quor::access::engineToLongitude(a.x), quor::access::engineToLatitude(a.y), 100.0, 2);
        QUOR_routerAddDestinationPoint(router, quor::access::engineToLongitude(b.x), quor::access::engineToLatitude(b.y),
                                       100.0, 2);
        QUOR_routerConfigure(router, example::roads('c', true).c_str());
        if (QUOR_routerStart(router)) {
            while (QUOR_routerStep(router, 100000)) {
            }
        }
        std::printf("By car: %s\n", QUOR_constantToString(QUOR_routerGetStatus(router)));
        if (QUOR_routerHasResult(router)) {
            QUOR_Path* path = QUOR_pathNew(database);
            QUOR_Point* point = QUOR_pointNew();
            QUOR_routerGetPath(router, path);
            for (bool more = QUOR_pathBeginPoints(path); more; more = QUOR_pathNextPoint(path)) {
                QUOR_pathGetPoint(path, point);
                points.emplace_back(QUOR_pointX(point), QUOR_pointY(point));
            }
            QUOR_pointFree(point);
            QUOR_pathFree(path);
        }
        QUOR_routerFree(router);
    }
    quor::capi::freeDatabase(db);
    return points;
}

render::RenderColorPtr rgba(int r, int g, int b, int a) { return render::RenderColorPtr(new render::RenderColor(r, g, b, a)); }

// The route in screen pixels over the drawn map: a translucent blue line, a green disc at the
// start, a red one at the destination.
void drawRoute(ThemedMap& map, CairoRenderEngine& engine, const Route& route) {
    if (route.size() < 2) return;
    engine.setTransformation(geo::PerspectiveMatrixPtr());
    const geo::DoubleGeometryPtr line(new geo::DoubleGeometry());
    std::vector<std::pair<double, double>> screen;
    for (const auto& [lon, lat] : route) {
        double x = 0, y = 0;
        if (map.toScreen(lon, lat, x, y)) screen.emplace_back(x, y);
    }
    if (screen.size() < 2) return;
    line->startLine(screen.front().first, screen.front().second);
    for (std::size_t i = 1; i < screen.size(); ++i) line->lineTo(screen[i].first, screen[i].second);
    engine.setLineJoinAndCap(render::RenderEngine::JOIN_ROUND, render::RenderEngine::CAP_ROUND);
    engine.setPolylineStyle(render::RenderEngine::STYLE_NORMAL);
    engine.setBorderWidth(0);
    engine.setPolylineWidth(7);
    engine.setColor(rgba(20, 80, 230, 150));
    engine.renderGeometry(line);
    const std::pair<double, double> ends[2] = {screen.front(), screen.back()};
    const render::RenderColorPtr fills[2] = {rgba(30, 160, 60, 255), rgba(210, 30, 30, 255)};
    for (int i = 0; i < 2; ++i) {
        const double r = 8;
        engine.setColor(fills[i]);
        engine.renderFilledEllipse(ends[i].first - r, ends[i].second - r, 2 * r, 2 * r);
        engine.setColor(rgba(255, 255, 255, 255));
        engine.setPolylineWidth(2.5);
        engine.renderEllipse(ends[i].first - r, ends[i].second - r, 2 * r, 2 * r);
    }
}

void drawPicture(ThemedMap& map, int width, int height, double lon, double lat, double widthMetres, const Route& route,
                 const std::string& file) {
    const CairoRenderEnginePtr engine(new CairoRenderEngine(width, height));
    map.setView(lon, lat, widthMetres, width, height);
    map.paint(engine);
    drawRoute(map, *engine, route);
    engine->writePng(file);
    std::printf("wrote %s (%d x %d pixels, %.1f km across)\n", file.c_str(), width, height, widthMetres / 1000.0);
}

bool parseCentre(const std::string& text, double& lat, double& lon) {
    return std::sscanf(text.c_str(), "%lf,%lf", &lat, &lon) == 2 && std::isfinite(lat) && std::isfinite(lon) &&
           std::fabs(lat) < 85 && std::fabs(lon) <= 180;
}

int run(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: draw_map_example <map file> <theme file> <output folder> [centre lat,lon] [width in metres] "
                     "[from address] [to address]\n");
        return 2;
    }
    const std::string mapFile = argv[1], themeFile = argv[2];
    const std::filesystem::path out = argv[3];
    double lat = 47.1425, lon = 9.5190;
    if (argc > 4 && !parseCentre(argv[4], lat, lon)) {
        std::fprintf(stderr, "the centre is latitude,longitude in degrees: %s\n", argv[4]);
        return 2;
    }
    const double widthMetres = argc > 5 ? std::atof(argv[5]) : 2000.0;
    if (!(widthMetres >= 50.0 && widthMetres <= 200000.0)) {
        std::fprintf(stderr, "the width is 50 to 200000 metres: %s\n", argv[5]);
        return 2;
    }
    const std::string from = argc > 6 ? argv[6] : "Landstrasse 20, Vaduz";
    const std::string to = argc > 7 ? argv[7] : "Zollstrasse 16, Schaan";
    std::filesystem::create_directories(out);

    const Route route = carRoute(mapFile, from, to);
    if (route.empty()) std::printf("no route: the pictures show the map alone\n");
    ThemedMap map(mapFile, themeFile);
    drawPicture(map, kTownWidth, kTownHeight, lon, lat, widthMetres, route, (out / "vaduz.png").string());

    // The whole country at the town scale, with a margin of a twentieth on each side. The map's own
    // box is far larger: the Rhine's banks reach Lake Constance.
    const double x = kCountry[0], y = kCountry[1], w = kCountry[2], h = kCountry[3];
    const double midLat = y + h / 2, metresPerDegree = 1.0 / map.view()->getLatitudeDegreesPerMetre();
    const double widthM = w * metresPerDegree * std::cos(midLat * M_PI / 180.0) * 1.1;
    const double heightM = h * metresPerDegree * 1.1;
    const int countryWidth = static_cast<int>(std::ceil(widthM / kTownScaleMetresPerPixel));
    const int countryHeight = static_cast<int>(std::ceil(heightM / kTownScaleMetresPerPixel));
    drawPicture(map, countryWidth, countryHeight, x + w / 2, midLat, countryWidth * kTownScaleMetresPerPixel, route,
                (out / "liechtenstein.png").string());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "draw map example: %s\n", e.what());
        return 2;
    }
}
