#include "RealMapFixture.h"
