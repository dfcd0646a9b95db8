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
