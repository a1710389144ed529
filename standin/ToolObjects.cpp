/*
 * Keeps the host's tool stack and its feature guides. PushTool and PopTool add and remove records
 * in HostState::tools, and a tool's level is its stack depth at the push. The helper handed to the
 * tool stores its filter in the record, where Pick later reads it. The model container makes each
 * HostGuide and keeps it in HostState::guides. A guide takes stages until Build, shows at stage 1
 * on Display, forwards presses to its event sink, and on OK or Cancel closes itself and pops its
 * stages' tools.
 */
#include "standin/ToolObjects.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "standin/GeometryObjects.h"
#include "standin/HostObjects.h"

namespace sparvo::standin {

namespace {

// Holds its tool's record weakly: the tool holds the helper, the stack holds the tool.
class ToolHelperObject final : public IZorToolHelper {
 public:
  explicit ToolHelperObject(std::weak_ptr<PushedTool> pushed) : pushed_(std::move(pushed)) {}
  void SetFilter(const std::shared_ptr<IZorEntityFilter>& iFilter, bool iEnablePoints) override {
    const auto pushed = pushed_.lock();
    // Once the stack has dropped the record and nothing else holds it, lock fails and the filter
    // has nowhere to go.
    if (!pushed) throw HostError("SetFilter: the tool is no longer on the stack");
    if (!iFilter) throw HostError("SetFilter: no filter");
    pushed->filter = iFilter;
    pushed->enablePoints = iEnablePoints;
  }

 private:
  std::weak_ptr<PushedTool> pushed_;
};

constexpr std::int32_t kServiceFeatureGuide = 2;

class ModelContainerObject final : public IZorServiceProvider {
 public:
  explicit ModelContainerObject(std::shared_ptr<HostState> state) : state_(std::move(state)) {}
  std::shared_ptr<IZorObject> GetService(std::int32_t iService) override {
    if (iService != kServiceFeatureGuide) {
      throw HostError("GetService: no service " + std::to_string(iService));
    }
    // Each request makes a new guide; the state keeps it so that it lives until the host clears
    // the guides.
    auto guide = std::make_shared<HostGuide>(state_->guideView, state_);
    state_->guides.push_back(guide);
    return guide;
  }

