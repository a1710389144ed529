/*
 * Runs one Get Area measurement through the host's modeless feature guide. CreateFeatureGuide gets
 * the host suite and guide, pushes two pick stages onto the active document's tool stack, hides
 * the main window and returns while the guide stays on screen. The guide then calls back through a
 * GuideSink into OnOk, OnCancel or the stage handlers, which clear the prompt, release the shared
 * guide globals and show the window modally again. Failures go through Abandon or Start, which
 * discard the guide and ask whether to retry, looping until a guide is up or the user answers No.
 * State is shared with GetAreaFunc through host globals such as gSuite, gStage1, gGuide and
 * gElectrodeModel.
 */
#include "area/GetArea.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "area/GetAreaFunc.h"
#include "area/PickToolStage.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "platform/MessageService.h"
#include "util/LoadLocalization.h"

namespace sparvo {

using namespace GetAreaFunc;

namespace {

constexpr std::int32_t kTextGetArea = 4728;          // "Get Area"
constexpr std::int32_t kTextPickElectrode = 4290;    // "Pick electrode"
constexpr std::int32_t kTextPickPlane = 4291;        // "Pick Datum Plane"
constexpr std::int32_t kTextCannotCalculate = 4703;  // "Cannot Calculate Area. Retry?"
// The guide's prompt when no part is named as the electrode: without a face picked there is
// nothing to measure.
constexpr std::string_view kPickElectrodeFirst =
    "No part is named as the electrode: pick one of its faces first.";
constexpr std::int32_t kServiceFeatureGuide = 2;
constexpr std::int16_t kButtonOk = 1;

// Takes the events of one guide to its GetArea, as long as that guide is the one it holds.
class GuideSink final : public FeatureGuideEvents {
 public:
  // Both pointers are weak, so the sink keeps neither the run nor its guide alive.
  GuideSink(std::weak_ptr<GetArea> owner, std::weak_ptr<FeatureGuide> guide)
      : owner_(std::move(owner)), guide_(std::move(guide)) {}
  void OnOk() override {
    if (const auto owner = Owner()) owner->OnOk();
  }
  void OnCancel() override {
    if (const auto owner = Owner()) owner->OnCancel();
  }
  void OnStagePressed(std::int16_t iStageIndex) override {
    if (const auto owner = Owner()) owner->OnStagePressed(iStageIndex);
  }
  void OnStageReleased(std::int16_t iStageIndex) override {
    if (const auto owner = Owner()) owner->OnStageReleased(iStageIndex);
  }

 private:
  std::shared_ptr<GetArea> Owner() const {
    auto owner = owner_.lock();
    // Returns nullptr once the run is gone or holds a different guide (Discard resets FeatureGuide
    // and a retry sets a new one), so late events of a discarded guide are dropped.
    if (!owner || owner->FeatureGuide != guide_.lock()) return nullptr;
    return owner;
  }

