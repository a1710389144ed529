/*
 * Turns the document's JSON shape descriptions or STEP files into OpenCASCADE shapes, and answers
 * the host's geometric questions about them. Every Shape handed across the header is a ShapeData
 * made by Wrap. Describe walks a description recursively, either only checking it or building it,
 * and BuildModel places the result with ToParent. The queries (boxes in a frame, plane sections,
 * closed wires and bounded faces, areas, distances, curve sampling, meshing) run inside Guarded,
 * so OpenCASCADE's Standard_Failure reaches callers as GeometryError. FacetText meshes a face when
 * it has no mesh yet and writes its triangulation as text, using the decimal separator it is
 * given.
 */
#include "standin/geometry/Geometry.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepMesh_Context.hxx>
#include <BRepMesh_DelabellaMeshAlgoFactory.hxx>
#include <BRepMesh_FaceDiscret.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Reader.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sparvo::standin::geometry {

// The OpenCASCADE shape behind the opaque Shape handle of the header; only this file reaches its
// member.
struct ShapeData {
  TopoDS_Shape shape;
};

namespace {

using Json = nlohmann::ordered_json;

// Every Shape this file returns is made here, as a shared pointer to a const ShapeData that holds
// the given TopoDS_Shape.
Shape Wrap(const TopoDS_Shape& shape) {
  return std::make_shared<const ShapeData>(ShapeData{shape});
}

// Every validation message is the document path, a colon and the problem: the path "m.shape" and
// the problem "missing" give "m.shape: missing".
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw GeometryError(path + ": " + problem);
}

// Looks up a required member and extends the reported path by the key, so a missing "size" under
// "x.box" reads "x.box.size: missing".
const Json& Key(const Json& object, const std::string& path, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) Fail(path + "." + key, "missing");
  return *it;
}

// Rejects values that are not numbers, and also NaN or infinite ones, so every coordinate and size
// read from the document is finite.
double Number(const Json& v, const std::string& path) {
  if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(path, "expected a number");
  return v.get<double>();
}

// Zero and negative values fail; the !(d > 0) form would also reject NaN.
double Positive(const Json& object, const std::string& path, const char* key) {
  const double d = Number(Key(object, path, key), path + "." + key);
  if (!(d > 0)) Fail(path + "." + key, "must be greater than 0");
  return d;
}

// Needs exactly three finite numbers, and each element is reported by its index, for example
// "...corner[1]" when the Y value is a string.
gp_XYZ Point(const Json& v, const std::string& path) {
  if (!v.is_array() || v.size() != 3) Fail(path, "expected an array of 3 numbers");
  return gp_XYZ(Number(v[0], path + "[0]"), Number(v[1], path + "[1]"), Number(v[2], path + "[2]"));
}

// A point read as a direction. Its length must be at least 1e-12, because gp_Dir normalises the
// vector and cannot take a zero one.
gp_Dir Direction(const Json& v, const std::string& path) {
  const gp_XYZ d = Point(v, path);
  if (d.Modulus() < 1e-12) Fail(path, "a direction cannot be zero");
  return gp_Dir(d);
}

// The one kind key of a shape object: box, cylinder, prism, union or cut.
std::string Kind(const Json& shape, const std::string& path) {
  if (!shape.is_object()) Fail(path, "expected an object");
  static const char* const kKinds[] = {"box", "cylinder", "prism", "union", "cut"};
  std::string kind;
  // Every kind key is tested, so a shape that names two kinds, such as both "box" and "cut", fails
  // instead of one of them being chosen silently.
  for (const char* k : kKinds) {
    if (!shape.contains(k)) continue;
    if (!kind.empty()) Fail(path, "gives both \"" + kind + "\" and \"" + k + "\"");
    kind = k;
  }
  if (kind.empty()) Fail(path, "needs one of \"box\", \"cylinder\", \"prism\", \"union\", \"cut\"");
  return kind;
}

// Union and cut need at least two shapes: the first is the base, and each later shape is fused to
// it or cut from it.
const Json& Operands(const Json& v, const std::string& path) {
  if (!v.is_array() || v.size() < 2) Fail(path, "expected an array of at least 2 shapes");
  return v;
}

