/*
 * Implements the area guide's two pick stages and draws their 16 by 15 pictures. When the host
 * pushes a stage as a tool, the stage stores the given tool helper in its own global, gToolHelper1
 * or gToolHelper2, and its filter calls go through that helper. A pick in stage 1 takes the face's
 * model as the electrode model and, when the assembly finds the face's instance, activates it and
 * moves the guide to stage 2. A pick in stage 2 holds the plane and makes it the host's selection.
 * Both picks enable the guide's OK, and a failure inside a pick goes to OnFailure when one is set.
 */
#include "area/PickToolStage.h"

#include <exception>
#include <utility>

#include "area/GetAreaFunc.h"
#include "host/Calculations.h"
#include "host/HostGlobals.h"
#include "util/LoadLocalization.h"

namespace sparvo {

using namespace GetAreaFunc;

namespace {

constexpr std::int32_t kWidth = 16;
constexpr std::int32_t kHeight = 15;
constexpr std::uint32_t kGrey = 0xFFC0C0C0;
constexpr std::uint32_t kDarkRed = 0xFF800000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kDarkBlue = 0xFF000080;
constexpr std::uint32_t kClear = 0x00000000;

class Canvas {
 public:
  // Pixels are stored row by row at y * kWidth + x, and any pixel never set keeps kClear.
  Canvas() { picture_.Pixels.assign(kWidth * kHeight, kClear); }
  void Set(int x, int y, std::uint32_t colour) {
    // Points outside the picture are dropped, so drawing loops may run past the edge; for example,
    // stage 1's tick reaches (16, 0) and that pixel is skipped.
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) picture_.Pixels[y * kWidth + x] = colour;
  }
  // A filled box with an outline.
  void Box(int left, int top, int right, int bottom, std::uint32_t fill, std::uint32_t edge) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const bool onEdge = x == left || x == right || y == top || y == bottom;
        Set(x, y, onEdge ? edge : fill);
      }
    }
  }
  // The pixels are moved out, so take the picture once per canvas.
  HostPicture Take() {
    picture_.Width = kWidth;
    picture_.Height = kHeight;
    return std::move(picture_);
  }

 private:
  HostPicture picture_;
};

// A null result means the object is not an entity query; the filters use this as their test for a
// model.
std::shared_ptr<IZorEntityQuery> AsQuery(const std::shared_ptr<IZorObject>& object) {
  return std::dynamic_pointer_cast<IZorEntityQuery>(object);
}

}  // namespace

std::string PickToolStage::Tooltip() {
  return LoadLocalization::Text(TooltipText());
}

std::shared_ptr<HostPicture> PickToolStage::Bitmap() {
  return std::make_shared<HostPicture>(Picture());
}

void PickToolStage::OnToolPushed(const std::shared_ptr<IZorObject>& iToolHelper) {
  // A helper of another type is stored as null, which the filter calls then report as an error.
  Helper() = std::dynamic_pointer_cast<IZorToolHelper>(iToolHelper);
}

void PickToolStage::OnEntityPicked(const std::shared_ptr<IZorEntity>& IEntity) {
  try {
    Picked(IEntity);
  } catch (const std::exception&) {
    // The run ends; the stage may be dropped by then, so the handler is called from a copy.
    if (auto failed = OnFailure) {
      failed();
      return;
    }
    // Without a handler the failure goes on to the host; exceptions not derived from
    // std::exception are never caught here.
    throw;
  }
}

Variant PickToolStage::SetFilter(const std::shared_ptr<IZorEntityFilter>& iEntityFilter,
                                 bool iEnablePoints) {
  if (!gSuite) throw HostError("SetFilter: no host suite is held");
  const auto document = std::dynamic_pointer_cast<IZorDocumentModel>(gSuite->DM()->GetActiveDoc());
  // With no active document model holding a queryable model, the filter is silently not applied.
  if (document && AsQuery(document->GetModel())) {
    if (!Helper()) throw HostError("SetFilter: the host gave the stage no tool helper");
    Helper()->SetFilter(iEntityFilter, iEnablePoints);
  }
  return {};
}

Variant PickToolStage::SetPointFilter(const std::shared_ptr<IZorEntityFilter>& iEntityFilter,
                                      bool iEnablePoints) {
  if (!gSuite) throw HostError("SetPointFilter: no host suite is held");
  if (AsQuery(gSuite->DM()->GetActiveModel())) {
    if (!Helper()) throw HostError("SetPointFilter: the host gave the stage no tool helper");
    Helper()->SetFilter(iEntityFilter, iEnablePoints);
  }
  return {};
}

std::shared_ptr<IZorToolHelper>& PickToolStage1::Helper() {
  return gToolHelper1;
}

void PickToolStage1::Picked(const std::shared_ptr<IZorEntity>& entity) {
  if (!entity) throw HostError("the host picked no face");
  // This is set before the assembly checks, so it stays held even when one of them throws.
  gElectrodeModel = entity->GetModel();
  const auto assembly = Calculations::GetActiveAssembly();
  if (!assembly) throw HostError("the active document is not an assembly");
  if (const auto instance = assembly->GetInstanceOf(entity)) {
    assembly->ActivateInstance(instance);
    if (!gGuide) throw HostError("no guide is running");
    gGuide->NextStage();
  }
  // OK is enabled even when no instance was found and the guide stays on stage 1.
  EnableGuideOk();
}

// A grey face with a dark red outline, a blue pick arrow and a red tick.
HostPicture PickToolStage1::Picture() const {
  Canvas canvas;
  canvas.Box(1, 4, 11, 13, kGrey, kDarkRed);
  for (int i = 0; i < 5; ++i) canvas.Set(3 + i, 6 + i, kBlue);
  for (int i = 0; i < 3; ++i) canvas.Set(3, 6 + i, kBlue), canvas.Set(3 + i, 6, kBlue);
  for (int i = 0; i < 3; ++i) canvas.Set(10 + i, 2 + i, kRed);
  for (int i = 0; i < 4; ++i) canvas.Set(13 + i, 3 - i, kRed);
  return canvas.Take();
}

std::shared_ptr<IZorToolHelper>& PickToolStage2::Helper() {
  return gToolHelper2;
}

void PickToolStage2::Picked(const std::shared_ptr<IZorEntity>& entity) {
  if (!entity) throw HostError("the host picked no datum plane");
  // The plane is held before the connection check, so it stays held if that check throws.
  gDatumPlane = entity;
  if (!gObjectFactory || !gSuite) throw HostError("the host connection is gone");
  auto list = CreateHostObject<IZorEntityList>(*gObjectFactory, kProgIdEntityList);
  list->Add(entity);
  gSuite->General()->SetSelectionList(list);
  EnableGuideOk();
}

// A grey plane with dark blue edges.
HostPicture PickToolStage2::Picture() const {
  Canvas canvas;
  for (int y = 3; y <= 11; ++y) {
    // The shift slants the plane: y = 3 gives 4, so the top row is x 5 to 14, and y = 11 gives 0,
    // so the bottom row is x 1 to 10.
    const int shift = (11 - y) / 2;
    for (int x = 1 + shift; x <= 10 + shift; ++x) {
      const bool edge = y == 3 || y == 11 || x == 1 + shift || x == 10 + shift;
      canvas.Set(x, y, edge ? kDarkBlue : kGrey);
    }
  }
  return canvas.Take();
}

}  // namespace sparvo
