// Joins the pieces of the window that meet only here: the tree's popup and the Output command,
// Save As Default and the tree and pages, the edit buttons and the two dialogs.

#include <QComboBox>
#include <QTreeWidget>

#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "ui/dialogs/Customize.h"
#include "ui/dialogs/EditCombo.h"
#include "ui/main/Commands.h"
#include "ui/main/MainEDM.h"
#include "ui/main/OutputCommand.h"

namespace sparvo {

namespace {

// Maps the tree's node level to the output level of the same name. Location breaks out of the
// switch, so the single return after it also covers any value outside the four cases.
Output::Level OutputLevel(ui::NodeLevel level) {
  switch (level) {
    case ui::NodeLevel::Component:
      return Output::Level::Component;
    case ui::NodeLevel::Ucs:
      return Output::Level::Ucs;
    case ui::NodeLevel::Electrode:
      return Output::Level::Electrode;
    case ui::NodeLevel::Location:
      break;
  }
  return Output::Level::Location;
}

// Gives a node's first-column text with its outer whitespace trimmed; a null node, such as the
// parent of a top-level node, gives an empty string.
std::string Text(const QTreeWidgetItem* node) {
  return node ? node->text(0).trimmed().toStdString() : std::string();
}

}  // namespace

// Sets the window's output callbacks and fills the shared hooks that Commands reads.
// DisconnectCommands clears this same set, so a hook added here has to be cleared there as well.
void MainEDM::ConnectCommands() {
  OnOutputAll = [this] { OutputCommand::OutputAll(*this); };
  OnOutputElement = [this] {
    // The node whose page is shown, whatever the popup was opened over.
    const auto node = ElecTree::LevelAndKey(sLastSelNode);
    // A null node or one without a known level tag gives nullopt, and the command then does
    // nothing.
    if (!node) return;
    OutputCommand::OutputElement(*this, *gItems->Item(node->second), OutputLevel(node->first));
  };

  // Save As Default works in Output::Level, so the tree's level is converted and the item key is
  // passed on unchanged.
  Commands::Defaults().selectedNode =
      [this]() -> std::optional<std::pair<Output::Level, std::string>> {
    const auto node = SelectedNode();
    if (!node) return std::nullopt;
    return std::pair{OutputLevel(node->first), node->second};
  };
  Commands::Defaults().savePageDefaults = [this](Output::Level, SPVItem& item) {
    if (const auto node = SelectedNode()) SavePageDefaults(node->first, item);
  };

  // Any edit made through either dialog enables the Apply button (cmd_Array at kApplyButton's
  // index).
  const auto markChanged = [this] {
    Get<QWidget>("cmd_Array", ui::kApplyButton.index)->setEnabled(true);
  };
  Commands::Hooks().editComboBox = [this, markChanged](QComboBox& combo, Parameter& parameter) {
    // With no selected node the tag is left empty.
    const auto node = SelectedNode();
    ShowValueListEditor(combo, parameter,
                        {.owner = this,
                         .nodeTag = node ? std::string(ui::NodeTag(node->first)) : std::string(),
                         .ini = gXmlIni.get(),
                         .markChanged = markChanged});
  };
  Commands::Hooks().customize = [this, markChanged] {
    const auto* tree = Get<QTreeWidget>("tvElecTree");
    const QTreeWidgetItem* node = tree->currentItem();
    const auto selected = SelectedNode();
    const std::string tag = selected ? std::string(ui::NodeTag(selected->first)) : std::string();
    // The spare-list key is built from the current node's text, its parent's and the first
    // top-level node's; for a top-level node the parent text is empty.
    ShowSpareParamDialog(
        {.owner = this,
         .nodeTag = tag,
         .itemKey = SpareListKey(tag, Text(node), Text(node ? node->parent() : nullptr),
                                 Text(tree->topLevelItem(0))),
         .page = &Controls(),
         .ini = gXmlIni.get(),
         .markChanged = markChanged});
  };
}

// Emptied std::function members make SaveAsDefault, the dialog buttons and the output callbacks do
// nothing.
void MainEDM::DisconnectCommands() {
  Commands::Defaults() = {};
  Commands::Hooks() = {};
  OnOutputAll = nullptr;
  OnOutputElement = nullptr;
}

}  // namespace sparvo
