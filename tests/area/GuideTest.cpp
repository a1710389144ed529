// The Get Area guide over the stand-in host: its start, the two pick stages as the host sees
// them, picks delivered by the host's guide, OK, Cancel, Retry and the failures that end a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "area/GetArea.h"
#include "area/GetAreaFunc.h"
#include "area/PickToolStage.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "pages/PageFixture.h"
#include "platform/MessageService.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "util/LoadLocalization.h"
#include "util/StringTable.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;
using namespace GetAreaFunc;
using std::numbers::pi;

const fs::path kGuideSections = fs::path(SPARVO_TEST_DATA) / "area" / "sections.json";
// Opened only by the electrode-name test, whose cases match its instances at positions 0 and 1.
const fs::path kNames = fs::path(SPARVO_TEST_DATA) / "area" / "names.json";

// Installs, for the life of an instance, a string table holding the texts the guide reads by
// number: the two stage tooltips, the guide's title and the two Retry questions the tests compare.
// Copying is deleted so that one destructor frees the table.
class Texts {
 public:
  Texts() {
    // Each line of the parsed text is a number, a tab and the text stored under that number.
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(
        StringTable::Parse("4290\tPick electrode\n"
                           "4291\tPick Datum Plane\n"
                           "4728\tGet Area\n"
                           "4509\tIntersection Not Found. Retry?\n"
                           "4703\tCannot Calculate Area. Retry?\n"));
  }
  ~Texts() { LoadLocalization::FreeResourceLibrary(); }
  Texts(const Texts&) = delete;
  Texts& operator=(const Texts&) = delete;
};

// The main window as the guide sees it: what it was asked to do, in order.
class FakeWindow final : public AreaWindow {
 public:
  // The name the window reports as its electrode; the guide activates the first instance whose
  // model matches it, and the tests change it to reach the no-match and RIB cases.
  std::string electrode = "TUBE";
  ui::test::FakeControls controls;
  // Every request the guide makes of the window, in order, so tests can compare whole sequences
  // such as hide, instructions, hide.
  std::vector<std::string> log;
  // Runs inside the next modal show, as the user's work in the shown window.
  std::function<void()> whileShown;
  // The last GetArea this window made, so a test can call its stage events directly rather than
  // through the host's guide.
  std::shared_ptr<GetArea> kept;

  std::string ElectrodeName() override { return electrode; }
  ui::PageControls& AreaPages() override { return controls; }
  void HideWindow() override { log.push_back("hide"); }
  // std::exchange clears whileShown before running it, so the work runs once even when it starts a
  // run that shows the window again from inside this show.
  void ShowWindowModal() override {
    log.push_back("show");
    if (auto work = std::exchange(whileShown, nullptr)) work();
  }
  // Logs the host's error text with the show, which lets a test tell a reported failure from a
  // plain show.
  void ShowWindowModalReporting(const std::string& hostError) override {
    log.push_back("show, reporting " + hostError);
    if (auto work = std::exchange(whileShown, nullptr)) work();
  }
  void ShowAreaMessage() override { log.push_back("instructions"); }
  std::shared_ptr<GetArea> NewGetArea() override {
    // The GetArea is built over this window by reference, and kept holds it alongside the caller.
    kept = std::make_shared<GetArea>(*this);
    return kept;
  }
};

// Records each filter a stage hands to it, so a test can see whether any filter reached the host.
class FakeHelper final : public IZorToolHelper {
 public:
  void SetFilter(const std::shared_ptr<IZorEntityFilter>& iFilter, bool) override {
    filters.push_back(iFilter);
  }
  std::vector<std::shared_ptr<IZorEntityFilter>> filters;
};

// ---------------------------------------------------------------------------------------------
// The stages as the host sees them.

