/*
 * Runs the main window's output commands. Run and OutputElement first store the shown page, then
 * find the output family by the chosen machine's name. They either write the multi-file set or ask
 * for a path in the save dialog and write one file, showing the failure message when the write
 * fails. After a single file is written, it opens in the editor when chkOutput(0) is ticked;
 * otherwise, for the family at position 0, a converter program from the "Sparvo" folder under the
 * RootE registry value is started on it. FillCustomizeExeList and ShowMultiFileControls keep
 * cmbCharm(4), chkOutput(1) and the folder controls consistent, and both dialogs share
 * gLastFilterIndex.
 */
#include "ui/main/OutputCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <system_error>

#include "host/Calculations.h"
#include "model/Globals.h"
#include "output/Family.h"
#include "platform/Services.h"
#include "platform/Viewer.h"
#include "ui/form/Form.h"
#include "ui/form/WidgetUtils.h"
#include "ui/main/MainEDM.h"
#include "util/LoadLocalization.h"
#include "util/Registry.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::OutputCommand {

namespace {

namespace fs = std::filesystem;

// The suffix a converter's file must carry: ConverterPrograms strips it from the listed names and
// StartConverter adds it back to build the program path.
constexpr std::string_view kConverterExtension = ".exe";

// The save dialog's filter index survives from one use to the next, as the dialog's own state.
int gLastFilterIndex = 1;

// Index 0 is the box that opens the written file and index 1 the multi-file box, as Run,
// AfterSingleFile and ShowMultiFileControls use them.
bool Ticked(const MainEDM& window, int index) {
  return window.Get<QCheckBox>("chkOutput", index)->isChecked();
}

// The save dialog proposes the name of the item stored under gRootName.
std::string ComponentName() {
  return gItems->Item(gRootName)->ItemName;
}

void StartConverter(const MainEDM& window, const std::string& path) {
  const std::string name = window.Get<QComboBox>("cmbCharm", 4)->currentText().toStdString();
  const fs::path folder = ConverterFolder();
  // Nothing starts when no converter folder is configured or the list has no chosen text.
  if (folder.empty() || name.empty()) return;
  const auto programs = ConverterPrograms();
  // Only a program of the folder starts, never a path typed into the list.
  if (std::find(programs.begin(), programs.end(), name) == programs.end()) return;
  // The written file's path is the program's one argument; e.g. folder "/x/Sparvo" and name "Conv"
  // start "/x/Sparvo/Conv.exe" on that path.
  Programs().Start({(folder / (name + std::string(kConverterExtension))).string(), path});
}

// Opening in the editor wins over the converter; the converter runs only when the caller allows it
// and the list holds at least one entry.
void AfterSingleFile(MainEDM& window, const std::string& path, bool converters) {
  if (Ticked(window, 0)) {
    OpenInEditor(path);
  } else if (converters && window.Get<QComboBox>("cmbCharm", 4)->count() > 0) {
    StartConverter(window, path);
  }
}

// The two label and text pairs and the browse button of the multi-file destination are always
// shown or hidden together.
void SetFolderControlsShown(MainEDM& window, bool shown) {
  window.Get<QWidget>("lblMachines", 1)->setVisible(shown);
  window.Get<QWidget>("txtFolderName", 0)->setVisible(shown);
  window.Get<QWidget>("lblMachines", 2)->setVisible(shown);
  window.Get<QWidget>("txtFolderName", 1)->setVisible(shown);
  window.Get<QWidget>("cmdBrowse")->setVisible(shown);
}

}  // namespace

std::string MachineName(const MainEDM& window) {
  // By position: entry 0's text comes from the text library, and a translated one still names
  // the standard machine.
  const auto family = window.Machine();
  // Empty when the window has no machine, and FindFamily then gets "".
  return family ? std::string(ui::MachineName(*family)) : std::string();
}

void OpenInEditor(const std::string& path) {
  // The file is written; when nothing can show it, a message says what to set.
  Viewer::OpenInTextEditor(path);
}

