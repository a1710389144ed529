/*
 * Builds, once per host state, a scene from the document's geometry declarations: a part model and
 * an instance for each declared model, datum plane entities and a root instance standing for the
 * assembly. The add-in reaches entities through type-filtered queries and through procedures
 * (intersection, contour, face on face, bounded face, sketch, box) that compute result entities
 * with the geometry library when executed. A sketcher draws lines on a datum plane, and a pick
 * tool chooses among named points, faces and planes, taking scripted answers from the state before
 * asking the chooser. Entities hold their model and the procedure that made them weakly, while
 * part models own their procedures until deleted and the scene owns its box procedures until
 * removed. Geometry failures reach the add-in as HostError prefixed with the calling member's
 * name.
 */
#include "standin/GeometryObjects.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "standin/HostObjects.h"
#include "standin/geometry/Geometry.h"
#include "util/BMath.h"
#include "util/Vb.h"

namespace sparvo::standin {

namespace {

using geometry::Shape;
using Json = nlohmann::ordered_json;

// Loops of curves and sketch lines close when their ends are this near.
constexpr double kJoinTolerance = 1e-4;
// A picked point lies on a face this near to it.
constexpr double kOnFace = 1e-6;

// Geometry failures reach the add-in as host errors.
template <class Call>
auto Host(const std::string& what, Call call) {
  try {
    return call();
  } catch (const geometry::GeometryError& e) {
    // Only geometry errors are converted, e.g. to "GetRange: <the geometry error's text>"; any
    // other exception passes through unchanged.
    throw HostError(what + ": " + e.what());
  }
}

// The matrix rows are the local axes in parent coordinates: out = origin + sum of local[i] times
// row i. With the rows {0,1,0}, {-1,0,0}, {0,0,1} and origin 0, local (1,0,0) becomes (0,1,0).
Vec3 ToParent(const Placement& p, const Vec3& local) {
  Vec3 out = p.origin;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[j] += local[i] * p.matrix[i][j];
  }
  return out;
}

// Takes each row's dot product with point minus origin, so it undoes ToParent when the rows are
// orthonormal: origin (1,2,3) with unit rows turns (2,2,3) into (1,0,0).
Vec3 FromParent(const Placement& p, const Vec3& point) {
  Vec3 local{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) local[i] += (point[j] - p.origin[j]) * p.matrix[i][j];
  }
  return local;
}

// The origin stays at its zero default; used wherever no placement or coordinate system is given.
Placement Identity() {
  Placement p;
  p.matrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  return p;
}

class ModelObject;
class ProcedureObject;

// An entity: a face, curve, contour (a loop of curves, or a sketch) or datum plane.
class EntityObject : public virtual IZorEntity {
 public:
  // The type is one of the kEntityType constants and decides what GetGeometry and the type filters
  // see.
  EntityObject(std::int32_t type, std::vector<Shape> shapes, std::weak_ptr<IZorModel> model)
      : type_(type), shapes_(std::move(shapes)), model_(std::move(model)) {}

  std::shared_ptr<IZorObject> GetGeometry() override;
  std::shared_ptr<IZorModel> GetModel() override {
    auto model = model_.lock();
    if (!model) throw HostError("GetModel: the entity's model is gone");
    return model;
  }

  std::int32_t type() const { return type_; }
  // One shape for a face or curve; the curves of a contour.
  const std::vector<Shape>& shapes() const { return shapes_; }
  const std::weak_ptr<ProcedureObject>& creator() const { return creator_; }
  void SetCreator(std::weak_ptr<ProcedureObject> creator) { creator_ = std::move(creator); }

 private:
  std::int32_t type_;
  std::vector<Shape> shapes_;
  // Weak, so an entity does not keep its model alive; GetModel throws once the model is gone.
  std::weak_ptr<IZorModel> model_;
  // Set by ProcedureObject::Execute on each result; lock() yields null once that procedure is
  // released, which CreatorsOf relies on.
  std::weak_ptr<ProcedureObject> creator_;
};

using Entity = std::shared_ptr<EntityObject>;

class FaceEntity final : public EntityObject, public IZorEntityText {
 public:
  FaceEntity(Shape face, std::weak_ptr<IZorModel> model)
      : EntityObject(kEntityTypeFace, {std::move(face)}, std::move(model)) {}
  // Only kind 2 is answered, with the faceted text of the single face shape, written with the
  // host's decimal separator.
  std::string GetText(std::int32_t iKind) override {
    if (iKind != 2) throw HostError("GetText: no text of kind " + std::to_string(iKind));
    return Host("GetText",
                [&] { return geometry::FacetText(shapes()[0], Vb::DecimalSeparator()); });
  }
};

// Wraps one edge; its parameter range and the points along it come from the geometry library.
class CurveGeometryObject final : public IZorCurveGeometry {
 public:
  explicit CurveGeometryObject(Shape edge) : edge_(std::move(edge)) {}
  std::array<double, 2> GetRange() override {
    return Host("GetRange", [&] { return geometry::CurveRange(edge_); });
  }
  std::vector<double> GetPoints(double iT0, double iT1, double iTolerance) override {
    return Host("GetPoints", [&] { return geometry::CurvePoints(edge_, iT0, iT1, iTolerance); });
  }

