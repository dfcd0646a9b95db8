/* The public header as a C99 host sees it, against the shared library alone. */
#include <velmosdkqt/quor.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

/* Every exported function, so that each must be declared in plain C99 and exported by the library. */
static void (*const exported[])(void) = {
    (void (*)(void))QUOR_constantGet,     (void (*)(void))QUOR_constantToString,
    (void (*)(void))QUOR_databaseSetLocale, (void (*)(void))QUOR_pointNew,
    (void (*)(void))QUOR_pointFree,       (void (*)(void))QUOR_pointX,
    (void (*)(void))QUOR_pointY,          (void (*)(void))QUOR_filterNew,
    (void (*)(void))QUOR_filterFree,      (void (*)(void))QUOR_filterAddTypeCode,
    (void (*)(void))QUOR_searchNew,       (void (*)(void))QUOR_searchFree,
    (void (*)(void))QUOR_searchBegin,     (void (*)(void))QUOR_searchBeginOrderedByDistanceA,
    (void (*)(void))QUOR_searchNext,      (void (*)(void))QUOR_searchStop,
    (void (*)(void))QUOR_searchGetTypeCode, (void (*)(void))QUOR_searchGetPoint,
    (void (*)(void))QUOR_searchGetNearestPoint, (void (*)(void))QUOR_searchGetNameSize,
    (void (*)(void))QUOR_searchGetNameType, (void (*)(void))QUOR_searchGetNameValue,
    (void (*)(void))QUOR_searchGetGroups,
    (void (*)(void))QUOR_routerNew,
    (void (*)(void))QUOR_routerFree,
    (void (*)(void))QUOR_routerClear,
    (void (*)(void))QUOR_routerConfigure,
    (void (*)(void))QUOR_routerAddStartPoint,
    (void (*)(void))QUOR_routerAddDestinationPoint,
    (void (*)(void))QUOR_routerStart,
    (void (*)(void))QUOR_routerStep,
    (void (*)(void))QUOR_routerHasResult,
    (void (*)(void))QUOR_routerGetProgress,
    (void (*)(void))QUOR_routerGetStatus,
    (void (*)(void))QUOR_routerGetPath,
    (void (*)(void))QUOR_pathNew,
    (void (*)(void))QUOR_pathFree,
    (void (*)(void))QUOR_pathBeginPoints,
    (void (*)(void))QUOR_pathGetPoint,
    (void (*)(void))QUOR_pathNextPoint,
    (void (*)(void))QUOR_pathDescNew,
    (void (*)(void))QUOR_pathDescFree,
    (void (*)(void))QUOR_pathDescGetSize,
    (void (*)(void))QUOR_pathDescGetLongitude,
    (void (*)(void))QUOR_pathDescGetLatitude,
    (void (*)(void))QUOR_geocoderNew,
    (void (*)(void))QUOR_geocoderNewCopy, (void (*)(void))QUOR_geocoderFree,
    (void (*)(void))QUOR_geocoderStart,   (void (*)(void))QUOR_geocoderGetResult,
};

static int fail(const char* what) {
    fprintf(stderr, "%s\n", what);
    return 1;
}

int main(void) {
    size_t i;
    QUOR_Constant point = QUOR_constantGet("QUOR_SEARCH_POINT");
    const char* name = QUOR_constantToString(point);
    QUOR_Point* p;
    QUOR_Filter* f;
    for (i = 0; i < sizeof exported / sizeof exported[0]; ++i) {
        if (exported[i] == NULL) return fail("missing entry point");
    }
    if (point == NULL || name == NULL || strcmp(name, "QUOR_SEARCH_POINT") != 0) return fail("lookup failed");
    if (QUOR_constantGet("QUOR_SEARCH_POINT") != point) return fail("second lookup gave another handle");

    /* A new point holds the invalid position: x 0xFFFFFFFF, y 0x446536B1 in engine words. */
    p = QUOR_pointNew();
    if (p == NULL) return fail("no point");
    if (fabs(QUOR_pointX(p) - 179.99999991618097) > 1e-9 || fabs(QUOR_pointY(p) + 41.909508439712226) > 1e-9) {
        return fail("new point reads wrong");
    }
    QUOR_pointFree(p);
    if (QUOR_pointX(NULL) != 0.0 || QUOR_pointY(NULL) != 0.0) return fail("null point reads a value");

    f = QUOR_filterNew();
    if (f == NULL) return fail("no filter");
    QUOR_filterAddTypeCode(f, "31011010,31011020(50)");
    QUOR_filterAddTypeCode(f, NULL);
    QUOR_filterFree(f);

    /* No database: no search, and every call on the null search answers its failure value. */
    if (QUOR_searchNew(NULL, point) != NULL) return fail("search without a database");
    if (QUOR_searchBegin(NULL, NULL) || QUOR_searchNext(NULL)) return fail("null search began");
    if (strcmp(QUOR_searchGetTypeCode(NULL), "(null)") != 0) return fail("null search has a type code");
    if (QUOR_searchGetNameSize(NULL) != 0 || QUOR_searchGetGroups(NULL, "country=*") != 0) {
        return fail("null search has names");
    }
    QUOR_searchStop(NULL);
    QUOR_searchFree(NULL);

    /* No database: no router; a null database makes a path of its own. */
    if (QUOR_routerNew(NULL) != NULL) return fail("router without a database");
    if (QUOR_routerStart(NULL) || QUOR_routerStep(NULL, 1) || QUOR_routerHasResult(NULL)) return fail("null router ran");
    if (QUOR_routerGetStatus(NULL) != NULL || QUOR_routerGetProgress(NULL) != 0.0) return fail("null router has a status");
    {
        QUOR_Path* path = QUOR_pathNew(NULL);
        if (path == NULL) return fail("no path without a database");
        if (QUOR_pathBeginPoints(path) || QUOR_pathNextPoint(path)) return fail("empty path has points");
        {
            /* An empty path has no entries; every index reads NaN. */
            QUOR_PathDesc* desc = QUOR_pathDescNew(path, 0, NULL);
            if (desc == NULL) return fail("no description of an empty path");
            if (QUOR_pathDescGetSize(desc) != 0) return fail("empty path has entries");
            if (!isnan(QUOR_pathDescGetLongitude(desc, 0)) || !isnan(QUOR_pathDescGetLatitude(desc, -1))) {
                return fail("entry outside the description has a position");
            }
            QUOR_pathDescFree(desc);
        }
        QUOR_pathFree(path);
    }
    if (QUOR_pathDescNew(NULL, 1, "") != NULL || QUOR_pathDescGetSize(NULL) != 0) return fail("null path described");
    if (!isnan(QUOR_pathDescGetLongitude(NULL, 0)) || !isnan(QUOR_pathDescGetLatitude(NULL, 0))) {
        return fail("null description has a position");
    }
    QUOR_pathDescFree(NULL);
    QUOR_routerFree(NULL);
    QUOR_pathFree(NULL);
    /* No database: no geocoder, and the null geocoder answers its failure values. */
    if (QUOR_geocoderNew(NULL) != NULL || QUOR_geocoderNewCopy(NULL) != NULL) return fail("geocoder without a database");
    if (QUOR_geocoderStart(NULL, "Hauptstrasse", NULL) != 0 || QUOR_geocoderGetResult(NULL, 0) != NULL) {
        return fail("null geocoder answered");
    }
    QUOR_geocoderFree(NULL);

    QUOR_databaseSetLocale(NULL, "de");
    QUOR_pointFree(NULL);
    QUOR_filterFree(NULL);
    return 0;
}