OutputFile GetOutputFile(const std::string& filter) {
  FileDialogRequest request;
  request.title = std::string(kDialogTitle);
  request.filter = filter;
  request.filterIndex = gLastFilterIndex;
  request.fileName = ComponentName();
  request.initialDir = Calculations::ActiveDocumentFolder();
  request.overwritePrompt = true;
  const FileChoice choice = FileDialogs().SaveFile(request);
  // A cancel, or a returned path equal to the bare proposed component name, both give an empty
  // path, which callers take as no file.
  if (choice.path.empty() || choice.path == request.fileName) return {};
  // Only a positive index is remembered, so a dialog reporting 0 keeps the earlier index and the
  // result falls back to filter 1.
  if (choice.filterIndex > 0) gLastFilterIndex = choice.filterIndex;
  return {choice.path, choice.filterIndex > 0 ? choice.filterIndex : 1};
}

// Reads the shared filter index but never updates it.
std::string GetImportFile(const std::string& filter) {
  FileDialogRequest request;
  request.title = std::string(kDialogTitle);
  request.filter = filter;
  request.filterIndex = gLastFilterIndex;
  request.initialDir = Calculations::ActiveDocumentFolder();
  return FileDialogs().OpenFile(request).path;
}

bool MultiFileMode(const MainEDM& window) {
  const auto* box = window.Get<QCheckBox>("chkOutput", 1);
  // A ticked box that is hidden does not count as multi-file mode.
  return ui::IsShown(box) && box->isChecked();
}

void Run(MainEDM& window) {
  // Stores the shown page's edits into its item so the output sees them; skipped when no node's
  // page is shown.
  if (window.sLastSelNode) window.SaveData();
  const std::string machine = MachineName(window);
  const Output::Family* family = Output::FindFamily(machine);
  if (!family) return;
  // Multi-file writing needs no save dialog; it tests the tick alone, not whether the box is
  // shown.
  if (family->HasMultiFiles() && Ticked(window, 1)) {
    family->WriteMultiFiles();
    return;
  }
  const OutputFile file = GetOutputFile(family->Filter());
  if (file.path.empty()) return;
  // The chosen filter index selects the written format; a failed write shows the message and skips
  // both editor and converter.
  if (!family->WriteFile(file.path, static_cast<Output::FilterIndex>(file.filterIndex))) {
    Output::ShowOutputFailure();
    return;
  }
  // Only the family at position 0 may hand its file to a converter.
  AfterSingleFile(window, file.path, family == Output::FamilyAt(0));
}

void OutputAll(MainEDM& window) {
  Run(window);
}

bool HasElementOutput(std::string_view machineName) {
  const Output::Family* family = Output::FindFamily(machineName);
  // False for unknown machines and those without per-node output; Mitsubishi is refused only while
  // its output kind is "*.NC".
  if (!family || !family->HasNodeOutput()) return false;
  // The NC program is written for the whole component only.
  return family != Output::FamilyAt(static_cast<int>(MachineFamily::Mitsubishi)) ||
         Output::GetMitsubishiOutputKind() != "*.NC";
}

std::string FilterByMachine(std::string_view machineName) {
  const Output::Family* family = Output::FindFamily(machineName);
  return family && family->HasNodeOutput() ? family->Filter() : std::string();
}

void OutputElement(MainEDM& window, const SPVItem& item, Output::Level level) {
  // The page is stored before the item is written so the item carries the shown edits.
  window.SaveData();
  const std::string machine = MachineName(window);
  const Output::Family* family = Output::FindFamily(machine);
  if (family && family->HasMultiFiles() && MultiFileMode(window)) {
    family->WriteFilesOfNode(item, level);
    return;
  }
  // With an unknown machine the filter is "" yet the dialog still opens; the write below then
  // fails with the message.
  const OutputFile file = GetOutputFile(FilterByMachine(machine));
  if (file.path.empty()) return;
  // An operation the machine has not got is a failure like any other; the file stays as it was.
  if (!family || !family->WriteNodeFile(file.path, item, level,
                                        static_cast<Output::FilterIndex>(file.filterIndex))) {
    Output::ShowOutputFailure();
    return;
  }
  // No converter here: it takes whole components only.
  if (Ticked(window, 0)) OpenInEditor(file.path);
}