 private:
  Shape edge_;
};

class PlaneGeometryObject final : public IZorPlaneGeometry {
 public:
  explicit PlaneGeometryObject(const Placement& plane) : plane_(plane) {}
  // The first two matrix rows, the plane's X and then Y axis; the third row, the normal, is left
  // out. Unit rows give {1,0,0, 0,1,0}.
  std::array<double, 6> GetAxes() override {
    const Matrix3& a = plane_.matrix;
    return {a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2]};
  }

 private:
  Placement plane_;
};

class PlaneEntity final : public EntityObject, public IZorDatumPlane {
 public:
  // A datum plane holds no shapes, so ShapesOf adds nothing for it; its geometry is the placement
  // alone.
  PlaneEntity(std::string name, const Placement& plane, std::weak_ptr<IZorModel> model)
      : EntityObject(kEntityTypeDatumPlane, {}, std::move(model)),
        name_(std::move(name)),
        plane_(plane) {}
  std::shared_ptr<IZorPlaneGeometry> GetPlane() override {
    return std::make_shared<PlaneGeometryObject>(plane_);
  }
  const std::string& name() const { return name_; }
  const Placement& plane() const { return plane_; }

 private:
  std::string name_;
  Placement plane_;
};

// A curve answers its first shape (at() throws on none) and a datum plane its placement; faces and
// contours throw.
std::shared_ptr<IZorObject> EntityObject::GetGeometry() {
  if (type_ == kEntityTypeCurve) return std::make_shared<CurveGeometryObject>(shapes_.at(0));
  if (auto plane = dynamic_cast<PlaneEntity*>(this)) return plane->GetPlane();
  throw HostError("GetGeometry: the entity has no geometry of its own");
}

// Only objects of this file's entity classes pass the cast; a null entity also fails it and
// throws.
Entity EntityOf(const std::shared_ptr<IZorEntity>& entity, const char* what) {
  auto ours = std::dynamic_pointer_cast<EntityObject>(entity);
  if (!ours) throw HostError(std::string(what) + ": no entity of this document");
  return ours;
}

std::vector<Entity> EntitiesOf(const std::shared_ptr<IZorEntityList>& list, const char* what) {
  if (!list) throw HostError(std::string(what) + ": no list");
  std::vector<Entity> entities;
  // Items are numbered from 1 through GetCount; one foreign item makes the whole call throw.
  for (std::int32_t i = 1; i <= list->GetCount(); ++i)
    entities.push_back(EntityOf(list->GetItem(i), what));
  return entities;
}

// The shapes of faces and curves, and the curves of contours.
std::vector<Shape> ShapesOf(const std::vector<Entity>& entities) {
  std::vector<Shape> shapes;
  for (const Entity& e : entities)
    shapes.insert(shapes.end(), e->shapes().begin(), e->shapes().end());
  return shapes;
}

// An entity of the type for each shape; faces answer their faceted text.
std::vector<Entity> EntityEach(std::int32_t type, const std::vector<Shape>& shapes,
                               const std::weak_ptr<IZorModel>& model) {
  std::vector<Entity> entities;
  for (const Shape& s : shapes) {
    // Faces become FaceEntity so they can answer GetText; every other type is a plain entity of
    // one shape.
    if (type == kEntityTypeFace) {
      entities.push_back(std::make_shared<FaceEntity>(s, model));
    } else {
      entities.push_back(std::make_shared<EntityObject>(type, std::vector<Shape>{s}, model));
    }
  }
  return entities;
}

std::shared_ptr<IZorEntityList> ListOf(const std::vector<Entity>& entities) {
  auto list = MakeEntityList();
  for (const Entity& e : entities) list->Add(e);
  return list;
}

class TypeFilterObject final : public IZorTypeFilter {
 public:
  // A set, so adding a type twice keeps it once.
  void AddType(std::int32_t iType) override { types_.insert(iType); }
  const std::set<std::int32_t>& types() const { return types_; }

 private:
  std::set<std::int32_t> types_;
};

// Entity queries of models and procedures: a type filter chooses among the entities.
class QueryBase : public virtual IZorEntityQuery {
 public:
  std::shared_ptr<IZorEntityFilter> CreateFilter(std::int32_t iKind) override {
    if (iKind != kFilterKindType)
      throw HostError("CreateFilter: no filter of kind " + std::to_string(iKind));
    return std::make_shared<TypeFilterObject>();
  }
  void SetFilter(const std::shared_ptr<IZorEntityFilter>& iFilter) override {
    // A null filter clears the choice, after which GetEntities returns every entity.
    filter_ = std::dynamic_pointer_cast<TypeFilterObject>(iFilter);
    if (iFilter && !filter_) throw HostError("SetFilter: not a filter of this host");
  }
  std::shared_ptr<IZorEntityList> GetEntities() override {
    std::vector<Entity> chosen;
    for (const Entity& e : AllEntities()) {
      // A filter that was set but given no type chooses nothing, so GetEntities then returns an
      // empty list.
      if (!filter_ || filter_->types().count(e->type())) chosen.push_back(e);
    }
    return ListOf(chosen);
  }

 protected:
  virtual std::vector<Entity> AllEntities() = 0;

 private:
  std::shared_ptr<TypeFilterObject> filter_;
};

