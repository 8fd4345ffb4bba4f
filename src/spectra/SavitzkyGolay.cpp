#include "spectra/SavitzkyGolay.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Messages.h"
#include "spectra/classPlotData.h"

// The operations below are grouped exactly as the filters have always computed them: every
// product and sum is rounded to a Double in this order, so stored rows stay reproducible to the
// last bit. The compiler must not fuse a product and a sum into one multiply-add (which it does
// by default when the target has one), nor reorder them (no -ffast-math for this file). The build
// compiles this file with -ffp-contract=off; the pragma keeps compilers that honour it safe too.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace {

// The seven-point smoothing centred on c, with neighbours m1..m3 below and p1..p3 above.
inline double smooth7(double m3, double m2, double m1, double c, double p1, double p2, double p3) {
    return (((7.0 * c + 6.0 * (m1 + p1)) + 3.0 * (m2 + p2)) - 2.0 * (m3 + p3)) / 21.0;
}

// The seven-point first derivative centred between m1 and p1.
inline double derive7(double m3, double m2, double m1, double p1, double p2, double p3) {
    return (((((3.0 * p3 + 2.0 * p2) + p1) - m1) - 2.0 * m2) - 3.0 * m3) / 28.0;
}

enum class Filter { Smooth, Derive };

template <Filter F>
inline double apply7(const double* w) {  // w points at the centre of seven values
    if constexpr (F == Filter::Smooth) {
        return smooth7(w[-3], w[-2], w[-1], w[0], w[1], w[2], w[3]);
    } else {
        return derive7(w[-3], w[-2], w[-1], w[1], w[2], w[3]);
    }
}

// The interior points 3..n-4, read straight from x.
template <Filter F>
void interior(const double* x, double* o, std::size_t n) {
    for (std::size_t i = 3; i + 3 < n; ++i) o[i] = apply7<F>(x + i);
}

// Reflected extension at both ends: the stretch is continued by three points through each end
// value, x(-k) = 2x(0) - x(k) and x(u+k) = 2x(u) - x(u-k). Needs n >= 6.
template <Filter F>
void reflected(const double* x, double* o, std::size_t n) {
    const std::size_t u = n - 1;
    double b[9];
    b[0] = x[0] * 2.0 - x[3];
    b[1] = x[0] * 2.0 - x[2];
    b[2] = x[0] * 2.0 - x[1];
    for (int k = 0; k < 6; ++k) b[3 + k] = x[k];
    o[0] = apply7<F>(b + 3);
    o[1] = apply7<F>(b + 4);
    o[2] = apply7<F>(b + 5);

    interior<F>(x, o, n);

    for (int k = 0; k < 6; ++k) b[k] = x[u - 5 + static_cast<std::size_t>(k)];
    b[6] = x[u] * 2.0 - x[u - 1];
    b[7] = x[u] * 2.0 - x[u - 2];
    b[8] = x[u] * 2.0 - x[u - 3];
    o[u - 2] = apply7<F>(b + 3);
    o[u - 1] = apply7<F>(b + 4);
    o[u] = apply7<F>(b + 5);
}

// Shrinking windows of the smoothing: 5, 3 and 2 points towards each end. Needs n >= 5.
void shrinkingSmooth(const double* x, double* o, std::size_t n) {
    const std::size_t u = n - 1;
    o[0] = (3.0 * x[0] + x[1]) / 4.0;
    o[1] = ((x[0] + 2.0 * x[1]) + x[2]) / 4.0;
    o[2] = ((((-3.0 * x[0] + 12.0 * x[1]) + 17.0 * x[2]) + 12.0 * x[3]) - 3.0 * x[4]) / 35.0;
    interior<Filter::Smooth>(x, o, n);
    o[u - 2] =
        ((((-3.0 * x[u - 4] + 12.0 * x[u - 3]) + 17.0 * x[u - 2]) + 12.0 * x[u - 1]) - 3.0 * x[u]) /
        35.0;
    o[u - 1] = ((x[u - 2] + 2.0 * x[u - 1]) + x[u]) / 4.0;
    o[u] = (3.0 * x[u] + x[u - 1]) / 4.0;
}

// Shrinking windows of the derivative; q divides the three-point difference next to each end.
// Needs n >= 5.
void shrinkingDerive(const double* x, double* o, std::size_t n, double q) {
    const std::size_t u = n - 1;
    o[0] = (x[1] - x[0]) / 2.0;
    o[1] = (x[2] - x[0]) / q;
    o[2] = (((2.0 * x[4] + x[3]) - x[1]) - 2.0 * x[0]) / 10.0;
    interior<Filter::Derive>(x, o, n);
    o[u - 2] = (((2.0 * x[u] + x[u - 1]) - x[u - 3]) - 2.0 * x[u - 4]) / 10.0;
    o[u - 1] = (x[u] - x[u - 2]) / q;
    o[u] = (x[u] - x[u - 1]) / 2.0;
}

