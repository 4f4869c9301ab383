// SPDX-License-Identifier: MIT
// Sources of the block's input signal: what feeds the input port at each
// sample hit, as doubles, one per channel.
#ifndef VORNALEK_ENGINE_SIGNAL_SOURCE_H
#define VORNALEK_ENGINE_SIGNAL_SOURCE_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vornalek::engine {

class SignalSource {
public:
    virtual ~SignalSource() = default;
    // The number of channels the source supplies; nothing when it supplies
    // any number.
    virtual std::optional<std::size_t> channels() const = 0;
    // Writes the values of channels 0 to count - 1 at time t into out.
    virtual void sample(double t, double* out, std::size_t count) const = 0;
};

// A table of rows (time, one value per channel) read by zero-order hold: at
// time t the row in force is the last one whose time is not after t, within
// the time tolerance of time_tolerance.h; before
// the first row's time (and at a NaN time, which no row precedes) the first
// row. Row times must not decrease.
class HoldTable final : public SignalSource {
public:
    // values: row-major, times.size() rows of `channels` values. Throws
    // std::invalid_argument when the shapes disagree, the table is empty,
    // a time is NaN or the times decrease.
    HoldTable(std::size_t channels, std::vector<double> times, std::vector<double> values);

    std::optional<std::size_t> channels() const override { return channels_; }
    void sample(double t, double* out, std::size_t count) const override;
    // Index of the row in force at time t.
    std::size_t rowAt(double t) const;
    // Every row's values, row-major.
    const std::vector<double>& values() const { return values_; }

private:
    std::size_t channels_;
    std::vector<double> times_;
    std::vector<double> values_;
};

// The built-in test signal, for any number of channels: channel c is
//   u_c(t) = 100 sin(2 pi f_c t + phi_c),  f_c = 0.1 (c + 1) Hz,  phi_c = c pi / 4.
class BuiltinSignal final : public SignalSource {
public:
    // No value is larger in magnitude.
    static constexpr double kAmplitude = 100.0;
    std::optional<std::size_t> channels() const override { return std::nullopt; }
    void sample(double t, double* out, std::size_t count) const override;
    static double value(std::size_t channel, double t);
};

}  // namespace vornalek::engine

#endif
