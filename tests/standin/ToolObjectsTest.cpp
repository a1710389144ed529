#include "standin/ToolObjects.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectHostError.h"
#include "standin/HostObjects.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;

// The sample every session loads; its faces and datum planes appear by name in the pick test at
// the end.
const fs::path kSample = fs::path(SPARVO_SOURCE_DIR) / "data" / "samples" / "mould-insert.json";

using test::ExpectHostError;

// Writes to a shared log what the host calls on it.
using Log = std::vector<std::string>;

// A tool that logs its pushes and pops with the level the stack gave it; with failPush it refuses
// its push by throwing.
class FakeTool final : public ITool {
 public:
  FakeTool(std::string name, Log& log, bool failPush = false)
      : name_(std::move(name)), log_(log), failPush_(failPush) {}
  void OnToolPushed(const std::shared_ptr<IZorObject>& iToolHelper) override {
    // The log shows the level already set, so the stack sets it before calling OnToolPushed: 1 for
    // the first tool, 2 for the second.
    log_.push_back(name_ + " pushed at level " + std::to_string(level_));
    // The helper is kept before the throw, so even a refused tool holds one, which
    // RefusedPushesLeaveTheStackAsItWas then calls.
    helper = std::dynamic_pointer_cast<IZorToolHelper>(iToolHelper);
    if (failPush_) throw HostError("refused");
  }
  void OnToolPoped() override { log_.push_back(name_ + " popped"); }
  std::int32_t ToolLevel() override { return level_; }
  void ToolLevel(std::int32_t iLevel) override { level_ = iLevel; }

  // The helper the host handed over, through which the tests set this tool's filter.
  std::shared_ptr<IZorToolHelper> helper;

 private:
  std::string name_;
  Log& log_;
  bool failPush_;
  std::int32_t level_ = 0;
};

// A stage with nothing to say: each getter returns an empty value and each setter ignores its
// argument.
class FakeStage final : public FeatureGuideStage {
 public:
  std::int16_t Index() override { return 0; }
  void Index(std::int16_t) override {}
  std::int32_t Optional() override { return 0; }
  void Optional(std::int32_t) override {}
  std::string Tooltip() override { return ""; }
  void Tooltip(const std::string&) override {}
  std::shared_ptr<HostPicture> Bitmap() override { return nullptr; }
  void Bitmap(const std::shared_ptr<HostPicture>&) override {}
};

// Logs each guide event; with failOk set, OnOk logs first and then throws.
class FakeSink final : public FeatureGuideEvents {
 public:
  explicit FakeSink(Log& log) : log_(log) {}
  void OnOk() override {
    log_.push_back("ok");
    if (failOk) throw HostError("handler failed");
  }
  void OnCancel() override { log_.push_back("cancel"); }
  void OnStagePressed(std::int16_t i) override { log_.push_back("pressed " + std::to_string(i)); }
  void OnStageReleased(std::int16_t i) override { log_.push_back("released " + std::to_string(i)); }
  bool failOk = false;

 private:
  Log& log_;
};

// Each test gets a fresh session on the sample and an empty log.
class Tools : public ::testing::Test {
 protected:
  Tools() : session_(Document::Load(kSample)) {}

  // The active document of a newly made suite object, cast to the tool stack; calling Stack()
  // twice reaches the same stack, as the push test's two entries show.
  std::shared_ptr<IZorToolStack> Stack() {
    const auto dm = CreateHostObject<IZorSuiteDM>(session_.Factory(), kProgIdSuiteDM);
    return std::dynamic_pointer_cast<IZorToolStack>(dm->GetActiveDoc());
  }

  // A guide as the add-in gets it: from the model container's service 2.
  std::shared_ptr<FeatureGuide> NewGuide() {
    const auto dm = CreateHostObject<IZorSuiteDM>(session_.Factory(), kProgIdSuiteDM);
    const auto provider = std::dynamic_pointer_cast<IZorServiceProvider>(dm->SetModelContainer());
    // EXPECT_TRUE reports a null provider without stopping the test.
    EXPECT_TRUE(provider);
    return std::dynamic_pointer_cast<FeatureGuide>(provider->GetService(2));
  }