 private:
  std::shared_ptr<HostState> state_;
};

}  // namespace

void PushTool(HostState& state, const std::shared_ptr<ITool>& tool) {
  if (!tool) throw HostError("PushTool: no tool");
  auto pushed = std::make_shared<PushedTool>();
  pushed->tool = tool;
  // The record is pushed before the callbacks, so the first tool on an empty stack gets level 1.
  state.tools.push_back(pushed);
  try {
    tool->ToolLevel(static_cast<std::int32_t>(state.tools.size()));
    tool->OnToolPushed(std::make_shared<ToolHelperObject>(pushed));
  } catch (...) {
    std::erase(state.tools, pushed);
    throw;
  }
}

bool PopTool(HostState& state, const std::shared_ptr<ITool>& tool) {
  const auto it = std::find_if(state.tools.begin(), state.tools.end(),
                               [&](const auto& pushed) { return pushed->tool == tool; });
  if (it == state.tools.end()) return false;
  // The record is erased before OnToolPoped, so the tool is off the stack even if its handler
  // throws.
  state.tools.erase(it);
  tool->OnToolPoped();
  return true;
}

void HostGuide::RequireOpen(const char* member) const {
  if (closed_) throw HostError(std::string(member) + ": the guide is closed");
}

HostGuide::Stage& HostGuide::StageAt(const char* member, std::int16_t stage) {
  // Stages number from 1: with 3 stages, 1 to 3 are valid, and 0 or 4 throw.
  if (stage < 1 || static_cast<std::size_t>(stage) > stages_.size()) {
    throw HostError(std::string(member) + ": no stage " + std::to_string(stage));
  }
  return stages_[static_cast<std::size_t>(stage) - 1];
}

void HostGuide::SetTitle(const std::string& iTitle) {
  RequireOpen("SetTitle");
  title_ = iTitle;
  Refresh();
}

void HostGuide::AddStage(const std::shared_ptr<FeatureGuideStage>& iStage) {
  RequireOpen("AddStage");
  if (!iStage) throw HostError("AddStage: no stage");
  // The stage list is fixed once Build has run.
  if (built_) throw HostError("AddStage: the guide is already built");
  stages_.push_back({iStage, false});
}

void HostGuide::EnableStage(std::int16_t iStage, bool iEnable) {
  RequireOpen("EnableStage");
  StageAt("EnableStage", iStage).enabled = iEnable;
  Refresh();
}

void HostGuide::EnableButton(std::int16_t iButton, bool iEnable) {
  RequireOpen("EnableButton");
  if (iButton < 1 || iButton > kGuideButtons) {
    throw HostError("EnableButton: no button " + std::to_string(iButton));
  }
  buttons_[static_cast<std::size_t>(iButton) - 1] = iEnable;
  Refresh();
}

bool HostGuide::buttonEnabled(std::int16_t button) const {
  // Unlike EnableButton, an out-of-range button reads as disabled instead of throwing.
  return button >= 1 && button <= kGuideButtons && buttons_[static_cast<std::size_t>(button) - 1];
}

void HostGuide::Build() {
  RequireOpen("Build");
  if (stages_.empty()) throw HostError("Build: the guide has no stage");
  built_ = true;
}

void HostGuide::Display() {
  RequireOpen("Display");
  if (!built_) throw HostError("Display: the guide is not built");
  // A second Display does nothing, so the view is made only once.
  if (shown_) return;
  shown_ = true;
  current_ = 1;
  // With no view maker the guide still works, only without a window.
  if (makeView_) view_ = makeView_(*this);
  if (view_) view_->Show();
}

void HostGuide::NextStage() {
  RequireOpen("NextStage");
  if (!shown_) throw HostError("NextStage: the guide is not shown");
  // The last stage stays current.
  if (static_cast<std::size_t>(current_) < stages_.size()) ++current_;
  Refresh();
}

void HostGuide::Refresh() {
  if (view_) view_->Refresh();
}

bool HostGuide::Finish(void (FeatureGuideEvents::*event)()) {
  const auto sink = sink_.lock();
  // The host closes the guide after the event, whatever the handler did.
  struct CloseAfter {
    HostGuide& guide;
    // This runs on both returns and when the handler throws, so the guide always ends closed, its
    // tools popped and its view closed.
    ~CloseAfter() {
      guide.closed_ = true;
      guide.PopStageTools();
      if (guide.view_) guide.view_->Close();
    }
  } closeAfter{*this};
  if (view_) view_->Hide();
  // With the sink gone the guide still closes, but reports that no event fired.
  if (!sink) return false;
  ((*sink).*event)();
  return true;
}

bool HostGuide::PressOk() {
  if (!Up() || !buttonEnabled(kGuideButtonOk)) return false;
  return Finish(&FeatureGuideEvents::OnOk);
}

bool HostGuide::PressCancel() {
  if (!Up() || !buttonEnabled(kGuideButtonCancel)) return false;
  return Finish(&FeatureGuideEvents::OnCancel);
}

bool HostGuide::StageUsable(std::int16_t stage) const {
  return Up() && stage >= 1 && static_cast<std::size_t>(stage) <= stages_.size() &&
         stages_[static_cast<std::size_t>(stage) - 1].enabled;
}

bool HostGuide::PressStage(std::int16_t stage) {
  if (!StageUsable(stage)) return false;
  // The stage becomes current before the handler runs, so the handler and the view both see it.
  current_ = stage;
  Refresh();
  const auto sink = sink_.lock();
  if (!sink) return false;
  sink->OnStagePressed(stage);
  return true;
}

bool HostGuide::ReleaseStage(std::int16_t stage) {
  if (!StageUsable(stage)) return false;
  const auto sink = sink_.lock();
  if (!sink) return false;
  sink->OnStageReleased(stage);
  return true;
}

std::shared_ptr<PushedTool> HostGuide::ToolOf(
    const std::shared_ptr<FeatureGuideStage>& stage) const {
  const auto state = state_.lock();
  if (!state || !stage) return nullptr;
  // The stage and its tool are one object of the add-in.
  const IZorObject* object = stage.get();
  for (const auto& pushed : state->tools) {
    if (static_cast<const IZorObject*>(pushed->tool.get()) == object) return pushed;
  }
  return nullptr;
}

// A closing guide takes its stages' tools off the stack, whatever they answer to OnBlockPop.
void HostGuide::PopStageTools() {
  const auto state = state_.lock();
  if (!state) return;
  // Tools are popped in reverse stage order, the last added stage first.
  for (auto it = stages_.rbegin(); it != stages_.rend(); ++it) {
    if (const auto pushed = ToolOf(it->stage)) {
      try {
        PopTool(*state, pushed->tool);
      } catch (const std::exception&) {
        // The tool is off the stack; what its handler did is its own matter.
      }
    }
  }
}

bool HostGuide::Pick() {
  const auto state = state_.lock();
  if (!state || !Up() || current_ < 1) return false;
  // current_ is at least 1 here and never moves past the stage count, so the index is in range.
  const auto pushed = ToolOf(stages_[static_cast<std::size_t>(current_) - 1].stage);
  const auto events = pushed ? std::dynamic_pointer_cast<IPickToolEvents>(pushed->tool) : nullptr;
  if (!events) return false;
  const auto choices = PickChoices(*state, pushed->filter);
  std::vector<std::string> names;
  for (const auto& choice : choices) names.push_back(choice.first);
  const auto prompt = state->prompt.empty() ? std::string("Pick") : state->prompt;
  // When ChoosePick gives no index, the tool hears OnNoEntityPicked instead.
  if (const auto chosen = ChoosePick(*state, prompt, names)) {
    events->OnEntityPicked(choices[*chosen].second);
  } else {
    events->OnNoEntityPicked(0, 0);
  }
  const auto toolEvents = std::dynamic_pointer_cast<IToolEvents>(pushed->tool);
  // The tool stays pushed if the guide closed during the handlers, which has already popped it, or
  // if OnBlockPop returns nonzero.
  if (!closed_ && toolEvents && toolEvents->OnBlockPop() == 0) PopTool(*state, pushed->tool);
  return true;
}

std::shared_ptr<IZorObject> MakeModelContainer(std::shared_ptr<HostState> state) {
  // The container readies the active model: without one there is nothing to guide on.
  if (!ActiveModelOf(*state)) throw HostError("SetModelContainer: no active model");
  return std::make_shared<ModelContainerObject>(std::move(state));
}

}  // namespace sparvo::standin
