#pragma once

// The two stages of the area guide: stage 1 lets the user pick a face of the electrode, stage 2
// the datum plane of the section. Each is at once a stage of the host's guide, a tool the guide
// pushes on the document's tool stack, and the holder of the filter that limits what the host
// lets the user pick there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/HostInterfaces.h"
#include "util/Variant.h"

namespace sparvo {

class PickToolStage : public FeatureGuideStage,
                      public IPickToolEvents,
                      public ITool,
                      public IToolEvents {
 public:
  bool OnBlockPopFlag = false;
  // Called when a host call inside a pick fails, instead of passing the failure to the host.
  std::function<void()> OnFailure;

  // Hands the filter to the stage's tool helper when the host has an active document with a
  // model; the result is always empty.
  Variant SetFilter(const std::shared_ptr<IZorEntityFilter>& iEntityFilter, bool iEnablePoints);
  // The same, when the host has an active model.
  Variant SetPointFilter(const std::shared_ptr<IZorEntityFilter>& iEntityFilter,
                         bool iEnablePoints);

  // FeatureGuideStage: the puts keep nothing.
  using FeatureGuideStage::Index;
  void Index(std::int16_t) override {}
  std::int32_t Optional() override { return 0; }
  void Optional(std::int32_t) override {}
  std::string Tooltip() override;
  void Tooltip(const std::string&) override {}
  std::shared_ptr<HostPicture> Bitmap() override;
  void Bitmap(const std::shared_ptr<HostPicture>&) override {}

  // IPickToolEvents: only a pick acts.
  void OnEntityDraged(const std::shared_ptr<IZorEntity>&, std::int32_t, std::int32_t) override {}
  void OnEntityHighlighted(const std::shared_ptr<IZorEntity>&, std::int32_t,
                           std::int32_t) override {}
  void OnEntityPressed(const std::shared_ptr<IZorEntity>&, std::int32_t, std::int32_t) override {}
  void OnEntityReleased(const std::shared_ptr<IZorEntity>&, std::int32_t, std::int32_t) override {}
  void OnEntityPicked(const std::shared_ptr<IZorEntity>& IEntity) override;
  void OnNoEntityPicked(std::int32_t, std::int32_t) override {}
  void OnClearSelection() override {}

  // ITool.
  void OnToolPushed(const std::shared_ptr<IZorObject>& iToolHelper) override;
  void OnToolPoped() override {}
  std::int32_t ToolLevel() override { return toolLevel_; }
  void ToolLevel(std::int32_t iLevel) override { toolLevel_ = iLevel; }

  // IToolEvents: only OnBlockPop answers, -1 while the flag is set.
  void OnMouseEvent(std::int32_t, std::int32_t, std::int32_t) override {}
  void OnKeyboardEvent(std::int32_t, std::int32_t, std::int32_t) override {}
  std::shared_ptr<IZorObject> OnSetCursor(std::int32_t, std::int32_t) override { return nullptr; }
  std::int32_t OnBlockPop() override { return OnBlockPopFlag ? -1 : 0; }

 protected:
  // The tool helper variable of the stage.
  virtual std::shared_ptr<IZorToolHelper>& Helper() = 0;
  virtual std::int32_t TooltipText() const = 0;
  virtual void Picked(const std::shared_ptr<IZorEntity>& entity) = 0;
  virtual HostPicture Picture() const = 0;

 private:
  std::int32_t toolLevel_ = 0;
};

// A face of the electrode: its model becomes the electrode model and the guide moves on.
class PickToolStage1 final : public PickToolStage {
 public:
  std::int16_t Index() override { return 1; }
  using PickToolStage::Index;

 protected:
  std::shared_ptr<IZorToolHelper>& Helper() override;
  std::int32_t TooltipText() const override { return 4290; }  // "Pick electrode"
  void Picked(const std::shared_ptr<IZorEntity>& entity) override;
  HostPicture Picture() const override;
};

// The datum plane: held for the section and made the host's selection.
class PickToolStage2 final : public PickToolStage {
 public:
  std::int16_t Index() override { return 2; }
  using PickToolStage::Index;

 protected:
  std::shared_ptr<IZorToolHelper>& Helper() override;
  std::int32_t TooltipText() const override { return 4291; }  // "Pick Datum Plane"
  void Picked(const std::shared_ptr<IZorEntity>& entity) override;
  HostPicture Picture() const override;
};

}  // namespace sparvo