TEST(PickStages, AnswerTheHostAsTheirInterfacesSay) {
  Texts texts;
  PickToolStage1 stage1;
  PickToolStage2 stage2;
  // OnBlockPop answers 0 until OnBlockPopFlag is set, and -1 after.
  EXPECT_EQ(stage1.OnBlockPop(), 0) << "a new stage lets the host pop it";
  stage1.OnBlockPopFlag = true;
  EXPECT_EQ(stage1.OnBlockPop(), -1);
  EXPECT_EQ(stage2.OnBlockPop(), 0);

  // These puts go through the stage's setters, but the reads below still give the fixed index,
  // optional flag, tooltip and picture.
  stage1.Index(7);
  stage1.Optional(-1);
  stage1.Tooltip("other");
  stage1.Bitmap(nullptr);
  EXPECT_EQ(stage1.Index(), 1) << "the puts are ignored";
  EXPECT_EQ(stage2.Index(), 2);
  EXPECT_EQ(stage1.Optional(), 0);
  EXPECT_EQ(stage1.Tooltip(), "Pick electrode");
  EXPECT_EQ(stage2.Tooltip(), "Pick Datum Plane");
  // Both stages are read through the base class, and each picture is 16 by 15 with one entry in
  // Pixels per pixel.
  for (FeatureGuideStage* stage :
       {static_cast<FeatureGuideStage*>(&stage1), static_cast<FeatureGuideStage*>(&stage2)}) {
    const auto picture = stage->Bitmap();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, 16);
    EXPECT_EQ(picture->Height, 15);
    EXPECT_EQ(picture->Pixels.size(), 16u * 15u);
    EXPECT_NE(stage->Bitmap(), picture) << "a new picture on every read";
  }
  // No cursor of its own: the stage returns null.
  EXPECT_EQ(stage1.OnSetCursor(3, 4), nullptr);
  stage1.ToolLevel(3);
  EXPECT_EQ(stage1.ToolLevel(), 3);

  // The pushed helpers land in the globals gToolHelper1 and gToolHelper2, so the test ends with
  // ResetAreaGlobals to leave none for later tests.
  const auto first = std::make_shared<FakeHelper>();
  const auto second = std::make_shared<FakeHelper>();
  stage1.OnToolPushed(first);
  EXPECT_EQ(gToolHelper1, first);
  stage1.OnToolPushed(second);
  EXPECT_EQ(gToolHelper1, second) << "a second push replaces the helper";
  EXPECT_EQ(gToolHelper2, nullptr) << "stage 1 keeps its helper in its own variable";
  stage2.OnToolPushed(first);
  EXPECT_EQ(gToolHelper2, first);
  ResetAreaGlobals();
}

// A suite whose host has no active document or model.
class EmptySuite final : public IZorSuite, public IZorSuiteDM {
 public:
  // Builds a shared_ptr from the weak self, so self must be set before DM is called; an expired
  // weak_ptr here would throw std::bad_weak_ptr.
  std::shared_ptr<IZorSuiteDM> DM() override {
    return std::static_pointer_cast<IZorSuiteDM>(std::shared_ptr<EmptySuite>(self));
  }
  std::shared_ptr<IZorSuiteGeneral> General() override { return nullptr; }
  std::shared_ptr<IZorModel> GetActiveModel() override { return nullptr; }
  std::shared_ptr<IZorDocument> GetActiveDoc() override { return nullptr; }
  std::shared_ptr<IZorObject> SetModelContainer() override { return nullptr; }
  // Weak, so the suite does not hold itself alive.
  std::weak_ptr<EmptySuite> self;
};

TEST(PickStages, WithoutAnActiveDocumentNoFilterReachesTheHost) {
  auto suite = std::make_shared<EmptySuite>();
  suite->self = suite;
  // With this suite global, the stage finds no active document, so both filter calls below return
  // empty results and the helper receives nothing.
  gSuite = suite;
  const auto helper = std::make_shared<FakeHelper>();
  PickToolStage2 stage;
  stage.OnToolPushed(helper);
  EXPECT_TRUE(stage.SetFilter(nullptr, false).isEmpty());
  EXPECT_TRUE(stage.SetPointFilter(nullptr, false).isEmpty());
  EXPECT_TRUE(helper->filters.empty());
  ResetAreaGlobals();
}

// ---------------------------------------------------------------------------------------------
// Runs of the guide on the stand-in host.

class GuideRun : public ::testing::Test {
 protected:
  void SetUp() override { Open(kGuideSections); }
  // Undoes Open and the run's globals; tests also call it themselves before opening another
  // document, and the framework calls it again at the end, so every step here must bear being run
  // twice. The session goes last because gObjectFactory points into it.
  void TearDown() override {
    ResetAreaGlobals();
    window_.reset();
    Calculations::ReleaseHost();
    gObjectFactory.reset();
    gNoAreaMsg = false;
    SetMessageService(nullptr);
    session_.reset();
  }

