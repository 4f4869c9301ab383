// SPDX-License-Identifier: MIT
// The host interface of the module: the per-block record (SimStruct) with its
// records and accessors, and the array and MEX functions of the host libraries.
//
// The numbers of the protocol (flag codes, data type ids, element widths)
// are in protocol.h, included here.
//
// The record layout is ours; every host that runs the module (our stand-in
// engine, the Octave engine) fills it through this header. Block code reaches
// the record only through the ss* accessors below, never through its fields.
//
// Array and MEX functions: against our stand-in libraries they are declared
// here; when VORNALEK_HOST_OCTAVE or VORNALEK_HOST_SCILAB is defined they
// come from that host's own <mex.h>, whose declarations the module then uses
// unchanged (Scilab's counts sizes as int where the others use size_t).
#ifndef VORNALEK_HOST_INTERFACE_H
#define VORNALEK_HOST_INTERFACE_H

#include <cstddef>
#include <cstdint>

#include "protocol.h"

#if defined(VORNALEK_HOST_OCTAVE) || defined(VORNALEK_HOST_SCILAB)
#include <mex.h>
#else
extern "C" {
typedef struct mxArray_tag mxArray;
typedef size_t mwSize;
typedef size_t mwIndex;
typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

double* mxGetPr(const mxArray* pa);
size_t mxGetM(const mxArray* pa);
size_t mxGetN(const mxArray* pa);
size_t mxGetNumberOfElements(const mxArray* pa);
bool mxIsComplex(const mxArray* pa);
bool mxIsNumeric(const mxArray* pa);
bool mxIsEmpty(const mxArray* pa);
bool mxIsSparse(const mxArray* pa);
bool mxIsFinite(double value);
// Class tests: the block reads numeric parameters as doubles and texts only
// from character arrays; the gateway reads FLAG in its own class.
bool mxIsDouble(const mxArray* pa);
bool mxIsChar(const mxArray* pa);
const char* mxGetClassName(const mxArray* pa);
size_t mxGetElementSize(const mxArray* pa);
void* mxGetData(const mxArray* pa);
mwIndex* mxGetJc(const mxArray* pa);
mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag);
int mxGetString(const mxArray* pa, char* buf, mwSize buflen);
void* mxCalloc(size_t n, size_t size);
#if defined(__GNUC__)
__attribute__((noreturn))
#endif
void mexErrMsgTxt(const char* msg);
}
#endif

// A count or size of a host's array (mxGetNumberOfElements,
// mxGetElementSize) as size_t, whichever type the host's <mex.h> gives it:
// Scilab's gives int, where a negative count, which no host gives, counts
// as none.
inline size_t arrayCount(size_t n) { return n; }
inline size_t arrayCount(int n) { return n < 0 ? 0 : static_cast<size_t>(n); }

typedef struct SimStruct_tag SimStruct;

// The module's one export, the entry of every call of the host.
#if defined(_WIN32)
#define VORNALEK_EXPORT __declspec(dllexport)
#else
#define VORNALEK_EXPORT __attribute__((visibility("default")))
#endif
extern "C" VORNALEK_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                            const mxArray* prhs[]);

// Method shapes. None returns a value.
typedef void (*ssMethod)(SimStruct* S);
typedef void (*ssOutputsMethod)(SimStruct* S, int32_t tid);
typedef void (*ssPortValueMethod)(SimStruct* S, int32_t port, int32_t value);
typedef void (*ssPortDimsMethod)(SimStruct* S, int32_t port, const void* dimsInfo);
typedef void (*ssPortSampleTimeMethod)(SimStruct* S, int32_t port, double sampleTime,
                                       double offsetTime);
typedef void (*ssPropagationMethod)(SimStruct* S, int32_t value);
// A width slot holds either a ssPortValueMethod (width) or a ssPortDimsMethod
// (dimension information); bit 0 of the flags word tells which. It is stored
// as this generic type and converted back to the type it was stored with.
typedef void (*ssAnyMethod)(void);
// Port-count setter: returns nonzero when the count is stored and the port
// records exist.
typedef int (*ssPortCountSetter)(void* arg, int32_t count);