// Builds (or, with build false, only checks) the shape a description gives.
TopoDS_Shape Describe(const Json& shape, const std::string& path, bool build) {
  const std::string kind = Kind(shape, path);
  const std::string at = path + "." + kind;
  // Kind has just found this key, so at() does not throw here.
  const Json& v = shape.at(kind);
  if (kind == "union" || kind == "cut") {
    const Json& operands = Operands(v, at);
    std::vector<TopoDS_Shape> parts;
    // Every operand is described even when only checking, so an error deep in the tree reports its
    // full path, such as "...cut[1].box.size".
    for (std::size_t i = 0; i < operands.size(); ++i) {
      parts.push_back(Describe(operands[i], at + "[" + std::to_string(i) + "]", build));
    }
    // In check mode the recursion returns a null shape here, and nothing is built.
    if (!build) return {};
    // Operands combine from left to right: cut with [A, B, C] gives (A minus B) minus C.
    TopoDS_Shape result = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) {
      if (kind == "union") {
        BRepAlgoAPI_Fuse fuse(result, parts[i]);
        if (!fuse.IsDone()) Fail(at, "the union failed");
        result = fuse.Shape();
      } else {
        BRepAlgoAPI_Cut cut(result, parts[i]);
        if (!cut.IsDone()) Fail(at, "the cut failed");
        result = cut.Shape();
      }
    }
    return result;
  }
  // Primitives need an object; union and cut took arrays above.
  if (!v.is_object()) Fail(at, "expected an object");
  if (kind == "box") {
    const gp_XYZ corner = Point(Key(v, at, "corner"), at + ".corner");
    const gp_XYZ size = Point(Key(v, at, "size"), at + ".size");
    // The sizes are checked before the check-mode return, so a dry run reports the same size
    // errors as a build.
    if (!(size.X() > 0 && size.Y() > 0 && size.Z() > 0)) {
      Fail(at + ".size", "every size must be greater than 0");
    }
    if (!build) return {};
    return BRepPrimAPI_MakeBox(gp_Pnt(corner), size.X(), size.Y(), size.Z()).Shape();
  }
  if (kind == "cylinder") {
    const gp_XYZ base = Point(Key(v, at, "base"), at + ".base");
    // Without an axis, the cylinder stands along +Z from its base.
    const gp_Dir axis = v.contains("axis") ? Direction(v.at("axis"), at + ".axis") : gp::DZ();
    const double radius = Positive(v, at, "radius");
    const double height = Positive(v, at, "height");
    if (!build) return {};
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(base), axis), radius, height).Shape();
  }
  // A prism: a flat polygon swept along the extrusion.
  const Json& points = Key(v, at, "points");
  if (!points.is_array() || points.size() < 3) Fail(at + ".points", "expected 3 points or more");
  BRepBuilderAPI_MakePolygon polygon;
  for (std::size_t i = 0; i < points.size(); ++i) {
    polygon.Add(gp_Pnt(Point(points[i], at + ".points[" + std::to_string(i) + "]")));
  }
  const gp_XYZ extrusion = Point(Key(v, at, "extrusion"), at + ".extrusion");
  if (extrusion.Modulus() < 1e-12) Fail(at + ".extrusion", "cannot be zero");
  // In check mode the points are only checked to be numbers; whether they close into a flat
  // polygon shows only when building.
  if (!build) return {};
  // Close joins the last point back to the first, so the points list each corner once, without
  // repeating the start.
  polygon.Close();
  if (!polygon.IsDone()) Fail(at + ".points", "the points make no polygon");
  // The true allows only a planar face, so a wire that is not flat fails here.
  BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
  if (!face.IsDone()) Fail(at + ".points", "the polygon is not flat");
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(extrusion)).Shape();
}

// The placement as a transformation from its own coordinates to its parent's: row i of the
// matrix is the direction of axis i.
gp_Trsf ToParent(const Placement& p) {
  // SetValues takes rows, so column 0 of the transform is row 0 of the matrix. Example: with a[0]
  // = (0,1,0) and the origin at zero, the local point (1,0,0) maps to (0,1,0) in the parent.
  const Matrix3& a = p.matrix;
  gp_Trsf t;
  t.SetValues(a[0][0], a[1][0], a[2][0], p.origin[0], a[0][1], a[1][1], a[2][1], p.origin[1],
              a[0][2], a[1][2], a[2][2], p.origin[2]);
  return t;
}

