#pragma once

// The main window's command buttons besides Apply, OK and Cancel: Export, "Add\Rmv Params", the
// value-list edit buttons and the Get Area buttons.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/ItemModel.h"
#include "output/Output.h"

class QComboBox;

namespace sparvo {

class MainEDM;

namespace Commands {

// The dialogs the buttons open. Each stays unset until its dialog exists; an unset hook makes
// its buttons do nothing.
struct DialogHooks {
  // The edit-list dialog on a combo box and the parameter whose value list it shows.
  std::function<void(QComboBox& combo, Parameter& parameter)> editComboBox;
  // The spare-parameter dialog of the selected node's level.
  std::function<void()> customize;
};

// What Save As Default needs of the tree and the pages. Until both are set the command does
// nothing.
struct DefaultHooks {
  // The tree's selected node: its level and the key of its item; nullopt when none is selected.
  std::function<std::optional<std::pair<Output::Level, std::string>>()> selectedNode;
  // The shown page's common, machine and spare fields into the item's default values.
  std::function<void(Output::Level level, SPVItem& item)> savePageDefaults;
};
DefaultHooks& Defaults();
DialogHooks& Hooks();

// The item whose value lists a combo box shows: the component, the first electrode (first child
// of the first UCS) or that electrode's first location.
enum class Representative { Component, Electrode, Location };

// A value-list edit button and the combo box, attribute and item it edits.
struct ValueListButton {
  std::string_view button;
  int buttonIndex;
  std::string_view combo;
  int comboIndex;
  std::string_view attribute;
  Representative item;
};
std::span<const ValueListButton> ValueListButtons();

// The representative item; nullptr when the chain of first children breaks.
std::shared_ptr<SPVItem> RepresentativeItem(Representative item);

// Connects the buttons of this file to their handlers.
void Wire(MainEDM& window);

// Save As Default: after the user agreed, the shown page's values become the defaults of the
// selected node's level, in memory and in the defaults file; a file that cannot be saved is
// reported (DefaultsNotWritten). A UCS has no defaults.
void SaveAsDefault();
// The message of a defaults file that could not be written; the path may be empty.
std::string DefaultsNotWritten(const std::string& path);

// Export: the exchange file of the component into a file the user chooses.
void ExportXmlFile(MainEDM& window);

}  // namespace Commands
}  // namespace sparvo