// A model's own coordinate system.
class UcsObject final : public IZorObject {
 public:
  // BoxProcedure and the measure service cast to this class to read the placement; any other
  // object fails their casts.
  explicit UcsObject(const Placement& placement) : placement(placement) {}
  Placement placement;
};

// ---------------------------------------------------------------------------------------------
// Procedures.

class ProcedureObject : public IZorProcedure,
                        public QueryBase,
                        public std::enable_shared_from_this<ProcedureObject> {
 public:
  ProcedureObject(std::string kind, std::weak_ptr<IZorModel> model)
      : kind_(std::move(kind)), model_(std::move(model)) {}

  // Clearing before Run means a Run that throws leaves no results from an earlier execution
  // behind.
  void Execute() override {
    results_.clear();
    results_ = Run();
    // weak_from_this needs the procedure to be owned by a shared_ptr; every procedure here is made
    // with make_shared.
    for (const Entity& e : results_) e->SetCreator(weak_from_this());
  }
  const std::string& kind() const { return kind_; }

 protected:
  virtual std::vector<Entity> Run() = 0;
  std::vector<Entity> AllEntities() override { return results_; }
  // Results belong to the procedure's model: an entity of each shape, or one of them all.
  std::vector<Entity> Made(std::int32_t type, const std::vector<Shape>& shapes, bool each) const {
    if (!each) return {std::make_shared<EntityObject>(type, shapes, model_)};
    return EntityEach(type, shapes, model_);
  }

 private:
  std::string kind_;
  std::weak_ptr<IZorModel> model_;
  std::vector<Entity> results_;
};

// The procedure that made the entity, while it stands.
std::vector<std::shared_ptr<IZorProcedure>> CreatorsOf(const std::shared_ptr<IZorEntity>& entity) {
  // Empty once the creating procedure is released; throws for an entity not made here.
  if (auto creator = EntityOf(entity, "GetCreators")->creator().lock()) return {creator};
  return {};
}

class IntersectProcedure final : public ProcedureObject, public IZorIntersectProcedure {
 public:
  using ProcedureObject::ProcedureObject;
  void SetFaces(const std::shared_ptr<IZorEntityList>& iFaces) override {
    // Each call replaces the faces set before.
    faces_ = EntitiesOf(iFaces, "SetFaces");
  }
  void SetPlanes(const std::shared_ptr<IZorEntityList>& iPlanes) override {
    planes_.clear();
    // Every entity must be a datum plane; the list replaces the planes set before.
    for (const Entity& e : EntitiesOf(iPlanes, "SetPlanes")) {
      auto plane = std::dynamic_pointer_cast<PlaneEntity>(e);
      if (!plane) throw HostError("SetPlanes: the entity is no datum plane");
      planes_.push_back(plane);
    }
  }

 protected:
  std::vector<Entity> Run() override {
    std::vector<Shape> curves;
    // All faces are sectioned by each plane in turn, so the curves come grouped by plane in the
    // order the planes were set.
    for (const auto& plane : planes_) {
      const auto cut =
          Host("Execute", [&] { return geometry::Section(ShapesOf(faces_), plane->plane()); });
      curves.insert(curves.end(), cut.begin(), cut.end());
    }
    // With no cut the call throws, and since Execute cleared them, the procedure then has no
    // results.
    if (curves.empty()) throw HostError("Execute: the planes do not cut the faces");
    return Made(kEntityTypeCurve, curves, true);
  }

 private:
  std::vector<Entity> faces_;
  std::vector<std::shared_ptr<PlaneEntity>> planes_;
};

class ContourProcedure final : public ProcedureObject, public IZorContourProcedure {
 public:
  using ProcedureObject::ProcedureObject;
  void SetCurves(const std::shared_ptr<IZorEntityList>& iCurves) override {
    curves_ = EntitiesOf(iCurves, "SetCurves");
  }

 protected:
  std::vector<Entity> Run() override {
    const auto wires =
        Host("Execute", [&] { return geometry::ClosedWires(ShapesOf(curves_), kJoinTolerance); });
    if (wires.empty()) throw HostError("Execute: the curves close no contour");
    // One contour of every closed loop, as a tube's section is one outline with a hole.
    std::vector<Shape> edges;
    for (const Shape& wire : wires) {
      const auto wireEdges = geometry::Edges(wire);
      edges.insert(edges.end(), wireEdges.begin(), wireEdges.end());
    }
    // Every edge of every loop goes into the single contour entity: an outer loop of 4 edges and a
    // hole of 4 give one contour of 8 curves.
    return Made(kEntityTypeContour, edges, false);
  }

 private:
  std::vector<Entity> curves_;
};

class BoundedFaceProcedure final : public ProcedureObject, public IZorBoundedFaceProcedure {
 public:
  using ProcedureObject::ProcedureObject;
  void SetBoundary(const std::shared_ptr<IZorEntity>& iBoundary) override {
    boundary_ = EntityOf(iBoundary, "SetBoundary");
  }

 protected:
  // The boundary's shapes are a contour's curves or a single face or curve; each face the library
  // bounds becomes its own entity.
  std::vector<Entity> Run() override {
    if (!boundary_) throw HostError("Execute: no boundary");
    return Made(kEntityTypeFace,
                Host("Execute",
                     [&] { return geometry::BoundedFaces(boundary_->shapes(), kJoinTolerance); }),
                true);
  }

