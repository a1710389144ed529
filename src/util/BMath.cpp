/*
 * Implements 3-D vector and 3 by 3 matrix helpers over spans of doubles. Every element they read
 * or write goes through the bounds-checked At. PointDistance is built from VectorDifference and
 * VectorLength. The in-place host-matrix transforms copy the input vector before overwriting it.
 */
#include "util/BMath.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "util/Vb.h"

namespace sparvo::BMath {

namespace {

// Checked access: for a span of size 3, index 3 throws "array index 3 out of range (size 3)".
template <class T>
T& At(std::span<T> s, std::size_t i) {
  if (i >= s.size()) {
    throw std::out_of_range("array index " + std::to_string(i) + " out of range (size " +
                            std::to_string(s.size()) + ")");
  }
  return s[i];
}

}  // namespace

double VectorLength(std::span<const double> v) {
  return std::sqrt(At(v, 0) * At(v, 0) + At(v, 1) * At(v, 1) + At(v, 2) * At(v, 2));
}

void CrossProduct(std::span<const double> a, std::span<const double> b, std::span<double> out) {
  At(out, 0) = At(a, 1) * At(b, 2) - At(a, 2) * At(b, 1);
  // Equals a2 b0 - a0 b2. For a = (1,0,0) and b = (0,1,0), out is (0,0,1).
  At(out, 1) = -(At(a, 0) * At(b, 2) - At(a, 2) * At(b, 0));
  At(out, 2) = At(a, 0) * At(b, 1) - At(a, 1) * At(b, 0);
}

void VectorDifference(std::span<const double> p, std::span<const double> q, std::span<double> out) {
  for (std::size_t k = 0; k < 3; ++k) At(out, k) = At(q, k) - At(p, k);
}

double DotProduct(std::span<const double> a, std::span<const double> b) {
  return At(a, 0) * At(b, 0) + At(a, 1) * At(b, 1) + At(a, 2) * At(b, 2);
}

double PointDistance(std::span<const double> p1, std::span<const double> p2) {
  std::array<double, 3> d{};
  // d is p2 - p1. Its length does not depend on the direction.
  VectorDifference(p1, p2, d);
  return VectorLength(d);
}

void VariantToDoubleArray(const std::vector<Variant>& src, std::span<double> dst, int n) {
  // Element indexes are 16-bit integers: a longer list cannot be walked.
  if (n > 32767) throw std::overflow_error("element count " + std::to_string(n) + " above 32767");
  // The source index is checked before conversion and the destination index after it, so elements
  // already written stay written when a later one fails.
  for (int i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (index >= src.size()) {
      throw std::out_of_range("source index " + std::to_string(i) + " out of range");
    }
    const double value = Vb::CDbl(src[index]);
    At(dst, index) = value;
  }
}

void MatrixTimesVector(std::span<const double> m, std::span<const double> v,
                       std::span<double> out) {
  for (std::size_t r = 0; r < 3; ++r) {
    // Row r of the flat matrix is m[3r] to m[3r+2]; for example, r = 1 uses m[3], m[4] and m[5].
    At(out, r) =
        At(m, 3 * r) * At(v, 0) + At(m, 3 * r + 1) * At(v, 1) + At(m, 3 * r + 2) * At(v, 2);
  }
}

void TransformByTransposedMatrix(std::span<double> v, const HostMatrix& a) {
  // The copy keeps later rows from reading components already overwritten. It also checks that v
  // has three elements before the unchecked writes.
  const std::array<double, 3> old = {At(v, 0), At(v, 1), At(v, 2)};
  for (std::size_t i = 0; i < 3; ++i) v[i] = a[i][0] * old[0] + a[i][1] * old[1] + a[i][2] * old[2];
}

void TransformByMatrix(std::span<double> v, const HostMatrix& a) {
  const std::array<double, 3> old = {At(v, 0), At(v, 1), At(v, 2)};
  for (std::size_t i = 0; i < 3; ++i) v[i] = a[0][i] * old[0] + a[1][i] * old[1] + a[2][i] * old[2];
}

}  // namespace sparvo::BMath