void ShowMultiFileControls(MainEDM& window) {
  const bool multi = MultiFileMode(window);
  SetFolderControlsShown(window, multi);
  auto* open = window.Get<QCheckBox>("chkOutput", 0);
  // Leaving multi-file mode enables "Open Output File" again but does not tick it again.
  if (multi) open->setChecked(false);
  open->setEnabled(!multi);
}

fs::path ConverterFolder() {
  // Read from the local-machine hive; a missing or relative value gives an empty path, which
  // leaves the converter list empty and stops StartConverter.
  const std::string root =
      Registry::GetRegString(Registry::Hive::LocalMachine, Registry::kHostKey, "RootE")
          .value_or("");
  if (root.empty()) return {};
  const fs::path folder(root);
  if (!folder.is_absolute()) return {};
  return folder / "Sparvo";
}

std::vector<std::string> ConverterPrograms() {
  std::vector<std::string> names;
  const fs::path folder = ConverterFolder();
  if (folder.empty()) return names;
  std::error_code error;
  // Errors go to the error_code instead of throwing; the first one ends the loop, keeping the
  // names gathered so far.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string file = entry->path().filename().string();
    // Names starting with a dot count as hidden and are skipped.
    if (file.empty() || file.front() == '.') continue;
    if (!entry->is_regular_file(error) || error) continue;
    // The suffix test is case-sensitive, so "A.EXE" is not listed; a name longer than the suffix
    // leaves a stem, e.g. "a.exe" gives "a".
    if (file.size() <= kConverterExtension.size() || !file.ends_with(kConverterExtension)) {
      continue;
    }
    // The stem is trimmed, and a stem of spaces only is dropped.
    const std::string name = Vb::Trim(file.substr(0, file.size() - kConverterExtension.size()));
    if (!name.empty()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void FillCustomizeExeList(MainEDM& window) {
  auto* list = window.Get<QComboBox>("cmbCharm", 4);
  const bool standard = window.Machine() == MachineFamily::Standard;
  // For any other machine the list keeps its old entries but is hidden below, since converters
  // stays false.
  if (standard) {
    QStringList names;
    for (const std::string& name : ConverterPrograms())
      names.push_back(QString::fromStdString(name));
    ui::FillEntries(list, names);
  }
  const bool converters = standard && list->count() > 0;
  if (converters) {
    auto* multi = window.Get<QCheckBox>("chkOutput", 1);
    multi->setVisible(false);
    multi->setChecked(false);
    SetFolderControlsShown(window, false);
    // The first converter is chosen, so StartConverter has a name to look up.
    list->setCurrentIndex(0);
  }
  list->setVisible(converters);
  window.Get<QWidget>("lblMachines", 3)->setVisible(converters);
}

void OutputCheckBoxClick(MainEDM& window, int index) {
  // Only the multi-file box changes the folder controls; every click refreshes the converter list,
  // which may hide and clear that box again.
  if (index == 1) ShowMultiFileControls(window);
  FillCustomizeExeList(window);
}

void BrowseDestination(MainEDM& window) {
  auto* destination = window.Get<QLineEdit>("txtFolderName", 1);
  const std::string folder =
      ShowFolderDialog::BrowseForFolder(&window, destination->text().toStdString(),
                                        LoadLocalization::Text(kTextBrowseFolder), false, true);
  // The folder replaces txtFolderName(1) only when the dialog returns one; the current text is
  // where the dialog starts.
  if (!folder.empty()) destination->setText(QString::fromStdString(folder));
}

}  // namespace sparvo::OutputCommand
