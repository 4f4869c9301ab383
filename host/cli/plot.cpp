// SPDX-License-Identifier: MIT
// The plot command and run --plot. The bench reads the numbers of the data
// file itself and hands gnuplot a script on its standard input: the rows as
// an inline data block, the data file's name as a title in octal escapes.
// gnuplot writes the picture on its standard output into a file of the
// bench's own naming beside the picture, which takes the picture's name
// once it is whole: no name the user gives is ever read by gnuplot as a
// command or a file name. gnuplot is started by its path on PATH, a fixed
// command.
#include "host/cli/plot.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "host/cli/usage_error.h"
#include "host/literal/describe_array.h"
#include "host/literal/echo_text.h"
#include "host/literal/literal.h"
#include "host/preflight/data_file_check.h"

#if defined(_WIN32)
#include <io.h>
#define VORNALEK_POPEN _popen
#define VORNALEK_PCLOSE _pclose
#define VORNALEK_DUP _dup
#define VORNALEK_DUP2 _dup2
#define VORNALEK_CLOSE _close
#else
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#define VORNALEK_POPEN popen
#define VORNALEK_PCLOSE pclose
#define VORNALEK_DUP dup
#define VORNALEK_DUP2 dup2
#define VORNALEK_CLOSE close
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

// A gnuplot double-quoted text whose every character but letters, digits
// and ". _ / -" is an octal escape: no character of the text can end it or
// mean anything to gnuplot but itself.
std::string gnuplotText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || std::strchr("._/-", c) != nullptr) {
            out += c;
        } else {
            const char octal[] = {'\\', static_cast<char>('0' + (u >> 6)),
                                  static_cast<char>('0' + ((u >> 3) & 7)),
                                  static_cast<char>('0' + (u & 7))};
            out.append(octal, sizeof octal);
        }
    }
    return out + "\"";
}

std::string quotedFormat(const std::string& format) { return "'" + echoText(format) + "'"; }

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::optional<std::string> readBack(const fs::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    // The file is there: memory running out is the reason it cannot be opened.
    if (!in && errno == ENOMEM) throw std::bad_alloc();
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Our standard output pointed at a file while gnuplot starts and draws,
// so that the picture gnuplot writes on its standard output goes there;
// put back when this ends.
class StdoutTo {
public:
    explicit StdoutTo(int fd) {
        std::cout.flush();
        std::fflush(stdout);
        saved_ = VORNALEK_DUP(1);
        if (saved_ >= 0 && VORNALEK_DUP2(fd, 1) < 0) {
            VORNALEK_CLOSE(saved_);
            saved_ = -1;
        }
    }
    ~StdoutTo() {
        if (saved_ < 0) return;
        VORNALEK_DUP2(saved_, 1);
        VORNALEK_CLOSE(saved_);
    }
    StdoutTo(const StdoutTo&) = delete;
    StdoutTo& operator=(const StdoutTo&) = delete;
    bool ok() const { return saved_ >= 0; }

private:
    int saved_ = -1;
};

// The picture's look, which Octave's vornalek_plot draws alike: the data
// file's name as the title, these axis labels and channel names, the key
// outside on the right.
constexpr const char* kXLabel = "t";
constexpr const char* kYLabel = "value";
constexpr const char* kChannelTitle = "channel %d";  // the channel's number from 0
constexpr const char* kNoFiniteValue = "no line: every value is NaN or Inf";
constexpr int kWidth = 960;
constexpr int kHeight = 540;

std::string terminalOf(PictureKind kind) {
    const std::string size = " size " + std::to_string(kWidth) + "," + std::to_string(kHeight);
    return kind == PictureKind::svg ? "svg" + size + " noenhanced"
                                    : "pngcairo" + size + " noenhanced";
}

int cannotDraw(const PlotRequest& request, const std::string& reason) {
    std::cout.flush();
    std::cerr << "vornalek-sim: cannot write the picture " << echoText(request.picture) << ": "
              << reason << '\n';
    return kExitFailed;
}

}  // namespace

bool writePlotScript(std::FILE* out, const PlotRequest& request, PictureKind kind,
                     const DataRows& rows) {
    std::string head = "set terminal " + terminalOf(kind) +
                       "\n"
                       "set output\n"
                       "set title " +
                       gnuplotText(request.dataFile) + "\nset xlabel '" + kXLabel +
                       "'\nset ylabel '" + kYLabel +
                       "'\n"
                       "set grid\n"
                       "set key outside right\n";
    const std::size_t count = rows.rows();
    if (!rows.anyFinite) {
        // gnuplot draws no line of such values and would refuse the plot:
        // axes of their own and the reason in the picture instead.
        const double first = request.start;
        const double last =
            request.start + static_cast<double>(count > 1 ? count - 1 : 1) * request.ts;
        head += "set xrange [" + numberText(first) + ":" + numberText(last) +
                "]\nset yrange [-1:1]\nset label 1 " + gnuplotText(kNoFiniteValue) +
                " at graph 0.5, graph 0.5 center\n";
    }
    head += "$rows << EOD\n";
    bool ok = std::fwrite(head.data(), 1, head.size(), out) == head.size();
    // Straight into the stream's buffer: nothing the size of the rows is built.
    std::size_t at = 0;
    for (std::size_t r = 0; r < count && ok; ++r) {
        ok = std::fprintf(out, "%.17g", request.start + static_cast<double>(r) * request.ts) > 0;
        for (std::size_t c = 0; c < rows.channels && ok; ++c)
            ok = std::fprintf(out, " %.17g", rows.values[at++]) > 0;
        ok = ok && std::fputc('\n', out) != EOF;
    }
    const std::string tail = "EOD\nplot for [c=2:" + std::to_string(rows.channels + 1) +
                             "] $rows using 1:c with lines title sprintf('" + kChannelTitle +
                             "', c - 2)\n";
    return ok && std::fwrite(tail.data(), 1, tail.size(), out) == tail.size();
}

