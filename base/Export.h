#pragma once
// Marks the few entry points that the shared library exports (everything else is hidden).
#define VELMO_EXPORT __attribute__((visibility("default")))
