/* The public header as a C99 host sees it, against the shared library alone. */
#include <velmosdkqt/quor.h>

#include <stdio.h>
#include <string.h>

int main(void) {
    QUOR_Constant point = QUOR_constantGet("QUOR_SEARCH_POINT");
    const char* name = QUOR_constantToString(point);
    if (point == NULL || name == NULL || strcmp(name, "QUOR_SEARCH_POINT") != 0) {
        fprintf(stderr, "lookup failed\n");
        return 1;
    }
    if (QUOR_constantGet("QUOR_SEARCH_POINT") != point) {
        fprintf(stderr, "second lookup gave another handle\n");
        return 1;
    }
    return 0;
}
