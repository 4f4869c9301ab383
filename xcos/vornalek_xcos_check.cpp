// SPDX-License-Identifier: MIT
// vornalek_xcos_check, the Scilab function behind the interfacing
// function's "set": the six dialog parameters as Scilab values in,
// [message, width, port type, encoded] out. It makes the sizes call on the
// host's arrays that the simulation will use, so a refusal is shown when the
// user sets the parameters, as the host's dialog shows it; message is "" when
// the block accepts them. vornalek_xcos_gateway registers it (addinter).
#include <wchar.h>

#include <exception>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "xcos/host_arrays.h"
#include "xcos/port_types.h"
#include "xcos/xcos_block.h"

extern "C" {
#include <c_gateway_prototype.h>
// clang-format off
#include <addfunction.h>
// clang-format on
}

namespace vornalek::xcos {

namespace {

constexpr int kParams = 6;

mxArray* column(const std::vector<double>& values) {
    mxArray* a = mxCreateDoubleMatrix(static_cast<int>(values.size()), 1, mxREAL);
    if (a != nullptr && !values.empty()) std::copy(values.begin(), values.end(), mxGetPr(a));
    return a;
}

int check(int nlhs, int* plhs[], int nrhs, int* prhs[]) {
    if (nrhs != kParams) mexErrMsgTxt("vornalek_xcos_check: the six dialog parameters expected");
    std::vector<double> encoded;
    for (int i = 0; i < nrhs; ++i)
        encodeParameter(reinterpret_cast<const mxArray*>(prhs[i]), encoded);

    std::string message;
    double width = 0.0, modelCode = 0.0;
    try {
        auto made = makeBlock(encoded.data(), encoded.size());
        if (auto* problem = std::get_if<std::string>(&made)) {
            message = *problem;
        } else {
            const host::HostBlock& host =
                std::get<std::unique_ptr<XcosBlock>>(made)->instance->record();
            width = static_cast<double>(host.inputWidth());
            const PortType* port = portType(host.inputDataType());
            modelCode = port ? port->modelCode : 0;
        }
    } catch (const std::exception& failed) {
        message = failed.what();
    }
    mxArray* out[4] = {mxCreateString(message.c_str()), mxCreateDoubleScalar(width),
                       mxCreateDoubleScalar(modelCode), column(encoded)};
    for (int i = 0; i < 4; ++i) {
        if (i < (nlhs > 0 ? nlhs : 1)) plhs[i] = reinterpret_cast<int*>(out[i]);
        else mxDestroyArray(out[i]);
    }
    return 0;
}

}  // namespace

}  // namespace vornalek::xcos

extern "C" __attribute__((visibility("default"))) int vornalek_xcos_gateway(wchar_t* name) {
    if (wcscmp(name, L"vornalek_xcos_check") == 0)
        addMexFunction(L"vornalek_xcos_check", &vornalek::xcos::check, L"vornalek");
    return 1;
}
