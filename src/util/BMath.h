#pragma once

#include <array>
#include <span>
#include <vector>

#include "util/Variant.h"

// 3-D vector and 3 by 3 matrix operations on plain arrays of doubles. A vector is read and
// written at indexes 0, 1 and 2 only; a flat matrix holds nine doubles row by row. An array that
// lacks an index an operation addresses throws std::out_of_range when that index is reached, so
// components written before it stay written.
namespace sparvo::BMath {

// The host's placement matrix A, both indexes from 0: A[i][j] is A(i, j).
using HostMatrix = std::array<std::array<double, 3>, 3>;

double VectorLength(std::span<const double> v);
// out = a x b, written component by component: out must not be a or b.
void CrossProduct(std::span<const double> a, std::span<const double> b, std::span<double> out);
// out = q - p, the vector from p to q.
void VectorDifference(std::span<const double> p, std::span<const double> q, std::span<double> out);
double DotProduct(std::span<const double> a, std::span<const double> b);
// The distance from p1 to p2.
double PointDistance(std::span<const double> p1, std::span<const double> p2);

// dst[i] = src[i] as a number for i = 0 .. n-1, text read in the locale's number form
// (Vb::CDbl); nothing when n <= 0. Throws Vb::VbError for an element that is not a number and
// std::overflow_error for n above 32767.
void VariantToDoubleArray(const std::vector<Variant>& src, std::span<double> dst, int n);

// out = M v for the flat matrix m, written component by component: out must not be v.
void MatrixTimesVector(std::span<const double> m, std::span<const double> v, std::span<double> out);

// In place: v(i) := A(i,0) v(0) + A(i,1) v(1) + A(i,2) v(2).
void TransformByTransposedMatrix(std::span<double> v, const HostMatrix& a);
// In place: v(i) := A(0,i) v(0) + A(1,i) v(1) + A(2,i) v(2).
void TransformByMatrix(std::span<double> v, const HostMatrix& a);

}  // namespace sparvo::BMath