// Used both to place built models (ToParent) and to bring shapes into a frame's own coordinates
// (its inverse).
TopoDS_Shape Moved(const TopoDS_Shape& shape, const gp_Trsf& t) {
  return BRepBuilderAPI_Transform(shape, t, true).Shape();
}

// Each of the three failures names the file: a file that cannot be read, no root that transfers,
// or a null shape. OneShape returns all the transferred roots as one shape.
TopoDS_Shape ReadStep(const std::filesystem::path& file, const std::string& path) {
  STEPControl_Reader reader;
  if (reader.ReadFile(file.c_str()) != IFSelect_RetDone) Fail(path, "cannot read " + file.string());
  if (reader.TransferRoots() <= 0) Fail(path, "no shape in " + file.string());
  TopoDS_Shape shape = reader.OneShape();
  if (shape.IsNull()) Fail(path, "no shape in " + file.string());
  return shape;
}

// The indexed map holds each distinct sub-shape once, in the order found, and is indexed from 1;
// an edge shared by two faces is listed once.
std::vector<Shape> SubShapes(const Shape& shape, TopAbs_ShapeEnum type) {
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape->shape, type, map);
  std::vector<Shape> result;
  result.reserve(static_cast<std::size_t>(map.Extent()));
  for (int i = 1; i <= map.Extent(); ++i) result.push_back(Wrap(map(i)));
  return result;
}

// Gathers the shapes into one compound so a single OpenCASCADE call can treat them together; an
// empty list gives an empty compound.
TopoDS_Compound Compound(const std::vector<Shape>& shapes) {
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (const Shape& s : shapes) builder.Add(compound, s->shape);
  return compound;
}

// The placement as gp_Ax3: the normal is row 2 (the placement's Z axis) and the X direction is row
// 0, matching ToParent. The plane it gives is the placement's XY plane.
gp_Ax3 Frame(const Placement& p) {
  const Matrix3& a = p.matrix;
  return gp_Ax3(gp_Pnt(p.origin[0], p.origin[1], p.origin[2]), gp_Dir(a[2][0], a[2][1], a[2][2]),
                gp_Dir(a[0][0], a[0][1], a[0][2]));
}

// to_chars with no format writes the shortest text that reads back to the same double: 2.0 becomes
// "2", 0.1 becomes "0.1" and 0.00001 becomes "1e-05".
void AppendNumber(std::string& out, double d, char separator) {
  char buffer[32];
  // -0.0 compares equal to 0, and assigning 0 turns it into +0, so it prints as "0".
  if (d == 0) d = 0;  // no "-0"
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
  const std::size_t start = out.size();
  out.append(buffer, end);
  // Only the characters just appended are rewritten, so with ',' the value 1.5 becomes "1,5" while
  // earlier text keeps its own characters.
  if (separator != '.')
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', separator);
  // Every number ends with a blank, as FacetText's line format requires.
  out += ' ';
}

// 24 characters hold any long long together with its sign (at most 20 characters).
void AppendWhole(std::string& out, long long n) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
  out += ' ';
}

// OpenCASCADE reports its failures as Standard_Failure; callers see GeometryError.
template <class Call>
auto Guarded(const char* what, Call call) {
  try {
    // A GeometryError thrown by the call passes through unchanged. Only Standard_Failure is
    // rewritten, with the function's name in front, as in "Area: ...".
    return call();
  } catch (const Standard_Failure& e) {
    throw GeometryError(std::string(what) + ": " + e.GetMessageString());
  }
}

}  // namespace

// A dry run of Describe with the same checks in the same order. Building can still fail on what
// only OpenCASCADE finds, such as a polygon that is not flat or a union that fails.
void CheckShapeDescription(const Json& shape, const std::string& path) {
  Describe(shape, path, false);
}

Shape BuildModel(const Json& model, const std::string& path, const std::filesystem::path& folder,
                 const Placement& placement) {
  try {
    TopoDS_Shape shape;
    // A "step" member takes precedence over "shape"; when neither is present, Key reports the
    // missing "shape".
    if (auto step = model.find("step"); step != model.end()) {
      std::filesystem::path file = step->get<std::string>();
      // A relative file name is resolved against the document's folder, not the working directory.
      if (file.is_relative()) file = folder / file;
      shape = ReadStep(file, path + ".step");
    } else {
      shape = Describe(Key(model, path, "shape"), path + ".shape", true);
    }
    return Wrap(Moved(shape, ToParent(placement)));
  } catch (const Standard_Failure& e) {
    Fail(path, std::string("the geometry cannot be built: ") + e.GetMessageString());
  }
}

