/* The C interface of velmosdkqt. Plain C99.

   Every call is serialised by one process-wide lock, but a sequence of calls is not atomic: another
   thread may call in between.

   Handles are pointers to incomplete types: a host holds and passes them but cannot read them.
   The library checks every handle it is given against the handles of that family it issued and
   has not freed; a null, forged, freed or other-family handle changes nothing and gives the
   function's failure value, and a Free function ignores it. A freed handle whose address a later
   handle of the same family reuses cannot be told apart from that later handle. */
#ifndef VELMOSDKQT_QUOR_H
#define VELMOSDKQT_QUOR_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A named constant. Handles can be held, compared and passed back; their contents are private.
   A handle stays valid until the library is unloaded. */
typedef struct QUOR_ConstantCell* QUOR_Constant;

/* The constant of that exact, case-sensitive name. An unknown or null name ends the process
   with exit code 3. */
QUOR_Constant QUOR_constantGet(const char* name);

/* The constant's name; for a null handle the names of all constants in byte order, joined by
   "|"; "(null)" for a handle that is no constant. The text belongs to the library. */
const char* QUOR_constantToString(QUOR_Constant constant);

/* A database of maps. Databases are made by the library's map loader; a database must outlive
   every handle made on it. */
typedef struct QUOR_DatabaseHandle QUOR_Database;

/* Sets the locale name that searches and group lookups of the database use. The text is copied;
   equal texts share one stored name. A null locale gives "DEFAULT", the locale of a new database.
   Failure (no database): nothing changes. */
void QUOR_databaseSetLocale(QUOR_Database* database, const char* locale);

/* A point in engine coordinates. */
typedef struct QUOR_PointHandle QUOR_Point;

/* A new point holding no position; null when memory runs out. */
QUOR_Point* QUOR_pointNew(void);

/* Frees the point; null is ignored. */
void QUOR_pointFree(QUOR_Point* point);

/* The point's x (longitude in degrees with the default output) or y (latitude) in the output
   projection. The conversion is shared by all threads. Failure (no point, failed transform): 0.0. */
double QUOR_pointX(const QUOR_Point* point);
double QUOR_pointY(const QUOR_Point* point);

/* A set of type codes that element searches accept. */
typedef struct QUOR_FilterHandle QUOR_Filter;

/* A new filter accepting everything and both directions of lines; null when memory runs out. */
QUOR_Filter* QUOR_filterNew(void);

/* Frees the filter; null is ignored. */
void QUOR_filterFree(QUOR_Filter* filter);

/* Adds type codes from text: entries separated by ";", "," or "|", each a type code or the name of
   a type-code group, with an optional minimum size in metres in parentheses at its end, as
   "31011010,31011020(50)". Blanks are removed; an empty entry adds the empty code. Failure (no
   filter, null text): nothing changes. */
void QUOR_filterAddTypeCode(QUOR_Filter* filter, const char* text);

/* A search over the maps of a database: one kind of element (QUOR_SEARCH_POINT,
   QUOR_SEARCH_POLYLINE, QUOR_SEARCH_MULTI_POLYLINE, QUOR_SEARCH_POLYGON, QUOR_SEARCH_ADJACENCY) or
   the map groups of QUOR_SEARCH_NAMES. The database must outlive the search. */
typedef struct QUOR_SearchHandle QUOR_Search;

/* A new search of that kind on the database. A null kind or a constant that is no search kind ends
   the process with exit code 3. Failure (no database, memory runs out): null. */
QUOR_Search* QUOR_searchNew(QUOR_Database* database, QUOR_Constant kind);

/* Frees the search and its results; null is ignored. */
void QUOR_searchFree(QUOR_Search* search);

/* Begins the search over the elements the filter accepts; true when it stands on a first result.
   A search that runs (begun and not stopped, also after its last result) is not begun again:
   false, nothing changes. Names and adjacency searches answer false. Failure (no search, no
   filter): false. */
bool QUOR_searchBegin(QUOR_Search* search, QUOR_Filter* filter);

/* As QUOR_searchBegin, nearest first: the elements within radius metres of the position given in
   degrees; a radius of exactly 1e10 sets no limit, and 0 on an area search gives the areas
   containing the position. Failure: false. */
bool QUOR_searchBeginOrderedByDistanceA(QUOR_Search* search, QUOR_Filter* filter, double longitude, double latitude,
                                        double radius);

/* Moves to the next result; true when there is one. False, without moving, on a search that is
   not running or stands on no result, and on names and adjacency searches. Failure: false. */
