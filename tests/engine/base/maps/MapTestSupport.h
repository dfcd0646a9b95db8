#pragma once
// Loading maps written by the test map writer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "support/MapFixture.h"
#include "support/MapImageWriter.h"

namespace maptest {

using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;
namespace ts = velmo::testsupport;
using ts::Entries;

using MapFixture = ts::MapFixture;

}  // namespace maptest
