/* A C host of the installed library: names a constant, makes a point and reads it back. */
#include <stdio.h>
#include <string.h>

#include <velmosdkqt/quor.h>

int main(void) {
    QUOR_Constant finished = QUOR_constantGet("QUOR_ROUTER_FINISHED_WITH_RESULT");
    const char* name = QUOR_constantToString(finished);
    QUOR_Point* point = QUOR_pointNew();
    if (point == NULL || name == NULL || strcmp(name, "QUOR_ROUTER_FINISHED_WITH_RESULT") != 0) {
        fprintf(stderr, "the installed library answered wrongly\n");
        return 1;
    }
    printf("constant %s, point at %g %g\n", name, QUOR_pointX(point), QUOR_pointY(point));
    QUOR_pointFree(point);
    return 0;
}