bool QUOR_searchNext(QUOR_Search* search);

/* Ends the iteration; the search can be begun again. A names search loses its names. Failure:
   nothing changes. */
void QUOR_searchStop(QUOR_Search* search);

/* The calls below read the result the search stands on: after a begin or next that answered
   true, until the next call that moves or stops it. Standing on no result they answer as told
   below. Texts belong to the library; a name text stays valid while the search stays on the same
   result. */

/* The result's type code, as "31011010"; "(null)" for an element without type code; "" on a names
   search and without a result. Failure: "(null)". */
const char* QUOR_searchGetTypeCode(QUOR_Search* search);

/* Writes the result's reference position into the point (its z stays): a point's position, the
   centre of an area's bounding box, the first point of an edge in the direction of travel, the
   start of a composed line. Writes nothing without a result or on failure. */
void QUOR_searchGetPoint(QUOR_Search* search, QUOR_Point* point);

/* The distance in metres from the position given in degrees to the nearest point of the current
   edge or composed line, whose position is written into the point. Points and areas answer 0.0
   and write nothing; a line without a segment, and a line search without a result, answer 1e10
   and write nothing. Failure: 0.0, nothing written. */
double QUOR_searchGetNearestPoint(QUOR_Search* search, double longitude, double latitude, QUOR_Point* point);

/* The number of names of the result (on a names search: of its list). Failure, no result: 0. */
int QUOR_searchGetNameSize(QUOR_Search* search);

/* Name i's type and text, for i from 0 to QUOR_searchGetNameSize - 1. "(null)" for any other i, a
   name without type, a text that cannot be read, no result, and on failure. */
const char* QUOR_searchGetNameType(QUOR_Search* search, int i);
const char* QUOR_searchGetNameValue(QUOR_Search* search, int i);

/* Names search: fills its list with the map groups of the database's maps that match the
   expression (for example "country=*"), in the database's locale or else "DEFAULT", one name per
   distinct group, its type the group key and its text the value. Returns the new number of names.
   Other kinds and a null expression: 0, nothing changes. */
int QUOR_searchGetGroups(QUOR_Search* search, const char* expression);

/* A route calculation between start and destination points over the road edges of a database's
   maps. A router must not outlive its database. */
typedef struct QUOR_RouterHandle QUOR_Router;

/* A path: the elements of a route and one walk over their points. A path must not outlive its
   database. */
typedef struct QUOR_PathHandle QUOR_Path;

/* A new router on the database, with no points and the default profile. Failure (no database,
   memory runs out): null. */
QUOR_Router* QUOR_routerNew(QUOR_Database* database);

/* Frees the router; null is ignored. */
void QUOR_routerFree(QUOR_Router* router);

/* Drops the profile (the next start uses the default), the points, the result and the earlier
   results. Failure: nothing changes. */
void QUOR_routerClear(QUOR_Router* router);

/* Replaces the routing profile by the one in the text; the text is copied. Failure (no router,
   null profile): nothing changes. */
void QUOR_routerConfigure(QUOR_Router* router, const char* profile);

/* Adds a start or destination point given in degrees, to be attached to a road within radius
   metres; option is the largest number of edges to attach it to, and 4711 marks an indoor point.
   A point that a running calculation refuses is dropped without a report. Failure: nothing
   changes. */
void QUOR_routerAddStartPoint(QUOR_Router* router, double longitude, double latitude, double radius, int option);
void QUOR_routerAddDestinationPoint(QUOR_Router* router, double longitude, double latitude, double radius,
                                    int option);

/* Begins a calculation afresh; a start after a result computes an alternative on the same points.
   True while the calculation still runs: one that finishes at once answers false. Failure: false. */
bool QUOR_routerStart(QUOR_Router* router);

/* Runs up to count steps of the calculation, stopping when it ends; true while it still runs.
   Count 0 runs nothing. The lock is held for the whole batch, so a responsive host uses small
   counts. Failure: false. */
bool QUOR_routerStep(QUOR_Router* router, unsigned int count);

/* True when the router holds a result. Failure: false. */
bool QUOR_routerHasResult(QUOR_Router* router);

/* How far the calculation is, from 0 to 1, never falling during one calculation. Failure: 0.0. */
double QUOR_routerGetProgress(QUOR_Router* router);

/* The router status constant: QUOR_ROUTER_RUNNING while a calculation runs,
   QUOR_ROUTER_FINISHED_WITH_RESULT with a result, else why none was found; a router never started
   answers QUOR_ROUTER_STOPPED. The constant belongs to the library. Failure: null. */