  // Titled, two stages enabled, OK disabled as the area guide leaves it, built and displayed.
  std::shared_ptr<HostGuide> ShownGuide(const std::shared_ptr<FeatureGuideEvents>& sink) {
    const auto guide = NewGuide();
    guide->SetEventSink(sink);
    guide->SetTitle("Get Area");
    guide->AddStage(std::make_shared<FakeStage>());
    guide->AddStage(std::make_shared<FakeStage>());
    guide->EnableStage(1, true);
    guide->EnableStage(2, true);
    guide->EnableButton(3, false);
    guide->EnableButton(1, false);
    guide->EnableButton(4, false);
    guide->Build();
    guide->Display();
    // The host records each guide it hands out, so the last one is the HostGuide behind this
    // guide, with the controls a test drives it by.
    return session_.state().guides.back();
  }

  HostSession session_;
  Log log_;
};

TEST_F(Tools, PushAnswersWithOnToolPushedAndAHelperThatTakesTheFilter) {
  const auto first = std::make_shared<FakeTool>("first", log_);
  const auto second = std::make_shared<FakeTool>("second", log_);
  // Each push logs with its level and adds an entry to state().tools in push order.
  Stack()->PushTool(first);
  Stack()->PushTool(second);
  EXPECT_EQ(log_, (Log{"first pushed at level 1", "second pushed at level 2"}));
  const auto& tools = session_.state().tools;
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools[0]->tool, first);
  EXPECT_EQ(tools[1]->tool, second);

  ASSERT_TRUE(first->helper && second->helper);
  const auto model = std::dynamic_pointer_cast<IZorEntityQuery>(
      CreateHostObject<IZorSuiteDM>(session_.Factory(), kProgIdSuiteDM)->GetActiveModel());
  ASSERT_TRUE(model);
  const auto filter = model->CreateFilter(3);
  // The filter set through the second tool's helper lands on that tool's entry only, and the true
  // argument shows as enablePoints.
  second->helper->SetFilter(filter, true);
  EXPECT_EQ(tools[1]->filter, filter);
  EXPECT_TRUE(tools[1]->enablePoints);
  EXPECT_FALSE(tools[0]->filter) << "each helper answers for its own tool";
  ExpectHostError([&] { first->helper->SetFilter(nullptr, false); }, "no filter");
}

TEST_F(Tools, RefusedPushesLeaveTheStackAsItWas) {
  // Neither a null tool nor one that throws from OnToolPushed is left on the stack.
  ExpectHostError([&] { Stack()->PushTool(nullptr); }, "no tool");
  const auto refusing = std::make_shared<FakeTool>("refusing", log_, true);
  ExpectHostError([&] { Stack()->PushTool(refusing); }, "refused");
  EXPECT_TRUE(session_.state().tools.empty());
  // The helper of a tool no longer on the stack answers nothing.
  ExpectHostError([&] { refusing->helper->SetFilter(nullptr, false); }, "no longer on the stack");
}

TEST_F(Tools, TheGuideRecordsWhatItIsToldAndStartsAtItsFirstStage) {
  const auto sink = std::make_shared<FakeSink>(log_);
  const auto guide = ShownGuide(sink);
  EXPECT_EQ(guide->title(), "Get Area");
  ASSERT_EQ(guide->stages().size(), 2u);
  EXPECT_TRUE(guide->stages()[0].enabled && guide->stages()[1].enabled);
  EXPECT_FALSE(guide->buttonEnabled(1));
  EXPECT_TRUE(guide->buttonEnabled(2)) << "Cancel is left as the host makes it";
  EXPECT_FALSE(guide->buttonEnabled(3));
  EXPECT_FALSE(guide->buttonEnabled(4));
  EXPECT_TRUE(guide->built() && guide->shown() && !guide->closed());
  // After Display the guide is on stage 1; stages count from 1 and NextStage stops at the last.
  EXPECT_EQ(guide->currentStage(), 1);
  guide->NextStage();
  EXPECT_EQ(guide->currentStage(), 2);
  guide->NextStage();
  EXPECT_EQ(guide->currentStage(), 2) << "the last stage stays current";
  EXPECT_TRUE(log_.empty()) << "nothing is raised before the user acts";

  // Each service 2 is a new guide.
  EXPECT_NE(NewGuide(), std::static_pointer_cast<FeatureGuide>(guide));
}

