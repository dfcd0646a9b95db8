/* A host's route in plain C99: a router between two positions stepped in batches, the walk of its
   path and the positions of its description's entries, as longitude and latitude pairs. */
#include <velmosdkqt/quor.h>

#include <stddef.h>

int capitestWalkRoute(QUOR_Database* database, const double from[2], const double to[2], double* points,
                      int capacity, double* entries, int* entryCount);

/* The number of points written (at most capacity), -1 when no route was found or a call failed.
   entries receives the positions of up to capacity entries, their number in entryCount. */
int capitestWalkRoute(QUOR_Database* database, const double from[2], const double to[2], double* points,
                      int capacity, double* entries, int* entryCount) {
    QUOR_Router* router = QUOR_routerNew(database);
    QUOR_Path* path = QUOR_pathNew(database);
    QUOR_Point* point = QUOR_pointNew();
    int count = -1;
    if (router != NULL && path != NULL && point != NULL) {
        bool on;
        QUOR_routerAddStartPoint(router, from[0], from[1], 50.0, -1);
        QUOR_routerAddDestinationPoint(router, to[0], to[1], 50.0, -1);
        if (QUOR_routerStart(router)) {
            while (QUOR_routerStep(router, 16)) {
            }
        }
        if (QUOR_routerHasResult(router)) {
            count = 0;
            QUOR_routerGetPath(router, path);
            for (on = QUOR_pathBeginPoints(path); on && count < capacity; on = QUOR_pathNextPoint(path)) {
                QUOR_pathGetPoint(path, point);
                points[2 * count] = QUOR_pointX(point);
                points[2 * count + 1] = QUOR_pointY(point);
                ++count;
            }
            {
                QUOR_PathDesc* desc = QUOR_pathDescNew(path, 1, "vehicle=car|locale=en_US");
                int i;
                *entryCount = 0;
                for (i = 0; i < QUOR_pathDescGetSize(desc) && i < capacity; ++i) {
                    entries[2 * i] = QUOR_pathDescGetLongitude(desc, i);
                    entries[2 * i + 1] = QUOR_pathDescGetLatitude(desc, i);
                    ++*entryCount;
                }
                QUOR_pathDescFree(desc);
            }
        }
    }
    QUOR_pointFree(point);
    QUOR_pathFree(path);
    QUOR_routerFree(router);
    return count;
}
