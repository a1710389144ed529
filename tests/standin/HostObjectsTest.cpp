/*
 * Tests the standin host objects built from JSON documents: the UCS, electrode and location tree
 * of a HostSession, their named-value attributes, placements and motions, and the services created
 * by ProgId. Fixtures load either the shipped mould-insert sample or the typed-attributes fixture.
 * Tree reaches the first node at each level, MotionOf edits the fixture's first location in a
 * scratch copy, and Services creates objects through the session's factory. Expected host failures
 * are matched by part of their message through ExpectHostError.
 */
#include "standin/HostObjects.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ExpectHostError.h"
#include "HostProcess.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

const fs::path kSample = fs::path(SPARVO_SOURCE_DIR) / "data" / "samples" / "mould-insert.json";
const fs::path kTyped = fs::path(SPARVO_TEST_DATA) / "standin" / "typed-attributes.json";

// Records a failure instead of throwing, and returns whatever the cast gave.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<IZorObject>& object) {
  auto cast = std::dynamic_pointer_cast<T>(object);
  EXPECT_TRUE(cast) << "the object lacks the interface";
  return cast;
}

using test::ExpectHostError;

// The shipped sample: a mould insert with 2 UCSs, 4 electrodes and 7 locations.
TEST(Sample, IsTheAssemblyItPromises) {
  HostSession session(Document::Load(kSample));
  const auto root = session.TreeRoot();
  EXPECT_EQ(session.document().documentType(), kDocumentTypeAssembly);
  ASSERT_EQ(root->GetCount(), 2);
  // Tree children are 0-based here, unlike entity lists. The electrode count advances in the inner
  // loop's header, so each visited electrode is counted once.
  int electrodes = 0, locations = 0, withMotion = 0, withTwoStages = 0;
  for (int u = 0; u < root->GetCount(); ++u) {
    const auto ucs = root->GetItem(u);
    EXPECT_TRUE(std::dynamic_pointer_cast<IZorTreeUcs>(ucs));
    EXPECT_NO_THROW(ucs->Transform());
    for (int e = 0; e < ucs->GetCount(); ++e, ++electrodes) {
      const auto electrode = ucs->GetItem(e);
      EXPECT_TRUE(std::dynamic_pointer_cast<IZorTreeElectrode>(electrode));
      EXPECT_EQ(electrode->Units(), 1.0);
      EXPECT_NO_THROW(electrode->BurnUCS());
      EXPECT_NO_THROW(electrode->BlankPosition());
      EXPECT_NO_THROW(electrode->BurnAreaPosition());
      int stages = 0;
      // An electrode's stages are its non-empty RAVODAV::QUANTITY_1 to QUANTITY_4 values. Exactly
      // one sample electrode has two.
      for (int n = 1; n <= 4; ++n) {
        stages += !electrode->GetNamedValue("RAVODAV::QUANTITY_" + std::to_string(n)).isEmpty();
      }
      withTwoStages += stages == 2;
      bool moves = false;
      for (int l = 0; l < electrode->GetCount(); ++l, ++locations) {
        const auto location = electrode->GetItem(l);
        EXPECT_TRUE(std::dynamic_pointer_cast<IZorTreeLocation>(location));
        EXPECT_NO_THROW(location->GetPosition());
        EXPECT_NO_THROW(location->GetBurnPosition());
        std::vector<std::shared_ptr<IZorTreeMotionStep>> steps;
        HostPoint base{};
        // A location counts as moving only when GetMotion succeeds and returns steps. The trailing
        // "|| moves" keeps the electrode marked once any of its locations moves.
        moves = (location->GetMotion(steps, base) && !steps.empty()) || moves;
      }
      withMotion += moves;
    }
  }
  EXPECT_EQ(electrodes, 4);
  EXPECT_EQ(locations, 7);
  EXPECT_EQ(withMotion, 1);
  EXPECT_EQ(withTwoStages, 1);
}

