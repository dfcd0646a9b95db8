/* A host's walk over a search, in plain C99: each result as one line of its type code, reference
   point in degrees and names. */
#include <velmosdkqt/quor.h>

#include <stdio.h>
#include <string.h>

int capitestWalkSearch(QUOR_Database* database, const char* kindName, char* out, size_t size);

/* Appends text; 0 when it does not fit. */
static int append(char* out, size_t size, size_t* used, const char* text) {
    size_t n = strlen(text);
    if (*used + n + 1 > size) return 0;
    memcpy(out + *used, text, n + 1);
    *used += n;
    return 1;
}

/* The number of results, -1 when a call failed or the text did not fit. */
int capitestWalkSearch(QUOR_Database* database, const char* kindName, char* out, size_t size) {
    QUOR_Search* search = QUOR_searchNew(database, QUOR_constantGet(kindName));
    QUOR_Filter* filter = QUOR_filterNew();
    QUOR_Point* point = QUOR_pointNew();
    size_t used = 0;
    int results = 0;
    bool ok;
    char line[64];
    if (size > 0) out[0] = '\0';
    if (search == NULL || filter == NULL || point == NULL) results = -1;
    for (ok = results == 0 && QUOR_searchBegin(search, filter); ok; ok = QUOR_searchNext(search)) {
        int i;
        int names = QUOR_searchGetNameSize(search);
        QUOR_searchGetPoint(search, point);
        snprintf(line, sizeof line, "|%.9f|%.9f", QUOR_pointX(point), QUOR_pointY(point));
        if (!append(out, size, &used, QUOR_searchGetTypeCode(search)) || !append(out, size, &used, line)) {
            results = -1;
            break;
        }
        for (i = 0; i < names; ++i) {
            if (!append(out, size, &used, "|") || !append(out, size, &used, QUOR_searchGetNameType(search, i)) ||
                !append(out, size, &used, ":") || !append(out, size, &used, QUOR_searchGetNameValue(search, i))) {
                results = -1;
                break;
            }
        }
        if (results < 0 || !append(out, size, &used, "\n")) {
            results = -1;
            break;
        }
        ++results;
    }
    QUOR_searchStop(search);
    QUOR_pointFree(point);
    QUOR_filterFree(filter);
    QUOR_searchFree(search);
    return results;
}
