#pragma once

// The main window "Sparvo": every control of the window and its machine pages, built from the
// inventory; the machine list; the window's life (load, activate, unload); the public members
// the other modules use.

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "area/AreaWindow.h"
#include "model/ItemModel.h"
#include "output/MainWindowServices.h"
#include "ui/form/Form.h"
#include "ui/layout/MachineLayout.h"
#include "ui/main/ElecTree.h"
#include "ui/main/NodeSwitch.h"

class QMenu;
class QPoint;
class QScrollArea;
class QTreeWidgetItem;

namespace sparvo::ui {
class PageControls;
struct LayoutStep;
}  // namespace sparvo::ui

namespace sparvo {

struct MachinePage;

// The machine family by the list's position (see ui::MachineFamily).
using MachineFamily = ui::MachineFamily;

// The per-user settings of the window: application "SPV", section "Startup".
inline constexpr std::string_view kSettingsApp = "SPV";
inline constexpr std::string_view kSettingsSection = "Startup";

class MainEDM : public QDialog,
                public Output::MainWindowServices,
                public AreaWindow,
                private ElecTreeEvents,
                private NodeSwitchWindow {
  // The node switch, declared first: the public sLastSelNode and BackToDefTab refer into it.
  NodeSwitch switch_{static_cast<NodeSwitchWindow&>(*this)};

 public:
  // Client area in twips.
  static constexpr int kClientWidth = 9720;
  static constexpr int kClientHeight = 11745;

  // Builds every control in its created state; Load fills them.
  explicit MainEDM(QWidget* parent = nullptr);
  ~MainEDM() override;
  MainEDM(const MainEDM&) = delete;
  MainEDM& operator=(const MainEDM&) = delete;

  // The one window, nullptr while none exists.
  static MainEDM* Instance();

  // The window at its designed size when the screen's available area holds it with its frame;
  // otherwise as large as that area allows, its content scrolled inside.
  void FitToScreen();
  // The client area that holds every control at its designed place.
  QWidget* Client() const { return client_; }

  const ui::Controls& Controls() const override { return *controls_; }
  template <class W>
  W* Get(std::string_view name, int index = ui::kNoIndex) const {
    return controls_->Get<W>(name, index);
  }

  // Life. Load runs once, before the window is first shown or when the report call loads it
  // hidden. Unload returns false when the user keeps the window open; after a true the window
  // holds nothing of the edit any more.
  void Load();
  void Activate();
  bool Unload();
  bool IsLoaded() const { return loaded_ && !unloaded_; }

  // The chosen machine, by its index in the list; none while nothing is chosen.
  std::optional<MachineFamily> Machine() const override;
  // Apply (cmd_Array(1)) enabled: the only record of unsaved changes.
  bool HasUnsavedChanges() const override;

  // Public members.
  QTreeWidgetItem*& sLastSelNode = switch_.sLastSelNode;  // the node whose page the window shows
  double oSecArea = 0.0;                      // a section area handed back by the area dialog
  bool& BackToDefTab = switch_.BackToDefTab;  // the next layout returns to tab 0

  // Entry points of the tree, the layout, the captions and the output list. They are called
  // where the window's life calls them and do what is built of them so far.
  void FillElecTree() { switch_.Fill(); }  // the electrode tree and its selected node's page
  // The layout of the pages for the machine and the node level.
  void ShowMachineDlgs() { switch_.ShowMachineDlgs(); }
  void LocalizeCaptions();  // captions, tooltips and machine entry 0 from the text library
  // The folder controls while "Multi files" is shown and ticked.
  void ShowMultiFileControls() override;
  void FillCustomizeExeList() override;           // the converter programs of cmbCharm(4)
  bool SaveData() { return switch_.SaveData(); }  // the shown page into its item
  // Shows the Mitsubishi NC program's own fields, or hides them (ui::MitsubishiNcFieldsShown).
  void ShowMitsubishiNcFields() override;

  // The controls as the page tables see them.
  ui::PageControls& Pages() const override { return *pages_; }
  // The node switch, as a click on the node runs it.
  void tvElecTree_NodeClick(QTreeWidgetItem* node) { switch_.Click(node); }
  // The location page's trajectory table, and its save button Cmd_3DTra_Save.
  void InitTrajectoryTable(const SPVItem& location) override;
  void Cmd_3DTra_Save_Click();
  // The tree's right-button popup over the node at `at` (tree viewport coordinates); nothing
  // when no node lies there. Its entries run these commands, and stay disabled while unset.
  void ShowTreePopup(const QPoint& at);
  QMenu* TreePopup() const { return treePopup_; }
  std::function<void()> OnOutputElement;
  std::function<void()> OnOutputAll;
  // The tab the layout counts as current (the toolkit moves its own off a hidden tab).
  int CurrentTab() const { return switch_.CurrentTab(); }

  // Commands.
  enum class ApplyResult { Stored, KeptChanges };
  // Writes the items to the host; KeptChanges when the write failed and the user chose not to
  // go on (Apply stays enabled).
  ApplyResult ApplyChanges();
  void CancelEdit();
  void ApplyAndClose();
  void SaveAsDefault();
  void ExportXmlFile();
  void cmdOutPut_Click();
  // The save dialog of the output commands: the chosen path, "" when cancelled.
  std::string GetOutputFile(const std::string& fileFilter);
  std::string GetImportFile(const std::string& fileFilter);
  // The integer fields' clamp to plus or minus 32000.
  static std::string SetStrToInt(const std::string& text);
  // Whether the machine code may be appended to the location's chosen codes lstIngrMCodVals.
  bool IngrLstMCodAddVal(const std::string& iStr) const;
  // formEdit's menu mnuPosLst over the Ingersoll position grid: Add Position, Add Location,
  // Delete.
  QMenu* PosListPopup() const { return posListPopup_; }
  // formEdit's menu mnuDPCGrid over the DPC part and tool grids: Add Row, Remove Row; its target
  // grid (FlexGridIndex).
  QMenu* DpcGridPopup() const { return dpcGridPopup_; }
  int DpcGridPopupTarget() const { return flexGridIndex_; }

  // What the job-file writers need of the window.
  std::string FolderName() override;
  std::string DestinationPath() override;
  bool OutputByLocation() override;
  MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon icon) override;
  void WaitSeconds(double seconds) override;

