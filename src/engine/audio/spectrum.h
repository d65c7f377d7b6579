#pragma once
#include <complex>
#include <vector>

namespace engine {

// Window applied to the samples before the transform.
enum class FFTWindow { Rectangular, Hamming, BlackmanHarris };

namespace spectrum {

// Spectrum sizes are powers of two from 64 to 8192.
bool IsValidSize(int bins);

// The amplitude spectrum of 2 * `bins` samples: `out[k]` for k < bins covers the frequency
// k * rate / (2 * bins), and a sine of amplitude A centred on a bin reads A / 2 there.
// `scratch` is reused between calls so that steady use allocates nothing.
void Analyze(const float* samples, int bins, FFTWindow window, float* out, std::vector<std::complex<float>>& scratch);

float WindowWeight(FFTWindow window, int i, int n);

}  // namespace spectrum
}  // namespace engine
