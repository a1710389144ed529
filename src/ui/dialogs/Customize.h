#pragma once

// The spare-parameter dialog "Customize Parameters" (frmCustomize): the five spare parameters of
// one node level, applied to every item of the level and saved as the level's defaults.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/XMLIni.h"
#include "pages/SpareDefinition.h"
#include "ui/form/Form.h"

namespace sparvo {

// Where the dialog works: the selected tree node's tag, the key of the item whose spares it
// shows (SpareListKey), the main window's controls holding the level's spare labels and boxes
// (nullptr: no page to update), the loaded defaults file, and what marks the set-up changed.
struct SpareContext {
  QWidget* owner = nullptr;
  std::string nodeTag;
  std::string itemKey;
  const ui::Controls* page = nullptr;
  IXMLIni* ini = nullptr;
  std::function<void()> markChanged;
};

// The item key of a node's spares: a component's or electrode's node text, a location's parent
// text, ":" and its text, for another node the text of the tree's first node (the component).
std::string SpareListKey(std::string_view tag, std::string_view nodeText,
                         std::string_view parentText, std::string_view firstNodeText);

class FrmCustomize : public QDialog {
 public:
  explicit FrmCustomize(SpareContext context);
  ~FrmCustomize() override;

  const ui::Controls& Controls() const { return *controls_; }
  // Set while the slots load; stays set when the level's list lacks a spare.
  bool Loading() const { return loading_; }
  // What the slots hold now.
  ui::SpareSlots Slots() const;

 private:
  void LoadSlots();
  void SetSlotOpen(int n, bool open);
  void Option1_Click(int n);
  void Option2_Click(int n);
  void CommandOk_Click();

  SpareContext context_;
  std::unique_ptr<ui::Controls> controls_;
  bool loading_ = false;
};

// Shows the dialog modally for the selected node; true when OK closed it. The pages'
// "Add\Rmv Params" buttons call this.
bool ShowSpareParamDialog(const SpareContext& context);

// The same with the dialog's run given: the product's runs it modally, a test presses its
// buttons and returns.
bool CustomizeSpareParams(const SpareContext& context,
                          const std::function<void(FrmCustomize&)>& run);

}  // namespace sparvo
