/* A host's geocoding in plain C99: one query, every result as one line. */
#include <velmosdkqt/quor.h>

#include <string.h>

int capitestGeocode(QUOR_Database* database, const char* query, const char* fields, char* out, size_t size);

/* The number of results, -1 when a call failed or the text did not fit. */
int capitestGeocode(QUOR_Database* database, const char* query, const char* fields, char* out, size_t size) {
    QUOR_Geocoder* geocoder = QUOR_geocoderNew(database);
    size_t used = 0;
    int count;
    int i;
    if (size > 0) out[0] = '\0';
    if (geocoder == NULL) return -1;
    count = QUOR_geocoderStart(geocoder, query, fields);
    for (i = 0; i < count; ++i) {
        const char* line = QUOR_geocoderGetResult(geocoder, (unsigned int)i);
        size_t n = line == NULL ? 0 : strlen(line);
        if (line == NULL || used + n + 2 > size) {
            count = -1;
            break;
        }
        memcpy(out + used, line, n);
        used += n;
        out[used++] = '\n';
        out[used] = '\0';
    }
    if (count >= 0 && QUOR_geocoderGetResult(geocoder, (unsigned int)count) != NULL) count = -1;
    QUOR_geocoderFree(geocoder);
    return count;
}

int capitestFenwoCountryThenCity(QUOR_Database* database, const char* city, char* out, size_t size);

/* Structured entry from plain C: the first country's context passed back to list its cities. The
   number of cities, out holding the first city's line; -1 when a step failed. */
int capitestFenwoCountryThenCity(QUOR_Database* database, const char* city, char* out, size_t size) {
    QUOR_Geocoder* geocoder = QUOR_geocoderNew(database);
    const char* line;
    const char* context;
    size_t length;
    char fields[256];
    int count = -1;
    if (size > 0) out[0] = '\0';
    if (geocoder == NULL) return -1;
    if (QUOR_geocoderStart(geocoder, "", "strategy=fenwo|output=country") < 1) goto done;
    line = QUOR_geocoderGetResult(geocoder, 0);
    context = line == NULL ? NULL : strstr(line, "|context=");
    if (context == NULL) goto done;
    context += strlen("|context=");
    length = strcspn(context, "|");
    if (length + 64 > sizeof fields) goto done;
    strcpy(fields, "strategy=fenwo|output=city|context=");
    strncat(fields, context, length);
    count = QUOR_geocoderStart(geocoder, city, fields);
    line = count > 0 ? QUOR_geocoderGetResult(geocoder, 0) : NULL;
    if (line != NULL && strlen(line) < size) strcpy(out, line);
done:
    QUOR_geocoderFree(geocoder);
    return count;
}