 private:
  Entity boundary_;
};

class FaceOnFaceProcedure final : public ProcedureObject, public IZorFaceOnFaceProcedure {
 public:
  using ProcedureObject::ProcedureObject;
  void SetTargets(const std::shared_ptr<IZorEntityList>& iTargets) override {
    targets_ = EntitiesOf(iTargets, "SetTargets");
  }
  void SetFace(const std::shared_ptr<IZorEntity>& iFace) override {
    face_ = EntityOf(iFace, "SetFace");
  }

 protected:
  std::vector<Entity> Run() override {
    // The face must be set and be of face type; targets that are not faces are skipped below.
    if (!face_ || face_->type() != kEntityTypeFace) throw HostError("Execute: no face");
    for (const Entity& target : targets_) {
      if (target->type() == kEntityTypeFace && Host("Execute", [&] {
            return geometry::LiesOn(face_->shapes()[0], target->shapes()[0]);
          })) {
        // The result is the face entity itself, not a new one, so Execute marks this procedure as
        // that face's creator; the first target the face lies on wins.
        return {face_};
      }
    }
    throw HostError("Execute: the face lies on no target");
  }

 private:
  std::vector<Entity> targets_;
  Entity face_;
};

// The procedure a closed sketch made; its result is the sketch.
class SketchProcedure final : public ProcedureObject {
 public:
  SketchProcedure(std::weak_ptr<IZorModel> model, std::vector<Shape> lines)
      : ProcedureObject("sketch", std::move(model)), lines_(std::move(lines)) {}

 protected:
  // Each execution makes a new contour entity holding every drawn line.
  std::vector<Entity> Run() override { return Made(kEntityTypeContour, lines_, false); }

 private:
  std::vector<Shape> lines_;
};

// The box around entities in a coordinate system, made a solid of the assembly.
class BoxProcedure final : public ProcedureObject, public IZorBoxProcedure {
 public:
  using ProcedureObject::ProcedureObject;
  void SetOption(std::int32_t iOption) override { option_ = iOption; }
  void SetSwitch(bool iSwitch) override { switch_ = iSwitch; }
  void SetUcs(const std::shared_ptr<IZorObject>& iUcs) override {
    ucs_ = std::dynamic_pointer_cast<UcsObject>(iUcs);
    if (!ucs_) throw HostError("SetUcs: no coordinate system of this host");
  }
  void SetEntities(const std::shared_ptr<IZorEntityList>& iEntities) override {
    entities_ = EntitiesOf(iEntities, "SetEntities");
  }
  const Shape& solid() const { return solid_; }

 protected:
  std::vector<Entity> Run() override {
    // Without a coordinate system the box is taken along the assembly axes.
    const Placement frame = ucs_ ? ucs_->placement : Identity();
    // The box of the entities' shapes in the frame is made a solid in that same frame; solid_ is
    // kept for PickablePoints and FaceAt.
    solid_ = Host("Execute", [&] {
      return geometry::MakeBox(geometry::BoxInFrame(ShapesOf(entities_), frame), frame);
    });
    // One face entity for each face of the box solid.
    return Made(kEntityTypeFace, geometry::Faces(solid_), true);
  }

 private:
  std::int32_t option_ = 0;
  bool switch_ = false;
  std::shared_ptr<UcsObject> ucs_;
  std::vector<Entity> entities_;
  Shape solid_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The scene: the assembly, its part models and instances, built from the document.

class Scene;

namespace {

class PartModel;

// An instance of a part holds its model; the root instance only refers to the assembly that
// holds it.
class InstanceObject final : public IZorInstance {
 public:
  InstanceObject(std::shared_ptr<IZorModel> part, std::weak_ptr<IZorModel> assembly)
      : part_(std::move(part)), assembly_(std::move(assembly)) {}
  // A part instance answers its part; the root answers the assembly while it lives, and null
  // after.
  std::shared_ptr<IZorModel> GetModel() override { return part_ ? part_ : assembly_.lock(); }

