/*
 * Tests BMath's three-element vector helpers, a flat 3x3 matrix product, in-place transforms by a
 * HostMatrix and VariantToDoubleArray. They also fix how short inputs fail: std::out_of_range is
 * thrown, and output elements written before the missing one keep their new values.
 */
#include "util/BMath.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <vector>

#include "util/Vb.h"

namespace sparvo::test {
namespace {

using namespace BMath;

using V3 = std::array<double, 3>;

TEST(BMath, LengthsAndDistances) {
  EXPECT_DOUBLE_EQ(VectorLength(V3{3, 4, 0}), 5);
  EXPECT_DOUBLE_EQ(VectorLength(V3{0, 0, 0}), 0);
  // The coordinate differences are 3, 4 and 0, so the distance is 5 in either order.
  EXPECT_DOUBLE_EQ(PointDistance(V3{1, 2, 3}, V3{4, 6, 3}), 5);
  EXPECT_DOUBLE_EQ(PointDistance(V3{4, 6, 3}, V3{1, 2, 3}), 5);
  // 1*4 + 2*(-5) + 3*6 = 12.
  EXPECT_DOUBLE_EQ(DotProduct(V3{1, 2, 3}, V3{4, -5, 6}), 12);
  // Only indexes 0 to 2 count.
  EXPECT_DOUBLE_EQ(VectorLength(std::vector<double>{3, 4, 0, 100}), 5);
}

TEST(BMath, ProductsAndDifferences) {
  const struct {
    V3 a, b, cross, difference;  // difference: b - a
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {1, -1, 0}},
      {{1, 2, 3}, {4, 6, 8}, {-2, 4, -2}, {3, 4, 5}},
      {{2, 3, 4}, {2, 3, 4}, {0, 0, 0}, {0, 0, 0}},
  };
  // Third case, a x b = (2*8-3*6, 3*4-1*8, 1*6-2*4) = (-2, 4, -2).
  for (const auto& c : cases) {
    V3 out{};
    CrossProduct(c.a, c.b, out);
    EXPECT_EQ(out, c.cross);
    VectorDifference(c.a, c.b, out);
    EXPECT_EQ(out, c.difference);
  }
}

TEST(BMath, MatrixTimesVector) {
  const std::array<double, 9> m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // m is read row by row: out(i) is row i dotted with v, so (1,1,1) gives the row sums 6, 15 and
  // 24.
  const std::pair<V3, V3> cases[] = {
      {{1, 0, 0}, {1, 4, 7}}, {{0, 0, 1}, {3, 6, 9}}, {{1, 1, 1}, {6, 15, 24}}};
  for (const auto& [v, expected] : cases) {
    V3 out{};
    MatrixTimesVector(m, v, out);
    EXPECT_EQ(out, expected);
  }
}

TEST(BMath, HostMatrixTransforms) {
  // a is a quarter turn about the z axis, so each transform undoes the other.
  HostMatrix a{};
  a[0][1] = 1;
  a[1][0] = -1;
  a[2][2] = 1;
  V3 v{1, 0, 0};
  TransformByTransposedMatrix(v, a);
  EXPECT_EQ(v, (V3{0, -1, 0}));
  // TransformByMatrix dots v with columns: column 0 is (0,-1,0), and (0,-1,0) dotted with it gives
  // 1.
  TransformByMatrix(v, a);
  EXPECT_EQ(v, (V3{1, 0, 0}));
  TransformByMatrix(v, a);
  EXPECT_EQ(v, (V3{0, 1, 0}));
  TransformByTransposedMatrix(v, a);
  EXPECT_EQ(v, (V3{1, 0, 0}));

  // A general matrix tells the two apart: v(i) = A(i,.) v versus A(.,i) v.
  const HostMatrix g = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
  V3 w{1, 1, 2};
  TransformByTransposedMatrix(w, g);
  EXPECT_EQ(w, (V3{9, 21, 35}));
  w = {1, 1, 2};
  TransformByMatrix(w, g);
  EXPECT_EQ(w, (V3{19, 23, 29}));
  // Other elements than 0 to 2 stay as they were.
  std::vector<double> longer = {1, 1, 2, 42};
  TransformByMatrix(longer, g);
  EXPECT_EQ(longer, (std::vector<double>{19, 23, 29, 42}));
}

TEST(BMath, ShortArraysFailAfterWhatWasWritten) {
  const std::vector<double> two = {1, 2};
  std::vector<double> out = {-1, -1, -1};
  EXPECT_THROW(VectorLength(two), std::out_of_range);
  EXPECT_THROW(DotProduct(V3{1, 2, 3}, two), std::out_of_range);

  EXPECT_THROW(VectorDifference(V3{1, 1, 1}, two, out), std::out_of_range);
  // b - a gives 1-1=0, then 2-1=1; b has no index 2, so out[2] keeps -1.
  EXPECT_EQ(out, (std::vector<double>{0, 1, -1})) << "components before the missing one stay";

  std::vector<double> shortOut = {-1, -1};
  EXPECT_THROW(CrossProduct(V3{1, 0, 0}, V3{0, 1, 0}, shortOut), std::out_of_range);
  EXPECT_EQ(shortOut, (std::vector<double>{0, 0}));

  const std::vector<double> sixElements = {1, 2, 3, 4, 5, 6};
  out = {-1, -1, -1};
  EXPECT_THROW(MatrixTimesVector(sixElements, V3{1, 0, 0}, out), std::out_of_range);
  // Rows 0 and 1 give 1 and 4; row 2 would need elements 6 to 8, so out[2] keeps -1.
  EXPECT_EQ(out, (std::vector<double>{1, 4, -1}));

  std::vector<double> v = {1, 2};
  EXPECT_THROW(TransformByMatrix(v, HostMatrix{}), std::out_of_range);
  // Unlike the other helpers, the in-place transform leaves a short v exactly as it was.
  EXPECT_EQ(v, (std::vector<double>{1, 2}));
}

TEST(BMath, VariantToDoubleArray) {
  Vb::ScopedDecimalSeparator dot('.');
  std::array<double, 3> dst = {-1, -1, -1};
  // The count 2 converts only the first two Variants, so dst[2] keeps -1.
  VariantToDoubleArray({Variant("1.5"), Variant(std::int16_t{2}), Variant("3")}, dst, 2);
  EXPECT_EQ(dst, (std::array<double, 3>{1.5, 2, -1}));

  // A Variant true converts to -1 and an empty Variant to 0.
  VariantToDoubleArray({Variant(7.25), Variant(true), Variant()}, dst, 3);
  EXPECT_EQ(dst, (std::array<double, 3>{7.25, -1, 0}));

  dst = {-1, -1, -1};
  VariantToDoubleArray({}, dst, 0);
  // A zero or negative count writes nothing.
  VariantToDoubleArray({}, dst, -5);
  EXPECT_EQ(dst, (std::array<double, 3>{-1, -1, -1}));

  {
    Vb::ScopedDecimalSeparator comma(',');
    VariantToDoubleArray({Variant("2,5")}, dst, 1);
    EXPECT_EQ(dst[0], 2.5);
  }

  dst = {-1, -1, -1};
  EXPECT_THROW(VariantToDoubleArray({Variant("4"), Variant("x")}, dst, 2), Vb::VbError);
  EXPECT_EQ(dst[0], 4) << "elements before the bad one stay written";
  EXPECT_THROW(VariantToDoubleArray({Variant::Null()}, dst, 1), Vb::VbError);
  EXPECT_THROW(VariantToDoubleArray({Variant("1")}, dst, 2), std::out_of_range);
  // A count of 4 over three elements writes 1, 2 and 3 before throwing.
  EXPECT_THROW(VariantToDoubleArray({1.0, 2.0, 3.0, 4.0}, dst, 4), std::out_of_range);
  EXPECT_EQ(dst, (std::array<double, 3>{1, 2, 3}));

  std::vector<double> big(40000);
  const std::vector<Variant> values(40000, Variant(1.0));
  // 32767, the largest std::int16_t, is the highest count accepted.
  EXPECT_NO_THROW(VariantToDoubleArray(values, big, 32767));
  EXPECT_THROW(VariantToDoubleArray(values, big, 32768), std::overflow_error);
}

}  // namespace
}  // namespace sparvo::test
