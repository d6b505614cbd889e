#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio_clip_spec.h"

// The building blocks of the clip synthesiser. All of them are plain arithmetic on doubles with
// their own seeded noise, so the same clip data always gives the same samples.
namespace engine::dsp {

inline constexpr double kPi = 3.14159265358979323846;

// One cycle of a periodic shape sampled into a table, read with linear interpolation: clips are
// made at start-up and a table is several times faster than computing the shape, while its error
// stays far below what 16 bits can show.
class WaveTable {
public:
    static constexpr int kSize = 4096;

    // sin(2π·phase).
    static const WaveTable& Sine() {
        static const WaveTable table([](double p) { return std::sin(2 * kPi * p); });
        return table;
    }
    // A clipped, then cubic-rounded sine: square-ish, with soft corners and few harsh high
    // harmonics.
    static const WaveTable& SoftSquare() {
        static const WaveTable table([](double p) {
            double x = std::min(1.0, std::max(-1.0, 2 * std::sin(2 * kPi * p)));
            return 1.5 * x - 0.5 * x * x * x;
        });
        return table;
    }

    // `phase` in [0, 1].
    double At(double phase) const {
        double x = phase * kSize;
        auto i = int(x);
        double frac = x - i;
        i &= kSize - 1;  // a phase that rounded up to 1.0 wraps to the start of the cycle
        return m_values[i] + (m_values[i + 1] - m_values[i]) * frac;
    }

private:
    template <class Shape>
    explicit WaveTable(Shape shape) {
        for (int i = 0; i <= kSize; ++i)
            m_values[i] = shape(double(i) / kSize);
    }
    std::array<double, kSize + 1> m_values{};
};

// xorshift32: white noise in [-1, 1).
class Noise {
public:
    Noise() : Noise(0) {}
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 0x6d2b79f5u) {}
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return double(m_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

// splitmix64: the scatter of repeated voices.
class Scatter {
public:
    explicit Scatter(std::uint64_t seed) : m_state(seed) {}
    double Unit() {  // [0, 1)
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        return double(z >> 11) / 9007199254740992.0;
    }
    double Signed() { return 2 * Unit() - 1; }  // [-1, 1)

private:
    std::uint64_t m_state;
};

// The waveform at `phase` in [0, 1); every shape starts at 0 so a note begins cleanly.
template <Waveform W>
inline double Oscillate(double phase) {
    if constexpr (W == Waveform::Sine) {
        return WaveTable::Sine().At(phase);
    } else if constexpr (W == Waveform::Square) {
        return WaveTable::SoftSquare().At(phase);
    } else if constexpr (W == Waveform::Triangle) {
        // Shifted by a quarter cycle, so it starts at 0 rising.
        double p = phase + 0.25;
        if (p >= 1)
            p -= 1;
        return 1 - 4 * std::abs(p - 0.5);
    } else {
        return 0;
    }
}

// Attack (linear rise), decay (eased fall to the sustain level), hold, release (eased fall to 0).
inline double EnvelopeLevel(const EnvelopeSpec& e, double duration, double t) {
    auto held = [&](double at) {
        if (at < e.attack)
            return at / e.attack;
        double u = e.decay > 0 ? (at - e.attack) / e.decay : 1;
        if (u < 1)
            return e.sustain + (1 - e.sustain) * (1 - u) * (1 - u);
        return e.sustain;
    };
    if (t < duration)
        return held(t);
    if (e.release <= 0)
        return 0;
    double u = (t - duration) / e.release;
    if (u >= 1)
        return 0;
    return held(duration) * (1 - u) * (1 - u);
}

// Topology-preserving state-variable filter (Zavalishin): stable under fast cutoff sweeps.
class StateVariableFilter {
public:
    void SetCutoff(double cutoff, double q, double sampleRate) {
        double g = std::tan(kPi * std::min(cutoff, 0.45 * sampleRate) / sampleRate);
        m_k = 1 / q;
        m_a1 = 1 / (1 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    template <FilterType T>
    double Process(double x) {
        double v3 = x - m_ic2;
        double v1 = m_a1 * m_ic1 + m_a2 * v3;
        double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        if constexpr (T == FilterType::LowPass) {
            return v2;
        } else if constexpr (T == FilterType::BandPass) {
            return v1;
        } else if constexpr (T == FilterType::HighPass) {
            return x - m_k * v1 - v2;
        } else {
            return x;
        }
    }

private:
    double m_k = 1, m_a1 = 0, m_a2 = 0, m_a3 = 0;
    double m_ic1 = 0, m_ic2 = 0;
};

}  // namespace engine::dsp