 private:
  std::shared_ptr<IZorModel> part_;
  std::weak_ptr<IZorModel> assembly_;
};

class PartModel final : public IZorModel,
                        public QueryBase,
                        public IZorProcedureFactory,
                        public std::enable_shared_from_this<PartModel> {
 public:
  PartModel(HostState& state, std::string name, const Json& json, std::string path,
            const Placement& placement)
      : state_(state),
        name_(std::move(name)),
        json_(json),
        path_(std::move(path)),
        placement_(placement) {}

  std::string GetName() override { return name_; }
  // Moves a point from the model's coordinates into the assembly's by the model's placement.
  HostPoint TransformPoint(const HostPoint& iPoint) override {
    return ToParent(placement_, iPoint);
  }
  std::vector<std::shared_ptr<IZorProcedure>> GetCreators(
      const std::shared_ptr<IZorEntity>& iEntity) override {
    return CreatorsOf(iEntity);
  }

  std::shared_ptr<IZorProcedure> CreateProcedure(std::int32_t iKind) override {
    // Procedures hold the model weakly while the model owns them in procedures_, so neither keeps
    // the other alive in a cycle.
    std::weak_ptr<IZorModel> self = shared_from_this();
    std::shared_ptr<ProcedureObject> procedure;
    switch (iKind) {
      case kProcedureKindIntersection:
        procedure = std::make_shared<IntersectProcedure>("intersection", self);
        break;
      case kProcedureKindContour:
        procedure = std::make_shared<ContourProcedure>("contour", self);
        break;
      case kProcedureKindFaceOnFace:
        procedure = std::make_shared<FaceOnFaceProcedure>("face on face", self);
        break;
      case kProcedureKindBoundedFace:
        procedure = std::make_shared<BoundedFaceProcedure>("bounded face", self);
        break;
      default:
        throw HostError("CreateProcedure: no procedure of kind " + std::to_string(iKind));
    }
    Keep(procedure);
    return procedure;
  }
  void DeleteProcedure(const std::shared_ptr<IZorProcedure>& iProcedure) override {
    auto procedure = std::dynamic_pointer_cast<ProcedureObject>(iProcedure);
    // Compared by pointer, so only procedures created here or passed to Keep can be deleted.
    auto it = std::find(procedures_.begin(), procedures_.end(), procedure);
    if (!procedure || it == procedures_.end()) {
      throw HostError("DeleteProcedure: no procedure of this model");
    }
    procedures_.erase(it);
    // Records the removal as "model name: kind", for example "M1: contour".
    state_.removedProcedures.push_back(name_ + ": " + procedure->kind());
  }
  // The model's procedures stand until they are deleted.
  void Keep(std::shared_ptr<ProcedureObject> procedure) {
    procedures_.push_back(std::move(procedure));
  }
  std::shared_ptr<IZorObject> GetModelUcs() override {
    return std::make_shared<UcsObject>(placement_);
  }

  // The solid, built on first use.
  const Shape& solid() {
    // Built once with the document's folder; Shape's bool test tells whether it is built. A
    // failure throws a HostError naming the model and leaves solid_ empty, so the next call tries
    // again.
    if (!solid_) {
      solid_ = Host("the model " + name_, [&] {
        return geometry::BuildModel(json_, path_, state_.document->path().parent_path(),
                                    placement_);
      });
    }
    return solid_;
  }
  const std::vector<Entity>& faces() {
    // Made once, so every call returns the same entity objects; FaceAt, Resolve and GetInstanceOf
    // compare against them.
    if (faces_.empty())
      faces_ = EntityEach(kEntityTypeFace, geometry::Faces(solid()), weak_from_this());
    return faces_;
  }
  const Placement& placement() const { return placement_; }

 protected:
  // The faces, then every edge of the solid as a curve entity, also made only once.
  std::vector<Entity> AllEntities() override {
    std::vector<Entity> all = faces();
    if (curves_.empty())
      curves_ = EntityEach(kEntityTypeCurve, geometry::Edges(solid()), weak_from_this());
    all.insert(all.end(), curves_.begin(), curves_.end());
    return all;
  }

 private:
  HostState& state_;
  std::string name_;
  Json json_;
  std::string path_;
  Placement placement_;
  Shape solid_;
  std::vector<Entity> faces_;
  std::vector<Entity> curves_;
  std::vector<std::shared_ptr<ProcedureObject>> procedures_;
};

class MeasureServiceObject final : public IZorMeasureService {
 public:
  std::array<double, 6> GetBox(const std::shared_ptr<IZorEntityList>& iEntities,
                               const std::shared_ptr<IZorObject>& iUcs) override {
    auto ucs = std::dynamic_pointer_cast<UcsObject>(iUcs);
    if (iUcs && !ucs) throw HostError("GetBox: no coordinate system of this host");
    const auto shapes = ShapesOf(EntitiesOf(iEntities, "GetBox"));
    return Host("GetBox",
                [&] { return geometry::BoxInFrame(shapes, ucs ? ucs->placement : Identity()); });
  }
};

}  // namespace

class Scene final : public IZorModel,
                    public IZorAssembly,
                    public QueryBase,
                    public std::enable_shared_from_this<Scene> {
 public:
  explicit Scene(HostState& state) : state_(state) {}

  // The part models with their instances, and the datum planes the document declares.
  void Build() {
    // shared_from_this needs the scene to be owned by a shared_ptr before Build runs, as SceneOf
    // does.
    std::weak_ptr<IZorModel> self = std::static_pointer_cast<IZorModel>(shared_from_this());
    // The root instance has no part, so its model is the scene itself.
    root_ = std::make_shared<InstanceObject>(nullptr, self);
    // Starting on the root, ActivePart stays null until a part's instance is activated.
    active_ = root_;
    const GeometryDeclarations& geometry = state_.document->geometry();
    // Parts and instances are pushed together, so parts_[i] and instances_[i] match; GetInstanceOf
    // depends on this.
    for (const auto& model : geometry.models) {
      auto part = std::make_shared<PartModel>(state_, model.name, model.description,
                                              "geometry.models." + model.name,
                                              model.placement.value_or(Identity()));
      parts_.push_back(part);
      instances_.push_back(std::make_shared<InstanceObject>(part, self));
    }
    for (const auto& plane : geometry.datumPlanes) {
      // Datum planes belong to the assembly: their model is the scene.
      planes_.push_back(std::make_shared<PlaneEntity>(plane.name, plane.placement, self));
    }
  }

  // IZorModel: the assembly.
  std::string GetName() override { return state_.document->root().name; }
  // Assembly coordinates are the reference, so points pass unchanged.
  HostPoint TransformPoint(const HostPoint& iPoint) override { return iPoint; }
  std::vector<std::shared_ptr<IZorProcedure>> GetCreators(
      const std::shared_ptr<IZorEntity>& iEntity) override {
    return CreatorsOf(iEntity);
  }

  // IZorAssembly.
  std::vector<std::shared_ptr<IZorInstance>> GetInstances() override {
    // Only the part instances; the root instance is not among them.
    return {instances_.begin(), instances_.end()};
  }
  std::shared_ptr<IZorInstance> GetActiveInstance() override { return active_; }
  void ActivateInstance(const std::shared_ptr<IZorInstance>& iInstance) override {
    // Accepts the root or one of the part instances, compared by pointer; the static cast below
    // holds because of this match.
    if (iInstance != root_ &&
        std::find(instances_.begin(), instances_.end(), iInstance) == instances_.end()) {
      throw HostError("ActivateInstance: no instance of this assembly");
    }
    active_ = std::static_pointer_cast<InstanceObject>(iInstance);
  }
  std::shared_ptr<IZorInstance> GetInstanceOf(const std::shared_ptr<IZorEntity>& iEntity) override {
    // Datum planes and box faces have the scene as their model, match no part and give null.
    const auto model = EntityOf(iEntity, "GetInstanceOf")->GetModel();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (parts_[i] == model) return instances_[i];
    }
    return nullptr;
  }
  std::shared_ptr<IZorInstance> GetRootInstance() override { return root_; }
  std::shared_ptr<IZorEntity> GetEntityInContext(
      const std::shared_ptr<IZorEntity>& iEntity,
      const std::shared_ptr<IZorInstance>& iInstance) override {
    // Part geometry is kept placed, so an entity looks the same in the assembly.
    if (!iInstance || GetInstanceOf(iEntity) != iInstance) {
      throw HostError("GetEntityInContext: the entity is not in the instance");
    }
    return iEntity;
  }
  std::shared_ptr<IZorMeasureService> GetMeasureService() override {
    return std::make_shared<MeasureServiceObject>();
  }
  std::shared_ptr<IZorProcedure> CreateProcedure(std::int32_t iKind) override {
    // Only box procedures are made here; each is kept in boxes_ so PickablePoints and FaceAt see
    // its solid and faces.
    if (iKind != kProcedureKindBox)
      throw HostError("CreateProcedure: no assembly procedure of kind " + std::to_string(iKind));
    auto box = std::make_shared<BoxProcedure>(
        "box", std::static_pointer_cast<IZorModel>(shared_from_this()));
    boxes_.push_back(box);
    return box;
  }
  void RemoveProcedure(const std::shared_ptr<IZorProcedure>& iProcedure) override {
    auto procedure = std::dynamic_pointer_cast<ProcedureObject>(iProcedure);
    if (!procedure) throw HostError("RemoveProcedure: no procedure of this host");
    // Removes every occurrence from boxes_, then records "assembly name: kind".
    boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), procedure), boxes_.end());
    state_.removedProcedures.push_back(GetName() + ": " + procedure->kind());
  }

  // The scene while the root is active, otherwise the active part.
  std::shared_ptr<IZorModel> ActiveModel() { return active_->GetModel(); }
  std::shared_ptr<PartModel> ActivePart() {
    return std::dynamic_pointer_cast<PartModel>(active_->GetModel());
  }

  // What picks offer.
  std::vector<std::pair<std::string, Entity>> Pickable(std::int32_t type) {
    std::vector<std::pair<std::string, Entity>> choices;
    if (type == kEntityTypeDatumPlane) {
      for (const auto& plane : planes_) choices.emplace_back(plane->name(), plane);
    } else if (type == kEntityTypeFace) {
      for (const auto& named : state_.document->geometry().faces) {
        choices.emplace_back(named.name, Resolve(named));
      }
    }
    return choices;
  }
  // Named points, then the corners of the box features that stand.
  std::vector<std::pair<std::string, Vec3>> PickablePoints() {
    std::vector<std::pair<std::string, Vec3>> choices;
    for (const auto& named : state_.document->geometry().points) {
      choices.emplace_back(named.name, named.point);
    }
    // n counts every box, built or not, so numbering follows boxes_: with the second box never
    // executed, the third box's corners are named "box 3 corner 1" and on.
    int n = 0;
    for (const auto& box : boxes_) {
      ++n;
      auto solid = std::static_pointer_cast<BoxProcedure>(box)->solid();
      // A box whose Execute never succeeded has no solid and offers no corners.
      if (!solid) continue;
      int corner = 0;
      for (const Vec3& v : geometry::Vertices(solid)) {
        choices.emplace_back("box " + std::to_string(n) + " corner " + std::to_string(++corner), v);
      }
    }
    return choices;
  }
  // The face the point lies on, if any: faces of the parts, then of the box features.
  Entity FaceAt(const Vec3& point) {
    const auto onFace = [&](const Entity& face) {
      // Distance within kOnFace (1e-6) counts as lying on the face.
      return geometry::Distance(face->shapes()[0], point) <= kOnFace;
    };
    for (const auto& part : parts_) {
      for (const Entity& face : part->faces()) {
        // The first matching face wins, so a point on an edge shared with a box face yields the
        // part's face.
        if (onFace(face)) return face;
      }
    }
    for (const auto& box : boxes_) {
      // Goes through the box's own query, so a type filter set on the box limits which of its
      // faces are tried.
      for (const Entity& face : EntitiesOf(box->GetEntities(), "pick")) {
        if (onFace(face)) return face;
      }
    }
    return nullptr;
  }

 protected:
  // The datum planes, and the faces of every part.
  std::vector<Entity> AllEntities() override {
    std::vector<Entity> all(planes_.begin(), planes_.end());
    for (const auto& part : parts_) {
      const auto& faces =
          Host("GetEntities", [&]() -> const std::vector<Entity>& { return part->faces(); });
      all.insert(all.end(), faces.begin(), faces.end());
    }
    return all;
  }

 private:
  // The face of the named model nearest to the point.
  Entity Resolve(const GeometryDeclarations::NamedFace& named) {
    for (const auto& part : parts_) {
      // Parts are matched by name; a part of that name without faces falls through to the next
      // part of the same name.
      if (part->GetName() != named.model) continue;
      Entity nearest;
      double best = 0;
      for (const Entity& face : part->faces()) {
        const double d = geometry::Distance(face->shapes()[0], named.near);
        // Strict less-than keeps the earlier face on ties.
        if (!nearest || d < best) nearest = face, best = d;
      }
      if (nearest) return nearest;
    }
    throw HostError("the face \"" + named.name + "\" is in no model");
  }

  HostState& state_;
  std::vector<std::shared_ptr<PartModel>> parts_;
  std::vector<std::shared_ptr<InstanceObject>> instances_;
  std::shared_ptr<InstanceObject> root_;
  std::shared_ptr<InstanceObject> active_;
  std::vector<std::shared_ptr<PlaneEntity>> planes_;
  std::vector<std::shared_ptr<ProcedureObject>> boxes_;
};

