/* The C interface of velmosdkqt. Plain C99; every call is serialised by one process-wide lock. */
#ifndef VELMOSDKQT_QUOR_H
#define VELMOSDKQT_QUOR_H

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

#ifdef __cplusplus
}
#endif

#endif
