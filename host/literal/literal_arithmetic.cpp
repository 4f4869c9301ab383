// SPDX-License-Identifier: MIT
// Scalar arithmetic of literals. Each operation is one IEEE double
// operation per part, in the forms the dialog language uses: a real
// operand combines with a complex one part by part, two complex operands
// by the complex product and quotient of the C++ library. Ranges are kept
// by their bounds; their elements are written once, where they are stored.
#include "host/literal/literal_arithmetic.h"

#include <cmath>
#include <complex>
#include <limits>
#include <optional>

namespace vornalek::cli {

namespace {

using Z = std::complex<double>;

constexpr double kRangeTolerance = 3.0 * std::numeric_limits<double>::epsilon();

bool isReal(Complex a) { return a.im == 0.0; }

Z z(Complex a) { return {a.re, a.im}; }

Complex fromZ(Z v) { return {v.real(), v.imag()}; }

// One operation on doubles or complex numbers, by the C++ operator of
// those operand types.
template <class A, class B>
auto applyTo(Operator op, A a, B b) -> decltype(a + b) {
    switch (op) {
    case Operator::Add: return a + b;
    case Operator::Subtract: return a - b;
    case Operator::Multiply: return a * b;
    case Operator::Divide: return a / b;
    case Operator::Power: break;
    }
    return std::pow(a, b);
}

// Two NaN operands give one of them, by sign as well: the dialog language
// (Octave, on x86's SSE, which keeps its first source operand's NaN)
// gives the second operand's NaN for a real sum and product, the real
// operand's for a product of a real and a complex number, the first's
// otherwise. This compiler may order the
// operands either way, so the NaN is taken here, by that rule.
double keepFirstNaN(double first, double second, double result) {
    return std::isnan(first) && std::isnan(second) ? first : result;
}

double sum(double keep, double other) { return keepFirstNaN(keep, other, keep + other); }
double product(double keep, double other) { return keepFirstNaN(keep, other, keep * other); }

// a op b on reals, NaNs by the dialog language's rule.
double realOperation(Operator op, double a, double b) {
    switch (op) {
    case Operator::Add: return sum(b, a);
    case Operator::Subtract: return keepFirstNaN(a, b, a - b);
    case Operator::Multiply: return product(b, a);
    case Operator::Divide: return keepFirstNaN(a, b, a / b);
    case Operator::Power: break;
    }
    return std::pow(a, b);
}

// a op b of a real and a complex number (`realFirst`: a is the real one)
// where the dialog language works part by part; nullopt for a real divided
// by a complex number and most powers, which the complex library makes. A
// positive base to a
// complex power is the polar form of the library's pow, its NaNs by the
// rule above.
std::optional<Z> mixedOperation(Operator op, double real, Z complex, bool realFirst) {
    switch (op) {
    case Operator::Add:
        return Z(realFirst ? sum(real, complex.real()) : sum(complex.real(), real), complex.imag());
    case Operator::Multiply: return Z(product(real, complex.real()), product(real, complex.imag()));
    case Operator::Power: {
        if (!realFirst || !(real > 0.0)) return std::nullopt;
        const double rho = std::pow(real, complex.real());
        const double theta = complex.imag() * std::log(real);
        // Octave's real part keeps the cosine's NaN, its imaginary part the
        // modulus's.
        return Z(product(std::cos(theta), rho), product(rho, std::sin(theta)));
    }
    case Operator::Subtract:
        return realFirst
                   ? Z(keepFirstNaN(real, complex.real(), real - complex.real()), -complex.imag())
                   : Z(keepFirstNaN(complex.real(), real, complex.real() - real), complex.imag());
    case Operator::Divide:
        if (realFirst) return std::nullopt;
        return Z(keepFirstNaN(complex.real(), real, complex.real() / real),
                 keepFirstNaN(complex.imag(), real, complex.imag() / real));
    }
    return std::nullopt;
}

// Floor with a tolerance: x a few units in the last place below a whole
// number counts as that number.
double tolerantFloor(double x, double ct) {
    const double q = x < 0.0 ? 1.0 - ct : 1.0;
    const double rmax = q / (2.0 - ct);
    double t1 = 1.0 + std::floor(x);
    t1 = (ct / q) * (t1 < 0.0 ? -t1 : t1);
    t1 = rmax < t1 ? rmax : t1;
    t1 = ct > t1 ? ct : t1;
    t1 = std::floor(x + t1);
    if (x <= 0.0 || (t1 - x) < rmax) return t1;
    return t1 - 1.0;
}

bool tolerantlyEqual(double u, double v) {
    const double tu = std::fabs(u);
    const double tv = std::fabs(v);
    return std::fabs(u - v) < (tu > tv ? tu : tv) * kRangeTolerance;
}

// An exponent that the dialog language applies as a whole power (by the
// C++ library's power of an int): a whole number that an int holds.
bool isIntPower(double b) { return std::floor(b) == b && b >= -2147483648.0 && b <= 2147483647.0; }

// A whole number that the dialog language's range rule counts as one: at
// most 2^63 in magnitude.
bool isWholeBound(double x) { return std::floor(x) == x && std::fabs(x) <= 0x1p63; }

// True when x lies past the limit, seen from the base; atOrPast also when
// it is the limit.
bool past(double x, double increment, double limit) {
    return increment > 0.0 ? x > limit : x < limit;
}

bool atOrPast(double x, double increment, double limit) {
    return x == limit || past(x, increment, limit);
}

}  // namespace

Complex apply(Operator op, Complex a, Complex b) {
    if (isReal(a) && isReal(b)) {
        if (op == Operator::Power && a.re < 0.0 && !isIntPower(b.re)) {
            return fromZ(std::pow(Z(a.re), b.re));
        }
        return {realOperation(op, a.re, b.re), 0.0};
    }
    if (isReal(a)) {
        if (auto v = mixedOperation(op, a.re, z(b), true)) return fromZ(*v);
        return fromZ(applyTo(op, a.re, z(b)));
    }
    // A complex number to a whole power is a product of its powers.
    if (op == Operator::Power && isReal(b) && isIntPower(b.re)) {
        return fromZ(std::pow(z(a), static_cast<int>(b.re)));
    }
    if (isReal(b)) {
        if (auto v = mixedOperation(op, b.re, z(a), false)) return fromZ(*v);
        return fromZ(applyTo(op, z(a), b.re));
    }
    return fromZ(applyTo(op, z(a), z(b)));
}

Complex negate(Complex a) { return {-a.re, isReal(a) ? 0.0 : -a.im}; }

std::optional<Range> rangeOf(double base, double increment, double limit, std::size_t most) {
    Range range{base, increment, base, 0};
    if (increment == 0.0 || (increment > 0.0 && base > limit) ||
        (increment < 0.0 && base < limit)) {
        return range;
    }
    // Also when base + increment overflows.
    if (past(base + increment, increment, limit)) {
        range.count = 1;
        return range;
    }
    const double n = tolerantFloor((limit - base + increment) / increment, kRangeTolerance);
    // One more than `most` is still exact and in range as a double below
    // 2^53; the count is compared before it is converted.
    if (!(n <= static_cast<double>(most) + 1.0)) return std::nullopt;
    double count = n > 0.0 ? n : 0.0;
    // The last element must be the limit within the tolerance, or lie
    // before it.
    if (!tolerantlyEqual(base + (count - 1.0) * increment, limit)) {
        if (count > 1.0 && tolerantlyEqual(base + (count - 2.0) * increment, limit)) {
            count -= 1.0;
        } else if (tolerantlyEqual(base + count * increment, limit)) {
            count += 1.0;
        }
    }
    if (count > static_cast<double>(most)) return std::nullopt;
    range.count = static_cast<std::size_t>(count);
    if (range.count > 1) {
        double last = base + (count - 1.0) * increment;
        if (atOrPast(last, increment, limit)) last = limit;
        if (isWholeBound(base) && isWholeBound(increment)) last = std::round(last);
        range.last = last;
    }
    return range;
}

void writeRange(const Range& r, double* out, std::size_t stride) {
    if (r.count == 0) return;
    out[0] = r.base;
    for (std::size_t k = 1; k + 1 < r.count; ++k) {
        out[k * stride] = r.base + static_cast<double>(k) * r.increment;
    }
    if (r.count > 1) out[(r.count - 1) * stride] = r.last;
}

}  // namespace vornalek::cli
