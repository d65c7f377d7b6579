/*
 * Turns a block of samples into an amplitude spectrum: Analyze weights them with a window,
 * transforms them in place in the scratch buffer and scales the magnitudes.
 */
#include "engine/audio/spectrum.h"

#include <cmath>
#include <utility>

namespace engine::spectrum {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// In-place iterative radix-2 transform; the size is a power of two.
void Fft(std::complex<float>* a, int n) {
  // Reorders the input by reversed index bits, with j as the reversed counterpart of i: for n = 8,
  // index 1 pairs with 4 and 3 with 6. Testing i < j swaps each pair once, not back again.
  for (int i = 1, j = 0; i < n; ++i) {
    int bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (int len = 2; len <= n; len <<= 1) {
    double ang = -kTwoPi / len;
    std::complex<double> step(std::cos(ang), std::sin(ang));
    for (int i = 0; i < n; i += len) {
      // The factor is built up by repeated multiplication, so it is kept in double to limit
      // rounding drift.
      std::complex<double> w(1, 0);
      for (int k = 0; k < len / 2; ++k) {
        std::complex<float> u = a[i + k];
        std::complex<float> v = a[i + k + len / 2] * std::complex<float>(w);
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}
}  // namespace

bool IsValidSize(int bins) { return bins >= 64 && bins <= 8192 && (bins & (bins - 1)) == 0; }

float WindowWeight(FFTWindow window, int i, int n) {
  double x = kTwoPi * i / (n - 1);
  switch (window) {
    case FFTWindow::Rectangular:
      return 1.f;
    case FFTWindow::Hamming:
      return float(0.54 - 0.46 * std::cos(x));
    case FFTWindow::BlackmanHarris:
      return float(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
  }
  return 1.f;
}

void Analyze(const float* samples, int bins, FFTWindow window, float* out, std::vector<std::complex<float>>& scratch) {
  const int n = bins * 2;
  scratch.resize(size_t(n));
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    float w = WindowWeight(window, i, n);
    sum += w;
    scratch[size_t(i)] = {samples[i] * w, 0.f};
  }
  Fft(scratch.data(), n);
  // Dividing by the sum of the weights cancels the window's own gain: a constant input of 1 gives
  // 1 in bin 0 under each window.
  float scale = sum > 0 ? float(1.0 / sum) : 0.f;
  // For real input the upper half mirrors the lower, so the first `bins` values suffice.
  for (int k = 0; k < bins; ++k) out[k] = std::abs(scratch[size_t(k)]) * scale;
}

}  // namespace engine::spectrum
