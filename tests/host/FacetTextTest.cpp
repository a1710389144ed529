/*
 * Checks Calculations::ComputeFacetTextArea, which reads a text of vertex and facet records and
 * returns the summed area of the triangles the facets name, and Calculations::TabsToBlanks. Each
 * case runs under a scoped decimal separator, so how numbers are read does not depend on the
 * machine's locale. Readable texts are compared with EXPECT_DOUBLE_EQ. Texts it cannot read must
 * throw FacetTextError, or Vb::VbError when a field meant to be a number holds letters.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Calculations.h"
#include "util/Vb.h"

namespace sparvo::test {
namespace {

// A right triangle with legs 4 and 3 (area 6) and a spare vertex at (0, 6, 0).
const std::string kVertices =
    "vertex 0 of 4 0 0 0 \nvertex 1 of 4 4 0 0 \nvertex 2 of 4 0 3 0 \nvertex 3 of 4 0 6 0 \n";

// Many vertex records, the last two far beyond 16-bit numbering, and one facet naming them.
std::string LongText() {
  // 40000 records give the last two vertices the numbers 39998 and 39999, both past 32767, the
  // largest signed 16-bit value.
  const int count = 40000;
  std::string text;
  // The fields between the keyword and the coordinates are filler here. The "a b c" records below
  // show that a vertex is numbered by its place among the vertex records.
  for (int i = 0; i < count - 2; ++i) text += "vertex " + std::to_string(i) + " of n 0 0 0 \n";
  // The last two vertices sit at (4,0,0) and (0,3,0). With vertex 0 at the origin, the facet spans
  // the 4-by-3 right triangle, so its area is 6.
  text += "vertex a b c 4 0 0 \nvertex a b c 0 3 0 \n";
  return text + "facet 0 0 " + std::to_string(count - 2) + " " + std::to_string(count - 1) + " \n";
}

TEST(ComputeFacetTextArea, SumsTheTrianglesOfTheText) {
  // The table's cases write decimals with a dot, so the guard fixes the separator for the whole
  // loop.
  Vb::ScopedDecimalSeparator dot('.');
  struct Case {
    const char* what;
    std::string text;
    double area;
  };
  // The second facet field is not a vertex; only the last three are. So "facet 1 0 1 3" uses
  // (0,0,0), (4,0,0) and (0,6,0), area 4*6/2 = 12, and two facets give 6+12 = 18. In the other
  // plane, legs of 2 and 3 give 3. In "vertex  2 of 0 3 0" the empty field takes a place, so 0 3 0
  // are still read as the coordinates.
  const Case cases[] = {
      {"one facet", kVertices + "facet 0 0 1 2 \n", 6},
      {"no facet record", kVertices, 0},
      {"two facets", kVertices + "facet 0 0 1 2 \nfacet 1 0 1 3 \n", 18},
      {"vertex 0 is the first vertex record", kVertices + "facet 0 0 1 3 \n", 12},
      {"keywords in any case and inside words",
       "VERTEXES 0 of 3 0 0 0 \nVertex 1 of 3 4 0 0 \nvErTeX 2 of 3 0 3 0 \nFacets 0 0 1 2 \n", 6},
      {"a facet before the last vertex record is not counted",
       "vertex 0 of 3 0 0 0 \nvertex 1 of 3 4 0 0 \nfacet 0 0 1 2 \nvertex 2 of 3 0 6 0 \n"
       "facet 1 0 1 2 \n",
       12},
      {"tabs read as blanks",
       "vertex\t0\tof\t3\t0\t0\t0\tvertex 1 of 3 4 0 0 vertex 2 of 3 0 3 0 "
       "facet\t0\t0\t1\t2\t",
       6},
      {"two blanks make an empty field",
       "vertex 0 of 3 0 0 0 vertex 1 of 3 4 0 0 vertex  2 of 0 3 0 facet 0 0 1 2 ", 6},
      {"line ends end fields",
       "vertex 0 of 3 0 0 0\nvertex 1 of 3 4 0 0\r\nvertex 2 of 3 0 3 0\rfacet 0 0 1 2\r\n", 6},
      {"a line end inside a record is one separator",
       "vertex 0 of 3\r\n0 0 0 vertex 1 of 3\n4 0 0 vertex 2 of 3\r0 3 0 facet 0\r\n0 1 2 ", 6},
      {"a text past 32,767 characters", LongText(), 6},
      {"a facet in another plane",
       "vertex 0 of 3 1 1 1 vertex 1 of 3 1 1 3 vertex 2 of 3 1 4 1 "
       "facet 0 2 1 0 ",
       3},
  };
  // Streaming c.what names the failing case in the message, because the loop gives every case the
  // same line.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Calculations::ComputeFacetTextArea(c.text), c.area) << c.what;
  }
}

TEST(ComputeFacetTextArea, ReadsNumbersInTheLocaleForm) {
  // Under a comma separator, "0,5" reads as 0.5, so the triangle has legs 0.5 and 4 and its area
  // is 1.
  Vb::ScopedDecimalSeparator comma(',');
  EXPECT_DOUBLE_EQ(
      Calculations::ComputeFacetTextArea(
          "vertex 0 of 3 0 0 0 vertex 1 of 3 0,5 0 0 vertex 2 of 3 0 4 0 facet 0 0 1 2 "),
      1);
}

TEST(ComputeFacetTextArea, FailsOnATextItCannotRead) {
  Vb::ScopedDecimalSeparator dot('.');
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text needs a blank or line end after its last field. Vertex numbers must lie in 0..3, the
  // four records of kVertices.
  const Case unreadable[] = {
      {"the last field not ended", "vertex 0 of 3 0 0 0"},
      {"a facet field not ended", kVertices + "facet 0 0 1 2"},
      {"a vertex number with no vertex", kVertices + "facet 0 0 1 4 "},
      {"a negative vertex number", kVertices + "facet 0 -1 1 2 "},
  };
  for (const Case& c : unreadable) {
    EXPECT_THROW(Calculations::ComputeFacetTextArea(c.text), Calculations::FacetTextError)
        << c.what;
  }
  // A coordinate or vertex number written in letters throws Vb::VbError instead of FacetTextError.
  EXPECT_THROW(Calculations::ComputeFacetTextArea("vertex 0 of 3 x 0 0 "), Vb::VbError);
  EXPECT_THROW(Calculations::ComputeFacetTextArea(kVertices + "facet 0 a 1 2 "), Vb::VbError);
}

TEST(TabsToBlanks, ChangesTabsOnly) {
  // Only tabs change: line feed and carriage return stay, and the length is kept.
  std::string text = "\tvertex\t\t1 \n\r\t";
  Calculations::TabsToBlanks(text);
  EXPECT_EQ(text, " vertex  1 \n\r ");
}

}  // namespace
}  // namespace sparvo::test