std::string missingGnuplot(const std::string& picture) {
    return "cannot draw " + echoText(picture) +
           ": gnuplot is not installed (no gnuplot on PATH; Debian package gnuplot-nox)";
}

bool gnuplotOnPath() { return findOnPath(kGnuplot).has_value(); }

int plotCommand(const PlotRequest& request) {
    const PictureKind kind = pictureKindOf(request.picture);
    refuseOverwriting(request.picture, request.dataFile, "the data file");
    const DataRows rows = readDataFile(request.dataFile, request.form, request.typeId);
    if (!(request.ts > 0.0)) throw UsageError("the sample time of a plot must be above 0");
    if (request.form && !request.typeId && readsAsUnsigned(*request.form)) {
        std::cerr << "vornalek-sim: note: the values under " << quotedFormat(request.form->format)
                  << " are read as unsigned; give --type int8, int16 or int32 for signed data\n";
    }
    if (!rows.anyFinite) {
        std::cerr << "vornalek-sim: warning: every value of " << echoText(request.dataFile)
                  << " is NaN or Inf: " << echoText(request.picture) << " shows no line\n";
    }
    const std::optional<fs::path> gnuplot = findOnPath(kGnuplot);
    if (!gnuplot) {
        std::cerr << "vornalek-sim: " << missingGnuplot(request.picture) << '\n';
        return kExitFailed;
    }
    PictureFile file(request.picture);
    const std::string program = gnuplot->string();
    const std::string command = shellWord(program);

#if !defined(_WIN32)
    // A gnuplot that ends early must not end the bench by SIGPIPE.
    void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
#endif
    FILE* pipe = nullptr;
    int startError = 0;
    bool written = false;
    int status = -1;
    {
        // gnuplot writes the picture on its standard output, the file.
        const StdoutTo redirect(file.descriptor());
        if (redirect.ok()) {
            errno = 0;
            pipe = VORNALEK_POPEN(command.c_str(), "w");
        }
        startError = errno;
        if (pipe) {
            written = writePlotScript(pipe, request, kind, rows);
            status = VORNALEK_PCLOSE(pipe);
        }
    }
#if !defined(_WIN32)
    std::signal(SIGPIPE, previous);
    const bool succeeded = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    const bool succeeded = status == 0;
#endif
    if (!pipe) {
        std::cerr << "vornalek-sim: cannot start gnuplot (" << program
                  << "): " << std::strerror(startError != 0 ? startError : EAGAIN) << '\n';
        return kExitFailed;
    }
    if (!written || !succeeded) {
        std::cerr << "vornalek-sim: gnuplot (" << program << ") could not draw "
                  << echoText(request.picture) << '\n';
        return kExitFailed;
    }
    if (!file.close()) return cannotDraw(request, std::strerror(errno));
    const std::optional<std::string> bytes = readBack(file.path());
    if (!bytes) return cannotDraw(request, "the picture gnuplot drew cannot be read back");
    if (!wholePicture(*bytes, kind))
        return cannotDraw(request, "the picture gnuplot drew is cut short (is the disk full?)");
    const std::string renameError = file.commit();
    if (!renameError.empty()) return cannotDraw(request, renameError);
    return kExitOk;
}

ValueForm plotFormatOption(const std::string& text) {
    // Quoted, the format is a literal as run takes NUMBER_FORMAT.
    std::string format = text;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && (text[first] == '\'' || text[first] == '"')) {
        ArrayPtr literal;
        try {
            literal = parseLiteral(text);
        } catch (const LiteralError& e) {
            throw UsageError("--format \"" + echoText(text) + "\": " + e.what());
        }
        const std::optional<std::string> quoted = preflight::blockText(literal.get());
        if (!quoted) {
            throw UsageError("--format \"" + echoText(text) + "\" is " +
                             describeBriefly(literal.get()) +
                             ", not a text; give the format bare or quoted as run takes it");
        }
        format = *quoted;
    }
    std::optional<ValueForm> form = valueFormOf(format);
    if (!form) {
        throw UsageError("--format " + quotedFormat(format) +
                         ": give the data file's number format, with one conversion of a "
                         "number (" +
                         readableConversions() + ")");
    }
    return *form;
}

std::int32_t plotTypeOption(const std::string& name) {
    const std::optional<std::int32_t> id = outputTypeOfName(name);
    if (!id) {
        throw UsageError("--type '" + echoText(name) +
                         "': give the output type the data file was written from: double, "
                         "single, int8, uint8, int16, uint16, int32, uint32 or boolean");
    }
    return *id;
}

}  // namespace vornalek::cli