  std::weak_ptr<GetArea> owner_;
  std::weak_ptr<FeatureGuide> guide_;
};

// A type filter of the active model for one entity type.
std::shared_ptr<IZorEntityFilter> TypeFilter(std::int32_t type) {
  const auto query = HostCast<IZorEntityQuery>(gSuite->DM()->GetActiveModel(), "GetActiveModel");
  const auto filter = query->CreateFilter(kFilterKindType);
  HostCast<IZorTypeFilter>(filter, "CreateFilter")->AddType(type);
  return filter;
}

void SetPromptText(const std::string& text) {
  // Without a held suite this throws rather than calling through a null pointer, so callers can
  // catch it like any other host failure.
  if (!gSuite) throw HostError("SetPrompt: no host suite is held");
  gSuite->General()->SetPrompt(text);
}

void SetPrompt(std::int32_t text) {
  // Text 0 clears the prompt with an empty string instead of loading a localized text.
  SetPromptText(text == 0 ? std::string() : LoadLocalization::Text(text));
}

// Stage 1's prompt: pick the electrode, or first of all a face of it when none is held.
void SetElectrodePrompt() {
  if (gElectrodeModel) {
    SetPrompt(kTextPickElectrode);
  } else {
    SetPromptText(std::string(kPickElectrodeFirst));
  }
}

// Runs one step and swallows a std::exception from it, where a failed host call must not stop the
// steps after it.
template <class Step>
void Ignoring(Step step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

void GetArea::CreateFeatureGuide() {
  // Holding a shared reference keeps this run alive to the end of the call; shared_from_this
  // requires the run to be owned by a shared_ptr, as NewGetArea gives.
  const auto keep = shared_from_this();
  // The suite is created from the host's factory only when none is held, and is reused until
  // ReleaseGuideObjects resets it.
  if (!gSuite) {
    if (!gObjectFactory) throw HostError("the host gave no object factory");
    gSuite = CreateHostObject<IZorSuite>(*gObjectFactory, kProgIdSuite);
  }
  // A plane from an earlier run is dropped, so EnableGuideOk does nothing until gDatumPlane is set
  // again.
  gDatumPlane.reset();
  const auto assembly = Calculations::GetActiveAssembly();
  if (!assembly) throw HostError("the active document is not an assembly");
  // Saved so MeasureSection can make this instance active again after measuring.
  gSavedInstance = assembly->GetActiveInstance();
  // gElectrodeModel is set only when an instance's model name matches the name box, ignoring case;
  // with no match it keeps its value, which decides below which stage the guide opens on.
  ActivateCurrentElectrode(window_.ElectrodeName());

  FeatureGuide = HostCast<sparvo::FeatureGuide>(
      HostCast<IZorServiceProvider>(gSuite->DM()->SetModelContainer(), "SetModelContainer")
          ->GetService(kServiceFeatureGuide),
      "GetService");
  // The sink is tied to this exact guide, so events from a guide of an earlier attempt fail its
  // owner check.
  sink_ = std::make_shared<GuideSink>(weak_from_this(), FeatureGuide);
  FeatureGuide->SetEventSink(sink_);

  gStage1 = std::make_shared<PickToolStage1>();
  gStage2 = std::make_shared<PickToolStage2>();
  const std::weak_ptr<GetArea> self = weak_from_this();
  for (PickToolStage* stage :
       {static_cast<PickToolStage*>(gStage1.get()), static_cast<PickToolStage*>(gStage2.get())}) {
    // A stage failure abandons the run through a weak reference, so a stage outliving the run
    // calls nothing.
    stage->OnFailure = [self] {
      if (const auto owner = self.lock()) owner->Abandon();
    };
  }
  gToolStack = HostCast<IZorToolStack>(gSuite->DM()->GetActiveDoc(), "GetActiveDoc");
  gStage1->OnBlockPopFlag = true;
  gToolStack->PushTool(gStage1);
  gStage2->OnBlockPopFlag = true;
  gToolStack->PushTool(gStage2);

  FeatureGuide->SetTitle(LoadLocalization::Text(kTextGetArea));
  FeatureGuide->AddStage(gStage1);
  FeatureGuide->AddStage(gStage2);
  FeatureGuide->EnableStage(1, true);
  FeatureGuide->EnableStage(2, true);
  FeatureGuide->EnableButton(3, false);
  FeatureGuide->EnableButton(kButtonOk, false);
  FeatureGuide->EnableButton(4, false);
  FeatureGuide->Build();
  FeatureGuide->Display();

  gStage1->SetFilter(TypeFilter(kEntityTypeFace), false);
  // Without the electrode's part the guide stays on its face stage and says so.
  if (gElectrodeModel) FeatureGuide->NextStage();
  gStage2->SetFilter(TypeFilter(kEntityTypeDatumPlane), false);
  // gGuide lets EnableGuideOk reach this guide from outside the run.
  gGuide = FeatureGuide;
  if (gElectrodeModel) {
    SetPrompt(kTextPickPlane);
  } else {
    SetElectrodePrompt();
  }
  // The window is hidden last, so a throw anywhere above leaves it as it was.
  window_.HideWindow();
}

void GetArea::OnOk() {
  const auto keep = shared_from_this();
  std::int16_t answer = 0;
  bool computed = false;
  try {
    // answer is filled only when the measurement failed and asked its retry question.
    computed = ComputeSectionArea(window_.AreaPages(), answer);
  } catch (const std::exception&) {
    // An exception escaping the measurement, rather than a failure it already asked about,
    // abandons the run with the retry question.
    Abandon();
    return;
  }
  // The measurement is over, written or answered: a host call failing after it is the host's
  // error, told once the window is back, and no question about the area.
  std::string hostError;
  try {
    SetPrompt(0);
  } catch (const std::exception& e) {
    hostError = e.what();
  }
  // Released before any restart, since CreateFeatureGuide builds the suite, stages and tool stack
  // afresh.
  ReleaseGuideObjects();
  // Only a failed measurement answered Yes restarts: computed false with kAnswerYes calls Start,
  // while computed true shows the window whatever answer holds.
  if (!computed && answer == kAnswerYes) {
    Start();
  } else if (!hostError.empty()) {
    window_.ShowWindowModalReporting(hostError);
  } else {
    window_.ShowWindowModal();
  }
}

void GetArea::OnCancel() {
  const auto keep = shared_from_this();
  try {
    SetPrompt(0);
  } catch (const std::exception&) {
    // A prompt that cannot be cleared abandons the run, which asks about a retry instead of just
    // showing the window.
    Abandon();
    return;
  }
  ReleaseGuideObjects();
  window_.ShowWindowModal();
}

void GetArea::OnStagePressed(std::int16_t iStageIndex) {
  if (iStageIndex == 1) {
    // The name box is read again on each press, so a changed electrode name is picked up; failures
    // here are ignored to keep the guide usable.
    Ignoring([&] { ActivateCurrentElectrode(window_.ElectrodeName()); });
    Ignoring([] { SetElectrodePrompt(); });
  } else if (iStageIndex == 2) {
    Ignoring([] { SetPrompt(kTextPickPlane); });
  }
}

void GetArea::OnStageReleased(std::int16_t) {}

void GetArea::Abandon() {
  const auto keep = shared_from_this();
  Discard();
  if (AskRetry()) Start();
}

void GetArea::Discard() {
  // A guide left on screen can only be cancelled, and its events go nowhere.
  if (FeatureGuide) {
    const auto guide = FeatureGuide;
    Ignoring([&] { guide->EnableButton(kButtonOk, false); });
    Ignoring([&] { guide->EnableStage(1, false); });
    Ignoring([&] { guide->EnableStage(2, false); });
    // Resetting FeatureGuide makes the sink's owner check fail, so this guide's later events reach
    // nothing.
    FeatureGuide.reset();
    sink_.reset();
  }
  if (gSuite) Ignoring([] { SetPrompt(0); });
  ReleaseGuideObjects();
}

bool GetArea::AskRetry() {
  const MsgAnswer answer = Messages().Show(LoadLocalization::Text(kTextCannotCalculate),
                                           MsgButtons::YesNo, MsgIcon::None);
  if (answer == MsgAnswer::Yes) return true;
  window_.ShowWindowModal();
  return false;
}

void GetArea::Start() {
  // Each failed attempt is discarded before the question; No returns with the window already shown
  // by AskRetry.
  for (;;) {
    try {
      CreateFeatureGuide();
      return;
    } catch (const std::exception&) {
      Discard();
      if (!AskRetry()) return;
    }
  }
}

void StartGetAreaGuide(AreaWindow& window) {
  // Failures propagate; unlike RunGetAreaButton, nothing here asks about a retry.
  window.NewGetArea()->CreateFeatureGuide();
}

void RunGetAreaButton(AreaWindow& window) {
  window.HideWindow();
  if (!gNoAreaMsg) window.ShowAreaMessage();
  const auto run = window.NewGetArea();
  try {
    run->CreateFeatureGuide();
  } catch (const std::exception&) {
    // Abandon discards the half-built guide and asks about a retry; No shows the hidden window
    // again.
    run->Abandon();
  }
}

}  // namespace sparvo