  void Open(const fs::path& document) {
    // A fresh message service per opening, so Shown lists only the questions asked since this
    // document was opened.
    messages = std::make_shared<ScriptedMessageService>();
    SetMessageService(messages);
    session_ = std::make_unique<standin::HostSession>(standin::Document::Load(document));
    // The no-op deleter leaves the factory owned by the session; gObjectFactory must be reset
    // before the session is.
    gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session_->Factory(), [](auto*) {});
    // The connection must exist before the active assembly can be read from it.
    Calculations::ConnectToHost();
    assembly_ = Calculations::GetActiveAssembly();
    window_ = std::make_unique<FakeWindow>();
    // With the AGIE machine chosen the area is written to the AGIE box, which AgieBox reads.
    window_->controls.ChooseMachine("AGIE (WINSTAT)");
  }

  FakeWindow& Window() { return *window_; }
  standin::HostState& Host() { return session_->state(); }
  // The host keeps every guide made, so after a Retry or a nested run the last one is the current
  // guide.
  std::shared_ptr<standin::HostGuide> Guide() {
    return Host().guides.empty() ? nullptr : Host().guides.back();
  }
  // The first instance whose model has exactly this name, or null.
  std::shared_ptr<IZorInstance> InstanceOf(const std::string& model) {
    for (const auto& instance : assembly_->GetInstances()) {
      if (instance->GetModel()->GetName() == model) return instance;
    }
    return nullptr;
  }
  // A pick in the guide's current stage, of the named face or plane.
  void Pick(const std::string& name) {
    // The name is queued with the host first; the guide's Pick then delivers it to the current
    // stage, and the test fails if the guide takes no pick.
    Host().picks.push_back(name);
    ASSERT_TRUE(Guide()->Pick()) << name;
  }
  // Parses the box text as a number; dot_ makes '.' the decimal separator, so "12.0000" reads as
  // 12.
  double AgieBox() { return Vb::CDbl(Variant(Window().controls.Text({"txtAGEl_CrossSecArea"}))); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const auto& message : messages->shown()) shown.push_back(message.text);
    return shown;
  }
  // Nothing of a run is held any more.
  void ExpectReleased() {
    // After a run ends, every global a run sets must be empty again.
    EXPECT_FALSE(gSuite || gStage1 || gStage2 || gToolStack || gToolHelper1 || gToolHelper2 ||
                 gGuide || gDatumPlane || gElectrodeModel);
  }

  Texts texts_;
  Vb::ScopedDecimalSeparator dot_{'.'};
  // Replaced in Open; this first value is only what exists before SetUp.
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  std::unique_ptr<standin::HostSession> session_;
  std::shared_ptr<IZorAssembly> assembly_;
  std::unique_ptr<FakeWindow> window_;
};

// The window's electrode TUBE is found, so the guide skips the face stage and opens on stage 2,
// with OK (button 1) off until a plane is held.
TEST_F(GuideRun, TheGuideComesUpOnThePlaneStageWithTheElectrodeActive) {
  const auto before = assembly_->GetActiveInstance();
  RunGetAreaButton(Window());
  EXPECT_EQ(Window().log, (std::vector<std::string>{"hide", "instructions", "hide"}));
  const auto guide = Guide();
  ASSERT_TRUE(guide && guide->shown() && !guide->closed());
  EXPECT_EQ(guide->title(), "Get Area");
  ASSERT_EQ(guide->stages().size(), 2u);
  EXPECT_TRUE(guide->stages()[0].enabled && guide->stages()[1].enabled);
  EXPECT_EQ(guide->currentStage(), 2);
  EXPECT_FALSE(guide->buttonEnabled(1) || guide->buttonEnabled(3) || guide->buttonEnabled(4));
  EXPECT_TRUE(guide->buttonEnabled(2));
  EXPECT_EQ(Host().prompt, "Pick Datum Plane");
  // The instance active before the run is saved so the end of the run can restore it.
  EXPECT_EQ(gSavedInstance, before);
  EXPECT_EQ(assembly_->GetActiveInstance(), InstanceOf("TUBE"));
  EXPECT_EQ(gElectrodeModel, InstanceOf("TUBE")->GetModel());
  EXPECT_EQ(gGuide, std::static_pointer_cast<FeatureGuide>(guide));

  // Both stages are on the tool stack with their filters, and the host gave each its helper.
  ASSERT_EQ(Host().tools.size(), 2u);
  EXPECT_EQ(Host().tools[0]->tool, std::static_pointer_cast<ITool>(gStage1));
  EXPECT_EQ(Host().tools[1]->tool, std::static_pointer_cast<ITool>(gStage2));
  EXPECT_TRUE(Host().tools[0]->filter && Host().tools[1]->filter);
  EXPECT_TRUE(gToolHelper1 && gToolHelper2 && gToolHelper1 != gToolHelper2);
  // Once pushed, stage 1 refuses to be popped while the guide is up.
  EXPECT_EQ(gStage1->OnBlockPop(), -1);

  // With gNoAreaMsg set the instructions are skipped.
  gNoAreaMsg = true;
  Window().log.clear();
  Guide()->PressCancel();
  Window().log.clear();
  RunGetAreaButton(Window());
  EXPECT_EQ(Window().log, (std::vector<std::string>{"hide", "hide"}));
}

