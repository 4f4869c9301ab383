// SPDX-License-Identifier: MIT
// Fuzz target of the module's one export: mexFunction of the module file,
// loaded as the host loads it and called through the host's call boundary
// with argument lists of every class and shape decoded from the input.
//
// Input layout (every read past the end gives 0):
//   byte: nlhs (0 to 2); byte: nrhs (0 to 8); the right-hand arguments.
//   An argument: byte class (numeric classes, logical, char, cell, struct,
//   sparse double, sparse logical), byte rows (0 to 3), byte columns (0 to
//   3), byte complex, then its elements.
// A second argument of the handshake's form is pointed at a real record of
// this host, whose six dialog parameters are decoded next (each a fixed
// good value or a decoded array); after a sizes call that the block
// accepts, the host's calls follow in its order (101, 117, then outputs and
// parameter checks chosen by the input, 107). The data file is always
// fuzz_data.txt in a folder of the target's own, and simulations whose
// capture buffer would be large are left out.
//
// Promises: no crash, no leak, no read past any array (the sanitizers), and
// a raised message is one line of at most 255 bytes.
#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "gateway/protocol.h"
#include "host/include/mex_call.h"
#include "host/record/host_block.h"
#include "support/arrays.h"

namespace {

using vornalek::fuzz::require;

constexpr double kVersion = 5200229.0;
constexpr int kMaxDepth = 3;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool done() const { return pos_ >= size_; }
    void bytes(void* out, std::size_t n) {
        auto* to = static_cast<unsigned char*>(out);
        for (std::size_t i = 0; i < n; ++i) to[i] = byte();
    }
    // A double from a table of the values that matter to the block, or raw.
    double number() {
        static const double kValues[] = {0.0,
                                         1.0,
                                         -1.0,
                                         0.25,
                                         0.5,
                                         2.0,
                                         3.7,
                                         8.0,
                                         9.0,
                                         -0.0,
                                         1e-300,
                                         1e300,
                                         4096.0,
                                         kVersion,
                                         2147483648.0,
                                         -2147483649.0,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()};
        const std::uint8_t pick = byte();
        if (pick < sizeof kValues / sizeof kValues[0]) return kValues[pick];
        if (pick < 128) return static_cast<double>(pick) - 64.0;
        double v;
        bytes(&v, sizeof v);
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Owns every array of one input.
using Arrays = vornalek::test::ArrayPool;

const mxClassID kNumeric[] = {mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS,  mxUINT8_CLASS,
                              mxINT16_CLASS,  mxUINT16_CLASS, mxINT32_CLASS, mxUINT32_CLASS,
                              mxINT64_CLASS,  mxUINT64_CLASS};
constexpr int kNumericCount = sizeof kNumeric / sizeof kNumeric[0];

void fillDense(Reader& in, mxArray* a) {
    const std::size_t count = mxGetNumberOfElements(a);
    const std::size_t width = mxGetElementSize(a);
    for (int part = 0; part < (mxIsComplex(a) ? 2 : 1); ++part) {
        auto* out = static_cast<unsigned char*>(part == 0 ? mxGetData(a) : mxGetImagData(a));
        for (std::size_t i = 0; i < count; ++i) {
            if (mxIsDouble(a)) {
                const double v = in.number();
                std::memcpy(out + i * width, &v, sizeof v);
            } else {
                in.bytes(out + i * width, width);
            }
        }
    }
}

// An array made without a owner: cells and structs take their elements.
mxArray* decodeArray(Reader& in, int depth) {
    const int kind = in.byte() % (kNumericCount + 6);
    const auto m = static_cast<mwSize>(in.byte() % 4);
    const auto n = static_cast<mwSize>(in.byte() % 4);
    const bool complex = (in.byte() & 1) != 0;
    mxArray* a = nullptr;
    if (kind < kNumericCount) {
        a = mxCreateNumericMatrix(m, n, kNumeric[kind], complex ? mxCOMPLEX : mxREAL);
        if (a != nullptr) fillDense(in, a);
    } else if (kind == kNumericCount) {
        a = mxCreateLogicalMatrix(m, n);
        if (a != nullptr) fillDense(in, a);
    } else if (kind == kNumericCount + 1) {
        const mwSize dims[2] = {m, n};
        a = mxCreateCharArray(2, dims);
        if (a != nullptr) fillDense(in, a);
    } else if (kind == kNumericCount + 2) {
        a = mxCreateCellMatrix(m, n);
        for (mwSize i = 0; a != nullptr && i < m * n; ++i) {
            if (depth < kMaxDepth && (in.byte() & 1) != 0)
                mxSetCell(a, i, decodeArray(in, depth + 1));
        }
    } else if (kind == kNumericCount + 3) {
        const char* names[3] = {"a", "b", "c"};
        const int fields = in.byte() % 4;
        a = mxCreateStructMatrix(m, n, fields, names);
        for (mwSize i = 0; a != nullptr && i < m * n; ++i) {
            for (int f = 0; f < fields; ++f) {
                if (depth < kMaxDepth && (in.byte() & 1) != 0) {
                    mxSetFieldByNumber(a, i, f, decodeArray(in, depth + 1));
                }
            }
        }
    } else {
        // Sparse: the diagonal entries that the input marks as stored.
        const bool logical = kind == kNumericCount + 5;
        const mwSize stored = m < n ? m : n;
        a = logical ? mxCreateSparseLogicalMatrix(m, n, stored)
                    : mxCreateSparse(m, n, stored, complex ? mxCOMPLEX : mxREAL);
        if (a != nullptr) {
            mwIndex* ir = mxGetIr(a);
            mwIndex* jc = mxGetJc(a);
            mwIndex k = 0;
            for (mwSize j = 0; j < n; ++j) {
                jc[j] = k;
                if (j < stored && (in.byte() & 1) != 0) {
                    ir[k] = j;
                    if (logical) {
                        static_cast<mxLogical*>(mxGetData(a))[k] = 1;
                    } else {
                        mxGetPr(a)[k] = in.number();
                        if (complex) mxGetPi(a)[k] = in.number();
                    }
                    ++k;
                }
            }
            jc[n] = k;
        }
    }
    return a;
}

bool hasHandshakeForm(const mxArray* a) {
    return a != nullptr && mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a) && mxGetM(a) == 2 &&
           mxGetNumberOfElements(a) >= 2 && mxGetPr(a)[1] == kVersion;
}

mexFunctionHandle moduleEntry() {
    static const mexFunctionHandle fn = [] {
        void* handle = dlopen(VORNALEK_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) vornalek::fuzz::broken(dlerror());
        void* symbol = dlsym(handle, "mexFunction");
        if (symbol == nullptr) vornalek::fuzz::broken("the module exports mexFunction");
        return reinterpret_cast<mexFunctionHandle>(symbol);
    }();
    return fn;
}

void checkRaised(const char* raised) {
    if (raised == nullptr) return;
    const std::size_t length = std::strlen(raised);
    require(length <= 255, "a raised message fits the module's 256-byte buffer");
    require(std::strchr(raised, '\n') == nullptr, "a raised message is one line");
}

// One engine call with this flag; what it raised is checked.
void engineCall(vornalek::host::HostBlock& block, Arrays& arrays, double flag) {
    mxArray* plhs[2] = {nullptr, reinterpret_cast<mxArray*>(block.simstruct())};
    const mxArray* prhs[4] = {nullptr, nullptr, nullptr, arrays.keep(mxCreateDoubleScalar(flag))};
    block.clearError();
    checkRaised(mexHostCall(moduleEntry(), -1, plhs, 4, prhs));
    require(plhs[0] == nullptr, "an engine call hands nothing back");
}

// Whether the capture buffer that the start would allocate is small: rows
// (T_end - T_start) / Ts + 1.5 of the channel count, from the parameters the
// sizes call accepted. Large buffers are valid but would make the target
// spend its time writing data files.
bool smallBuffer(const vornalek::host::HostBlock& block) {
    const std::vector<const mxArray*>& p = block.params();
    for (std::size_t i = 0; i < 3; ++i) {
        if (!mxIsDouble(p[i]) || mxGetNumberOfElements(p[i]) < (i == 1 ? 2u : 1u)) return false;
    }
    const double channels = mxGetPr(p[0])[0];
    const double rows = (mxGetPr(p[1])[1] - mxGetPr(p[1])[0]) / mxGetPr(p[2])[0] + 1.5;
    return channels >= 0 && channels <= 64 && rows >= 0 && rows * channels <= 100000;
}

// The host's calls after an accepted sizes call, in the host's order.
void simulate(Reader& in, vornalek::host::HostBlock& block, Arrays& arrays) {
    if (!smallBuffer(block) || !block.allocateWorkAreas(64)) return;
    engineCall(block, arrays, 101);
    engineCall(block, arrays, 117);
    if (!block.hasError()) {
        for (int call = 0; call < 64 && !in.done() && !block.hasError(); ++call) {
            const std::uint8_t what = in.byte();
            if ((what & 3) == 3) {
                // A tuning: any parameter but the file name gets a decoded array.
                const std::size_t index = (what >> 2) % 6;
                if (index == 3) continue;
                block.setParam(index, arrays.keep(decodeArray(in, 0)));
                engineCall(block, arrays, 112);
            } else {
                block.setTime(in.number());
                const auto width = static_cast<std::size_t>(elementWidth(block.inputDataType()));
                for (std::size_t c = 0; c < block.inputWidth(); ++c) {
                    unsigned char element[8] = {};
                    in.bytes(element, width);
                    block.setInputRaw(c, element, width);
                }
                engineCall(block, arrays, 104);
            }
        }
    }
    engineCall(block, arrays, 107);
}

// The folder of the target's own, removed when the process exits normally.
std::filesystem::path& ownFolder() {
    static std::filesystem::path folder;
    return folder;
}

void removeOwnFolder() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(ownFolder(), ignored);
}

}  // namespace

