#pragma once

// The Output command of the main window and its options: the save dialog, the multi-file
// controls, the folder browser, the converter programs of "<Standard>", and the tree popup's
// "Output All" and "Output Element".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"
#include "output/Output.h"

namespace sparvo {

class MainEDM;

namespace OutputCommand {

// The title of the window's save dialogs.
inline constexpr std::string_view kDialogTitle = "Output Data to File";

// The save dialog's file of an output: "" when the user cancelled.
struct OutputFile {
  std::string path;
  int filterIndex = 1;  // the filter chosen in the dialog, from 1
};

// The save dialog with the filter, the overwrite prompt and the component's name as proposed.
OutputFile GetOutputFile(const std::string& filter);
// The open dialog with the filter; "" when cancelled.
std::string GetImportFile(const std::string& filter);

// The output button (and "Output All"): the whole component for the chosen machine.
void Run(MainEDM& window);
// The popup's "Output Element": the item at that level and everything below it.
void OutputElement(MainEDM& window, const SPVItem& item, Output::Level level);
// The popup's "Output All": the output button's command, converter included.
void OutputAll(MainEDM& window);
// The chosen machine's list text, trimmed.
std::string MachineName(const MainEDM& window);
// The popup offers "Output Element" for the machine (trimmed list text) only when this is true.
bool HasElementOutput(std::string_view machineName);
// The save dialog's filter of the popup's output; "" for a machine without per-node output.
std::string FilterByMachine(std::string_view machineName);

// Multi-file mode: "Multi files" shown and ticked.
bool MultiFileMode(const MainEDM& window);
// Shows the folder controls in multi-file mode and clears and disables "Open Output File" then.
void ShowMultiFileControls(MainEDM& window);
// For "<Standard>": lists the converter programs; with any listed, "Multi files" is hidden and
// cleared and the first converter is chosen.
void FillCustomizeExeList(MainEDM& window);
// A click of chkOutput(index).
void OutputCheckBoxClick(MainEDM& window, int index);
// The folder browser for the destination path.
void BrowseDestination(MainEDM& window);

// Opens the written file in the user's editor: $VISUAL, else $EDITOR, else the desktop's
// opener; the path is one argument. When none is found or starts, a message says so.
void OpenInEditor(const std::string& path);

// The folder of the converter programs: RootE's "Sparvo" folder; empty when RootE is empty or
// not an absolute folder.
std::filesystem::path ConverterFolder();
// The ".exe" files of that folder (regular, not hidden), by name without ".exe", sorted.
std::vector<std::string> ConverterPrograms();

}  // namespace OutputCommand
}  // namespace sparvo