TEST_F(Tools, CallsOutOfOrderOrRangeFail) {
  struct Case {
    const char* what;
    std::function<void(FeatureGuide&)> call;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"no stage yet", [](FeatureGuide& g) { g.EnableStage(1, true); }, "no stage 1"},
      {"build without stages", [](FeatureGuide& g) { g.Build(); }, "no stage"},
      {"display before build",
       [](FeatureGuide& g) {
         g.AddStage(std::make_shared<FakeStage>());
         g.Display();
       },
       "not built"},
      {"next stage before display",
       [](FeatureGuide& g) {
         g.AddStage(std::make_shared<FakeStage>());
         g.Build();
         g.NextStage();
       },
       "not shown"},
      {"stage after build",
       [](FeatureGuide& g) {
         g.AddStage(std::make_shared<FakeStage>());
         g.Build();
         g.AddStage(std::make_shared<FakeStage>());
       },
       "already built"},
      {"no such button", [](FeatureGuide& g) { g.EnableButton(5, true); }, "no button 5"},
      {"button 0", [](FeatureGuide& g) { g.EnableButton(0, true); }, "no button 0"},
      {"empty stage", [](FeatureGuide& g) { g.AddStage(nullptr); }, "no stage"},
  };
  // Each case runs on a fresh guide and must fail with the text given: stages and buttons count
  // from 1, buttons go up to 4, and the order is add stages, build, display, then move between
  // stages.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto guide = NewGuide();
    ExpectHostError([&] { c.call(*guide); }, c.error);
  }
  const auto provider = std::dynamic_pointer_cast<IZorServiceProvider>(
      CreateHostObject<IZorSuiteDM>(session_.Factory(), kProgIdSuiteDM)->SetModelContainer());
  // The model container serves no service 4.
  ExpectHostError([&] { provider->GetService(4); }, "no service 4");
}

TEST_F(Tools, PressesReachTheSinkAndOkOrCancelCloseTheGuide) {
  const auto sink = std::make_shared<FakeSink>(log_);
  auto guide = ShownGuide(sink);
  // Press calls return whether an event reached the sink: false for a disabled OK, for a stage
  // that does not exist or is disabled, and for anything on a closed guide.
  EXPECT_FALSE(guide->PressOk()) << "OK is disabled";
  // Pressing stage 1 raises its event without moving off stage 1.
  EXPECT_TRUE(guide->PressStage(1));
  EXPECT_EQ(guide->currentStage(), 1);
  EXPECT_TRUE(guide->ReleaseStage(1));
  EXPECT_FALSE(guide->PressStage(3));
  guide->EnableStage(2, false);
  EXPECT_FALSE(guide->PressStage(2)) << "a disabled stage cannot be pressed";
  guide->EnableButton(1, true);
  EXPECT_TRUE(guide->PressOk());
  EXPECT_EQ(log_, (Log{"pressed 1", "released 1", "ok"}));
  EXPECT_TRUE(guide->closed());
  EXPECT_FALSE(guide->PressCancel()) << "a closed guide raises nothing";
  ExpectHostError([&] { guide->NextStage(); }, "closed");

  log_.clear();
  // A second shown guide shows Cancel closing it with only the cancel event.
  guide = ShownGuide(sink);
  EXPECT_TRUE(guide->PressCancel());
  EXPECT_EQ(log_, (Log{"cancel"}));
  EXPECT_TRUE(guide->closed());
}

TEST_F(Tools, TheGuideClosesAfterOkEvenWhenTheHandlerFails) {
  const auto sink = std::make_shared<FakeSink>(log_);
  sink->failOk = true;
  const auto guide = ShownGuide(sink);
  guide->EnableButton(1, true);
  // The exception from OnOk reaches the caller, but the guide ends closed all the same.
  ExpectHostError([&] { guide->PressOk(); }, "handler failed");
  EXPECT_TRUE(guide->closed());
}

TEST_F(Tools, AGuideWhoseSinkIsGoneRaisesNothingAndStillCloses) {
  auto sink = std::make_shared<FakeSink>(log_);
  const auto guide = ShownGuide(sink);
  // Dropping the test's only reference ends the sink, so the guide keeps no hold on it: presses
  // raise nothing, yet Cancel still closes the guide.
  sink.reset();
  EXPECT_FALSE(guide->PressStage(1));
  EXPECT_FALSE(guide->ReleaseStage(1));
  EXPECT_FALSE(guide->PressCancel());
  EXPECT_TRUE(guide->closed());
  EXPECT_TRUE(log_.empty());
}