// Runs in a fresh folder of its own, where the block's data file is made.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vornalek-fuzz-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr || chdir(name.data()) != 0) {
        vornalek::fuzz::broken("a folder of its own");
    }
    ownFolder() = name.data();
    std::atexit(removeOwnFolder);
    moduleEntry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    Arrays arrays;
    const int nlhs = in.byte() % 3;
    const int nrhs = in.byte() % 9;
    std::vector<const mxArray*> prhs;
    for (int i = 0; i < nrhs; ++i) prhs.push_back(arrays.keep(decodeArray(in, 0)));

    vornalek::host::HostBlock block;
    const bool handshake = nrhs >= 2 && hasHandshakeForm(prhs[1]);
    if (handshake) {
        // The address of this host's record in place of whatever was decoded.
        mxArray* record = arrays.keep(mxDuplicateArray(prhs[1]));
        mxGetPr(record)[0] =
            static_cast<double>(reinterpret_cast<std::uintptr_t>(block.simstruct()));
        prhs[1] = record;
        std::vector<const mxArray*> params;
        const mxArray* good[6] = {arrays.keep(mxCreateDoubleScalar(2)),
                                  arrays.keep(mxCreateDoubleMatrix(1, 2, mxREAL)),
                                  arrays.keep(mxCreateDoubleScalar(0.25)),
                                  arrays.keep(mxCreateString("fuzz_data.txt")),
                                  arrays.keep(mxCreateString("%g ")),
                                  arrays.keep(mxCreateDoubleScalar(1))};
        mxGetPr(const_cast<mxArray*>(good[1]))[1] = 1;
        for (int p = 0; p < 6; ++p) {
            const bool decoded = p != 3 && (in.byte() & 1) != 0;
            params.push_back(decoded ? arrays.keep(decodeArray(in, 0)) : good[p]);
        }
        block.setParams(params);
    }

    std::vector<mxArray*> plhs(4, nullptr);
    std::vector<const mxArray*> args(prhs);
    args.push_back(nullptr);
    const char* raised = mexHostCall(moduleEntry(), nlhs, plhs.data(), nrhs, args.data());
    checkRaised(raised);
    for (mxArray*& a : plhs) arrays.keep(a);
    if (handshake && raised == nullptr && plhs[0] != nullptr && !block.hasError() &&
        block.simstruct()->sizes[SIZES_NUM_SFCN_PARAMS] == 6) {
        simulate(in, block, arrays);
    }
    return 0;
}
