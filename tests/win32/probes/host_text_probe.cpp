// SPDX-License-Identifier: MIT
// The Windows libmx's text conversions: mxGetString writes the ANSI code
// page with no best-fit mapping, and fails (result 1, empty text) on a
// character the code page lacks; mxCreateString reads the code page. Loads
// libmx.dll from the current folder and prints the code page, then each
// case's result and bytes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gateway/host_interface.h"

namespace {

typedef unsigned short Unit;
typedef mxArray* (*CreateCharArrayFn)(mwSize, const mwSize*);
typedef mxArray* (*CreateStringFn)(const char*);
typedef Unit* (*GetCharsFn)(const mxArray*);
typedef int (*GetStringFn)(const mxArray*, char*, mwSize);
typedef void (*DestroyArrayFn)(mxArray*);

template <class Fn>
Fn symbol(HMODULE library, const char* name) {
    FARPROC p = library != nullptr ? GetProcAddress(library, name) : nullptr;
    if (p == nullptr) {
        std::printf("missing %s\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

struct Case {
    const char* name;
    std::basic_string<Unit> units;
    mwSize buflen;
};

}  // namespace

int main() {
    HMODULE mx = LoadLibraryA(".\\libmx.dll");
    const auto createCharArray = symbol<CreateCharArrayFn>(mx, "mxCreateCharArray");
    const auto createString = symbol<CreateStringFn>(mx, "mxCreateString");
    const auto getChars = symbol<GetCharsFn>(mx, "mxGetChars");
    const auto getString = symbol<GetStringFn>(mx, "mxGetString");
    const auto destroyArray = symbol<DestroyArrayFn>(mx, "mxDestroyArray");

    std::printf("code page %u\n", GetACP());
    const Unit dotTxt[] = {'.', 't', 'x', 't'};
    const std::basic_string<Unit> txt(dotTxt, 4);
    const Case cases[] = {
        {"e acute", Unit{0x00e9} + txt, 16},
        {"euro sign", std::basic_string<Unit>(1, 0x20ac), 16},
        {"smiling face", Unit{0x263a} + txt, 16},
        // Best fit would make it an L.
        {"L with stroke", std::basic_string<Unit>(1, 0x0141), 16},
        {"lone surrogate", std::basic_string<Unit>(1, 0xd800), 16},
        {"cut to fit", std::basic_string<Unit>(3, 0x00e9), 3},
    };
    for (const Case& c : cases) {
        const mwSize dims[2] = {1, c.units.size()};
        mxArray* a = createCharArray(2, dims);
        for (size_t i = 0; i < c.units.size(); ++i) getChars(a)[i] = c.units[i];
        char buf[16];
        const int rc = getString(a, buf, c.buflen);
        std::printf("%s: result %d, bytes", c.name, rc);
        for (const char* p = buf; *p != '\0'; ++p)
            std::printf(" %02x", static_cast<unsigned char>(*p));
        std::printf("\n");
        destroyArray(a);
    }

    mxArray* s = createString("\xe9\x80");
    std::printf("mxCreateString e9 80: units %04x %04x\n", getChars(s)[0], getChars(s)[1]);
    destroyArray(s);
    return 0;
}
