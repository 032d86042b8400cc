/** Error reports, the version record and aligned memory. */
#ifndef VEK_CORE_H
#define VEK_CORE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Status and reports ----
 *
 * Each thread has its own status, error mode and report handler. A function that fails stores a
 * status and calls the handler. They live, with the thread's cached transform tables, until the
 * thread ends. When the DLL is unloaded only the unloading thread's are freed. */

/** What the built-in handlers do about a report. */
typedef int VekErrMode;
#define VEK_ErrModeLeaf 0   /**< The default: end the process, or ask whether to. */
#define VEK_ErrModeParent 1 /**< Show the report and go on. */
#define VEK_ErrModeSilent 2 /**< Go on. */

/** A report handler. It runs on the failing thread, inside the failing call; any of the texts may
 *  be NULL. It should return `status`: on 0, a few functions go on after a failed inner call. */
typedef VekStatus(VEK_CALL* VekErrorHandler)(VekStatus status, const char* funcName,
                                             const char* message, const char* fileName, int line);

/** The thread's status. Success does not clear it: it stays until the next failure or
 *  vekSetErrStatus, except that some functions, which say so, reset it to 0.
 *  @{ */
VEK_API VekStatus VEK_CALL vekGetErrStatus(void);
VEK_API void VEK_CALL vekSetErrStatus(VekStatus status);
/** @} */

/** The thread's error mode. Any value can be stored.
 *  @{ */
VEK_API VekErrMode VEK_CALL vekGetErrMode(void);
VEK_API void VEK_CALL vekSetErrMode(VekErrMode mode);
/** @} */

/** Installs the thread's handler and returns the previous one. NULL installs vekGuiBoxReport. */
VEK_API VekErrorHandler VEK_CALL vekRedirectError(VekErrorHandler handler);

/** Makes a report: stores `status`, calls the thread's handler and returns its result.
 *
 *  VEK_STATUS_BACKTRACE and VEK_STATUS_AUTOTRACE are not stored, so that the failure that they
 *  follow stays readable. Status 0 is stored and calls no handler. */
VEK_API VekStatus VEK_CALL vekError(VekStatus status, const char* funcName, const char* message,
                                    const char* fileName, int line);

/** The static text of a status. Codes without one, VEK_STATUS_DIV_BY_ZERO, VEK_STATUS_BAD_SIZE
 *  and those below -14 among them, give "Unknown error or status code". */
VEK_API const char* VEK_CALL vekErrorStr(VekStatus status);

/** The built-in handlers. They return `status` unless they end the process.
 *
 *                      VEK_ErrModeLeaf          VEK_ErrModeParent     other modes
 *      vekGuiBoxReport  asks whether to end      asks whether to go on  nothing
 *      vekStdErrReport  prints, then exit(1)     prints                 prints unless silent
 *      vekNulDevReport  exit(1) without a word   nothing                nothing
 *
 *  vekGuiBoxReport is every thread's default. On Windows it shows a message box, whose caption
 *  names the stored status. Elsewhere it prints to standard error and asks only when standard
 *  input and standard error are both terminals, so an unattended program always goes on.
 *  @{ */
VEK_API VekStatus VEK_CALL vekGuiBoxReport(VekStatus status, const char* funcName,
                                           const char* message, const char* fileName, int line);
VEK_API VekStatus VEK_CALL vekStdErrReport(VekStatus status, const char* funcName,
                                           const char* message, const char* fileName, int line);
VEK_API VekStatus VEK_CALL vekNulDevReport(VekStatus status, const char* funcName,
                                           const char* message, const char* fileName, int line);
/** @} */

/* ---- Version ---- */

/** The texts are fixed: they are the same on every platform and do not follow the build. */
typedef struct VekLibVersion {
  int major;
  int minor;
  int build;
  const char* name;
  const char* version;
  const char* internalVersion;
  const char* buildDate;
  const char* callConv;
} VekLibVersion;

/** The library's static version record. */
VEK_API const VekLibVersion* VEK_CALL vekGetLibVersion(void);

/* ---- Memory ---- */

/** An uninitialised block of n elements (bytes for vekMalloc) on a 32-byte boundary, which must be
 *  released with vekFree. n may be 0. The result is NULL, without a report, when n is negative,
 *  when the block and 36 bytes of overhead reach 4 GB, or when memory is exhausted.
 *  @{ */
VEK_API void* VEK_CALL vekMalloc(int n);
VEK_API float* VEK_CALL veksMalloc(int n);
VEK_API double* VEK_CALL vekdMalloc(int n);
VEK_API SCplx* VEK_CALL vekcMalloc(int n);
VEK_API DCplx* VEK_CALL vekzMalloc(int n);
VEK_API short* VEK_CALL vekwMalloc(int n);
VEK_API WCplx* VEK_CALL vekvMalloc(int n);
VEK_API int* VEK_CALL vekiMalloc(int n);
VEK_API ICplx* VEK_CALL vekjMalloc(int n);
/** @} */

/** Releases a block from one of the functions above. NULL is ignored. */
VEK_API void VEK_CALL vekFree(void* p);

#ifdef __cplusplus
}
#endif

#endif
