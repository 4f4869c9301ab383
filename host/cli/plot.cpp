// SPDX-License-Identifier: MIT
// The plot command and run --plot. The bench reads the numbers of the data
// file itself and hands gnuplot a script on its standard input: the rows as
// an inline data block, the names as single-quoted gnuplot texts (a quote
// doubled, no line breaks), so no name or number can change what the
// script does. gnuplot is started by its path on PATH, a fixed command.
#include "host/cli/plot.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "host/cli/arguments.h"
#include "host/cli/echo_text.h"
#include "host/cli/usage_error.h"
#include "host/engine/window_rows.h"

#if defined(_WIN32)
#define VORNALEK_POPEN _popen
#define VORNALEK_PCLOSE _pclose
#else
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#define VORNALEK_POPEN popen
#define VORNALEK_PCLOSE pclose
#endif

namespace vornalek::cli {

namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
constexpr char kPathSeparator = ';';
constexpr const char* kGnuplot = "gnuplot.exe";
#else
constexpr char kPathSeparator = ':';
constexpr const char* kGnuplot = "gnuplot";
#endif

bool isExecutable(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
#if defined(_WIN32)
    return true;
#else
    return access(path.c_str(), X_OK) == 0;
#endif
}

std::optional<fs::path> findOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(kPathSeparator, start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
        if (isExecutable(candidate)) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// The program's path as one word of the shell's command line.
std::string shellWord(const std::string& path) {
#if defined(_WIN32)
    return "\"" + path + "\"";
#else
    std::string word = "'";
    for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
#endif
}

bool hasLineBreak(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// A gnuplot single-quoted text: nothing but a doubled quote is special in it.
std::string gnuplotText(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "''";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The numbers of one line, read by strtod wherever one begins.
std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> numbers;
    const char* p = line.c_str();
    while (*p) {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) {
            ++p;
        } else {
            numbers.push_back(v);
            p = end;
        }
    }
    return numbers;
}

std::string readDataText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UsageError("cannot open the data file " + echoText(path) + ": " +
                         std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw UsageError("cannot read the data file " + echoText(path));
    return text.str();
}

// Makes (or empties) the picture now, so a path that cannot be written is
// named with the system's reason before gnuplot is started.
void checkPicture(const std::string& path) {
    if (path.empty()) throw UsageError("the picture's file name is empty");
    if (hasLineBreak(path)) throw UsageError("the picture's file name holds a control character");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw UsageError("cannot write the picture " + echoText(path) + ": " +
                         std::strerror(errno));
}

// The value of parameter `index` at the end of a run that stops at `stop`:
// the latest tuning of it at or before the stop, else the given value (a
// tuning after the stop is never applied).
const mxArray* tunedValue(const std::vector<TuneRequest>& tunes, std::size_t index,
                          const mxArray* given, double stop) {
    const mxArray* value = given;
    double latest = -std::numeric_limits<double>::infinity();
    for (const TuneRequest& tune : tunes) {
        if (tune.index == index && tune.time <= stop && tune.time >= latest) {
            value = tune.value.get();
            latest = tune.time;
        }
    }
    return value;
}

double firstElement(const mxArray* a, const char* what) {
    if (!mxIsDouble(a) || mxIsComplex(a) || mxGetNumberOfElements(a) == 0) {
        throw UsageError(std::string("--plot: ") + what + " is not a real double");
    }
    return mxGetPr(a)[0];
}

}  // namespace

std::vector<std::vector<double>> readDataRows(std::istream& in, const std::string& name) {
    std::vector<std::vector<double>> rows;
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<double> values = numbersOf(line);
        if (values.empty() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (values.empty()) {
            throw UsageError(echoText(name) + ": line " + std::to_string(number) +
                             " holds no number");
        }
        if (!rows.empty() && values.size() != rows.front().size()) {
            throw UsageError(echoText(name) + ": line " + std::to_string(number) + " holds " +
                             std::to_string(values.size()) + " numbers, the first line " +
                             std::to_string(rows.front().size()));
        }
        rows.push_back(std::move(values));
    }
    if (rows.empty()) throw UsageError(echoText(name) + ": the data file holds no rows");
    return rows;
}

std::string plotScript(const PlotRequest& request, const std::vector<std::vector<double>>& rows) {
    std::string script =
        "set terminal pngcairo size 960,540 noenhanced\n"
        "set output " +
        gnuplotText(request.picture) +
        "\n"
        "set title " +
        gnuplotText(request.dataFile) +
        "\n"
        "set xlabel 't'\n"
        "set grid\n"
        "set key outside right\n"
        "$rows << EOD\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        script += numberText(request.start + static_cast<double>(r) * request.ts);
        for (double v : rows[r]) script += " " + numberText(v);
        script += '\n';
    }
    script +=
        "EOD\n"
        "plot for [c=2:" +
        std::to_string(rows.front().size() + 1) +
        "] $rows using 1:c with lines title sprintf('channel %d', c - 2)\n";
    return script;
}