// A stretch too short for the filters' windows: simple differences, one-sided at the ends and
// central inside; a single value has no slope.
void simpleDifferences(const double* x, double* o, std::size_t n) {
    if (n == 0) return;
    if (n == 1) {
        o[0] = 0.0;
        return;
    }
    o[0] = x[1] - x[0];
    for (std::size_t i = 1; i + 1 < n; ++i) o[i] = (x[i + 1] - x[i - 1]) / 2.0;
    o[n - 1] = x[n - 1] - x[n - 2];
}

// Minimum stretch lengths of the end treatments.
constexpr std::size_t kMinReflected = 6;
constexpr std::size_t kMinShrinking = 5;

bool overlaps(std::span<const double> in, std::span<double> out) {
    if (in.empty() || out.empty()) return false;
    const double* inBegin = in.data();
    const double* inEnd = in.data() + in.size();
    const double* outBegin = out.data();
    const double* outEnd = out.data() + out.size();
    return std::less<const double*>()(inBegin, outEnd) &&
           std::less<const double*>()(outBegin, inEnd);
}

// Runs compute(x, o, n) so that it writes n values and never outside out: straight into out in
// the normal case; through a local buffer when out is shorter than in (only what fits is copied)
// or when out shares memory with in (every value must come from in as it stood at the call).
template <typename Compute>
void runInto(std::span<const double> in, std::span<double> out, Compute compute) {
    const std::size_t n = in.size();
    if (out.size() >= n && !overlaps(in, out)) {
        compute(in.data(), out.data(), n);
        return;
    }
    std::vector<double> source(in.begin(), in.end());
    std::vector<double> result(n, 0.0);
    compute(source.data(), result.data(), n);
    std::copy_n(result.begin(), std::min(n, out.size()), out.begin());
}

}  // namespace

QStringList SG7(std::span<const double> in, std::span<double> out, SgVariant variant) {
    QStringList messages;
    if (out.size() != in.size()) messages << QStringLiteral("Redim o(u) in sg7");

    if (variant == SgVariant::Used) {
        runInto(in, out, [](const double* x, double* o, std::size_t count) {
            if (count < kMinReflected) {
                std::copy_n(x, count, o);
            } else {
                reflected<Filter::Smooth>(x, o, count);
            }
        });
    } else {
        runInto(in, out, [](const double* x, double* o, std::size_t count) {
            if (count < kMinShrinking) {
                std::copy_n(x, count, o);
            } else {
                shrinkingSmooth(x, o, count);
            }
        });
    }
    return messages;
}

QStringList Diff7(std::span<const double> in, std::span<double> out, SgVariant variant) {
    QStringList messages;
    if (out.size() != in.size()) messages << QStringLiteral("Redim o(u) in Diff7");

    switch (variant) {
        case SgVariant::Used:
            runInto(in, out, [](const double* x, double* o, std::size_t count) {
                if (count < kMinReflected) {
                    simpleDifferences(x, o, count);
                } else {
                    reflected<Filter::Derive>(x, o, count);
                }
            });
            return messages;
        case SgVariant::Manual:
        case SgVariant::Preferred: {
            const double q = variant == SgVariant::Manual ? 2.0 : 4.0;
            runInto(in, out, [q](const double* x, double* o, std::size_t count) {
                if (count < kMinShrinking) {
                    simpleDifferences(x, o, count);
                } else {
                    shrinkingDerive(x, o, count, q);
                }
            });
            return messages;
        }
        case SgVariant::None:
            break;
    }
    messages << QStringLiteral("No SG preference is selected --- why?") +
                    QString::fromLatin1(platform::kLineEnd) + QStringLiteral("error in sub Diff7");
    return messages;
}

QStringList SmoothAndDifferentiate(classPlotData& spectrum, std::size_t first, std::size_t count,
                                   SgVariant variant) {
    const std::span<const double> raw(spectrum.y[kRawRow].data() + first, count);
    const std::span<double> smoothed(spectrum.y[kSmoothedRow].data() + first, count);
    const std::span<double> derivative(spectrum.y[kDerivativeRow].data() + first, count);
    QStringList messages = SG7(raw, smoothed, variant);
    std::copy(raw.begin(), raw.end(), derivative.begin());
    messages += Diff7(smoothed, derivative, variant);
    return messages;
}
