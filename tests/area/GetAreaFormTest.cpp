// The older area picker over the stand-in host: nothing happens in the host until it is used;
// blocking picks of a face and a plane, OK with its own rules, Retry and Exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "area/GetAreaForm.h"
#include "area/GetAreaFunc.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "platform/MessageService.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "util/LoadLocalization.h"
#include "util/StringTable.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;

const fs::path kSections = fs::path(SPARVO_TEST_DATA) / "area" / "sections.json";

// Records what the form does to its view instead of drawing it: the control states by name, the
// order of hide, show and unload, and the stored area.
class FakeFormView final : public GetAreaFormView {
 public:
  struct State {
    int picture = 0;
    bool enabled = true;
    bool visible = true;
  };
  // Reading an unknown control through Picture or Enabled inserts it with the defaults: picture 0,
  // enabled and visible.
  std::map<std::string, State, std::less<>> controls;
  std::vector<std::string> log;
  std::optional<double> area;
  // Runs inside the next modal show, as the user's next click.
  std::function<void()> whileShown;

  void SetPicture(std::string_view control, int bitmap) override {
    controls[std::string(control)].picture = bitmap;
  }
  void SetEnabled(std::string_view control, bool enabled) override {
    controls[std::string(control)].enabled = enabled;
  }
  void SetVisible(std::string_view control, bool visible) override {
    controls[std::string(control)].visible = visible;
  }
  void HideForm() override { log.push_back("hide"); }
  void ShowFormModal() override {
    log.push_back("show");
    // std::exchange clears the hook before running it, so a click that shows the form again does
    // not run the same hook twice.
    if (auto next = std::exchange(whileShown, nullptr)) next();
  }
  void UnloadForm() override { log.push_back("unload"); }
  void StoreArea(double value) override { area = value; }

  int Picture(const std::string& control) { return controls[control].picture; }
  bool Enabled(const std::string& control) { return controls[control].enabled; }
};

class GetAreaFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the three strings the picker shows are loaded; the retry test checks 4509 word for
    // word.
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(
        StringTable::Parse("4509\tIntersection Not Found. Retry?\n"
                           "4701\tActivate the electrode by picking any of its faces.\n"
                           "4702\tPick Datum Plane.\n"));
    SetMessageService(messages);
    // Each test gets a fresh session, so picks, selection and the active instance never carry over
    // between tests.
    session_ = std::make_unique<standin::HostSession>(standin::Document::Load(kSections));
    // The no-op deleter leaves the session as the owner; TearDown resets this global before the
    // session itself is destroyed.
    gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session_->Factory(), [](auto*) {});
    Calculations::ConnectToHost();
    assembly_ = Calculations::GetActiveAssembly();
    // The electrode's instance is active when the picker is first used.
    assembly_->ActivateInstance(assembly_->GetInstances().at(1));
    // The starting states before Begin; the tests check how the form changes them.
    view.controls["cmdOK"].enabled = false;
    view.controls["ImgPickPlane"].enabled = false;
  }
  void TearDown() override {
    // The area globals and the unit factor are process-wide, so they are reset for the next test.
    GetAreaFunc::ResetAreaGlobals();
    Calculations::ReleaseHost();
    gObjectFactory.reset();
    gUnitFactor = 1.0;
    SetMessageService(nullptr);
    LoadLocalization::FreeResourceLibrary();
  }

  standin::HostState& Host() { return session_->state(); }
  std::shared_ptr<IZorInstance> Instance(const std::string& model) {
    for (const auto& instance : assembly_->GetInstances()) {
      if (instance->GetModel()->GetName() == model) return instance;
    }
    return nullptr;
  }
  // Queues the host's answer to the next pick and then clicks; nullopt queues a pick that ends
  // without a choice.
  void PickFace(std::optional<std::string> face) {
    Host().picks.push_back(std::move(face));
    form.cmdPickFace_Click();
  }
  void PickPlane(std::optional<std::string> plane) {
    Host().picks.push_back(std::move(plane));
    form.cmdPickPlane_Click();
  }

  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  std::unique_ptr<standin::HostSession> session_;
  std::shared_ptr<IZorAssembly> assembly_;
  FakeFormView view;
  GetAreaForm form{view};
};

TEST_F(GetAreaFormTest, LoadingDoesNothingInTheHostTheFirstUseReadiesIt) {
  // A plane is already selected in the host. Building the form must keep this selection, while
  // Begin must clear it.
  Host().picks.push_back("MID");
  gPickTool->PickEntitiesByFilter(1, kEntityTypeDatumPlane);
  // The host connection from before the form, kept to show that the constructor makes no new one.
  const auto app = gHostApp;
  GetAreaForm loaded(view);
  EXPECT_EQ(Host().selection->GetCount(), 1) << "the host's selection stays";
  EXPECT_EQ(assembly_->GetActiveInstance(), Instance("TUBE"));
  EXPECT_EQ(gHostApp, app) << "no new connection";

  loaded.Begin();
  EXPECT_EQ(loaded.oSavedInstance, Instance("TUBE"));
  EXPECT_TRUE(loaded.oPromptLine);
  EXPECT_EQ(assembly_->GetActiveInstance(), assembly_->GetRootInstance());
  EXPECT_EQ(Host().selection->GetCount(), 0);
  EXPECT_EQ(view.Picture("ImgPickFace"), 1);
  EXPECT_EQ(view.Picture("cmdPickPlane"), 7);
  EXPECT_FALSE(view.Enabled("cmdOK"));
}