namespace {

Scene& SceneOf(HostState& state) {
  // Made and built on first use, then stored in the state, so later calls share one scene.
  if (!state.scene) {
    auto scene = std::make_shared<Scene>(state);
    scene->Build();
    state.scene = scene;
  }
  return *state.scene;
}

// Draws in the plane coordinates of a datum plane: u and v along its axes, no origin taken off,
// so a point p of the plane has u = X . p and v = Y . p.
class SketcherObject final : public IZorSuiteSketcher {
 public:
  explicit SketcherObject(std::shared_ptr<HostState> state) : state_(std::move(state)) {}

  // A non-plane leaves ioPlane alone and opens no sketch; a plane starts a fresh sketch, dropping
  // lines and the current point.
  bool NewSketch(std::shared_ptr<IZorEntity>& ioPlane) override {
    auto plane = std::dynamic_pointer_cast<PlaneEntity>(ioPlane);
    if (!plane) return false;
    plane_ = plane->plane();
    open_ = true;
    lines_.clear();
    at_.reset();
    return true;
  }
  void MoveTo(double iU, double iV) override {
    Open("MoveTo");
    // Moves without drawing, so one sketch can hold separate strokes.
    at_ = Point(iU, iV);
  }
  void LineTo(double iU, double iV, bool) override {
    Open("LineTo");
    if (!at_) throw HostError("LineTo: no point to draw from");
    const Vec3 to = Point(iU, iV);
    // A move shorter than 1e-9 adds no segment but still updates the current point.
    if (BMath::PointDistance(*at_, to) > 1e-9) {
      lines_.push_back(Host("LineTo", [&] { return geometry::Segment(*at_, to); }));
    }
    at_ = to;
  }
  std::shared_ptr<IZorEntity> CloseSketch() override {
    Open("CloseSketch");
    open_ = false;
    // A sketch without lines closes and returns null, making no procedure.
    if (lines_.empty()) return nullptr;
    auto part = SceneOf(*state_).ActivePart();
    if (!part) throw HostError("CloseSketch: a sketch needs an active part");
    // The procedure holds the part weakly; Keep makes the part own it.
    auto procedure = std::make_shared<SketchProcedure>(part, std::move(lines_));
    lines_.clear();
    part->Keep(procedure);
    procedure->Execute();
    // Made with each=false yields exactly one contour, which is item 1.
    return procedure->GetEntities()->GetItem(1);
  }

