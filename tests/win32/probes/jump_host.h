// A stand-in for libmex reduced to its call boundary: probeCall runs a
// function of a module and returns the text that probeRaise ended it with.
#ifndef VORNALEK_PROBE_JUMP_HOST_H
#define VORNALEK_PROBE_JUMP_HOST_H

#if defined(PROBE_BUILDING_HOST)
#define PROBE_HOST_API __declspec(dllexport)
#else
#define PROBE_HOST_API __declspec(dllimport)
#endif

extern "C" {

typedef void (*probeEntryFn)(int depth, int raise);

// Calls fn(depth, raise); returns null when it returned, else the text it
// raised.
PROBE_HOST_API const char* probeCall(probeEntryFn fn, int depth, int raise);

// Ends the innermost probeCall with msg; does not return.
PROBE_HOST_API __attribute__((noreturn)) void probeRaise(const char* msg);
}

#endif
