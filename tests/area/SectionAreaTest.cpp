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
#include "platform/MessageService.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "ui_pages/PageFixture.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo::GetAreaFunc {
namespace {

namespace fs = std::filesystem;
using std::numbers::pi;

const fs::path kSections = fs::path(SPARVO_TEST_DATA) / "area" / "sections.json";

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

// The full comparison of every edge with every earlier one, as the sketch step reads.
void MarkByFullComparison(std::vector<EdgeHolder>& edges) {
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t k = 0; k < i; ++k) {
      if (isEdgesOverlapping(edges[k], edges[i])) {
        edges[k].IsDuplicate = true;
      } else if (isEdgesOverlapping(edges[i], edges[k])) {
        edges[i].IsDuplicate = true;
      }
    }
  }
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

TEST(SectionHelpers, TheIndexedSearchMarksAndBridgesAsTheFullComparison) {
  std::size_t duplicates = 0, bridges = 0;  // the cases do meet both
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<EdgeHolder> indexed = CrowdedEdges(seed);
    std::vector<EdgeHolder> full = indexed;
    MarkDuplicateEdges(indexed);
    MarkByFullComparison(full);
    for (std::size_t i = 0; i < full.size(); ++i) {
      ASSERT_EQ(indexed[i].IsDuplicate, full[i].IsDuplicate) << "edge " << i;
      duplicates += full[i].IsDuplicate ? 1 : 0;
    }
    for (const bool meeting : {false, true}) {
      std::vector<std::tuple<std::size_t, Point3, Point3>> expected;
      for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i].IsDuplicate) continue;
        for (std::size_t k = 0; k < i; ++k) {
          if (full[k].IsDuplicate) continue;
          for (const auto& [from, to] : {std::pair{full[k].StartPoint, full[i].StartPoint},
                                         std::pair{full[k].StartPoint, full[i].EndPoint},
                                         std::pair{full[k].EndPoint, full[i].StartPoint},
                                         std::pair{full[k].EndPoint, full[i].EndPoint}}) {
            const double d = std::hypot(from[0] - to[0], from[1] - to[1], from[2] - to[2]);
            if (!(meeting ? d < 0.03 : IsAlmostSamePoint(from, to))) continue;
            expected.emplace_back(i, from, to);
            break;
          }
        }
      }
      std::vector<std::tuple<std::size_t, Point3, Point3>> found;
      for (const Bridge& b : FindBridges(indexed, meeting))
        found.emplace_back(b.edge, b.from, b.to);
      EXPECT_EQ(found, expected);
      bridges += expected.size();
    }
  }
  EXPECT_GT(duplicates, 0u);
  EXPECT_GT(bridges, 0u);
}

class SectionAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageService(messages);
    session_ = std::make_unique<standin::HostSession>(standin::Document::Load(kSections));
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

}  // namespace
}  // namespace sparvo::GetAreaFunc