std::vector<Shape> Faces(const Shape& shape) {
  return SubShapes(shape, TopAbs_FACE);
}
std::vector<Shape> Edges(const Shape& shape) {
  return SubShapes(shape, TopAbs_EDGE);
}

// Each distinct vertex, given as its 3D point.
std::vector<Vec3> Vertices(const Shape& shape) {
  std::vector<Vec3> points;
  for (const Shape& v : SubShapes(shape, TopAbs_VERTEX)) {
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(v->shape));
    points.push_back({p.X(), p.Y(), p.Z()});
  }
  return points;
}

std::array<double, 6> BoxInFrame(const std::vector<Shape>& shapes, const Placement& frame) {
  return Guarded("BoxInFrame", [&] {
    if (shapes.empty()) throw GeometryError("no entities to measure");
    // The shapes are moved by the inverse placement, so the box's axes are the frame's axes and
    // its corners come out in frame coordinates.
    const TopoDS_Shape local = Moved(Compound(shapes), ToParent(frame).Inverted());
    Bnd_Box box;
    // With both flags false, the box is computed from the exact geometry, without using a
    // triangulation and without enlarging it by shape tolerances.
    BRepBndLib::AddOptimal(local, box, false, false);
    if (box.IsVoid()) throw GeometryError("the entities have no extent");
    std::array<double, 6> b{};
    // The order is xmin, ymin, zmin, xmax, ymax, zmax.
    box.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    return b;
  });
}

Shape MakeBox(const std::array<double, 6>& b, const Placement& frame) {
  return Guarded("MakeBox", [&] {
    // The low corner is taken axis by axis, so the box's corners may be given in either order.
    const gp_Pnt low(std::min(b[0], b[3]), std::min(b[1], b[4]), std::min(b[2], b[5]));
    // A flat work piece still gets a solid: no side thinner than a thousandth.
    const auto side = [&](int i) { return std::max(std::abs(b[i + 3] - b[i]), 1e-3); };
    // The box is built in frame coordinates and then placed in the parent, the reverse of
    // BoxInFrame's move. For example, b = (0,0,5, 10,20,5) gives a box of 10 × 20 × 0.001.
    return Wrap(
        Moved(BRepPrimAPI_MakeBox(low, side(0), side(1), side(2)).Shape(), ToParent(frame)));
  });
}

std::vector<Shape> Section(const Shape& shape, const Placement& plane) {
  return Guarded("Section", [&]() -> std::vector<Shape> {
    // The false defers the computation, so that approximation can be switched off before Build is
    // called.
    BRepAlgoAPI_Section section(shape->shape, gp_Pln(Frame(plane)), false);
    section.Approximation(false);
    section.Build();
    // A section that fails counts as no intersection and gives an empty list, not an error.
    if (!section.IsDone()) return {};
    return SubShapes(Wrap(section.Shape()), TopAbs_EDGE);
  });
}

// The faces go in as one compound so that one section covers them all; with no faces, OpenCASCADE
// is not called.
std::vector<Shape> Section(const std::vector<Shape>& faces, const Placement& plane) {
  if (faces.empty()) return {};
  return Section(Wrap(Compound(faces)), plane);
}

std::vector<Shape> ClosedWires(const std::vector<Shape>& edges, double tolerance) {
  return Guarded("ClosedWires", [&] {
    Handle(TopTools_HSequenceOfShape) in = new TopTools_HSequenceOfShape;
    for (const Shape& e : edges) {
      // Only real edges are kept: shapes that are not edges, and degenerated edges, are left out.
      if (e->shape.ShapeType() == TopAbs_EDGE && !BRep_Tool::Degenerated(TopoDS::Edge(e->shape))) {
        in->Append(e->shape);
      }
    }
    Handle(TopTools_HSequenceOfShape) wires;
    // The false joins edge ends that lie within the tolerance of each other, instead of requiring
    // a shared vertex.
    ShapeAnalysis_FreeBounds::ConnectEdgesToWires(in, tolerance, false, wires);
    std::vector<Shape> closed;
    // The wires handle may stay null, so it is checked before Length is read.
    for (int i = 1; wires && i <= wires->Length(); ++i) {
      const TopoDS_Wire wire = TopoDS::Wire(wires->Value(i));
      TopoDS_Vertex first, last;
      TopExp::Vertices(wire, first, last);
      // A wire counts as closed when it has no end vertices or its ends lie within the tolerance.
      // For example, with a tolerance of 0.01, a loop whose ends are 0.005 apart is kept.
      if (first.IsNull() || last.IsNull() ||
          BRep_Tool::Pnt(first).Distance(BRep_Tool::Pnt(last)) <= tolerance) {
        closed.push_back(Wrap(wire));
      }
    }
    return closed;
  });
}

