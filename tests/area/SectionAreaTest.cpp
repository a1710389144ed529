// The section area on real geometry of the stand-in host: the host's procedures cut, sketch,
// bound and measure; the computation dedups, bridges, resolves holes and writes the area box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "area/GetAreaFunc.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "pages/PageFixture.h"
#include "platform/MessageService.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo::GetAreaFunc {
namespace {

namespace fs = std::filesystem;
using std::numbers::pi;

const fs::path kSections = fs::path(SPARVO_TEST_DATA) / "area" / "sections.json";
// Blocks 20 x 10 x 8 cut at mid height, with features below the tolerances of the sketch.
const fs::path kSmallFeatures = fs::path(SPARVO_TEST_DATA) / "area" / "small-features.json";

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<IZorObject>& object) {
  auto cast = std::dynamic_pointer_cast<T>(object);
  if (!cast) throw std::runtime_error("the object lacks the interface");
  return cast;
}

EdgeHolder Edge(std::vector<double> points) {
  EdgeHolder edge;
  edge.Points = std::move(points);
  return edge;
}

TEST(SectionHelpers, PointsCloseEnoughToBridge) {
  struct Case {
    double apart;
    bool bridged;
  };
  for (const Case& c : {Case{0.0, false}, Case{0.005, false}, Case{0.01, true}, Case{0.02, true},
                        Case{0.0299, true}, Case{0.03, false}, Case{1.0, false}}) {
    SCOPED_TRACE(c.apart);
    EXPECT_EQ(IsAlmostSamePoint({0, 0, 0}, {0, c.apart, 0}), c.bridged);
  }
}

TEST(SectionHelpers, AnEdgeOverlapsWhenEachOfItsPointsLiesOnTheOther) {
  const EdgeHolder line = Edge({0, 0, 0, 1, 0, 0, 2, 0, 0});
  const EdgeHolder part = Edge({0.02, 0, 0, 1.01, 0, 0});
  const EdgeHolder off = Edge({0, 0, 0, 1, 0.5, 0});
  EXPECT_TRUE(isEdgesOverlapping(part, line));
  EXPECT_FALSE(isEdgesOverlapping(line, part)) << "the line's far end lies on no point of part";
  EXPECT_FALSE(isEdgesOverlapping(off, line));
  EXPECT_TRUE(isPointOnEdge(line, {2, 0.029, 0}));
  EXPECT_FALSE(isPointOnEdge(line, {2, 0.03, 0}));
}

// A face told apart by its number.
class NumberedFace : public IZorEntity {
 public:
  explicit NumberedFace(int number) : number(number) {}
  std::shared_ptr<IZorObject> GetGeometry() override { return nullptr; }
  std::shared_ptr<IZorModel> GetModel() override { return nullptr; }
  int number;
};

TEST(SectionHelpers, TheSortPutsTheLargestFirstAndKeepsEqualAreasInOrder) {
  std::vector<EntityArea> areas;
  for (const double area : {1.0, 5.0, 3.0, 5.0, 3.0}) {
    areas.push_back({area, std::make_shared<NumberedFace>(static_cast<int>(areas.size()))});
  }
  BubbleSortByArea(areas);
  std::vector<std::pair<double, int>> sorted;
  for (const auto& entry : areas) {
    sorted.emplace_back(entry.Area, std::static_pointer_cast<NumberedFace>(entry.Ent)->number);
  }
  EXPECT_EQ(sorted, (std::vector<std::pair<double, int>>{{5, 1}, {5, 3}, {3, 2}, {3, 4}, {1, 0}}));
}

// Edges of a few points each in a small box, so that many lie near one another, with repeats.
std::vector<EdgeHolder> CrowdedEdges(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(0.0, 0.2);
  std::uniform_int_distribution<int> pointCount(1, 4);
  std::vector<EdgeHolder> edges;
  for (int e = 0; e < 120; ++e) {
    EdgeHolder edge;
    if (e > 0 && e % 7 == 0) {
      edge = edges[static_cast<std::size_t>(e / 2)];  // a repeat, perhaps slightly moved
      for (double& v : edge.Points) v += 0.01;
      edge.IsDuplicate = false;
    } else {
      for (int p = pointCount(random); p > 0; --p) {
        for (int c = 0; c < 3; ++c) edge.Points.push_back(coordinate(random));
      }
    }
    edge.StartPoint = {edge.Points[0], edge.Points[1], edge.Points[2]};
    const std::size_t last = edge.Points.size() - 3;
    edge.EndPoint = {edge.Points[last], edge.Points[last + 1], edge.Points[last + 2]};
    edges.push_back(edge);
  }
  return edges;
}