class Tree : public ::testing::Test {
 protected:
  // root_ is initialised after session_ because it is declared after it. Each helper walks down
  // from the root again, so every call gives a fresh object for the same node.
  Tree() : session_(Document::Load(kTyped)), root_(session_.TreeRoot()) {}
  std::shared_ptr<IZorTreeNode> Ucs() { return root_->GetItem(0); }
  std::shared_ptr<IZorTreeNode> Electrode() { return Ucs()->GetItem(0); }
  std::shared_ptr<IZorTreeNode> Location() { return Electrode()->GetItem(0); }

  HostSession session_;
  std::shared_ptr<IZorTreeRoot> root_;
};

TEST_F(Tree, AnswersNamesCountsMarksAndSelection) {
  EXPECT_EQ(root_->GetName(), "PART-7");
  EXPECT_EQ(root_->Name(), "PART-7");
  EXPECT_EQ(root_->Units(), 25.4);
  // Names pass through untrimmed, keeping the fixture's leading and trailing spaces.
  EXPECT_EQ(Electrode()->GetName(), "E1 ");
  EXPECT_EQ(Location()->Name(), " L1");
  EXPECT_EQ(Location()->GetCount(), 0);
  EXPECT_FALSE(root_->IsMarked());
  EXPECT_TRUE(Location()->IsMarked());
  // Selected gives a boolean false at the root but a null Variant at the electrode.
  EXPECT_EQ(root_->Selected(), Variant(false));
  EXPECT_EQ(Electrode()->Selected(), Variant::Null());
  // Only index 0 exists at the root, so both 1 and -1 fail.
  ExpectHostError([&] { root_->GetItem(1); }, "GetItem");
  ExpectHostError([&] { root_->GetItem(-1); }, "GetItem");
}

TEST_F(Tree, AttributesPassThroughWithTheirTypes) {
  // The stored string "2" comes back as a string rather than a number, and an unknown name gives
  // an empty Variant.
  EXPECT_EQ(root_->GetNamedValue("RAVODAV::QUANTITY_1"), Variant("2"));
  EXPECT_TRUE(root_->GetNamedValue("SPV::NOT_THERE").isEmpty());
  // Written through one object, the value comes back through a new object for the same node.
  Location()->SetNamedValue("SPV::MTSB_TOOL", Variant(std::int32_t{11}));
  // Another object for the same node sees the value.
  EXPECT_EQ(Location()->GetNamedValue("SPV::MTSB_TOOL"), Variant(std::int32_t{11}));
  // Setting a value marks the document as modified.
  EXPECT_TRUE(session_.document().modified());
  // A NaN value is refused, and the message names both the call and the attribute.
  ExpectHostError([&] { root_->SetNamedValue("SPV::X", Variant(std::nan(""))); },
                  "SetNamedValue SPV::X");
}

TEST_F(Tree, MembersOfOtherLevelsAndAbsentPlacementsFail) {
  // Each member belongs to one tree level. Calling it at another level fails with "is not a
  // member", which is checked apart from placements the fixture lacks.
  ExpectHostError([&] { Ucs()->Units(); }, "Units is not a member");
  ExpectHostError([&] { Location()->Units(); }, "Units is not a member");
  ExpectHostError([&] { root_->Transform(); }, "Transform is not a member");
  ExpectHostError([&] { Location()->BurnUCS(); }, "BurnUCS is not a member");
  ExpectHostError([&] { Electrode()->GetPosition(); }, "GetPosition is not a member");
  ExpectHostError(
      [&] {
        std::vector<std::shared_ptr<IZorTreeMotionStep>> steps;
        HostPoint base{};
        Electrode()->GetMotion(steps, base);
      },
      "GetMotion is not a member");
  // The typed fixture's electrode has no burn UCS, blank or burn area; its location no burn
  // position.
  ExpectHostError([&] { Electrode()->BurnUCS(); }, "no burn UCS");
  ExpectHostError([&] { Electrode()->BlankPosition(); }, "no blank position");
  ExpectHostError([&] { Electrode()->BurnAreaPosition(); }, "no burn-area position");
  ExpectHostError([&] { Location()->GetBurnPosition(); }, "no burn position");
  const auto position = Location()->Position();
  // The location sits at (10, 20, 30), and Position and GetPosition give the same matrix.
  EXPECT_EQ(position->GetOrigin(), (HostPoint{10, 20, 30}));
  EXPECT_EQ(position->GetMatrix()[0][1], 1);
  EXPECT_EQ(Location()->GetPosition()->GetMatrix(), position->GetMatrix());
}

