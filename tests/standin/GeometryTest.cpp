/*
 * Exercises the standin host's geometry against JSON documents and the add-in's geometry queries
 * against that host. The Geometry fixture loads a document, reaches the assembly through the
 * application-access object, and keeps a pick tool and a sketcher. Its helpers chain together: a
 * scripted plane pick feeds Intersect, whose curves feed a contour procedure, whose contour feeds
 * BoundedFaces, whose faces AreaOf measures. Picks are scripted by pushing names onto the session
 * state's picks queue before each pick call, and the state also records each removed procedure.
 * Queries and SampleQueries first connect Calculations to the session's factory and reset the host
 * globals afterwards.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include <gtest/gtest.h>

#include "HostProcess.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "standin/HostObjects.h"
#include "util/Vb.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

const fs::path kGeometry = fs::path(SPARVO_TEST_DATA) / "standin" / "geometry.json";
const fs::path kSample = fs::path(SPARVO_SOURCE_DIR) / "data" / "samples" / "mould-insert.json";

// Throws rather than recording a failure, so a missing interface ends the test at that call
// instead of passing a null pointer on.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<IZorObject>& object) {
  auto cast = std::dynamic_pointer_cast<T>(object);
  if (!cast) throw std::runtime_error("the object lacks the interface");
  return cast;
}

// The entities of one type that a model or a procedure's result holds.
std::shared_ptr<IZorEntityList> Query(const std::shared_ptr<IZorObject>& holder, int type) {
  // Models, procedures and the workpiece-box feature all answer queries here. The filter has to be
  // set on the query before GetEntities, or the filter has no effect on the result.
  const auto query = As<IZorEntityQuery>(holder);
  const auto filter = As<IZorTypeFilter>(query->CreateFilter(3));
  filter->AddType(type);
  query->SetFilter(filter);
  return query->GetEntities();
}

// Wraps single entities, such as one plane or one target face, in the entity-list form the
// procedure setters take.
std::shared_ptr<IZorEntityList> ListOf(
    std::initializer_list<std::shared_ptr<IZorEntity>> entities) {
  auto list = MakeEntityList();
  for (const auto& e : entities) list->Add(e);
  return list;
}

class Geometry : public ::testing::Test {
 protected:
  // The default argument lets Queries and SampleQueries reuse this setup with another document.
  // session_ is declared first, so it is built before the body reads its factory.
  explicit Geometry(const fs::path& document = kGeometry) : session_(Document::Load(document)) {
    auto& factory = session_.Factory();
    const auto app = CreateHostObject<IZorAppAccess>(factory, kProgIdAppAccess)->GetApplication();
    assembly_ = As<IZorAssembly>(As<IZorDocumentModel>(app->GetActiveDocument())->GetModel());
    pick_ = CreateHostObject<IZorSuitePickTool>(factory, kProgIdSuitePickTool);
    sketcher_ = CreateHostObject<IZorSuiteSketcher>(factory, kProgIdSuiteSketcher);
  }

  // The index is zero-based and goes through at(), so an instance the document lacks throws
  // std::out_of_range rather than a HostError.
  std::shared_ptr<IZorModel> Model(int instance) {
    return assembly_->GetInstances().at(static_cast<std::size_t>(instance))->GetModel();
  }

  // The entity the user picks by its name.
  std::shared_ptr<IZorEntity> Pick(const std::string& name, int type) {
    // The name is queued before the call because the pick tool takes its answer from the front of
    // the picks queue. Entity lists are 1-based, so GetItem(1) is the single picked entity that
    // count has to confirm.
    session_.state().picks.push_back(name);
    pick_->PickEntitiesByFilter(1, type);
    std::shared_ptr<IZorEntityList> list;
    std::int16_t count = 0;
    pick_->SelectedEntityList(list, count);
    EXPECT_EQ(count, 1);
    return list->GetItem(1);
  }

  // The curves where the model's faces meet the plane; the procedure stays for the caller.
  std::shared_ptr<IZorEntityList> Intersect(const std::shared_ptr<IZorModel>& model,
                                            const std::shared_ptr<IZorEntity>& plane,
                                            std::shared_ptr<IZorProcedure>& oProcedure) {
    // Every entity of type 3 in the model is intersected with the one plane. The procedure is
    // passed back so the caller can delete it later, as the box test does when it checks the
    // "BLOCK: intersection" record.
    oProcedure = As<IZorProcedureFactory>(model)->CreateProcedure(20);
    As<IZorIntersectProcedure>(oProcedure)->SetFaces(Query(model, 3));
    As<IZorIntersectProcedure>(oProcedure)->SetPlanes(ListOf({plane}));
    oProcedure->Execute();
    return Query(oProcedure, 4);
  }

  // Unlike Intersect, this does not hand back the procedure, so the procedure stays in the model
  // after the test.
  std::shared_ptr<IZorEntityList> BoundedFaces(const std::shared_ptr<IZorModel>& model,
                                               const std::shared_ptr<IZorEntity>& boundary) {
    const auto procedure = As<IZorProcedureFactory>(model)->CreateProcedure(45);
    As<IZorBoundedFaceProcedure>(procedure)->SetBoundary(boundary);
    procedure->Execute();
    return Query(procedure, 3);
  }

  // Measures a face the same way the add-in does, by passing the face's entity text to
  // Calculations::ComputeFacetTextArea.
  static double AreaOf(const std::shared_ptr<IZorEntity>& face) {
    return Calculations::ComputeFacetTextArea(As<IZorEntityText>(face)->GetText(2));
  }

  HostSession session_;
  std::shared_ptr<IZorAssembly> assembly_;
  std::shared_ptr<IZorSuitePickTool> pick_;
  std::shared_ptr<IZorSuiteSketcher> sketcher_;
};

// The block has six entities of the type the face queries use. Cut by the "BLOCK MID" plane, it
// gives four straight curves that close into one contour, and that contour bounds one face of area
// 200.
TEST_F(Geometry, TheSectionOfABoxAtMidHeightBoundsAFaceOf200) {
  // Each test that measures areas holds the decimal separator at '.' for its whole scope.
  Vb::ScopedDecimalSeparator dot('.');
  const auto block = Model(0);
  EXPECT_EQ(block->GetName(), "BLOCK");
  EXPECT_EQ(Query(block, 3)->GetCount(), 6);

  std::shared_ptr<IZorProcedure> intersection;
  const auto curves = Intersect(block, Pick("BLOCK MID", 7), intersection);
  ASSERT_EQ(curves->GetCount(), 4);
  for (int i = 1; i <= 4; ++i) {
    const auto curve = As<IZorCurveGeometry>(curves->GetItem(i)->GetGeometry());
    const auto range = curve->GetRange();
    // Points come back as flat x, y, z triples. Six values are therefore the two end points, and
    // indices 2 and 5 are their heights, both 4.
    const auto points = curve->GetPoints(range[0], range[1], 0.01);
    ASSERT_EQ(points.size(), 6u) << "a straight curve is sampled at its ends";
    EXPECT_NEAR(points[2], 4, 1e-9);
    EXPECT_NEAR(points[5], 4, 1e-9);
  }

  // The contour procedure is made by the same model factory, so deleting it through that factory
  // records it under the model's name.
  const auto factory = As<IZorProcedureFactory>(block);
  const auto contour = factory->CreateProcedure(31);
  As<IZorContourProcedure>(contour)->SetCurves(curves);
  contour->Execute();
  const auto contours = Query(contour, 2);
  ASSERT_EQ(contours->GetCount(), 1);
  const auto faces = BoundedFaces(block, contours->GetItem(1));
  ASSERT_EQ(faces->GetCount(), 1);
  EXPECT_NEAR(AreaOf(faces->GetItem(1)), 200, 1e-9);

  // Deleting the contour first and then the intersection shows that removedProcedures keeps the
  // order of the deletions, each entry being "model: procedure".
  factory->DeleteProcedure(contour);
  factory->DeleteProcedure(intersection);
  EXPECT_EQ(session_.state().removedProcedures,
            (std::vector<std::string>{"BLOCK: contour", "BLOCK: intersection"}));
}

TEST_F(Geometry, TheTubesInnerFaceLiesOnItsOuterFaceAndNotTheReverse) {
  Vb::ScopedDecimalSeparator dot('.');
  const auto tube = Model(1);
  // The tube's instance is made active before the pick and the intersection run against it.
  assembly_->ActivateInstance(assembly_->GetInstances()[1]);
  auto plane = Pick("TUBE MID", 7);
  std::shared_ptr<IZorProcedure> intersection;
  const auto curves = Intersect(tube, plane, intersection);
  ASSERT_GE(curves->GetCount(), 2);

  // The curves drawn in the plane's coordinates, as the area measurement draws them.
  const auto axes = As<IZorDatumPlane>(plane)->GetPlane()->GetAxes();
  // Each sample point is projected onto the plane's two axes: u takes the first three axis
  // components and v the next three. The first point of each curve starts a new path with MoveTo,
  // and every later point adds a line.
  ASSERT_TRUE(sketcher_->NewSketch(plane));
  for (int i = 1; i <= curves->GetCount(); ++i) {
    const auto curve = As<IZorCurveGeometry>(curves->GetItem(i)->GetGeometry());
    const auto range = curve->GetRange();
    const auto points = curve->GetPoints(range[0], range[1], 0.01);
    for (std::size_t p = 0; p < points.size(); p += 3) {
      const double u = axes[0] * points[p] + axes[1] * points[p + 1] + axes[2] * points[p + 2];
      const double v = axes[3] * points[p] + axes[4] * points[p + 1] + axes[5] * points[p + 2];
      p == 0 ? sketcher_->MoveTo(u, v) : sketcher_->LineTo(u, v, true);
    }
  }
  // Closing the sketch gives one entity, and exactly one procedure created it. The end of the test
  // deletes that procedure and sees it recorded as "TUBE: sketch".
  const auto sketch = sketcher_->CloseSketch();
  ASSERT_TRUE(sketch);
  const auto creators = tube->GetCreators(sketch);
  ASSERT_EQ(creators.size(), 1u);

  const auto faces = BoundedFaces(tube, sketch);
  // The order of the two faces is not assumed. The larger area is taken as the outer face, 25π ≈
  // 78.54 with a tolerance of about 0.785; the inner face is 4π ≈ 12.57. The tolerance covers the
  // chords falling short of the circles.
  ASSERT_EQ(faces->GetCount(), 2);
  auto outer = faces->GetItem(1), inner = faces->GetItem(2);
  if (AreaOf(outer) < AreaOf(inner)) std::swap(outer, inner);
  // The lines follow the circles within the sampling tolerance.
  EXPECT_NEAR(AreaOf(outer), 25 * std::numbers::pi, 0.01 * 25 * std::numbers::pi);
  EXPECT_NEAR(AreaOf(inner), 4 * std::numbers::pi, 0.01 * 4 * std::numbers::pi);

  // Execute raises a HostError when the face does not lie on the target. The procedures created
  // here are never deleted, so removedProcedures holds only the sketch.
  const auto onFace = [&](const std::shared_ptr<IZorEntity>& face,
                          const std::shared_ptr<IZorEntity>& target) {
    const auto procedure = As<IZorProcedureFactory>(tube)->CreateProcedure(42);
    As<IZorFaceOnFaceProcedure>(procedure)->SetTargets(ListOf({target}));
    As<IZorFaceOnFaceProcedure>(procedure)->SetFace(face);
    procedure->Execute();
  };
  EXPECT_NO_THROW(onFace(inner, outer));
  EXPECT_THROW(onFace(outer, inner), HostError);

  As<IZorProcedureFactory>(tube)->DeleteProcedure(creators[0]);
  EXPECT_EQ(session_.state().removedProcedures, std::vector<std::string>{"TUBE: sketch"});
}

TEST_F(Geometry, APlaneThatMissesTheModelRaises) {
  std::shared_ptr<IZorProcedure> intersection;
  // Each pick takes one queued name, which is why "MISS" is queued a second time for the sketch
  // plane below.
  EXPECT_THROW(Intersect(Model(0), Pick("MISS", 7), intersection), HostError);
  // A sketch with nothing drawn gives no sketch; one without a datum plane is refused.
  std::shared_ptr<IZorEntity> plane = Pick("MISS", 7);
  // The missed plane is still a datum plane, so NewSketch accepts it. Closing the sketch with
  // nothing drawn gives nullptr, while a picked face is refused outright.
  ASSERT_TRUE(sketcher_->NewSketch(plane));
  EXPECT_EQ(sketcher_->CloseSketch(), nullptr);
  std::shared_ptr<IZorEntity> face = Pick("BLOCK top", 3);
  EXPECT_FALSE(sketcher_->NewSketch(face));
}

TEST_F(Geometry, AModelReadFromStepIsPlaced) {
  const auto block = Model(2);
  EXPECT_EQ(block->GetName(), "STEP BLOCK");
  const auto faces = Query(block, 3);
  EXPECT_EQ(faces->GetCount(), 6);
  const auto measure = assembly_->GetMeasureService();
  const auto own = As<IZorProcedureFactory>(block)->GetModelUcs();
  const auto near = [](const std::array<double, 6>& box, const std::array<double, 6>& expected) {
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], expected[i], 1e-6) << i;
  };
  // A box is read as min x, y, z followed by max x, y, z. In the model's own UCS the block spans
  // 30 × 20 × 10 from the origin. Passing nullptr gives assembly coordinates, which are shifted by
  // 100 in y, so the far corner (30, 20, 10) maps to (30, 120, 10).
  near(measure->GetBox(faces, own), {0, 0, 0, 30, 20, 10});
  near(measure->GetBox(faces, nullptr), {0, 100, 0, 30, 120, 10});
  EXPECT_EQ(block->TransformPoint({30, 20, 10}), (HostPoint{30, 120, 10}));
}

// The STEP file is written beside the document and named relatively. Document::Load accepts the
// document; the failure appears only when the model's geometry is first queried.
TEST(GeometryDocument, AStepFileThatCannotBeReadFailsTheFirstGeometryCall) {
  TempDir dir;
  WriteFile(dir.path() / "broken.step", "ISO-10303-21;\nnot a model\n");
  const auto file = dir.path() / "doc.json";
  WriteFile(file, R"({"format": "torvelin-e-document", "version": 1, "tree": {"name": "C"},
    "geometry": {"models": {"M": {"step": "broken.step"}}}})");
  HostSession session(Document::Load(file));
  const auto app =
      CreateHostObject<IZorAppAccess>(session.Factory(), kProgIdAppAccess)->GetApplication();
  const auto assembly =
      As<IZorAssembly>(As<IZorDocumentModel>(app->GetActiveDocument())->GetModel());
  EXPECT_THROW(Query(assembly->GetInstances().at(0)->GetModel(), 3), HostError);
}

TEST_F(Geometry, PicksOfferTheNamedEntitiesAndEndWithoutAChoice) {
  const auto top = Pick("BLOCK top", 3);
  EXPECT_EQ(top->GetModel(), Model(0));
  EXPECT_EQ(assembly_->GetInstanceOf(top), assembly_->GetInstances()[0]);
  // A datum plane belongs to no instance, so GetInstanceOf answers nullptr where a face gives its
  // instance.
  EXPECT_EQ(assembly_->GetInstanceOf(Pick("TUBE MID", 7)), nullptr);

  session_.state().picks.push_back(std::nullopt);
  pick_->PickEntitiesByFilter(1, 3);
  std::shared_ptr<IZorEntityList> list;
  // count starts at -1, so the expected 0 shows that the call wrote it for the pick given up
  // through the queued nullopt.
  std::int16_t count = -1;
  pick_->SelectedEntityList(list, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list->GetCount(), 0);

  // No scripted answer and no one to ask: the pick ends without a choice as well.
  double x = 0, y = 0, z = 0;
  EXPECT_FALSE(pick_->PickPointByFilter(2, x, y, z));
  // "TUBE MID" was picked with type 7 above. Asked for with type 3, the scripted name fails with a
  // HostError instead of ending the pick without a choice.
  session_.state().picks.push_back("TUBE MID");
  EXPECT_THROW(pick_->PickEntitiesByFilter(1, 3), HostError);
}

// The geometry queries of the add-in, against this host.
class Queries : public Geometry {
 protected:
  explicit Queries(const fs::path& document = kGeometry) : Geometry(document) {
    // The session owns the factory, so the shared_ptr gets a no-op deleter and never frees it.
    // ConnectToHost then reaches this host through gObjectFactory.
    gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session_.Factory(), [](auto*) {});
    EXPECT_TRUE(Calculations::ConnectToHost());
  }
  // Runs before Geometry's members, session_ among them, are destroyed. It resets the globals and
  // sets gUnitFactor back to 1.0 so later tests start from the defaults.
  ~Queries() override {
    ResetHostGlobals();
    gUnitFactor = 1.0;
  }
};

TEST_F(Queries, PickPointInModel) {
  std::optional<HostPoint> point = HostPoint{7, 7, 7};
  session_.state().picks.push_back(std::nullopt);
  // A queued nullopt gives up the pick: the call fails and leaves the point as it was.
  EXPECT_FALSE(Calculations::PickPointInModel(point));
  EXPECT_EQ(point, (HostPoint{7, 7, 7})) << "a pick given up leaves the point";

  session_.state().picks.push_back("in the air");
  EXPECT_FALSE(Calculations::PickPointInModel(point));
  EXPECT_FALSE(point) << "a pick that selects nothing empties the point";

  // The tube's model is active: the host gives the point in its coordinates, and the model
  // takes it back into the assembly's.
  assembly_->ActivateInstance(assembly_->GetInstances()[1]);
  session_.state().picks.push_back("BLOCK corner");
  ASSERT_TRUE(Calculations::PickPointInModel(point));
  // The host answers in the active tube model's coordinates, and the expected (20, 10, 8) is that
  // point taken back into assembly coordinates.
  EXPECT_EQ(point, (HostPoint{20, 10, 8}));

  // Once the host is released, a pick fails without consuming any scripted answer.
  Calculations::ReleaseHost();
  EXPECT_FALSE(Calculations::PickPointInModel(point));
}

class SampleQueries : public Queries {
 protected:
  SampleQueries() : Queries(kSample) {}
};

TEST_F(SampleQueries, TheWorkpieceBoxIsDividedByTheUnitFactor) {
  const auto active = assembly_->GetActiveInstance();
  std::array<double, 6> box{};
  ASSERT_TRUE(Calculations::GetWorkpieceBox(box));
  // The sample's workpiece box runs from the origin to 120 × 80 × 40. With gUnitFactor 2 each
  // value is divided by it, for example 120 / 2 = 60.
  EXPECT_EQ(box, (std::array<double, 6>{0, 0, 0, 120, 80, 40}));
  gUnitFactor = 2;
  ASSERT_TRUE(Calculations::GetWorkpieceBox(box));
  EXPECT_EQ(box, (std::array<double, 6>{0, 0, 0, 60, 40, 20}));
  // Computing the box leaves the active instance as it was.
  EXPECT_EQ(assembly_->GetActiveInstance(), active);
}

TEST_F(SampleQueries, TheWorkpieceBoxFeatureOffersItsCornersUntilRemoved) {
  const auto box = Calculations::CreateWorkpieceBoxFeature();
  ASSERT_TRUE(box);
  EXPECT_EQ(Query(box, 3)->GetCount(), 6);
  double x = 0, y = 0, z = 0;
  // The eight corners of a box 120 x 80 x 40 from the origin.
  std::set<std::array<double, 3>> corners;
  // Each corner is picked by its scripted name. Coordinates are rounded before they go into the
  // set, so eight distinct entries show that eight different corners were offered.
  for (int n = 1; n <= 8; ++n) {
    session_.state().picks.push_back("box 1 corner " + std::to_string(n));
    ASSERT_TRUE(pick_->PickPointByFilter(2, x, y, z));
    corners.insert({std::round(x), std::round(y), std::round(z)});
  }
  EXPECT_EQ(corners.size(), 8u);
  EXPECT_TRUE(corners.count({120, 80, 40}));
  EXPECT_TRUE(corners.count({0, 0, 0}));

  // Removing the feature through the assembly records it as "INSERT-CORE-01: box", after which a
  // corner name no longer resolves and the pick throws.
  assembly_->RemoveProcedure(box);
  EXPECT_EQ(session_.state().removedProcedures, std::vector<std::string>{"INSERT-CORE-01: box"});
  session_.state().picks.push_back("box 1 corner 1");
  EXPECT_THROW(pick_->PickPointByFilter(2, x, y, z), HostError);
}

// The section's closed loops make one contour, and each loop bounds one face: the outline, a
// pocket's, an island's.
TEST_F(SampleQueries, TheSampleElectrodesHaveTheirKnownSections) {
  Vb::ScopedDecimalSeparator dot('.');
  const double pi = std::numbers::pi;
  struct Case {
    int instance;
    const char* plane;
    std::vector<double> loops;  // largest first
  };
  // For example, instance 2 cut at Z35 gives an outline of 600, a pocket of 200 and an island of
  // 24. Instance 3 cut at Y-10 gives the circles 25π and 4π. Each area is checked within 1%.
  const Case cases[] = {{1, "Z35", {40}},
                        {2, "Z35", {600, 200, 24}},
                        {3, "Y-10", {25 * pi, 4 * pi}},
                        {4, "Y-10", {36}}};
  for (const Case& c : cases) {
    const auto model = Model(c.instance);
    std::shared_ptr<IZorProcedure> intersection;
    const auto curves = Intersect(model, Pick(c.plane, 7), intersection);
    const auto contour = As<IZorProcedureFactory>(model)->CreateProcedure(31);
    As<IZorContourProcedure>(contour)->SetCurves(curves);
    contour->Execute();
    const auto contours = Query(contour, 2);
    ASSERT_EQ(contours->GetCount(), 1);
    const auto faces = BoundedFaces(model, contours->GetItem(1));
    std::vector<double> loops;
    for (int i = 1; i <= faces->GetCount(); ++i) loops.push_back(AreaOf(faces->GetItem(i)));
    // Sorting through reverse iterators puts the areas in descending order, matching the
    // largest-first expectations.
    std::sort(loops.rbegin(), loops.rend());
    ASSERT_EQ(loops.size(), c.loops.size()) << model->GetName();
    for (std::size_t i = 0; i < loops.size(); ++i) {
      EXPECT_NEAR(loops[i], c.loops[i], 0.01 * c.loops[i]) << model->GetName();
    }
  }
}

TEST(GeometryDocument, ShapeDescriptionsAreCheckedAtLoad) {
  struct Case {
    const char* shape;
    const char* message;
  };
  const Case cases[] = {
      {R"({"box": {"corner": [0, 0, 0]}})", "geometry.models.M.shape.box.size: missing"},
      {R"({"box": {"corner": [0, 0, 0], "size": [1, 0, 1]}})", "must be greater than 0"},
      {R"({"box": {"corner": [0, 0, 0], "size": [1, 1, 1]}, "cylinder": {}})",
       "gives both \"box\" and \"cylinder\""},
      {R"({"cylinder": {"base": [0, 0, 0], "radius": 0, "height": 1}})",
       "shape.cylinder.radius: must be greater than 0"},
      {R"({"cut": [{"box": {"corner": [0, 0, 0], "size": [1, 1, 1]}}]})",
       "shape.cut: expected an array of at least 2 shapes"},
      {R"({"union": [{"box": {"corner": [0, 0, 0], "size": [1, 1, 1]}}, {"sphere": {}}]})",
       "shape.union[1]: needs one of"},
      {R"({"prism": {"points": [[0, 0, 0], [1, 0, 0]], "extrusion": [0, 0, 1]}})",
       "shape.prism.points: expected 3 points or more"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const auto file = dir.path() / "doc.json";
    // Each case becomes model M's "shape" in a minimal document, and the same file is overwritten
    // for every case.
    WriteFile(file, std::string(R"({"format": "torvelin-e-document", "version": 1,
      "tree": {"name": "C"}, "geometry": {"models": {"M": {"shape": )") +
                        c.shape + "}}}}");
    // The expected text need only be part of the message. The full message carries the JSON path,
    // as in "geometry.models.M.shape.box.size: missing".
    try {
      Document::Load(file);
      ADD_FAILURE() << "loaded " << c.shape;
    } catch (const DocumentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sparvo::standin
