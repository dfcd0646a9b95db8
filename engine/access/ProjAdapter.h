#pragma once
// The one door to the projection library: definition texts in the classic "+param=value" form,
// radians for geographic coordinates. No other file of the library calls it.
#include <cstdint>

namespace com::kest::quor::access {

// The factors of the radian contract, as the engine has always used them.
inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr double kRadiansToDegrees = 57.29577951308232;

// A coordinate reference system of the projection library; owned by whoever created it.
struct ProjectionHandle;

// Null for a definition that is not a list of "+" parameters, holds white space inside a
// parameter, or does not describe a coordinate reference system.
ProjectionHandle* createProjection(const char* definition);
// Geographic, or a geographic system with a datum shift attached.
bool isLatLong(const ProjectionHandle* projection);
// One point from source to target, z included: 0, or a non-zero error code with x, y and z left
// as they were. Geographic coordinates are radians (longitude, latitude), others the system's units.
int transformPoint(const ProjectionHandle* source, const ProjectionHandle* target, double& x, double& y, double& z);
// The box of the area the system is meant for (its area of use, in its own coordinates, radians
// for a geographic one), reached through geographic, the geographic system's coordinates (radians).
// False, the box untouched, when the library knows no such area for the system (as for a bare
// list of "+" parameters) or the box cannot be transformed.
bool areaOfUse(const ProjectionHandle* projection, const ProjectionHandle* geographic, double& minX, double& minY,
               double& maxX, double& maxY);
// Also drops the transforms made from it. Null does nothing.
void releaseProjection(ProjectionHandle* projection);

// Owners of handles with static storage call it first, so that the library's context outlives them.
void prepareProjectionContext();
// createProjection calls that reached the projection library so far in this process.
std::uint32_t projectionCreationCount();

}  // namespace com::kest::quor::access