 private:
  void Open(const char* what) const {
    if (!open_) throw HostError(std::string(what) + ": no sketch is open");
  }
  // h = origin . Z, and the point is u X + v Y + h Z: axes along x, y, z with origin (5,0,10) give
  // h = 10, so (1,2) becomes (1,2,10).
  Vec3 Point(double u, double v) const {
    const Matrix3& a = plane_.matrix;
    const double h = BMath::DotProduct(plane_.origin, a[2]);
    Vec3 p{};
    for (int j = 0; j < 3; ++j) p[j] = u * a[0][j] + v * a[1][j] + h * a[2][j];
    return p;
  }

  std::shared_ptr<HostState> state_;
  Placement plane_;
  bool open_ = false;
  std::vector<Shape> lines_;
  std::optional<Vec3> at_;
};

// Picks choose among named choices: scripted answers first, then the chooser.
class PickToolObject final : public IZorSuitePickTool {
 public:
  explicit PickToolObject(std::shared_ptr<HostState> state) : state_(std::move(state)) {}

  // The filter is ignored; the choices are named points and box corners.
  bool PickPointByFilter(std::int32_t, double& oX, double& oY, double& oZ) override {
    Scene& scene = SceneOf(*state_);
    const auto choices = scene.PickablePoints();
    std::vector<std::string> names;
    for (const auto& c : choices) names.push_back(c.first);
    picked_.clear();
    const auto chosen = Choose("Pick a point", names);
    if (!chosen) return false;
    const Vec3& point = choices[*chosen].second;
    // The face under the chosen point, if any, becomes the pick's selection.
    if (Entity face = Host("PickPointByFilter", [&] { return scene.FaceAt(point); }))
      picked_.push_back(face);
    // In the coordinates of the active model; TransformPoint takes it back.
    const auto part = scene.ActivePart();
    // A part at origin (10,0,0) with unit axes turns a chosen (12,1,0) into (2,1,0).
    const Vec3 local = part ? FromParent(part->placement(), point) : point;
    oX = local[0];
    oY = local[1];
    oZ = local[2];
    return true;
  }
  void PickEntitiesByFilter(std::int16_t iCount, std::int32_t iEntityType) override {
    const auto choices =
        Host("PickEntitiesByFilter", [&] { return SceneOf(*state_).Pickable(iEntityType); });
    std::vector<std::string> names;
    for (const auto& c : choices) names.push_back(c.first);
    picked_.clear();
    // Every round offers the same list, so the same entity can be picked twice; the first
    // unanswered round ends the picking.
    for (int n = 0; n < iCount; ++n) {
      const auto chosen = Choose(
          iEntityType == kEntityTypeDatumPlane ? "Pick a datum plane" : "Pick a face", names);
      if (!chosen) break;
      picked_.push_back(choices[*chosen].second);
    }
    // Even when nothing was picked the state's selection is replaced, then by an empty list.
    state_->selection = ListOf(picked_);
  }
  void SelectedEntityList(std::shared_ptr<IZorEntityList>& oList, std::int16_t& oCount) override {
    // Reports what the last pick of either kind left in picked_.
    oList = ListOf(picked_);
    oCount = static_cast<std::int16_t>(picked_.size());
  }