// Points are looked up by cells of the near distance; where the cell borders fall must change
// nothing: the same edges moved by less than a cell mark, join and bridge alike.
TEST(SectionHelpers, WhereTheSearchCellsFallChangesNothing) {
  std::size_t duplicates = 0, lines = 0;  // the cases do meet both
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<EdgeHolder> edges = CrowdedEdges(seed);
    for (const Point3& shift : {Point3{0.0123, 0.0071, 0.0049}, Point3{0.0291, 0.0152, 0.0007}}) {
      std::vector<EdgeHolder> here = edges, there = edges;
      for (EdgeHolder& edge : there) {
        for (std::size_t v = 0; v < edge.Points.size(); ++v) edge.Points[v] += shift[v % 3];
        for (int c = 0; c < 3; ++c) {
          edge.StartPoint[c] += shift[c];
          edge.EndPoint[c] += shift[c];
        }
      }
      MarkDuplicateEdges(here);
      MarkDuplicateEdges(there);
      for (std::size_t i = 0; i < here.size(); ++i) {
        ASSERT_EQ(here[i].IsDuplicate, there[i].IsDuplicate) << "edge " << i;
        duplicates += here[i].IsDuplicate ? 1 : 0;
      }
      for (const bool meeting : {false, true}) {
        const auto ends = [](const std::vector<Bridge>& found) {
          std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> out;
          for (const Bridge& b : found) out.emplace_back(b.edge, b.fromEnd, b.toEnd);
          return out;
        };
        const auto found = ends(FindBridges(here, meeting));
        EXPECT_EQ(found, ends(FindBridges(there, meeting)));
        lines += found.size();
      }
    }
  }
  EXPECT_GT(duplicates, 0u);
  EXPECT_GT(lines, 0u);
}

// Loops of edges, joins and bridges: a square drawn as four sides, one side's ends a little
// apart from the next, and a hole in it.
TEST(SectionHelpers, TheLoopsOfASectionAndTheirArea) {
  const auto side = [](Point3 a, Point3 b) {
    EdgeHolder edge = Edge({a[0], a[1], a[2], b[0], b[1], b[2]});
    edge.StartPoint = a;
    edge.EndPoint = b;
    return edge;
  };
  std::vector<EdgeHolder> edges = {
      side({0, 0, 0}, {10, 0, 0}),   side({10, 0.005, 0}, {10, 10, 0}),
      side({0, 10, 0}, {10, 10, 0}), side({0, 10.02, 0}, {0, 0.02, 0}),
      side({4, 4, 0}, {6, 4, 0}),    side({6, 4, 0}, {6, 6, 0}),
      side({6, 6, 0}, {4, 6, 0}),    side({4, 6, 0}, {4, 4, 0}),
  };
  MarkDuplicateEdges(edges);
  for (const EdgeHolder& edge : edges) EXPECT_FALSE(edge.IsDuplicate);
  const std::vector<Bridge> lines = FindBridges(edges, false);
  const auto loops = ClosedLoops(edges, lines);
  ASSERT_TRUE(loops);
  ASSERT_EQ(loops->size(), 2u);
  const std::array<double, 9> plane = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  // The outline's corners a hair off the square; the hole taken away.
  EXPECT_NEAR(EvenOddArea(*loops, plane), 100.0 - 4.0, 0.2);

  // Without the left side the outline is open: no loops.
  edges.erase(edges.begin() + 3);
  EXPECT_FALSE(ClosedLoops(edges, FindBridges(edges, false)));
}

class SectionAreaTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(kSections); }
  void Open(const fs::path& document) {
    SetMessageService(messages);
    session_ = std::make_unique<standin::HostSession>(standin::Document::Load(document));
    gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session_->Factory(), [](auto*) {});
    Calculations::ConnectToHost();
    assembly_ = Calculations::GetActiveAssembly();
    gSavedInstance = assembly_->GetActiveInstance();
    controls.ChooseMachine("AGIE (WINSTAT)");
  }
  void TearDown() override {
    ResetAreaGlobals();
    Calculations::ReleaseHost();
    gObjectFactory.reset();
    gUnitFactor = 1.0;
    SetMessageService(nullptr);
    LoadLocalization::FreeResourceLibrary();
  }

  // The electrode model by name, the plane by the user's pick.
  void Choose(const std::string& model, const std::string& plane) {
    // The guide makes the electrode's part the active one while it measures.
    for (const auto& instance : assembly_->GetInstances()) {
      if (instance->GetModel()->GetName() != model) continue;
      gElectrodeModel = instance->GetModel();
      assembly_->ActivateInstance(instance);
    }
    ASSERT_NE(gElectrodeModel, nullptr) << model;
    session_->state().picks.push_back(plane);
    gPickTool->PickEntitiesByFilter(1, 7);
    std::shared_ptr<IZorEntityList> list;
    std::int16_t count = 0;
    gPickTool->SelectedEntityList(list, count);
    ASSERT_EQ(count, 1);
    gDatumPlane = list->GetItem(1);
  }

  bool Compute() { return ComputeSectionArea(controls, answer); }
  double AgieBox() { return Vb::CDbl(Variant(controls.Text({"txtAGEl_CrossSecArea"}))); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : messages->shown()) texts.push_back(message.text);
    return texts;
  }
  const std::vector<std::string>& Removed() { return session_->state().removedProcedures; }

  Vb::ScopedDecimalSeparator dot{'.'};
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  std::unique_ptr<standin::HostSession> session_;
  std::shared_ptr<IZorAssembly> assembly_;
  ui::test::TestTexts texts;
  ui::test::FakeControls controls;
  std::int16_t answer = -1;
};

TEST_F(SectionAreaTest, SectionsOfABlockATubeAndAnIslandInAHole) {
  struct Case {
    const char* model;
    const char* plane;
    double area;  // square millimetres
  };
  for (const Case& c : {Case{"RIB", "MID", 200.0}, Case{"TUBE", "TUBE MID", pi * (25 - 4)},
                        Case{"ISLAND", "TUBE MID", pi * (25 - 9 + 1)}}) {
    SCOPED_TRACE(c.model);
    Choose(c.model, c.plane);
    ASSERT_TRUE(Compute());
    // Curves are drawn as chords within 0.01 of them: a round section comes out a little small.
    EXPECT_NEAR(AgieBox(), c.area / 100.0, c.area / 100.0 * 3e-3)
        << "the AGIE box holds hundreds of mm²";
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(answer, -1) << "no question, no answer";
  }
}

TEST_F(SectionAreaTest, TheProceduresGoInReverseOrderAndTheSavedInstanceComesBack) {
  Choose("TUBE", "TUBE MID");
  ASSERT_NE(gSavedInstance, assembly_->GetInstances().at(1));
  ASSERT_TRUE(Compute());
  EXPECT_EQ(assembly_->GetActiveInstance(), gSavedInstance);
  ASSERT_EQ(Removed().size(), 4u) << "face-on-face, bounded face, sketch, intersection";
  EXPECT_NE(Removed()[0].find("face on face"), std::string::npos) << Removed()[0];
  EXPECT_NE(Removed()[1].find("bounded"), std::string::npos) << Removed()[1];
  EXPECT_NE(Removed()[3].find("intersection"), std::string::npos) << Removed()[3];
}

TEST_F(SectionAreaTest, APlaneThatMissesAsksToRetryAndChangesNoBox) {
  controls.SetText({"txtAGEl_CrossSecArea"}, "12.0000");
  Choose("RIB", "MISS");
  messages->Queue(MsgAnswer::Yes);
  EXPECT_FALSE(Compute());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Intersection Not Found. Retry?"});
  EXPECT_EQ(answer, kAnswerYes);
  EXPECT_EQ(controls.Text({"txtAGEl_CrossSecArea"}), "12.0000");
  EXPECT_EQ(assembly_->GetActiveInstance(), gSavedInstance);
}