// GetMotion of a location with the given "motion" (nullptr: none) and a position at (10, 20, 30).
struct MotionAnswer {
  bool valid;
  HostPoint base;
  std::vector<std::pair<double, HostPoint>> steps;  // angle, offset
};

// Parses the fixture as ordered_json, sets or leaves the first location's "motion", and loads a
// scratch copy. The session and the scratch folder exist only for this call, so the answer copies
// out plain values.
MotionAnswer MotionOf(const char* motion) {
  TempDir scratch;
  auto json = nlohmann::ordered_json::parse(test::ReadFile(kTyped));
  auto& location = json["tree"]["ucs"][0]["electrodes"][0]["locations"][0];
  if (motion) location["motion"] = nlohmann::ordered_json::parse(motion);
  WriteFile(scratch.path() / "doc.json", json.dump());
  HostSession session(Document::Load(scratch.path() / "doc.json"));
  MotionAnswer answer{};
  // The -1 base is a sentinel, so a test can see whether the call wrote the base.
  answer.base = {-1, -1, -1};
  std::vector<std::shared_ptr<IZorTreeMotionStep>> steps(3);  // cleared by the call
  answer.valid =
      session.TreeRoot()->GetItem(0)->GetItem(0)->GetItem(0)->GetMotion(steps, answer.base);
  for (const auto& step : steps) answer.steps.push_back({step->GetAngle(), step->GetOffset()});
  return answer;
}

// A step without "angle" gets 0 and one without "offset" gets (0, 0, 0). "valid": false makes the
// call answer false, yet it still fills the base and the steps.
TEST(Motion, StepsBaseAndValidity) {
  auto moving =
      MotionOf(R"({"base": [10, 20, 35], "steps": [{"offset": [0, 0, -5]}, {"angle": 45}, {}]})");
  EXPECT_TRUE(moving.valid);
  EXPECT_EQ(moving.base, (HostPoint{10, 20, 35}));
  ASSERT_EQ(moving.steps.size(), 3u);
  EXPECT_EQ(moving.steps[0], (std::pair<double, HostPoint>{0, {0, 0, -5}}));
  EXPECT_EQ(moving.steps[1], (std::pair<double, HostPoint>{45, {0, 0, 0}}));
  EXPECT_EQ(moving.steps[2], (std::pair<double, HostPoint>{0, {0, 0, 0}}));

  auto invalid = MotionOf(R"({"valid": false, "base": [1, 2, 3], "steps": [{"angle": 90}]})");
  EXPECT_FALSE(invalid.valid);
  EXPECT_EQ(invalid.base, (HostPoint{1, 2, 3}));
  EXPECT_EQ(invalid.steps.size(), 1u);

  // Without a motion the location sits at its position.
  auto none = MotionOf(nullptr);
  EXPECT_FALSE(none.valid);
  EXPECT_TRUE(none.steps.empty());
  // Without a motion, the base falls back to the location's position origin.
  EXPECT_EQ(none.base, (HostPoint{10, 20, 30}));
}

class Services : public ::testing::Test {
 protected:
  Services() : session_(Document::Load(kTyped)) {}
  // Creates through the session's own factory, the way the add-in would.
  template <class T>
  std::shared_ptr<T> Create(std::string_view progId) {
    return CreateHostObject<T>(session_.Factory(), progId);
  }
  HostSession session_;
};