 private:
  std::optional<std::size_t> Choose(const std::string& prompt,
                                    const std::vector<std::string>& names) {
    return ChoosePick(*state_, prompt, names);
  }

  std::shared_ptr<HostState> state_;
  std::vector<Entity> picked_;
};

}  // namespace

std::shared_ptr<IZorAssembly> AssemblyOf(HostState& state) {
  // Makes sure the scene exists before state.scene is read.
  SceneOf(state);
  return std::static_pointer_cast<IZorAssembly>(state.scene);
}

std::shared_ptr<IZorModel> ActiveModelOf(HostState& state) {
  return SceneOf(state).ActiveModel();
}

std::shared_ptr<IZorObject> MakeSketcher(std::shared_ptr<HostState> state) {
  return std::make_shared<SketcherObject>(std::move(state));
}

std::shared_ptr<IZorObject> MakePickTool(std::shared_ptr<HostState> state) {
  return std::make_shared<PickToolObject>(std::move(state));
}

std::vector<std::pair<std::string, std::shared_ptr<IZorEntity>>> PickChoices(
    HostState& state, const std::shared_ptr<IZorEntityFilter>& filter) {
  const auto types = std::dynamic_pointer_cast<TypeFilterObject>(filter);
  if (filter && !types) throw HostError("the pick's filter is no filter of this host");
  std::vector<std::pair<std::string, std::shared_ptr<IZorEntity>>> choices;
  // Faces first, then datum planes, each only when there is no filter or the filter holds its
  // type; a filter holding only the datum plane type gives planes alone.
  for (const std::int32_t type : {kEntityTypeFace, kEntityTypeDatumPlane}) {
    if (types && !types->types().count(type)) continue;
    for (auto& [name, entity] : Host("pick", [&] { return SceneOf(state).Pickable(type); })) {
      choices.emplace_back(name, entity);
    }
  }
  return choices;
}

std::optional<std::size_t> ChoosePick(HostState& state, const std::string& prompt,
                                      const std::vector<std::string>& names) {
  // Scripted answers are used one per pick, oldest first; a null answer cancels the pick.
  if (!state.picks.empty()) {
    const std::optional<std::string> answer = state.picks.front();
    state.picks.pop_front();
    if (!answer) return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The first choice whose name equals the answer is taken; a name not offered throws.
      if (names[i] == *answer) return i;
    }
    throw HostError("the pick offers no \"" + *answer + "\"");
  }
  // With no chooser or nothing to offer the pick is cancelled.
  if (!state.chooser || names.empty()) return std::nullopt;
  const auto chosen = state.chooser(prompt, names);
  // An index past the last name counts as a cancel.
  if (chosen && *chosen >= names.size()) return std::nullopt;
  return chosen;
}

}  // namespace sparvo::standin