TEST_F(SectionAreaTest, AnInchDocumentAndTheIngersollBox) {
  gUnitFactor = 25.4;
  Choose("RIB", "MID");
  ASSERT_TRUE(Compute());
  EXPECT_NEAR(AgieBox(), 200.0 / (25.4 * 25.4), 1e-4) << "no hundredths outside millimetres";

  gUnitFactor = 1.0;
  controls.ChooseMachine("INGERSOLL");
  ASSERT_TRUE(Compute());
  EXPECT_EQ(controls.Text({"txtINGR_CrossSecArea"}), "200.0000");

  controls.ChooseMachine("MAKINO");
  controls.SetText({"txtINGR_CrossSecArea"}, "");
  EXPECT_TRUE(Compute()) << "computed, written nowhere";
  EXPECT_EQ(controls.Text({"txtINGR_CrossSecArea"}), "");
}

TEST_F(SectionAreaTest, APlaneThroughAFaceGivesTheFaceOnce) {
  Choose("RIB", "TOP");
  ASSERT_TRUE(Compute());
  EXPECT_NEAR(AgieBox(), 2.0, 1e-3);
}

TEST_F(SectionAreaTest, WithoutASketchTheContourOfTheCurvesIsMeasured) {
  Choose("TUBE", "TUBE MID");
  const auto sketcher = gSketcher;
  gSketcher.reset();
  ASSERT_TRUE(Compute());
  gSketcher = sketcher;
  EXPECT_NEAR(AgieBox(), pi * 21 / 100.0, 2e-3);
  EXPECT_NE(std::find_if(Removed().begin(), Removed().end(),
                         [](const std::string& r) { return r.find("contour") != r.npos; }),
            Removed().end());
}

// The sketch lands in the active part; with another part active its procedure cannot be deleted
// from the electrode model, and the other deletions still go.
TEST_F(SectionAreaTest, ARefusedDeletionKeepsNoOtherFromGoing) {
  Choose("RIB", "MID");
  assembly_->ActivateInstance(assembly_->GetInstances().at(1));
  EXPECT_TRUE(Compute());
  EXPECT_EQ(std::find(Removed().begin(), Removed().end(), "RIB: sketch"), Removed().end());
  EXPECT_NE(std::find(Removed().begin(), Removed().end(), "RIB: bounded face"), Removed().end());
  EXPECT_NE(std::find(Removed().begin(), Removed().end(), "RIB: intersection"), Removed().end());
  EXPECT_EQ(assembly_->GetActiveInstance(), gSavedInstance);
}

TEST_F(SectionAreaTest, NothingHeldIsAFailureThatGivesControlBack) {
  messages->Queue(MsgAnswer::No);
  EXPECT_FALSE(Compute());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Cannot Calculate Area. Retry?"});
  EXPECT_EQ(answer, kAnswerNo);
}

// A section with features below the sketch's tolerances gives the right area, not a wrong one
// without a word, nor a question.
TEST_F(SectionAreaTest, SmallFeaturesGiveTheRightArea) {
  struct Case {
    const char* model;
    const char* area;  // the Ingersoll box
  };
  const Case cases[] = {
      // A corner cut off: 200 - 0.004² / 2 and 200 - 0.015² / 2.
      {"CHAMFER 0.004", "200.0000"},
      {"CHAMFER 0.015", "199.9999"},
      // Two 10 x 10 islands side by side: their facing sides are no repeats of each other.
      {"ISLANDS 0.005", "200.0000"},
      {"ISLANDS 0.02", "200.0000"},
      // Two 10 x 10 islands whose corners are 0.02 apart: no bridge between closed outlines.
      {"DIAGONAL 0.02", "200.0000"},
      // A slot 0.02 wide and 5 deep, whose sides lie closer than the repeat distance: 200 - 0.1.
      {"SLOT 0.02", "199.9000"},
  };
  ResetAreaGlobals();
  Calculations::ReleaseHost();
  Open(kSmallFeatures);
  const ui::test::TestTexts reloaded;
  controls.ChooseMachine("INGERSOLL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    controls.SetText({"txtINGR_CrossSecArea"}, "12.0000");
    Choose(c.model, "MID");
    EXPECT_TRUE(Compute());
    EXPECT_EQ(controls.Text({"txtINGR_CrossSecArea"}), c.area);
    EXPECT_TRUE(Shown().empty());
    gElectrodeModel.reset();
  }
}

}  // namespace
}  // namespace sparvo::GetAreaFunc