TEST_F(Services, AreCreatedByProgIdWithoutRegardToCase) {
  EXPECT_TRUE(Create<IZorAppAccess>(kProgIdAppAccess));
  EXPECT_TRUE(Create<IZorSuiteDM>(kProgIdSuiteDM));
  EXPECT_TRUE(Create<IZorSuiteSketcher>(kProgIdSuiteSketcher));
  EXPECT_TRUE(Create<IZorSuitePickTool>(kProgIdSuitePickTool));
  EXPECT_TRUE(Create<IZorSuiteCommands>(kProgIdSuiteCommands));
  EXPECT_TRUE(Create<IZorSuite>(kProgIdSuite));
  EXPECT_TRUE(Create<IZorEntityList>(kProgIdEntityList));
  EXPECT_TRUE(Create<IZorDataFolder>(kProgIdDataFolder));
  // The same ProgId in other letter case still creates the object.
  EXPECT_TRUE(Create<IZorSuiteDM>("zoresuite.ZORSUITEDM"));
  ExpectHostError([&] { session_.Factory().CreateObject("ZorESuite.Nothing"); },
                  "no class registered as \"ZorESuite.Nothing\"");
  // A known ProgId asked for under the wrong interface gives a different error from an unknown
  // one.
  ExpectHostError([&] { Create<IZorSuiteDM>(kProgIdSuiteCommands); }, "wrong interface");
}

TEST_F(Services, TheApplicationAnswersWithTheOpenDocument) {
  const auto app = Create<IZorAppAccess>(kProgIdAppAccess)->GetApplication();
  ASSERT_TRUE(app);
  const auto document = app->GetActiveDocument();
  EXPECT_EQ(document->GetDocumentType(), 2);
  // The path is the absolute, normalised form of the fixture path. The data folder is "drawings"
  // beside the document.
  EXPECT_EQ(document->GetPathName(), fs::absolute(kTyped).lexically_normal().string());
  EXPECT_EQ(app->GetActiveDocumentFile()->GetFullPath(), document->GetPathName());
  EXPECT_TRUE(std::dynamic_pointer_cast<IZorDocumentModel>(document));
  EXPECT_TRUE(std::dynamic_pointer_cast<IZorToolStack>(document));
  EXPECT_EQ(Create<IZorDataFolder>(kProgIdDataFolder)->GetFolder(),
            (kTyped.parent_path() / "drawings").string());

  // Prompt text set through the service lands in the session state, where the test reads it back.
  const auto prompt = As<IZorPromptLine>(As<IZorServiceProvider>(app)->GetService(4));
  prompt->SetText("Pick electrode");
  EXPECT_EQ(session_.state().prompt, "Pick electrode");
  // A Suite created separately shares the same prompt state and the same active document.
  Create<IZorSuite>(kProgIdSuite)->General()->SetPrompt("");
  EXPECT_EQ(session_.state().prompt, "");
  EXPECT_EQ(Create<IZorSuite>(kProgIdSuite)->DM()->GetActiveDoc()->GetPathName(),
            document->GetPathName());
}

TEST_F(Services, CommandsAndEntityLists) {
  const auto commands = Create<IZorSuiteCommands>(kProgIdSuiteCommands);
  // Only known commands run: "Clear Selection" under "&Edit" runs, while "Paste" is refused.
  EXPECT_NO_THROW(commands->ExecuteCommand("&Edit", "Clear Selection"));
  ExpectHostError([&] { commands->ExecuteCommand("&Edit", "Paste"); }, "no command \"Paste\"");
  commands->SetSelectionMode(1);
  EXPECT_EQ(session_.state().selectionMode, 1);

  const auto list = Create<IZorEntityList>(kProgIdEntityList);
  EXPECT_EQ(list->GetCount(), 0);
  // A new list is empty, so its first item, at index 1, is missing, and a null entity cannot be
  // added.
  ExpectHostError([&] { list->GetItem(1); }, "no entity 1");
  ExpectHostError([&] { list->Add(nullptr); }, "no entity");
}

}  // namespace
}  // namespace sparvo::standin
