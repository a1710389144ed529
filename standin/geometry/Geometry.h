#pragma once

// The stand-in host's B-rep geometry. OpenCASCADE stays behind this header: shapes are opaque
// handles, and everything the host objects ask of them is a function here. Coordinates are the
// assembly's unless a function says otherwise.

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/Document.h"

namespace sparvo::standin::geometry {

// A shape description or a STEP file the host cannot turn into a solid; the message names the
// document field.
class GeometryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ShapeData;
// A solid, face, edge or vertex; shared, never changed once made.
using Shape = std::shared_ptr<const ShapeData>;

// Checks a "shape" description of the document without building it; throws GeometryError
// naming the field at fault.
void CheckShapeDescription(const nlohmann::ordered_json& shape, const std::string& path);

// The solid of a model: built from its "shape" or read from its "step" file (relative to the
// folder), then placed. Throws GeometryError.
Shape BuildModel(const nlohmann::ordered_json& model, const std::string& path,
                 const std::filesystem::path& folder, const Placement& placement);

std::vector<Shape> Faces(const Shape& shape);
std::vector<Shape> Edges(const Shape& shape);
std::vector<Vec3> Vertices(const Shape& shape);

// The box around the shapes in the frame: the two corners, in frame coordinates. Throws
// GeometryError when the shapes are empty.
std::array<double, 6> BoxInFrame(const std::vector<Shape>& shapes, const Placement& frame);
// The solid of such a box.
Shape MakeBox(const std::array<double, 6>& box, const Placement& frame);

// The curves where the faces meet the XY plane of the placement; empty when it misses them.
std::vector<Shape> Section(const std::vector<Shape>& faces, const Placement& plane);
// The same of a whole shape: OpenCASCADE's section of it, nothing else.
std::vector<Shape> Section(const Shape& shape, const Placement& plane);
// The edges joined end to end into wires (ends closer than the tolerance meet); only the
// closed ones are kept.
std::vector<Shape> ClosedWires(const std::vector<Shape>& edges, double tolerance);
// A flat face for each closed loop of the edges; throws GeometryError when the edges close no
// loop or a loop is not flat.
std::vector<Shape> BoundedFaces(const std::vector<Shape>& edges, double tolerance);
// Whether the face lies within the target face (in its surface, inside its bounds).
bool LiesOn(const Shape& face, const Shape& target);
double Area(const Shape& face);
// The straight edge from a to b.
Shape Segment(const Vec3& a, const Vec3& b);
// The shortest distance from the point to the shape.
double Distance(const Shape& shape, const Vec3& point);

// An edge's curve: its parameter range and points from t0 to t1 no farther than the tolerance
// from the curve, X, Y, Z each in a row.
std::array<double, 2> CurveRange(const Shape& edge);
std::vector<double> CurvePoints(const Shape& edge, double t0, double t1, double tolerance);

// Meshes the face afresh at the deflection and answers the number of facets.
int Triangulate(const Shape& face, double deflection, double angle = 0.5);
// The face's triangulation as faceted text: a line "vertex N of C X Y Z " for each node, from
// 0, then a line "facet N A B C " for each triangle, every field ended by a blank. Numbers
// use the decimal separator given. Meshes the face first when it has no triangulation.
std::string FacetText(const Shape& face, char decimalSeparator);

}  // namespace sparvo::standin::geometry
