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

#ifdef __cplusplus
}
#endif

#endif
