// SPDX-License-Identifier: MIT
// Export macros of the host libraries. Every function that libmx or libmex
// offers carries its library's macro on its definition: dllexport while the
// library itself is built as a Windows DLL, default visibility elsewhere
// (the libraries are built with hidden visibility, so what lacks the macro
// stays internal on every platform alike).
#ifndef VORNALEK_HOST_EXPORT_H
#define VORNALEK_HOST_EXPORT_H

#if defined(_WIN32)
#if defined(VORNALEK_BUILDING_MX)
#define VORNALEK_MX_EXPORT __declspec(dllexport)
#else
#define VORNALEK_MX_EXPORT
#endif
#if defined(VORNALEK_BUILDING_MEX)
#define VORNALEK_MEX_EXPORT __declspec(dllexport)
#else
#define VORNALEK_MEX_EXPORT
#endif
#else
#define VORNALEK_MX_EXPORT __attribute__((visibility("default")))
#define VORNALEK_MEX_EXPORT __attribute__((visibility("default")))
#endif

#endif