// Entries of the 38-integer sizes record.
enum {
    SIZES_NUM_CONT_STATES = 0,
    SIZES_NUM_DISC_STATES = 1,
    SIZES_NUM_OUTPUT_PORTS = 2,
    SIZES_NUM_INPUT_PORTS = 3,
    SIZES_CALL_ARGUMENT = 4,
    SIZES_NUM_SAMPLE_TIMES = 6,
    SIZES_NUM_SFCN_PARAMS = 7,
    SIZES_NUM_IWORK = 8,
    SIZES_NUM_RWORK = 9,
    SIZES_NUM_PWORK = 10,
    SIZES_CHECKSUM0 = 15,
    SIZES_CHECKSUM1 = 16,
    SIZES_CHECKSUM2 = 17,
    SIZES_CHECKSUM3 = 18,
    SIZES_VERSION = 19,
    SIZES_NUM_NONSAMPLED_ZCS = 20,
    SIZES_NUM_MODES = 22,
    SIZES_OPTIONS = 23,
    SIZES_FLAGS = 31,
    SIZES_COUNT = 38
};

// Record of one input port.
struct ssInputPortRecord {
    int32_t width;
    int32_t directFeedThrough;
    int32_t dataType;
    const void* const* signalPtrs;  // one reference per element of the signal
};

// Record of one output port.
struct ssOutputPortRecord {
    int32_t width;
    int32_t dataType;
};

// Model-information record. The simulation mode is its first field.
struct ssModelInfo {
    int32_t simMode;
    double t;               // current simulation time
    int32_t portValue;      // port call: width, type id, complexity or frame setting
    const void* dimsInfo;   // port call: dimension information
    double portSampleTime;  // port call: sample time
    double portOffsetTime;  // port call: offset
};

// Method slots; a null slot means the method is absent.
struct ssMethodSlots {
    ssMethod mdlInitializeSizes;
    ssMethod mdlInitializeSampleTimes;
    ssMethod mdlStart;
    ssMethod mdlCheckParameters;
    ssMethod mdlGetTimeOfNextVarHit;
    ssOutputsMethod mdlOutputs;
    ssMethod mdlZeroCrossings;
    ssMethod mdlTerminate;
    ssMethod mdlSetWorkWidths;
    ssPortValueMethod mdlSetInputPortDataType;
    ssPortValueMethod mdlSetOutputPortDataType;
    ssPortValueMethod mdlSetInputPortComplexSignal;
    ssPortValueMethod mdlSetOutputPortComplexSignal;
    ssPortSampleTimeMethod mdlSetInputPortSampleTime;
    ssPortSampleTimeMethod mdlSetOutputPortSampleTime;
    ssAnyMethod inputPortWidth;   // mdlSetInputPortWidth or mdlSetInputPortDimensionInfo
    ssAnyMethod outputPortWidth;  // mdlSetOutputPortWidth or mdlSetOutputPortDimensionInfo
};

// The host's secondary method table.
struct ssSecondaryMethods {
    ssPortValueMethod mdlSetInputPortFrameData;
    ssMethod mdlSetDefaultPortDimensionInfo;
    ssMethod mdlSetDefaultPortDataTypes;
    ssMethod mdlSetDefaultPortComplexSignals;
    ssPropagationMethod mdlInitializePropagationPass;
};

// The per-block record. Every field is valid when zero, so a record made
// zero-filled (mxCalloc) is an empty record.
struct SimStruct_tag {
    SimStruct* root;          // the root record holds the error status
    const char* errorStatus;  // constant message text; null means no error
    const char* modelName;
    const char* path;
    int32_t sizes[SIZES_COUNT];
    ssModelInfo* mdlInfo;
    ssPortCountSetter setNumInputPorts;
    void* setNumInputPortsArg;
    ssPortCountSetter setNumOutputPorts;
    void* setNumOutputPortsArg;
    ssInputPortRecord* inputPorts;
    ssOutputPortRecord* outputPorts;
    int32_t numParams;       // dialog parameter arrays supplied
    const mxArray** params;  // host-owned, read only
    double* sampleTimes;     // host's sample-time array
    double* offsetTimes;     // host's offset array
    void** pwork;            // host's pointer-work array
    ssMethodSlots methods;
    ssSecondaryMethods* secondary;
};