// The box starts at 12 so that a written area is seen to replace it.
TEST_F(GuideRun, OkComputesTheAreaIntoTheBoxAndShowsTheWindow) {
  Window().controls.SetText({"txtAGEl_CrossSecArea"}, "12.0000");
  RunGetAreaButton(Window());
  const auto guide = Guide();
  Pick("TUBE MID");
  EXPECT_TRUE(guide->buttonEnabled(1)) << "a datum plane held enables OK";
  EXPECT_EQ(gDatumPlane, Host().selection->GetItem(1));
  EXPECT_EQ(Host().selection->GetCount(), 1) << "the plane is the host's only selection";
  // The plane stage keeps its place on the tool stack, so a second plane pick can replace the
  // first.
  EXPECT_EQ(Host().tools.size(), 2u) << "the stage blocks its pop and stays for another pick";
  Pick("MID");
  EXPECT_EQ(Host().selection->GetCount(), 1) << "another pick replaces plane and selection";

  Pick("TUBE MID");
  EXPECT_TRUE(guide->PressOk());
  // TUBE cuts to a ring of radius 5 minus radius 2: pi times (25 - 4) = about 65.97 mm², written
  // in hundreds as about 0.6597; curves drawn as chords make it slightly small, hence the
  // tolerance.
  EXPECT_NEAR(AgieBox(), pi * 21 / 100.0, 2e-3);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Window().log.back(), "show");
  EXPECT_TRUE(guide->closed());
  EXPECT_TRUE(Host().tools.empty()) << "the closing guide pops its stages";
  EXPECT_EQ(Host().prompt, "");
  // Closing the guide hands activity back to the instance saved at the start.
  EXPECT_EQ(assembly_->GetActiveInstance(), gSavedInstance);
  ExpectReleased();
}

// A face pick names the electrode but holds no plane, so OK stays off.
TEST_F(GuideRun, OkStaysDisabledAfterAFacePickUntilAPlaneIsPicked) {
  RunGetAreaButton(Window());
  const auto guide = Guide();
  EXPECT_TRUE(guide->PressStage(1));
  EXPECT_EQ(Host().prompt, "Pick electrode");
  Pick("RIB top");
  EXPECT_EQ(gElectrodeModel, InstanceOf("RIB")->GetModel()) << "the face names the electrode";
  EXPECT_EQ(assembly_->GetActiveInstance(), InstanceOf("RIB"));
  EXPECT_EQ(guide->currentStage(), 2) << "the face pick moves the guide on";
  EXPECT_FALSE(guide->buttonEnabled(1));

  // Stage 1 pressed again: the electrode of the window comes back.
  EXPECT_TRUE(guide->PressStage(1));
  EXPECT_EQ(assembly_->GetActiveInstance(), InstanceOf("TUBE"));
  EXPECT_EQ(gElectrodeModel, InstanceOf("TUBE")->GetModel());
  Pick("RIB top");
  EXPECT_TRUE(guide->PressStage(2));
  EXPECT_EQ(Host().prompt, "Pick Datum Plane");
  Pick("MID");
  EXPECT_TRUE(guide->buttonEnabled(1));
  // Other stage numbers change nothing.
  const auto model = gElectrodeModel;
  // Only presses of stages 1 and 2 act; these other numbers and the release leave electrode and
  // prompt as they were.
  Window().kept->OnStagePressed(0);
  Window().kept->OnStagePressed(3);
  Window().kept->OnStageReleased(1);
  EXPECT_EQ(gElectrodeModel, model);
  EXPECT_EQ(Host().prompt, "Pick Datum Plane");

  EXPECT_TRUE(guide->PressOk());
  // RIB's section is 200 mm², which the AGIE box holds as 2.0.
  EXPECT_NEAR(AgieBox(), 2.0, 1e-3) << "the rib's 200 mm² in hundreds";
}