TEST_F(GetAreaFormTest, AFaceThenAPlaneThenOkStoresTheAreaInDocumentUnits) {
  form.Begin();
  PickFace("RIB top");
  EXPECT_EQ(Host().selectionMode, 1);
  EXPECT_EQ(form.oElectrodeModel, Instance("RIB")->GetModel());
  EXPECT_EQ(assembly_->GetActiveInstance(), Instance("RIB"));
  EXPECT_EQ(view.Picture("cmdPickFace"), 2);
  EXPECT_EQ(view.Picture("ImgPickPlane"), 3);
  EXPECT_TRUE(view.Enabled("cmdPickPlane"));
  EXPECT_EQ(view.Picture("cmdOK"), 6);
  EXPECT_FALSE(view.Enabled("cmdOK"));
  EXPECT_EQ(Host().prompt, "");

  PickPlane("MID");
  EXPECT_EQ(view.Picture("cmdPickPlane"), 4);
  EXPECT_EQ(view.Picture("cmdOK"), 5);
  EXPECT_TRUE(view.Enabled("cmdOK"));
  EXPECT_EQ(assembly_->GetActiveInstance(), Instance("RIB")) << "the plane pick activates nothing";
  // The form is hidden during each pick and shown modally again after it.
  EXPECT_EQ(view.log, (std::vector<std::string>{"hide", "show", "hide", "show"}));

  view.log.clear();
  form.cmdOK_Click();
  ASSERT_TRUE(view.area);
  EXPECT_NEAR(*view.area, 200.0, 1e-6) << "square document units, no hundredths";
  EXPECT_EQ(view.log, (std::vector<std::string>{"hide", "unload"}));
  EXPECT_EQ(assembly_->GetActiveInstance(), form.oSavedInstance);

  // With a unit factor of 2 the stored area is a quarter.
  gUnitFactor = 2.0;
  // InitGetArea restarts the picking without a new form; the area becomes 200 / 2² = 50.
  form.InitGetArea();
  PickFace("RIB top");
  PickPlane("MID");
  form.cmdOK_Click();
  EXPECT_NEAR(*view.area, 50.0, 1e-6);
}

TEST_F(GetAreaFormTest, AFacePickOfNothingKeepsWhatWasPicked) {
  form.Begin();
  PickFace("RIB top");
  PickPlane("MID");
  const auto face = form.oElectrodeFace;
  // A face pick that chooses nothing resets the images and activates the root, but the earlier
  // face, model and plane stay, so OK still gives 200.
  PickFace(std::nullopt);
  EXPECT_EQ(form.oElectrodeFace, face);
  EXPECT_EQ(form.oElectrodeModel, Instance("RIB")->GetModel());
  EXPECT_TRUE(form.oDatumPlane);
  EXPECT_TRUE(view.Enabled("cmdOK"));
  EXPECT_EQ(view.Picture("ImgPickFace"), 1);
  EXPECT_EQ(view.Picture("ImgPickPlane"), 7);
  EXPECT_FALSE(view.Enabled("cmdPickPlane"));
  EXPECT_EQ(assembly_->GetActiveInstance(), assembly_->GetRootInstance());
  form.cmdOK_Click();
  ASSERT_TRUE(view.area);
  EXPECT_NEAR(*view.area, 200.0, 1e-6);
}

TEST_F(GetAreaFormTest, RetryStartsAgainAndExitLeavesTheAreaAlone) {
  form.Begin();
  PickFace("RIB top");
  // MISS names a plane the RIB face does not meet, so OK finds no intersection.
  PickPlane("MISS");
  // Answering Yes to the retry question starts over: picks cleared, OK disabled, the root active
  // and the selection empty.
  messages->Queue(MsgAnswer::Yes);
  view.log.clear();
  form.cmdOK_Click();
  EXPECT_EQ(messages->shown().at(0).text, "Intersection Not Found. Retry?");
  EXPECT_EQ(view.log, (std::vector<std::string>{"hide", "show"}));
  EXPECT_FALSE(form.oElectrodeFace || form.oDatumPlane);
  EXPECT_FALSE(view.Enabled("cmdOK"));
  EXPECT_EQ(assembly_->GetActiveInstance(), assembly_->GetRootInstance());
  EXPECT_EQ(Host().selection->GetCount(), 0);

  // Exit unloads the form without storing an area and reactivates the instance that Begin saved
  // (TUBE).
  form.cmdExit_Click();
  EXPECT_EQ(view.log.back(), "unload");
  EXPECT_FALSE(view.area);
  EXPECT_EQ(assembly_->GetActiveInstance(), Instance("TUBE"));
  // Form_Unload releases the prompt line and the picked model.
  form.Form_Unload();
  EXPECT_FALSE(form.oPromptLine || form.oElectrodeModel);
}

}  // namespace
}  // namespace sparvo