// ---- Accessors ----

// Error status.
inline void ssSetErrorStatus(SimStruct* S, const char* msg) { S->root->errorStatus = msg; }
inline const char* ssGetErrorStatus(const SimStruct* S) { return S->root->errorStatus; }

// Sizes record.
inline void ssSetNumContStates(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_CONT_STATES] = n; }
inline void ssSetNumDiscStates(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_DISC_STATES] = n; }
inline void ssSetNumSampleTimes(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_SAMPLE_TIMES] = n; }
inline void ssSetNumSFcnParams(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_SFCN_PARAMS] = n; }
inline void ssSetNumIWork(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_IWORK] = n; }
inline void ssSetNumRWork(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_RWORK] = n; }
inline void ssSetNumPWork(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_PWORK] = n; }
inline void ssSetNumNonsampledZCs(SimStruct* S, int32_t n) {
    S->sizes[SIZES_NUM_NONSAMPLED_ZCS] = n;
}
inline void ssSetNumModes(SimStruct* S, int32_t n) { S->sizes[SIZES_NUM_MODES] = n; }
inline uint32_t ssGetOptions(const SimStruct* S) {
    return static_cast<uint32_t>(S->sizes[SIZES_OPTIONS]);
}
inline void ssSetOptions(SimStruct* S, uint32_t options) {
    S->sizes[SIZES_OPTIONS] = static_cast<int32_t>(options);
}

// Port counts, through the host's setters.
inline int ssSetNumInputPorts(SimStruct* S, int32_t n) {
    return S->setNumInputPorts(S->setNumInputPortsArg, n);
}
inline int ssSetNumOutputPorts(SimStruct* S, int32_t n) {
    return S->setNumOutputPorts(S->setNumOutputPortsArg, n);
}

// Input ports.
inline void ssSetInputPortWidth(SimStruct* S, int32_t port, int32_t width) {
    S->inputPorts[port].width = width;
}
inline int32_t ssGetInputPortWidth(const SimStruct* S, int32_t port) {
    return S->inputPorts[port].width;
}
inline void ssSetInputPortDirectFeedThrough(SimStruct* S, int32_t port, int32_t on) {
    S->inputPorts[port].directFeedThrough = on;
}
inline void ssSetInputPortDataType(SimStruct* S, int32_t port, int32_t id) {
    S->inputPorts[port].dataType = id;
}
inline int32_t ssGetInputPortDataType(const SimStruct* S, int32_t port) {
    return S->inputPorts[port].dataType;
}
inline const void* const* ssGetInputPortSignalPtrs(const SimStruct* S, int32_t port) {
    return S->inputPorts[port].signalPtrs;
}

// Dialog parameters.
inline int32_t ssGetSFcnParamsCount(const SimStruct* S) { return S->numParams; }
inline const mxArray* ssGetSFcnParam(const SimStruct* S, int32_t index) { return S->params[index]; }

// Sample times.
inline void ssSetSampleTime(SimStruct* S, int32_t slot, double period) {
    S->sampleTimes[slot] = period;
}
inline void ssSetOffsetTime(SimStruct* S, int32_t slot, double offset) {
    S->offsetTimes[slot] = offset;
}

// Pointer work, time and names.
inline void** ssGetPWork(const SimStruct* S) { return S->pwork; }
inline double ssGetT(const SimStruct* S) { return S->mdlInfo->t; }
inline const char* ssGetModelName(const SimStruct* S) { return S->modelName; }
inline const char* ssGetPath(const SimStruct* S) { return S->path; }

// Level-2 version value, stamped into the sizes record and carried by the
// handshake argument of a sizes call.
#define SIMSTRUCT_VERSION_LEVEL2 5200229

#endif