std::vector<Shape> BoundedFaces(const std::vector<Shape>& edges, double tolerance) {
  return Guarded("BoundedFaces", [&] {
    std::vector<Shape> faces;
    for (const Shape& wire : ClosedWires(edges, tolerance)) {
      // A closed loop that is not flat fails the whole call instead of being skipped.
      BRepBuilderAPI_MakeFace face(TopoDS::Wire(wire->shape), true);
      if (!face.IsDone()) throw GeometryError("a closed boundary is not flat");
      faces.push_back(Wrap(face.Face()));
    }
    // Having no closed loop at all is also an error, so a result that returns holds one face for
    // each loop.
    if (faces.empty()) throw GeometryError("the boundary closes no loop");
    return faces;
  });
}

double Area(const Shape& face) {
  // The surface "mass" is the area; it is taken as an absolute value so that orientation cannot
  // make it negative.
  return Guarded("Area", [&] {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(face->shape, props);
    return std::abs(props.Mass());
  });
}

bool LiesOn(const Shape& face, const Shape& target) {
  // Anything other than two faces never counts as lying on the other.
  if (face->shape.ShapeType() != TopAbs_FACE || target->shape.ShapeType() != TopAbs_FACE) {
    return false;
  }
  const double area = Area(face);
  // A face with zero area has nothing to compare, so it does not lie on the target.
  if (area <= 0) return false;
  try {
    BRepAlgoAPI_Common common(face->shape, target->shape);
    if (!common.IsDone()) return false;
    const double shared = Area(Wrap(common.Shape()));
    // The face lies within the target when their common part keeps the whole area, up to a
    // relative 1e-6: a face of area 200 passes when the common area is within 0.0002 of 200.
    return std::abs(shared - area) <= 1e-6 * area;
  } catch (const Standard_Failure&) {
    return false;
  }
}

Shape Segment(const Vec3& a, const Vec3& b) {
  return Wrap(BRepBuilderAPI_MakeEdge(gp_Pnt(a[0], a[1], a[2]), gp_Pnt(b[0], b[1], b[2])).Edge());
}

double Distance(const Shape& shape, const Vec3& point) {
  return Guarded("Distance", [&] {
    // The point is made into a vertex so that the shape-to-shape extrema give the shortest
    // distance; the result is 0 when the point lies on the shape.
    BRepExtrema_DistShapeShape distance(
        shape->shape, BRepBuilderAPI_MakeVertex(gp_Pnt(point[0], point[1], point[2])).Vertex());
    if (!distance.IsDone()) throw GeometryError("the distance cannot be measured");
    return distance.Value();
  });
}

// The edge's parameter range on its curve, first then last, in the form CurvePoints takes for t0
// and t1.
std::array<double, 2> CurveRange(const Shape& edge) {
  double first = 0, last = 0;
  BRep_Tool::Range(TopoDS::Edge(edge->shape), first, last);
  return {first, last};
}

std::vector<double> CurvePoints(const Shape& edge, double t0, double t1, double tolerance) {
  return Guarded("CurvePoints", [&] {
    if (!(tolerance > 0)) throw GeometryError("the tolerance must be greater than 0");
    const BRepAdaptor_Curve curve(TopoDS::Edge(edge->shape));
    std::vector<gp_Pnt> points;
    // A line, or an empty range, needs only its two end points: a line over [0, 10] gives 6
    // numbers.
    if (curve.GetType() == GeomAbs_Line || t0 == t1) {
      points = {curve.Value(t0), curve.Value(t1)};
    } else {
      // The sampler needs an increasing range, so a reversed request is sampled forwards and the
      // points are then reversed, keeping the order from t0 to t1.
      GCPnts_QuasiUniformDeflection sampler(curve, tolerance, std::min(t0, t1), std::max(t0, t1));
      if (!sampler.IsDone()) throw GeometryError("the curve cannot be sampled");
      for (int i = 1; i <= sampler.NbPoints(); ++i) points.push_back(sampler.Value(i));
      if (t0 > t1) std::reverse(points.begin(), points.end());
    }
    std::vector<double> flat;
    flat.reserve(points.size() * 3);
    // Flattened to x0, y0, z0, x1, and so on.
    for (const gp_Pnt& p : points) flat.insert(flat.end(), {p.X(), p.Y(), p.Z()});
    return flat;
  });
}