QUOR_Constant QUOR_routerGetStatus(QUOR_Router* router);

/* Empties the path and, when the router has a result, copies the result into it; the path then
   uses the router's database. A walk begun on the path before ends. Failure (either null):
   nothing changes. */
void QUOR_routerGetPath(QUOR_Router* router, QUOR_Path* path);

/* A new empty path on the database. A null database gives a path without a database, whose map
   elements yield no points until QUOR_routerGetPath gives it one. Failure (a database that is not
   one, memory runs out): null. */
QUOR_Path* QUOR_pathNew(QUOR_Database* database);

/* Frees the path; null is ignored. */
void QUOR_pathFree(QUOR_Path* path);

/* Begins the walk over the path's points: every point of the first element, then every point but
   the first of each later element. True when it stands on a first point. Other paths, their walks,
   descriptions and routers leave the walk alone; a change of the path (QUOR_routerGetPath into it)
   ends it: begin again. Maps opened or closed on the database interrupt it: QUOR_pathNextPoint
   answers false and QUOR_pathGetPoint writes nothing. Failure: false. */
bool QUOR_pathBeginPoints(QUOR_Path* path);

/* Writes the walk's current position into the point: the invalid position when the walk stands on
   no point or was ended. Failure (an interrupted walk among them): nothing written. */
void QUOR_pathGetPoint(QUOR_Path* path, QUOR_Point* point);

/* Moves the walk to the next point; true when it stands on one. False before any
   QUOR_pathBeginPoints, after the walk was ended and while it is interrupted. Failure: false. */
bool QUOR_pathNextPoint(QUOR_Path* path);

/* A route description: the manoeuvres of a path, one entry per element with points plus the
   destination, each at the position where its element begins. */
typedef struct QUOR_PathDescHandle QUOR_PathDesc;

/* A new description of the path. A flag other than 0 uses the path's database for the junction
   analysis and the locale default. options is an option text, for example
   "vehicle=car|verbosity=3|locale=en_US|types=31011040(13.9),31011050(8.3)" (the road type codes
   with their speeds in metres per second); null means "". The description keeps nothing of the
   path and may outlive it; a walk begun on the path goes on. A malformed
   time scale (a "timesc#" entry) in the options ends the process with exit code 3. Failure (no
   path, memory runs out): null. */
QUOR_PathDesc* QUOR_pathDescNew(QUOR_Path* path, int flag, const char* options);

/* Frees the description; null is ignored. */
void QUOR_pathDescFree(QUOR_PathDesc* desc);

/* The number of entries: 0 for an empty path. Failure: 0. */
int QUOR_pathDescGetSize(QUOR_PathDesc* desc);

/* The longitude and latitude in degrees of entry i. The index is checked: i below 0 or not below
   the size, and a null description, give a quiet NaN. */
double QUOR_pathDescGetLongitude(QUOR_PathDesc* desc, int i);
double QUOR_pathDescGetLatitude(QUOR_PathDesc* desc, int i);

/* Geocoding. A geocoder runs one query at a time on a database, which must outlive it, and keeps
   the results of its last run. */
typedef struct QUOR_GeocoderHandle QUOR_Geocoder;

/* A new geocoder on the database, without results. Failure, a null or unknown database: NULL. */
QUOR_Geocoder* QUOR_geocoderNew(QUOR_Database* database);

/* A new geocoder on the same database with copies of the results and of the result text last
   read. It has no options and does not share the original's structured-entry contexts: a context
   written by one handle is read only by that handle. Failure, a null geocoder: NULL. */
QUOR_Geocoder* QUOR_geocoderNewCopy(QUOR_Geocoder* geocoder);

/* Ends the geocoder; NULL is ignored. */
void QUOR_geocoderFree(QUOR_Geocoder* geocoder);

/* Runs the query, with the field list ("name=value|name=value", blanks removed, appended to the
   query as "[name=value]" tokens in byte order of the names; NULL: the query alone). Returns the
   number of results now held. Failure, a null geocoder or query: 0, the results unchanged. */
int QUOR_geocoderStart(QUOR_Geocoder* geocoder, const char* query, const char* fields);

/* Result index as one line of text, valid until the next QUOR_geocoderGetResult,
   QUOR_geocoderStart or QUOR_geocoderFree on this geocoder. NULL at or beyond the number of
   results, and on failure or a null geocoder. */
const char* QUOR_geocoderGetResult(QUOR_Geocoder* geocoder, unsigned int index);

#ifdef __cplusplus
}
#endif

#endif