// The view a display gives the guide follows it: shown on Display, told of changes, hidden when
// OK or Cancel is pressed, before the event, and closed after it.
TEST_F(Tools, TheViewFollowsTheGuide) {
  class RecordingView final : public GuideView {
   public:
    explicit RecordingView(Log& log) : log_(log) {}
    void Show() override { log_.push_back("show"); }
    void Refresh() override { log_.push_back("refresh"); }
    void Hide() override { log_.push_back("hide"); }
    void Close() override { log_.push_back("close"); }

   private:
    Log& log_;
  };
  // The session calls guideView with the guide to make its view; set before ShownGuide, it gives a
  // view that logs into the same log as the sink, putting the view's steps and the events in one
  // order.
  session_.state().guideView = [this](HostGuide&) { return std::make_unique<RecordingView>(log_); };
  const auto sink = std::make_shared<FakeSink>(log_);
  const auto guide = ShownGuide(sink);
  EXPECT_EQ(log_, (Log{"show"})) << "nothing is shown before Display";
  guide->NextStage();
  guide->PressCancel();
  // NextStage gave the refresh; Cancel hid the view, raised the event, then closed the view.
  EXPECT_EQ(log_, (Log{"show", "refresh", "hide", "cancel", "close"}));
}

// A stage that is also the tool the guide's picks reach, as the add-in's stages are.
class PickStage final : public FeatureGuideStage,
                        public ITool,
                        public IToolEvents,
                        public IPickToolEvents {
 public:
  PickStage(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  std::int16_t Index() override { return 0; }
  void Index(std::int16_t) override {}
  std::int32_t Optional() override { return 0; }
  void Optional(std::int32_t) override {}
  std::string Tooltip() override { return name_; }
  void Tooltip(const std::string&) override {}
  std::shared_ptr<HostPicture> Bitmap() override { return nullptr; }
  void Bitmap(const std::shared_ptr<HostPicture>&) override {}
  void OnToolPushed(const std::shared_ptr<IZorObject>& iToolHelper) override {
    helper = std::dynamic_pointer_cast<IZorToolHelper>(iToolHelper);
  }
  void OnToolPoped() override { log_.push_back(name_ + " popped"); }
  std::int32_t ToolLevel() override { return 0; }
  void ToolLevel(std::int32_t) override {}
  void OnMouseEvent(std::int32_t, std::int32_t, std::int32_t) override {}
  void OnKeyboardEvent(std::int32_t, std::int32_t, std::int32_t) override {}
  std::shared_ptr<IZorObject> OnSetCursor(std::int32_t, std::int32_t) override { return nullptr; }
  // -1 asks the host to keep this tool on the stack after a pick, 0 lets it pop the tool, as the
  // pick test shows.
  std::int32_t OnBlockPop() override {
    log_.push_back(name_ + " asked to block its pop");
    return blockPop ? -1 : 0;
  }
  void OnEntityDraged(const std::shared_ptr<IZorEntity>&, std::int32_t, std::int32_t) override {}
  void OnEntityHighlighted(const std::shared_ptr<IZorEntity>&, std::int32_t,
                           std::int32_t) override {}
  void OnEntityPressed(const std::shared_ptr<IZorEntity>&, std::int32_t, std::int32_t) override {}
  void OnEntityReleased(const std::shared_ptr<IZorEntity>&, std::int32_t, std::int32_t) override {}
  void OnEntityPicked(const std::shared_ptr<IZorEntity>& IEntity) override {
    // Whether a face or a plane arrived is told by the entity's type, so the log shows what each
    // stage's filter let through.
    const bool plane = std::dynamic_pointer_cast<IZorDatumPlane>(IEntity) != nullptr;
    log_.push_back(name_ + " picked a " + (plane ? "plane" : "face"));
  }
  void OnNoEntityPicked(std::int32_t, std::int32_t) override {
    log_.push_back(name_ + " picked nothing");
  }
  void OnClearSelection() override {}

  std::shared_ptr<IZorToolHelper> helper;
  // Starts true, which keeps the tool on the stack after each pick until the test clears it.
  bool blockPop = true;

 private:
  std::string name_;
  Log& log_;
};

// Picks in the guide reach the tool of the current stage, offered what its filter lets through;
// the host then asks whether the tool blocks its pop, and the closing guide pops what is left.
TEST_F(Tools, PicksReachTheCurrentStagesToolThroughItsFilter) {
  const auto faces = std::make_shared<PickStage>("faces", log_);
  const auto planes = std::make_shared<PickStage>("planes", log_);
  // Both stages are also tools, pushed so that the guide's picks can reach them.
  Stack()->PushTool(faces);
  Stack()->PushTool(planes);
  const auto model = std::dynamic_pointer_cast<IZorEntityQuery>(
      CreateHostObject<IZorSuiteDM>(session_.Factory(), kProgIdSuiteDM)->GetActiveModel());
  // A filter of the active model with one entity type added; the offered lists below show what
  // each tool's type lets through.
  const auto Filter = [&](std::int32_t type) {
    const auto filter = model->CreateFilter(3);
    std::dynamic_pointer_cast<IZorTypeFilter>(filter)->AddType(type);
    return filter;
  };
  faces->helper->SetFilter(Filter(3), false);
  planes->helper->SetFilter(Filter(7), false);

  const auto sink = std::make_shared<FakeSink>(log_);
  const auto guide = NewGuide();
  guide->SetEventSink(sink);
  guide->AddStage(faces);
  guide->AddStage(planes);
  guide->EnableStage(1, true);
  guide->EnableStage(2, true);
  auto& host = session_.state();
  // The host has recorded the guide since it was made, before Build, so its pick control exists
  // but refuses while the guide is not up.
  const auto shown = session_.state().guides.back();
  EXPECT_FALSE(shown->Pick()) << "nothing picks before the guide is up";
  guide->Build();
  guide->Display();

  // The chooser is offered only what the current stage's filter lets through.
  std::vector<std::vector<std::string>> offered;
  // The chooser stands in for the user: it records the names offered and always chooses the first.
  host.chooser = [&](const std::string&, const std::vector<std::string>& names) {
    offered.push_back(names);
    return std::optional<std::size_t>(0);
  };
  // The first pick goes to faces, current as stage 1; after NextStage the second goes to planes.
  EXPECT_TRUE(shown->Pick());
  guide->NextStage();
  EXPECT_TRUE(shown->Pick());
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0],
            (std::vector<std::string>{"INSERT-CORE-01 top", "E01-RIB side", "E02-POCKET side",
                                      "E03-GATE outside", "E04-PIN side"}));
  EXPECT_EQ(offered[1], (std::vector<std::string>{"Z35", "Z80", "Y-10"}));

  // A scripted pick ended without a choice; a name the filter keeps out is not offered.
  host.picks.push_back(std::nullopt);
  // Queued picks are used before the chooser: nullopt ends the pick with nothing chosen, and a
  // face name while planes is current is refused without logging anything.
  EXPECT_TRUE(shown->Pick());
  host.picks.push_back(offered[0][0]);
  ExpectHostError([&] { shown->Pick(); }, "offers no");
  EXPECT_EQ(log_, (Log{"faces picked a face", "faces asked to block its pop",
                       "planes picked a plane", "planes asked to block its pop",
                       "planes picked nothing", "planes asked to block its pop"}));

  // A tool that does not block its pop is popped after the pick: no more picks reach it.
  log_.clear();
  // With blockPop off, planes is popped after its pick, so the next pick finds no tool for the
  // current stage.
  planes->blockPop = false;
  host.picks.push_back("Z35");
  EXPECT_TRUE(shown->Pick());
  EXPECT_FALSE(shown->Pick());
  EXPECT_EQ(log_, (Log{"planes picked a plane", "planes asked to block its pop", "planes popped"}));

  // OK closes the guide, which pops its stages' tools still on the stack.
  log_.clear();
  // Enabling OK lets PressOk raise its event; closing then pops faces, the one stage tool still on
  // the stack, after the ok.
  guide->EnableButton(1, true);
  EXPECT_TRUE(shown->PressOk());
  EXPECT_EQ(log_, (Log{"ok", "faces popped"}));
  EXPECT_TRUE(host.tools.empty());
  EXPECT_FALSE(shown->Pick());
}

}  // namespace
}  // namespace sparvo::standin