int Triangulate(const Shape& face, double deflection, double angle) {
  return Guarded("Triangulate", [&] {
    // Clean removes any earlier mesh, so that the new deflection takes effect instead of a mesh
    // already on the face being kept.
    BRepTools::Clean(face->shape);
    // The false makes the deflection absolute rather than relative; the angle is in radians.
    BRepMesh_IncrementalMesh mesh(face->shape, deflection, false, angle);
    TopLoc_Location location;
    const Handle(Poly_Triangulation) t =
        BRep_Tool::Triangulation(TopoDS::Face(face->shape), location);
    // A face without a triangulation reports 0 facets instead of failing.
    return t.IsNull() ? 0 : t->NbTriangles();
  });
}

std::string FacetText(const Shape& face, char decimalSeparator) {
  return Guarded("FacetText", [&] {
    const TopoDS_Face& f = TopoDS::Face(face->shape);
    TopLoc_Location location;
    Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(f, location);
    // An existing triangulation is used as it is; only a face without one is meshed here.
    if (t.IsNull()) {
      if (BRepAdaptor_Surface(f, false).GetType() == GeomAbs_Plane) {
        // A flat face needs no point inside it, and the default mesher's Delaunay slows to the
        // square of the corners when they lie on a circle (a section of a fine prism): the
        // sweep of Delabella stays near-linear.
        IMeshTools_Parameters parameters;
        // The same deflection and angle that Triangulate(face, 0.01) uses on curved faces.
        parameters.Deflection = 0.01;
        parameters.Angle = 0.5;
        Handle(IMeshTools_Context) context = new BRepMesh_Context();
        // The context's face discretiser is built on the Delabella algorithm factory, and the mesh
        // is given only this face.
        context->SetFaceDiscret(new BRepMesh_FaceDiscret(new BRepMesh_DelabellaMeshAlgoFactory()));
        BRepMesh_IncrementalMesh mesh;
        mesh.SetShape(f);
        mesh.ChangeParameters() = parameters;
        mesh.Perform(context);
      } else {
        Triangulate(face, 0.01);
      }
      t = BRep_Tool::Triangulation(f, location);
    }
    if (t.IsNull()) throw GeometryError("the face cannot be triangulated");
    // Triangulation nodes are stored in the face's own frame, and the location moves them to where
    // the face is placed.
    const gp_Trsf move = location.Transformation();
    const int nodes = t->NbNodes();
    std::string text;
    text.reserve(static_cast<std::size_t>(nodes) * 64 +
                 static_cast<std::size_t>(t->NbTriangles()) * 32);
    // OpenCASCADE numbers nodes from 1; they are written from 0, each with the node count. The
    // first of 4 nodes, at (1.5, 0, 2), reads "vertex 0 of 4 1.5 0 2 ".
    for (int i = 1; i <= nodes; ++i) {
      const gp_Pnt p = t->Node(i).Transformed(move);
      text += "vertex ";
      AppendWhole(text, i - 1);
      text += "of ";
      AppendWhole(text, nodes);
      AppendNumber(text, p.X(), decimalSeparator);
      AppendNumber(text, p.Y(), decimalSeparator);
      AppendNumber(text, p.Z(), decimalSeparator);
      text += '\n';
    }
    for (int i = 1; i <= t->NbTriangles(); ++i) {
      int a = 0, b = 0, c = 0;
      t->Triangle(i).Get(a, b, c);
      text += "facet ";
      AppendWhole(text, i - 1);
      // Triangle corners are node numbers counted from 1, shifted to match the vertex numbers
      // written from 0 above.
      for (int n : {a, b, c}) AppendWhole(text, n - 1);
      text += '\n';
    }
    return text;
  });
}

}  // namespace sparvo::standin::geometry
