#pragma once

// The Get Area run: the host's modeless feature guide "Get Area" with its two pick stages, and
// the guide's events. OK computes the section into the shown machine page's area box; OK and
// Cancel show the main window modally again.

#include <cstdint>
#include <memory>

#include "area/AreaWindow.h"
#include "host/HostInterfaces.h"

namespace sparvo {

class GetArea : public std::enable_shared_from_this<GetArea> {
 public:
  explicit GetArea(AreaWindow& window) : window_(window) {}

  // The guide of this run; only its events are handled.
  std::shared_ptr<sparvo::FeatureGuide> FeatureGuide;

  // Puts a new guide on screen, on the datum-plane stage (on the face stage, saying to pick a
  // face of the electrode, when no part is named as the electrode), and hides the main window;
  // returns at once. A failing host call ends it and reaches the caller.
  void CreateFeatureGuide();

  // The guide's events.
  void OnOk();
  void OnCancel();
  void OnStagePressed(std::int16_t iStageIndex);
  void OnStageReleased(std::int16_t iStageIndex);

  // A run that cannot go on: the guide's objects dropped, the question "Cannot Calculate Area.
  // Retry?"; Yes starts a new guide, No shows the main window again.
  void Abandon();

 private:
  // CreateFeatureGuide until a guide is up or the user gives up; the main window is shown again
  // when the user does.
  void Start();
  // The run's guide disabled and forgotten, the prompt cleared, the guide's objects dropped.
  void Discard();
  // The user is asked 4703; true for a retry, else the main window has been shown.
  bool AskRetry();

  AreaWindow& window_;
  // Forwards the events of FeatureGuide to this object; replaced with each guide.
  std::shared_ptr<FeatureGuideEvents> sink_;
};

// A new GetArea kept by the window, and its CreateFeatureGuide; failures reach the caller.
void StartGetAreaGuide(AreaWindow& window);

// A Get Area button of the electrode pages: the main window hidden, the instructions unless
// gNoAreaMsg, then the guide started. A start that fails is reported with 4703 and never leaves
// the window hidden. The area box is written only by the guide's OK.
void RunGetAreaButton(AreaWindow& window);

}  // namespace sparvo