  // Get Area: a new GetArea kept in place of the last one, and its guide started; failures
  // reach the caller (the Get Area buttons, RunGetAreaButton).
  void StartGetAreaGuide();
  // What the area guide needs of the window.
  std::string ElectrodeName() override;
  ui::PageControls& AreaPages() override { return *pages_; }
  void HideWindow() override { hide(); }
  void ShowWindowModal() override { exec(); }
  void ShowWindowModalReporting(const std::string& hostError) override;
  void ShowAreaMessage() override;
  std::shared_ptr<GetArea> NewGetArea() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void SetButtonPictures();
  void SetTabOrder();
  void WireEvents();
  void WireFieldEvents();
  void WireIngersollEvents();
  // The position grid's right-button menu over the row at `at` (grid viewport pixels).
  void ShowPosListPopup(const QPoint& at);
  void WireAgieFieldEvents();
  // The workpiece page's picks: the front lower left corner, with the workpiece box standing in
  // the model meanwhile, and the measuring point.
  enum class AgiePick { Corner, MeasuringPoint };
  void PickAgiePoint(AgiePick pick);
  void WireMitsubishiMakinoEvents();  // MitsubishiMakinoWiring.cpp
  void WireCharmillesDpcEvents();     // CharmillesDpcWiring.cpp
  // The DPC grid's right-button menu over the row at `at` (grid viewport pixels).
  void ShowDpcGridPopup(int grid, const QPoint& at);
  // The DPC editor's check of the cell under it, when the edit ends; true when taken.
  bool CheckDpcEdit();
  void SetUpGrids();
  void FillCombos();
  void RestoreMachine();
  void SetOutputFolders();
  void cmbxMachines_Click();
  void cmbxMachines_DropDown();
  // The tree's choices: a switch to the node, the popup over a node.
  void NodeChosen(QTreeWidgetItem* node) override;
  void PopupAsked(const QPoint& at) override;
  void WireTree();
  void WireTypedCombos();
  std::shared_ptr<SPVItem> SelectedNodeItem() const { return switch_.SelectedNodeItem(); }
  // The selected node's level and item key; nullopt when no node is selected.
  std::optional<std::pair<ui::NodeLevel, std::string>> SelectedNode() const {
    return switch_.SelectedNode();
  }
  // The shown page's common and spare fields into the item's default values.
  void SavePageDefaults(ui::NodeLevel level, SPVItem& item) {
    switch_.SavePageDefaults(level, item);
  }
  // The machine pages run on the window.
  void LoadMachinePage(const MachinePage& page, SPVItem& item) override;
  void SaveMachinePage(const MachinePage& page, SPVItem& item) override;
  void SaveMachineDefaults(const MachinePage& page, SPVItem& item) override;
  // Joins the commands, the tree popup and the dialogs; DisconnectCommands undoes it.
  void ConnectCommands();
  void DisconnectCommands();
  void cmd_Array_Click(int index);
  void WireCommands();

  QScrollArea* scroll_ = nullptr;
  QWidget* client_ = nullptr;
  std::unique_ptr<ui::Controls> controls_;
  std::unique_ptr<ui::PageControls> pages_;
  QMenu* treePopup_ = nullptr;
  QMenu* posListPopup_ = nullptr;
  QMenu* dpcGridPopup_ = nullptr;
  int flexGridIndex_ = 0;
  // The DPC cell under the editor txtSprLoc(0), meaningful while the editor is shown, and the
  // text it held when the editor opened: a refused number gives it back.
  int mDpcEditGrid = 0, mDpcEditRow = 0, mDpcEditCol = 0;
  std::string mDpcEditBefore;
  std::string sDefDestPath;  // the destination folder the load took from the document
  bool loaded_ = false;
  bool unloaded_ = false;
  // The file name of the image dialog MTSBCommDlg, which its image buttons share.
  std::string mtsbDialogFileName_;
  std::shared_ptr<GetArea> getArea_;  // the area guide's run
};

}  // namespace sparvo

namespace sparvo::Utils {
// The item of the node selected in the main window's tree (see the tree overload).
std::shared_ptr<SPVItem> GetSelectedTreeItem();
}  // namespace sparvo::Utils