TEST_F(GuideRun, CancelKeepsTheAreaAndShowsTheWindow) {
  Window().controls.SetText({"txtAGEl_CrossSecArea"}, "12.0000");
  RunGetAreaButton(Window());
  Pick("TUBE MID");
  // Cancel returns true and leaves the box at 12.0000, with no question asked.
  EXPECT_TRUE(Guide()->PressCancel());
  EXPECT_EQ(Window().controls.Text({"txtAGEl_CrossSecArea"}), "12.0000");
  EXPECT_EQ(Window().log.back(), "show");
  EXPECT_EQ(Host().prompt, "");
  EXPECT_TRUE(Host().tools.empty());
  EXPECT_TRUE(Shown().empty());
  ExpectReleased();
}

TEST_F(GuideRun, RetryYesStartsANewGuideAndNoShowsTheWindow) {
  Window().controls.SetText({"txtAGEl_CrossSecArea"}, "12.0000");
  RunGetAreaButton(Window());
  const auto first = Guide();
  Pick("MISS");
  // The answer is queued before OK, since the question is asked inside PressOk.
  messages->Queue(MsgAnswer::Yes);
  EXPECT_TRUE(first->PressOk());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Intersection Not Found. Retry?"});
  const auto second = Guide();
  // Yes closes the failed guide and opens a new one on the plane stage, while the window stays
  // hidden.
  ASSERT_NE(second, first) << "a new guide";
  EXPECT_TRUE(first->closed());
  EXPECT_TRUE(second->shown() && !second->closed());
  EXPECT_EQ(second->currentStage(), 2);
  EXPECT_FALSE(second->buttonEnabled(1));
  EXPECT_EQ(Host().prompt, "Pick Datum Plane");
  EXPECT_EQ(std::count(Window().log.begin(), Window().log.end(), "show"), 0)
      << "the window stays hidden";
  EXPECT_EQ(Host().tools.size(), 2u) << "only the new guide's stages";
  EXPECT_EQ(Window().controls.Text({"txtAGEl_CrossSecArea"}), "12.0000");

  Pick("MISS");
  // No to the second failure ends the retries and shows the window, still with the old area.
  messages->Queue(MsgAnswer::No);
  EXPECT_TRUE(second->PressOk());
  EXPECT_EQ(Window().log.back(), "show");
  EXPECT_EQ(Window().controls.Text({"txtAGEl_CrossSecArea"}), "12.0000");
  ExpectReleased();
}

// The window shown by OK starts the next Get Area from inside that OK.
TEST_F(GuideRun, GetAreaFromTheWindowShownByOkStartsTheNextRun) {
  RunGetAreaButton(Window());
  const auto first = Guide();
  Pick("TUBE MID");
  // The show made by OK runs a new Get Area, so the first run's cleanup happens around a second
  // run that must keep its guide, stages and globals.
  Window().whileShown = [this] { RunGetAreaButton(Window()); };
  EXPECT_TRUE(first->PressOk());
  const auto second = Guide();
  ASSERT_NE(second, first);
  EXPECT_TRUE(first->closed());
  EXPECT_TRUE(second->shown() && !second->closed()) << "the new guide stays up";
  EXPECT_TRUE(gGuide && gStage1 && gStage2);
  EXPECT_EQ(Host().tools.size(), 2u);
  EXPECT_TRUE(second->PressCancel());
  ExpectReleased();
}

