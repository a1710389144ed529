#pragma once

// The stand-in host's tool stack and feature guide: the tools the add-in pushes with the filters
// their helpers were given, and the modeless guide whose events the host raises on the add-in's
// sink.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/HostInterfaces.h"

namespace sparvo::standin {

struct HostState;

// A tool on the stack, with what its helper was last given.
struct PushedTool {
  std::shared_ptr<ITool> tool;
  std::shared_ptr<IZorEntityFilter> filter;
  bool enablePoints = false;
};

// Pushes the tool and answers with its OnToolPushed; a tool whose OnToolPushed fails is taken
// off the stack again.
void PushTool(HostState& state, const std::shared_ptr<ITool>& tool);
// Takes the tool off the stack and tells it with OnToolPoped; false when it is not on it.
bool PopTool(HostState& state, const std::shared_ptr<ITool>& tool);

// What shows a displayed guide on screen.
class GuideView {
 public:
  virtual ~GuideView() = default;
  virtual void Show() = 0;
  virtual void Refresh() = 0;  // the guide's state changed
  // OK or Cancel was pressed: off the screen while the add-in answers the event, which may keep
  // the main window shown modally for the rest of the edit.
  virtual void Hide() = 0;
  virtual void Close() = 0;
};

class HostGuide;
using GuideViewFactory = std::function<std::unique_ptr<GuideView>(HostGuide& guide)>;

inline constexpr std::int16_t kGuideButtonOk = 1;
inline constexpr std::int16_t kGuideButtonCancel = 2;
inline constexpr std::int16_t kGuideButtons = 4;

class HostGuide final : public FeatureGuide {
 public:
  struct Stage {
    std::shared_ptr<FeatureGuideStage> stage;
    bool enabled = false;
  };

  // Picks reach the tools on the state's stack; without a state the guide offers no pick.
  explicit HostGuide(GuideViewFactory view, std::weak_ptr<HostState> state = {})
      : makeView_(std::move(view)), state_(std::move(state)) {}

  void SetEventSink(const std::weak_ptr<FeatureGuideEvents>& iSink) override { sink_ = iSink; }
  void SetTitle(const std::string& iTitle) override;
  void AddStage(const std::shared_ptr<FeatureGuideStage>& iStage) override;
  void EnableStage(std::int16_t iStage, bool iEnable) override;
  void EnableButton(std::int16_t iButton, bool iEnable) override;
  void Build() override;
  void Display() override;
  void NextStage() override;

  const std::string& title() const { return title_; }
  const std::vector<Stage>& stages() const { return stages_; }
  bool buttonEnabled(std::int16_t button) const;
  bool built() const { return built_; }
  bool shown() const { return shown_; }
  bool closed() const { return closed_; }
  std::int16_t currentStage() const { return current_; }  // from 1; 0 before Display

  // The user's presses. Each raises its event on the sink and is true when the sink took it;
  // false when the guide is not up, the button or stage is disabled or the sink is gone. OK and
  // Cancel hide the guide's view before the event and close the guide after it, also when the
  // sink is gone or its handler fails.
  bool PressOk();
  bool PressCancel();
  bool PressStage(std::int16_t stage);
  bool ReleaseStage(std::int16_t stage);
  // A pick in the view while the guide is up: the pushed tool of the current stage is offered
  // what its filter lets through (ChoosePick: scripted picks, then the chooser) and told
  // OnEntityPicked, or OnNoEntityPicked when the pick ends without a choice. Then the host asks
  // OnBlockPop: a tool that does not block it is popped, as a one-pick tool is. False when
  // nothing was delivered (no guide up, or no tool of the stage on the stack).
  bool Pick();

 private:
  void Refresh();
  void RequireOpen(const char* member) const;
  Stage& StageAt(const char* member, std::int16_t stage);
  bool Up() const { return shown_ && !closed_; }
  // The guide is up and the stage exists and is enabled.
  bool StageUsable(std::int16_t stage) const;
  bool Finish(void (FeatureGuideEvents::*event)());
  // The pushed tool that is the stage's object; nullptr when none is on the stack.
  std::shared_ptr<PushedTool> ToolOf(const std::shared_ptr<FeatureGuideStage>& stage) const;
  void PopStageTools();

  GuideViewFactory makeView_;
  std::weak_ptr<HostState> state_;
  std::unique_ptr<GuideView> view_;
  std::weak_ptr<FeatureGuideEvents> sink_;
  std::string title_;
  std::vector<Stage> stages_;
  std::vector<bool> buttons_ = std::vector<bool>(kGuideButtons, true);
  bool built_ = false;
  bool shown_ = false;
  bool closed_ = false;
  std::int16_t current_ = 0;
};

// The result of IZorSuiteDM::SetModelContainer: offers a new feature guide as service 2.
std::shared_ptr<IZorObject> MakeModelContainer(std::shared_ptr<HostState> state);

}  // namespace sparvo::standin