void reportMissingGnuplot(const std::string& picture) {
    std::cerr << "vornalek-sim: cannot draw " << echoText(picture)
              << ": gnuplot is not installed (no gnuplot on PATH; Debian package gnuplot-nox)\n";
}

bool gnuplotFound(const std::string& picture) {
    if (findOnPath(kGnuplot)) return true;
    reportMissingGnuplot(picture);
    return false;
}

int plotCommand(const PlotRequest& request) {
    std::istringstream text(readDataText(request.dataFile));
    const std::vector<std::vector<double>> rows = readDataRows(text, request.dataFile);
    if (!(request.ts > 0.0)) throw UsageError("the sample time of a plot must be above 0");
    const std::optional<fs::path> gnuplot = findOnPath(kGnuplot);
    if (!gnuplot) {
        reportMissingGnuplot(request.picture);
        return kExitFailed;
    }
    checkPicture(request.picture);
    const std::string script = plotScript(request, rows);

    std::cout.flush();
#if !defined(_WIN32)
    // A gnuplot that ends early must not end the bench by SIGPIPE.
    void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
#endif
    // gnuplot's own output goes to standard error, never into ours.
    const std::string command = shellWord(gnuplot->string()) + " 1>&2";
    FILE* pipe = VORNALEK_POPEN(command.c_str(), "w");
    bool written = false;
    int status = -1;
    if (pipe) {
        written = std::fwrite(script.data(), 1, script.size(), pipe) == script.size();
        status = VORNALEK_PCLOSE(pipe);
    }
#if !defined(_WIN32)
    std::signal(SIGPIPE, previous);
    const bool succeeded = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    const bool succeeded = status == 0;
#endif
    if (!pipe || !written || !succeeded) {
        // No empty or half-drawn picture is left behind.
        std::remove(request.picture.c_str());
        std::cerr << "vornalek-sim: gnuplot (" << gnuplot->string() << ") could not draw "
                  << echoText(request.picture) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

PlotRequest plotRequestOfRun(const RunCommandOptions& run, const std::string& picture) {
    const std::vector<ArrayPtr> params = parseLiterals(run.params, "parameter P", 0);
    std::vector<TuneRequest> tunes;
    for (const std::string& text : run.tunes) tunes.push_back(parseTune(text));
    // The stop as the run takes it: --stop, else the window's end, else 10.
    double stop = 10.0;
    if (!run.stop.empty()) {
        stop = parseTime(run.stop, "--stop");
    } else if (const std::optional<double> end = engine::windowStop(params.at(1).get())) {
        stop = *end;
    }
    PlotRequest request;
    request.picture = picture;
    request.start = firstElement(tunedValue(tunes, 1, params.at(1).get(), stop), "TIME_WINDOW");
    request.ts = firstElement(tunedValue(tunes, 2, params.at(2).get(), stop), "SAMPLE_TIME");
    const mxArray* name = tunedValue(tunes, 3, params.at(3).get(), stop);
    if (!mxIsChar(name)) throw UsageError("--plot: FILE_NAME is not text");
    const std::size_t size = mxGetNumberOfElements(name) * 4 + 1;
    std::vector<char> text(size);
    if (mxGetString(name, text.data(), size) != 0)
        throw UsageError("--plot: FILE_NAME cannot be read");
    request.dataFile = text.data();
    return request;
}

}  // namespace vornalek::cli