TEST_F(GuideRun, WithoutAMatchingInstanceTheGuideAsksForAFaceFirst) {
  // No instance bears this name, so no electrode is held and the guide starts on the face stage
  // with a prompt asking for a face.
  Window().electrode = "NO SUCH ELECTRODE";
  const auto before = assembly_->GetActiveInstance();
  RunGetAreaButton(Window());
  EXPECT_EQ(gElectrodeModel, nullptr);
  EXPECT_EQ(assembly_->GetActiveInstance(), before) << "nothing activated";
  const std::string first = "No part is named as the electrode: pick one of its faces first.";
  EXPECT_EQ(Guide()->currentStage(), 1) << "the guide waits on the face stage";
  EXPECT_EQ(Host().prompt, first);
  Guide()->PressStage(2);
  EXPECT_EQ(Host().prompt, "Pick Datum Plane");
  Guide()->PressStage(1);
  EXPECT_EQ(Host().prompt, first) << "stage 1 says it again while no face is held";
  Guide()->PressStage(2);
  Pick("MID");
  // A plane without an electrode cannot be measured, so OK asks the 4703 question and No shows the
  // window.
  messages->Queue(MsgAnswer::No);
  EXPECT_TRUE(Guide()->PressOk());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Cannot Calculate Area. Retry?"});
  EXPECT_EQ(Window().log.back(), "show");

  Window().log.clear();
  RunGetAreaButton(Window());
  // A new run: the face names RIB and moves the guide to stage 2; pressing stage 1 afterwards
  // prompts "Pick electrode", since a face is now held.
  Pick("RIB top");
  EXPECT_EQ(Guide()->currentStage(), 2) << "the face moves the guide on";
  Guide()->PressStage(1);
  EXPECT_EQ(Host().prompt, "Pick electrode") << "a face held names the electrode";
  Pick("RIB top");
  Pick("MID");
  EXPECT_TRUE(Guide()->PressOk());
  EXPECT_NEAR(AgieBox(), 2.0, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// A host that refuses a call inside an event: the run ends, 4703 is asked, the window comes back.

class RefusingGeneral final : public IZorSuiteGeneral {
 public:
  RefusingGeneral(std::shared_ptr<IZorSuiteGeneral> real, std::string refused)
      : real_(std::move(real)), refused_(std::move(refused)) {}
  // Throws a HostError for the one call it was told to refuse and forwards every other call to the
  // real suite part.
  void SetPrompt(const std::string& iText) override {
    if (refused_ == "SetPrompt") throw HostError("SetPrompt refused");
    real_->SetPrompt(iText);
  }
  void SetSelectionList(std::shared_ptr<IZorEntityList>& ioList) override {
    if (refused_ == "SetSelectionList") throw HostError("SetSelectionList refused");
    real_->SetSelectionList(ioList);
  }

 private:
  std::shared_ptr<IZorSuiteGeneral> real_;
  std::string refused_;
};

class RefusingSuite final : public IZorSuite {
 public:
  RefusingSuite(std::shared_ptr<IZorSuite> real, std::string refused)
      : real_(std::move(real)), refused_(std::move(refused)) {}
  std::shared_ptr<IZorSuiteDM> DM() override { return real_->DM(); }
  // A new refusing wrapper for each General call, so every General call made through this suite
  // refuses the named call.
  std::shared_ptr<IZorSuiteGeneral> General() override {
    return std::make_shared<RefusingGeneral>(real_->General(), refused_);
  }

 private:
  std::shared_ptr<IZorSuite> real_;
  std::string refused_;
};

TEST_F(GuideRun, AHostErrorInAnEventEndsTheRunAndShowsTheWindow) {
  struct Case {
    const char* event;
    const char* refused;  // the suite's call that fails; "" for the host connection dropped
    std::function<void()> act;
  };
  // Each case fails a different event: Cancel, a plane pick, and a face pick made after the host
  // connection is dropped.
  const std::vector<Case> cases = {
      {"Cancel", "SetPrompt", [this] { Guide()->PressCancel(); }},
      {"plane pick", "SetSelectionList", [this] { Pick("MID"); }},
      {"face pick", "",
       [this] {
         Guide()->PressStage(1);
         Calculations::ReleaseHost();
         Pick("RIB top");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // A fresh document and host per case; the first pass also tears down what SetUp opened.
    TearDown();
    Open(kGuideSections);
    Window().controls.SetText({"txtAGEl_CrossSecArea"}, "12.0000");
    RunGetAreaButton(Window());
    const auto guide = Guide();
    // An empty refused name leaves gSuite unwrapped.
    if (*c.refused) gSuite = std::make_shared<RefusingSuite>(gSuite, c.refused);
    messages->Queue(MsgAnswer::No);
    c.act();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cannot Calculate Area. Retry?"});
    EXPECT_EQ(Window().log.back(), "show");
    EXPECT_EQ(Window().controls.Text({"txtAGEl_CrossSecArea"}), "12.0000");
    ExpectReleased();
    // A guide the failure left on screen can only be cancelled, and its events reach no one.
    if (!guide->closed()) {
      EXPECT_FALSE(guide->buttonEnabled(1));
      EXPECT_FALSE(guide->PressStage(2));
      EXPECT_FALSE(guide->PressCancel());
      EXPECT_TRUE(guide->closed());
      EXPECT_EQ(std::count(Window().log.begin(), Window().log.end(), "show"), 1);
    }
  }
}

// The area is written before the prompt is cleared: a host failing then is told over the window
// once, and the area is not asked about.
TEST_F(GuideRun, AHostErrorAfterTheAreaIsWrittenIsReportedOverTheWindow) {
  Window().controls.SetText({"txtAGEl_CrossSecArea"}, "12.0000");
  // With RIB as the electrode the run starts on the plane stage, so one plane pick is enough for
  // OK.
  Window().electrode = "RIB";
  RunGetAreaButton(Window());
  Pick("MID");
  gSuite = std::make_shared<RefusingSuite>(gSuite, "SetPrompt");
  Window().log.clear();
  EXPECT_TRUE(Guide()->PressOk());
  EXPECT_TRUE(Shown().empty()) << "no question";
  EXPECT_EQ(Window().controls.Text({"txtAGEl_CrossSecArea"}), "2.0000");
  // The area is already written when SetPrompt fails, so the window is shown once with the host's
  // text and no Retry is asked.
  EXPECT_EQ(Window().log, std::vector<std::string>{"show, reporting SetPrompt refused"});
  EXPECT_EQ(Host().guides.size(), 1u) << "no new guide";
  ExpectReleased();
}

TEST_F(GuideRun, AStartThatFailsAsksAndShowsTheWindowOrStartsAgain) {
  // Without a host connection the start fails: Yes tries the start again, which fails again, and
  // No shows the window.
  Calculations::ReleaseHost();
  messages->Queue(MsgAnswer::Yes);
  messages->Queue(MsgAnswer::No);
  RunGetAreaButton(Window());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Cannot Calculate Area. Retry?",
                                               "Cannot Calculate Area. Retry?"}))
      << "Yes tries the start again";
  EXPECT_EQ(Window().log.back(), "show");
  ExpectReleased();

  // Connected again, the next Get Area brings the guide up.
  Calculations::ConnectToHost();
  RunGetAreaButton(Window());
  EXPECT_TRUE(Guide() && Guide()->shown() && !Guide()->closed());
  // The second start succeeds, so no question is added to the two already shown.
  EXPECT_EQ(Shown().size(), 2u);
}

// ---------------------------------------------------------------------------------------------

TEST_F(GuideRun, TheElectrodeIsTheFirstInstanceWhoseModelHasItsNameInAnyCase) {
  // Reopened on the names document, whose instances at positions 0 and 1 the cases expect.
  TearDown();
  Open(kNames);
  struct Case {
    const char* electrode;
    int instance;  // -1: none matches
  };
  // Matching ignores case but nothing else: spaces before or after, or only the first part of the
  // name, match no instance.
  for (const Case& c : {Case{"EL-1", 1}, Case{"el-1", 1}, Case{"work", 0}, Case{"EL-1 ", -1},
                        Case{" EL-1", -1}, Case{"EL", -1}}) {
    SCOPED_TRACE(std::string("\"") + c.electrode + "\"");
    const auto root = assembly_->GetRootInstance();
    // Each case starts with the root active and no electrode, so a failed match shows as nothing
    // changed.
    assembly_->ActivateInstance(root);
    gElectrodeModel.reset();
    ActivateCurrentElectrode(c.electrode);
    if (c.instance < 0) {
      EXPECT_EQ(assembly_->GetActiveInstance(), root);
      EXPECT_EQ(gElectrodeModel, nullptr);
    } else {
      const auto instance = assembly_->GetInstances().at(static_cast<std::size_t>(c.instance));
      EXPECT_EQ(assembly_->GetActiveInstance(), instance);
      EXPECT_EQ(gElectrodeModel, instance->GetModel());
    }
  }
}

}  // namespace
}  // namespace sparvo
