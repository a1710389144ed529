// The command row, the Output command with its options, the popup's output actions and the
// value-list edit buttons, on the sample through the stand-in host, with scripted dialogs and a
// scripted program starter.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostGlobals.h"
#include "host/HostTree.h"
#include "host/JqReportImpl.h"
#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "output/Family.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "support/TestFiles.h"
#include "ui/main/Commands.h"
#include "ui/main/MainEDM.h"
#include "ui/main/OutputCommand.h"
#include "util/LoadLocalization.h"
#include "util/Registry.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

// The fixed first sentence of the creation-failure message; several tests match only this prefix
// with rfind(..., 0) == 0, because the full message adds a second line after it.
const std::string kCannotCreate =
    "Cannot create output file. Make sure that the file is not in use by another application.";

// Text 4512 with the line that names the file the system refused and gives its reason.
std::string CannotCreate(const fs::path& path, int error) {
  // Builds the exact expected text: the fixed sentence, a newline, the path as asked for, ": " and
  // the C library's text for the error number, e.g. out/plain/job.file with ENOTDIR.
  return kCannotCreate + "\n" + path.string() + ": " + std::strerror(error);
}

// Each test gets a fresh temporary install folder, a copy of the sample document, scripted
// services and an already open main window, and TearDown undoes all of it.
class OutputCommandTest : public ::testing::Test {
 protected:
  // The window host handed to JqReportImpl: when the edit call asks to show the main window, it
  // builds and loads a MainEDM into the fixture's window field, so no modal loop runs.
  class Windows : public WindowHost {
   public:
    explicit Windows(OutputCommandTest& test) : test_(test) {}
    // Assigning the unique_ptr destroys any earlier window, which matters because the Ok/Cancel
    // test calls Open() again after closing.
    void ShowMainWindow() override {
      test_.window = std::make_unique<MainEDM>();
      test_.window->Load();
    }

   private:
    // A reference only: the fixture outlives every Windows object that Open() creates.
    OutputCommandTest& test_;
  };

  // Order matters here: the services are registered before the document and session exist, and
  // gObjectFactory is set before Open(), so the edit call finds the session's factory.
  void SetUp() override {
    // rootE is the temporary install folder; converter programs are looked up under rootE /
    // "Sparvo", which the converter test fills.
    rootE = install.path();
    standin::InstallHostData(fs::path(SPARVO_SOURCE_DIR) / "data", rootE);
    SetMessageService(messages);
    SetSettingsStore(settings);
    SetFileDialogService(dialogs);
    SetFolderBrowserService(browser);
    SetProgramService(programs);
    const fs::path copy = rootE / "mould-insert.json";
    // A copy is loaded, so writes to the document never touch the sample in the source tree; the
    // copy's folder is also the initialDir the save dialog must offer.
    fs::copy_file(fs::path(SPARVO_SOURCE_DIR) / "data/samples/mould-insert.json", copy);
    document = standin::Document::Load(copy);
    session = std::make_unique<standin::HostSession>(document);
    // The no-op deleter leaves the factory owned by session, so the global points into session and
    // must not be used once session is gone.
    gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session->Factory(), [](auto*) {});
    Open();
  }

  // The host's edit call, without the modal loop.
  void Open() {
    // EditSparvo shows the window through Windows, which captures *this, so window is set by the
    // time the call returns; the tree is read through Utils::LoadHostTree.
    JqReportImpl reporter(std::make_shared<Windows>(*this),
                          [](const auto& root) { return Utils::LoadHostTree(root); });
    reporter.EditSparvo(session->TreeRoot(), "");
    // An ASSERT in a void helper only leaves Open(); the failure is still recorded for the calling
    // test.
    ASSERT_NE(window, nullptr);
  }

  // Undoes SetUp roughly in reverse: the window goes first, so nothing it holds outlives the
  // services and globals cleared after it.
  void TearDown() override {
    window.reset();
    // Hooks and Defaults are static and tests store lambdas that capture locals, so clearing them
    // keeps later tests from calling into dead stack frames.
    Commands::Hooks() = {};
    Commands::Defaults() = {};
    SetMessageService(nullptr);
    SetSettingsStore(nullptr);
    SetFileDialogService(nullptr);
    SetFolderBrowserService(nullptr);
    SetProgramService(nullptr);
    LoadLocalization::FreeResourceLibrary();
    ResetHostGlobals();
    ResetTreeGlobals();
  }

  // Finds a named control of the loaded window; kNoIndex asks for a control that is not part of an
  // array.
  template <class W = QWidget>
  W* Control(std::string_view name, int index = ui::kNoIndex) const {
    return window->Get<W>(name, index);
  }
  void ChooseMachine(MachineFamily family) {
    // Relies on the combo's item order matching the numeric values of MachineFamily.
    Control<QComboBox>("cmbxMachines")->setCurrentIndex(static_cast<int>(family));
  }
  void Click(std::string_view name, int index = ui::kNoIndex) {
    // A real mouse event through QTest, so the button's signals fire as for a user; a disabled
    // button receives no mouse press, so the click then does nothing.
    QTest::mouseClick(Control<QAbstractButton>(name, index), Qt::LeftButton);
  }
  // Multi-file mode as the layout offers it for the machines that have it.
  void TickMultiFiles() {
    // Shown first so the click reaches the check box whatever the chosen machine's layout did with
    // it.
    Control("chkOutput", 1)->show();
    Click("chkOutput", 1);
  }
  std::vector<std::string> Texts() const {
    // The texts of every message shown so far, in order, for exact comparisons and readable
    // failure output.
    std::vector<std::string> texts;
    for (const auto& shown : messages->shown()) texts.push_back(shown.text);
    return texts;
  }
  std::shared_ptr<SPVItem> Rep(Commands::Representative item) const {
    // Shortcut to the item Commands uses as the representative of a level, e.g. the electrode
    // whose parameters a button edits.
    return Commands::RepresentativeItem(item);
  }

  // Keeps registry writes, such as the RootE values set in the converter test, out of the real
  // registry.
  test::TempRegistry registry;
  test::TempDir install;
  // An empty folder for written files; the save-dialog test checks it is still empty after every
  // cancelled dialog.
  test::TempDir out;
  fs::path rootE;
  // Scripted services: a test queues answers before the action that asks, then reads back what was
  // asked, shown or started.
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
  std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
  std::shared_ptr<ScriptedFolderBrowser> browser = std::make_shared<ScriptedFolderBrowser>();
  std::shared_ptr<ScriptedPrograms> programs = std::make_shared<ScriptedPrograms>();
  std::shared_ptr<standin::Document> document;
  std::unique_ptr<standin::HostSession> session;
  std::unique_ptr<MainEDM> window;
};

// ---------------------------------------------------------------------------------------------
// The save dialog.

TEST_F(OutputCommandTest, TheSaveDialogOffersEachMachinesFilterAndTheComponentsName) {
  const struct {
    MachineFamily machine;
    std::string filter;
  } cases[] = {
      {MachineFamily::Standard, "ERP format *erp| *.erp"},
      {MachineFamily::Agie, "AGIE format *erp| *.erp"},
      {MachineFamily::Ingersoll,
       "Ingersoll format *zjq| *.zjq|Ingersoll standard format *ing| *.ing|Ingersoll minimal "
       "format *ing| *.ing|"},
      {MachineFamily::Makino, "Makino format *epx| *.epx"},
      {MachineFamily::Charmilles, "Charmilles format *txt| *.txt"},
      {MachineFamily::CharmillesDpc, "Charmilles DPControl format *xmlj| *.xmlj"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.filter);
    ChooseMachine(row.machine);
    // An empty queued result stands for a cancelled dialog, after which the command must write no
    // file and show no message; both are checked after the loop.
    dialogs->Queue({});  // cancelled: nothing written, nothing said
    Click("cmdOutput");
    // The last request is this iteration's, since each click asks exactly once.
    const auto& request = dialogs->asked().back().request;
    EXPECT_TRUE(dialogs->asked().back().save);
    EXPECT_EQ(request.filter, row.filter);
    // The proposed file name is the root item's name, and the proposed folder is the one holding
    // the document copy.
    EXPECT_EQ(request.fileName, gItems->Item(gRootName)->ItemName);
    EXPECT_EQ(request.initialDir, document->path().parent_path().string())
        << "the document's folder";
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.title, "Output Data to File");
  }
  EXPECT_TRUE(messages->shown().empty());
  EXPECT_TRUE(fs::is_empty(out.path()));
}

// The Mitsubishi filter embeds the stored SPV::MTSB_EPX_VER text and takes its extension from it:
// the two EPX versions give epx, while *.NC and Default give nc.
TEST_F(OutputCommandTest, TheMitsubishiFilterCarriesTheStoredVersion) {
  ChooseMachine(MachineFamily::Mitsubishi);
  const auto version = gItems->Item(gRootName)->Params->Item("SPV::MTSB_EPX_VER");
  const struct {
    std::string stored, filter;
  } cases[] = {
      {"*.EPX version 0,9", "Mitsubishi format (Ver *.EPX version 0,9) *epx| *.epx"},
      {"*.EPX version 1,0", "Mitsubishi format (Ver *.EPX version 1,0) *epx| *.epx"},
      {"*.NC", "Mitsubishi format (Ver *.NC) *nc| *.nc"},
      {"Default", "Mitsubishi format (Ver Default) *nc| *.nc"},
  };
  for (const auto& row : cases) {
    // Writing through the parameter changes the value the filter is built from at the next click.
    version->Value = row.stored;
    dialogs->Queue({});
    Click("cmdOutput");
    EXPECT_EQ(dialogs->asked().back().request.filter, row.filter);
  }
}

// Returning exactly the proposed name, the root item's name, counts as no choice and yields ""; a
// different path comes back unchanged.
TEST_F(OutputCommandTest, GetOutputFileGivesNothingWhenTheNameComesBackUnchanged) {
  dialogs->Queue({gItems->Item(gRootName)->ItemName, 1});
  EXPECT_EQ(window->GetOutputFile("X *x| *.x"), "");
  dialogs->Queue({(out.path() / "a.x").string(), 1});
  EXPECT_EQ(window->GetOutputFile("X *x| *.x"), (out.path() / "a.x").string());
}

// ---------------------------------------------------------------------------------------------
// One file.

TEST_F(OutputCommandTest, EachMachineWritesWhatItsWriterWritesForTheWholeComponent) {
  // Walks the families by index, relying on MachineFamily and Output::FamilyAt sharing one order.
  for (int index = 0; index < Output::kFamilyCount; ++index) {
    const Output::Family& family = *Output::FamilyAt(index);
    SCOPED_TRACE(std::string(family.name));
    ChooseMachine(static_cast<MachineFamily>(index));
    // The same name in two folders: a job may carry its file's name.
    const std::string name = "job" + std::to_string(index) + ".file";
    fs::create_directories(out.path() / "window");
    fs::create_directories(out.path() / "direct");
    const fs::path viaWindow = out.path() / "window" / name;
    const fs::path direct = out.path() / "direct" / name;
    // Filter index 1 picks the first entry of the offered filter.
    dialogs->Queue({viaWindow.string(), 1});
    Click("cmdOutput");
    ASSERT_TRUE(fs::exists(viaWindow)) << testing::PrintToString(Texts());
    // Calling the family's writer directly with filter index 1 gives the reference content the
    // window's output must match byte for byte.
    ASSERT_TRUE(family.WriteFile(direct, 1));
    EXPECT_EQ(ReadFile(viaWindow), ReadFile(direct));
    // Guards against both files being empty, which would make the equality above pass trivially.
    EXPECT_FALSE(ReadFile(viaWindow).empty());
  }
}

// For Ingersoll the filter entry chosen in the dialog, 1 to 3, picks the variant; each result must
// equal the writer called with that same index.
TEST_F(OutputCommandTest, TheIngersollVariantIsTheChosenFilterEntry) {
  ChooseMachine(MachineFamily::Ingersoll);
  fs::create_directories(out.path() / "window");
  fs::create_directories(out.path() / "direct");
  const auto& family = *Output::FamilyAt(static_cast<int>(MachineFamily::Ingersoll));
  for (const int variant : {1, 2, 3}) {
    const fs::path viaWindow = out.path() / "window" / std::to_string(variant);
    dialogs->Queue({viaWindow.string(), variant});
    Click("cmdOutput");
    const fs::path direct = out.path() / "direct" / std::to_string(variant);
    ASSERT_TRUE(family.WriteFile(direct, static_cast<Output::FilterIndex>(variant)));
    EXPECT_EQ(ReadFile(viaWindow), ReadFile(direct)) << variant;
  }
  // Shows variants 2 and 3 really differ, so a writer that ignored the index would be caught.
  EXPECT_NE(ReadFile(out.path() / "window" / "2"), ReadFile(out.path() / "window" / "3"));
}

TEST_F(OutputCommandTest, AFileThatCannotBeWrittenIsText4512AndStartsNothing) {
  // chkOutput 0 is the open-after-writing option; with it ticked, a failed write must still start
  // no program.
  Click("chkOutput", 0);
  // missing-folder is never created, so the file cannot be opened for writing.
  dialogs->Queue({(out.path() / "missing-folder" / "job.erp").string(), 1});
  Click("cmdOutput");
  ASSERT_EQ(messages->shown().size(), 1u);
  // Prefix check only, since the message also carries a line with the path and reason.
  EXPECT_EQ(messages->shown()[0].text.rfind(kCannotCreate, 0), 0u);
  EXPECT_EQ(messages->shown()[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(programs->started().empty());
}

// Text 4512 as it stands, then a line of its own with the file asked for and the system's reason:
// for every machine's writer, through the Output button and the popup's output of a node.
TEST_F(OutputCommandTest, AFileThatCannotBeCreatedIsNamedWithTheSystemsReason) {
  // Rows set the machine and, for Mitsubishi, the stored version, so each of the three Mitsubishi
  // writers is driven into the same failure.
  const auto version = gItems->Item(gRootName)->Params->Item("SPV::MTSB_EPX_VER");
  const struct {
    MachineFamily machine;
    std::string mitsubishiKind;
  } cases[] = {
      {MachineFamily::Standard, ""},
      {MachineFamily::Agie, ""},
      {MachineFamily::Mitsubishi, "*.NC"},
      {MachineFamily::Mitsubishi, "*.EPX version 0,9"},
      {MachineFamily::Mitsubishi, "*.EPX version 1,0"},
      {MachineFamily::Ingersoll, ""},
      {MachineFamily::Makino, ""},
      {MachineFamily::Charmilles, ""},
      {MachineFamily::CharmillesDpc, ""},
  };
  // A folder whose parent is a regular file cannot be written, even by root.
  test::WriteFile(out.path() / "plain", "a file, not a folder");
  // out/plain is a regular file, so creating plain/job.file fails with ENOTDIR for every writer.
  const fs::path file = out.path() / "plain" / "job.file";
  for (const auto& row : cases) {
    ChooseMachine(row.machine);
    if (!row.mitsubishiKind.empty()) version->Value = row.mitsubishiKind;
    const std::string machine = OutputCommand::MachineName(*window);
    SCOPED_TRACE(machine + " " + row.mitsubishiKind);
    // The failure closes the run; a writer's warning about the values may come before it.
    std::size_t shown = messages->shown().size();
    dialogs->Queue({file.string(), 1});
    Click("cmdOutput");
    ASSERT_GT(messages->shown().size(), shown);
    EXPECT_EQ(messages->shown().back().text, CannotCreate(file, ENOTDIR));
    EXPECT_EQ(messages->shown().back().icon, MsgIcon::Critical);

    // HasElementOutput is asked with the name the window reports; machines without node output
    // skip the popup path.
    if (!OutputCommand::HasElementOutput(machine)) continue;
    shown = messages->shown().size();
    dialogs->Queue({file.string(), 1});
    OutputCommand::OutputElement(*window, *Rep(Commands::Representative::Electrode),
                                 Output::Level::Electrode);
    ASSERT_GT(messages->shown().size(), shown);
    EXPECT_EQ(messages->shown().back().text, CannotCreate(file, ENOTDIR));
  }
  // None of the failed runs may have replaced or truncated the regular file.
  EXPECT_EQ(test::ReadFile(out.path() / "plain"), "a file, not a folder");
}

TEST_F(OutputCommandTest, OpenOutputFileStartsTheUsersEditorWithTheFileAsOneArgument) {
  // The blank, semicolon and $( ) would be split or expanded by a shell, so the check below proves
  // the file reaches the program as one argument.
  const fs::path file = out.path() / "with blank; $(x).erp";
  const test::ProgramsOnPath found({"my-visual", "my-editor", "xdg-open"});
  // Choice order: a set VISUAL wins over EDITOR, an unset VISUAL falls to EDITOR, and an empty
  // VISUAL with no EDITOR falls back to xdg-open.
  const struct {
    std::optional<std::string> visual, editor;
    std::string expected;
  } cases[] = {
      {"my-visual", "my-editor", "my-visual"},
      {std::nullopt, "my-editor", "my-editor"},
      {"", std::nullopt, "xdg-open"},
  };
  Click("chkOutput", 0);
  for (const auto& row : cases) {
    test::ScopedEnv visual("VISUAL", row.visual);
    test::ScopedEnv editor("EDITOR", row.editor);
    dialogs->Queue({file.string(), 1});
    Click("cmdOutput");
    ASSERT_FALSE(programs->started().empty());
    EXPECT_EQ(programs->started().back(),
              (std::vector<std::string>{found(row.expected), file.string()}));
  }
  EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OutputCommandTest, OpenOutputFileWithNoViewerFoundSaysWhatToSet) {
  // No program is resolvable and VISUAL names none, so the file is still written, nothing starts
  // and the single message names the file and the variables to set.
  const test::ProgramsOnPath none({});
  const test::ScopedEnv visual("VISUAL", "no-such-editor");
  const test::ScopedEnv editor("EDITOR", std::nullopt);
  const fs::path file = out.path() / "job.erp";
  Click("chkOutput", 0);
  dialogs->Queue({file.string(), 1});
  Click("cmdOutput");
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(programs->started().empty());
  ASSERT_EQ(messages->shown().size(), 1u);
  const std::string& text = messages->shown()[0].text;
  EXPECT_NE(text.find(file.string()), std::string::npos) << text;
  EXPECT_NE(text.find("Set VISUAL or EDITOR"), std::string::npos) << text;
}

// ---------------------------------------------------------------------------------------------
// Converter programs of "<Standard>".

TEST_F(OutputCommandTest, ConvertersAreTheExeFilesOfTheSparvoFolder) {
  // Only regular .exe files directly in the folder count: the directory named sub.exe, notes.txt
  // and the dot-file are left out.
  const fs::path folder = rootE / "Sparvo";
  fs::create_directories(folder / "sub.exe");
  for (const char* name : {"b-conv.exe", "a conv.exe", "notes.txt", ".hidden.exe"}) {
    std::ofstream(folder / name) << "x";
  }
  // Names come back without .exe and sorted, so "a conv", blank kept, precedes "b-conv".
  EXPECT_EQ(OutputCommand::ConverterPrograms(), (std::vector<std::string>{"a conv", "b-conv"}));

  ChooseMachine(MachineFamily::Standard);
  Control("chkOutput", 1)->show();
  Control<QCheckBox>("chkOutput", 1)->setChecked(true);
  // With multi-file ticked, filling the list shows cmbCharm 4 with its first entry selected and
  // hides and unticks the multi-file box.
  window->FillCustomizeExeList();
  auto* list = Control<QComboBox>("cmbCharm", 4);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentText(), "a conv");
  EXPECT_TRUE(ui::IsShown(list));
  EXPECT_FALSE(ui::IsShown(Control("chkOutput", 1)));
  EXPECT_FALSE(Control<QCheckBox>("chkOutput", 1)->isChecked());

  // Without "Open Output File" the chosen converter gets the written file.
  list->setCurrentIndex(1);
  const fs::path file = out.path() / "job.erp";
  dialogs->Queue({file.string(), 1});
  Click("cmdOutput");
  // Index 1 is b-conv; it is started with its full path and the written file as its single
  // argument.
  ASSERT_EQ(programs->started().size(), 1u);
  EXPECT_EQ(programs->started()[0],
            (std::vector<std::string>{(folder / "b-conv.exe").string(), file.string()}));

  // The popup's element output never starts a converter.
  dialogs->Queue({file.string(), 1});
  OutputCommand::OutputElement(*window, *Rep(Commands::Representative::Electrode),
                               Output::Level::Electrode);
  // Still one: node output from the popup leaves the converter alone.
  EXPECT_EQ(programs->started().size(), 1u);
}

TEST_F(OutputCommandTest, NoConverterListWithoutAnAbsoluteRootE) {
  // Both an empty and a relative RootE give no converter folder and so no programs.
  for (const std::string root : {"", "relative/folder"}) {
    Registry::SetRegString(Registry::Hive::LocalMachine, Registry::kHostKey, "RootE", root);
    EXPECT_TRUE(OutputCommand::ConverterFolder().empty()) << root;
    EXPECT_TRUE(OutputCommand::ConverterPrograms().empty()) << root;
  }
}

// ---------------------------------------------------------------------------------------------
// Multi files.

TEST_F(OutputCommandTest, MultiFilesShowsTheFolderControlsAndClearsOpenOutputFile) {
  // Open-after-writing is ticked first to show that entering multi-file mode unticks and disables
  // it.
  ChooseMachine(MachineFamily::Makino);
  auto* open = Control<QCheckBox>("chkOutput", 0);
  open->setChecked(true);
  TickMultiFiles();
  // The destination and subfolder fields, their labels and the browse button all become visible.
  for (const auto& [name, index] : {std::pair<const char*, int>{"lblMachines", 1},
                                    {"txtFolderName", 0},
                                    {"lblMachines", 2},
                                    {"txtFolderName", 1},
                                    {"cmdBrowse", ui::kNoIndex}}) {
    EXPECT_TRUE(ui::IsShown(Control(name, index))) << name << index;
  }
  EXPECT_FALSE(open->isChecked());
  EXPECT_FALSE(open->isEnabled());
  // Leaving multi-file mode hides the folder fields and enables the option again without ticking
  // it.
  Click("chkOutput", 1);
  EXPECT_FALSE(ui::IsShown(Control("txtFolderName", 1)));
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FALSE(open->isChecked());
}

TEST_F(OutputCommandTest, AMultiFileRunIntoAnExistingFolderAsksAndActsOnTheAnswer) {
  ChooseMachine(MachineFamily::Makino);
  TickMultiFiles();
  // Field 1 holds the destination folder and field 0 the subfolder name; out/jobs already exists
  // with an older file, so the run must ask first.
  Control<QLineEdit>("txtFolderName", 1)->setText(QString::fromStdString(out.path().string()));
  Control<QLineEdit>("txtFolderName", 0)->setText("jobs");
  const fs::path folder = out.path() / "jobs";
  fs::create_directories(folder);
  std::ofstream(folder / "old.m") << "earlier run";

  // Answering No leaves everything: no save dialog, the old file kept, and the question as the
  // only message.
  messages->Queue(MsgAnswer::No);
  Click("cmdOutput");
  EXPECT_TRUE(dialogs->asked().empty()) << "no save dialog in multi-file mode";
  EXPECT_TRUE(fs::exists(folder / "old.m"));
  ASSERT_EQ(messages->shown().size(), 1u) << "the question alone";

  // Yes clears the folder and writes; Ok answers the closing message, which is the third overall
  // and starts with the number of files written followed by a blank.
  messages->Queue(MsgAnswer::Yes);
  messages->Queue(MsgAnswer::Ok);
  Click("cmdOutput");
  EXPECT_FALSE(fs::exists(folder / "old.m"));
  // The entries now in the folder, the count the closing message must begin with, e.g. 12 files
  // gives "12 ...".
  const auto count = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  EXPECT_GT(count, 0);
  ASSERT_EQ(messages->shown().size(), 3u);
  EXPECT_EQ(messages->shown()[2].text.rfind(std::to_string(count) + " ", 0), 0u);
  EXPECT_TRUE(programs->started().empty());
}

// The output folder of a multi-file run named with the reason it cannot be created.
TEST_F(OutputCommandTest, AMultiFileFolderThatCannotBeCreatedIsNamedWithTheSystemsReason) {
  // The destination is a regular file, so creating destination/jobs fails with ENOTDIR and the
  // message names that subfolder path.
  ChooseMachine(MachineFamily::Makino);
  TickMultiFiles();
  test::WriteFile(out.path() / "plain", "a file, not a folder");
  const fs::path destination = out.path() / "plain";
  Control<QLineEdit>("txtFolderName", 1)->setText(QString::fromStdString(destination.string()));
  Control<QLineEdit>("txtFolderName", 0)->setText("jobs");
  Click("cmdOutput");
  ASSERT_EQ(messages->shown().size(), 1u);
  EXPECT_EQ(messages->shown()[0].text, CannotCreate(destination / "jobs", ENOTDIR));
  EXPECT_EQ(messages->shown()[0].icon, MsgIcon::Critical);
}

TEST_F(OutputCommandTest, TheFolderBrowserSetsTheDestinationUnlessCancelled) {
  auto* destination = Control<QLineEdit>("txtFolderName", 1);
  destination->setText("/start");
  // An empty answer means cancel: the field keeps /start. The browser starts from the field's text
  // and asks for folders only.
  browser->Queue("");
  Click("cmdBrowse");
  EXPECT_EQ(destination->text(), "/start");
  EXPECT_EQ(browser->asked().back().initialFolder, "/start");
  EXPECT_FALSE(browser->asked().back().includeFiles);
  browser->Queue("/chosen");
  Click("cmdBrowse");
  EXPECT_EQ(destination->text(), "/chosen");
}

// ---------------------------------------------------------------------------------------------
// The popup's output actions.

TEST_F(OutputCommandTest, ElementOutputIsOfferedPerMachine) {
  const auto version = gItems->Item(gRootName)->Params->Item("SPV::MTSB_EPX_VER");
  // With version 1,0 Mitsubishi offers node output; after switching to *.NC it no longer does.
  version->Value = "*.EPX version 1,0";
  const struct {
    MachineFamily machine;
    bool offered;
    std::string filter;
  } cases[] = {
      {MachineFamily::Standard, true, "ERP format *erp| *.erp"},
      {MachineFamily::Agie, true, "AGIE format *erp| *.erp"},
      {MachineFamily::Mitsubishi, true, "Mitsubishi format (Ver *.EPX version 1,0) *epx| *.epx"},
      {MachineFamily::Makino, true, "Makino format *epx| *.epx"},
      {MachineFamily::Charmilles, true, "Charmilles format *txt| *.txt"},
      {MachineFamily::CharmillesDpc, false, ""},
  };
  for (const auto& row : cases) {
    // The name comes from ui::MachineName, the same text the window reports for a family.
    const std::string name(ui::MachineName(static_cast<ui::MachineFamily>(row.machine)));
    EXPECT_EQ(OutputCommand::HasElementOutput(name), row.offered) << name;
    EXPECT_EQ(OutputCommand::FilterByMachine(name), row.filter) << name;
  }
  // A name no family has is never offered.
  EXPECT_FALSE(OutputCommand::HasElementOutput("unknown"));
  version->Value = "*.NC";
  EXPECT_FALSE(OutputCommand::HasElementOutput("MITSUBISHI"));
}

TEST_F(OutputCommandTest, ElementOutputWritesTheNodeAndAFailureKeepsTheUsersFile) {
  ChooseMachine(MachineFamily::Standard);
  // The electrode's output must equal the writer's node output and carry no [COMPONENT] section,
  // so only the node is written.
  const auto electrode = Rep(Commands::Representative::Electrode);
  const fs::path file = out.path() / "electrode.erp";
  dialogs->Queue({file.string(), 1});
  OutputCommand::OutputElement(*window, *electrode, Output::Level::Electrode);
  fs::create_directories(out.path() / "direct");
  const fs::path direct = out.path() / "direct" / "electrode.erp";
  // FamilyAt(0) is Standard, the chosen machine, by the shared order.
  ASSERT_TRUE(Output::FamilyAt(0)->WriteNodeFile(direct, *electrode, Output::Level::Electrode));
  EXPECT_EQ(ReadFile(file), ReadFile(direct));
  EXPECT_EQ(ReadFile(file).find("[COMPONENT]"), std::string::npos);

  // A machine without per-node output fails before it touches the chosen file.
  ChooseMachine(MachineFamily::CharmillesDpc);
  // The file is filled beforehand to show that the CharmillesDpc node output fails without
  // overwriting it, while still showing the creation message.
  std::ofstream(file, std::ios::binary) << "the user's file";
  dialogs->Queue({file.string(), 1});
  OutputCommand::OutputElement(*window, *electrode, Output::Level::Electrode);
  EXPECT_EQ(ReadFile(file), "the user's file");
  ASSERT_EQ(messages->shown().size(), 1u);
  EXPECT_EQ(messages->shown()[0].text.rfind(kCannotCreate, 0), 0u);
}

TEST_F(OutputCommandTest, OutputAllIsTheOutputButton) {
  ChooseMachine(MachineFamily::Agie);
  const fs::path file = out.path() / "all.erp";
  dialogs->Queue({file.string(), 1});
  // OutputAll acts as the Output button: the same AGIE filter is offered and the file is written.
  OutputCommand::OutputAll(*window);
  EXPECT_EQ(dialogs->asked().back().request.filter, "AGIE format *erp| *.erp");
  EXPECT_TRUE(fs::exists(file));
}

// ---------------------------------------------------------------------------------------------
// Command buttons.

TEST_F(OutputCommandTest, ExportStaysDisabledAndAddParamsWaitsForItsDialog) {
  // cmd_Array 4 stays disabled; the three cmdAddFld buttons are enabled by hand so their clicks
  // reach the customize hook, once per button.
  EXPECT_FALSE(Control("cmd_Array", 4)->isEnabled());
  EXPECT_TRUE(Control("cmdAGElSecArea")->isEnabled());
  EXPECT_TRUE(Control("cmdINGRlSecArea")->isEnabled());
  int opened = 0;
  Commands::Hooks().customize = [&] { ++opened; };
  for (const int index : {0, 1, 2}) {
    Control("cmdAddFld", index)->setEnabled(true);
    Click("cmdAddFld", index);
  }
  EXPECT_EQ(opened, 3);
}

TEST_F(OutputCommandTest, ExportWritesTheExchangeFileAfterTheDialog) {
  // A cancelled export still shows the XML filter; a chosen path then gets the file.
  dialogs->Queue({});
  window->ExportXmlFile();
  EXPECT_EQ(dialogs->asked().back().request.filter, "QVR format *xml| *.xml");
  const fs::path file = out.path() / "export.xml";
  dialogs->Queue({file.string(), 1});
  window->ExportXmlFile();
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(OutputCommandTest, SaveAsDefaultAsksThenStoresTheLevelsDefaults) {
  std::vector<Output::Level> saved;
  std::pair<Output::Level, std::string> selected{Output::Level::Ucs, ""};
  // The selectedNode hook decides the level and node; savePageDefaults records each level it is
  // asked to save.
  Commands::Defaults().selectedNode = [&] { return std::optional(selected); };
  Commands::Defaults().savePageDefaults = [&](Output::Level level, SPVItem&) {
    saved.push_back(level);
  };
  // A UCS has no defaults: the question is asked, but Yes saves nothing.
  messages->Queue(MsgAnswer::Yes);
  Click("cmd_Array", 3);
  EXPECT_TRUE(saved.empty()) << "a UCS has no defaults";
  EXPECT_EQ(Texts(), std::vector<std::string>{"Save As Default?"});

  selected = {Output::Level::Component, gRootName};
  messages->Queue(MsgAnswer::No);
  Click("cmd_Array", 3);
  EXPECT_TRUE(saved.empty());

  // The location named by the electrode's first relation is selected; Yes saves Location once and,
  // on success, adds no message after the question.
  const auto location = Rep(Commands::Representative::Location);
  location->Params->Item("RAVODAV::SPARE_1")->DefaultVal = "from the page";
  selected = {Output::Level::Location,
              Rep(Commands::Representative::Electrode)->Relations->Item(1L)->ItemName};
  messages->Queue(MsgAnswer::Yes);
  Click("cmd_Array", 3);
  EXPECT_EQ(saved, std::vector<Output::Level>{Output::Level::Location});
  EXPECT_EQ(messages->shown().size(), 3u) << "no message after a saved file";

  // A defaults file that cannot be written is said as such, not as a job file.
  const fs::path file = gXmlIni->Path();
  // Replacing the defaults file with a directory makes the save fail; each click adds the question
  // and the error, hence 5, then 7.
  fs::remove(file);
  fs::create_directory(file);
  messages->Queue(MsgAnswer::Yes);
  Click("cmd_Array", 3);
  ASSERT_EQ(messages->shown().size(), 5u);
  EXPECT_EQ(messages->shown()[4].text, "The defaults file " + file.string() +
                                           " could not be written: the defaults are not saved.");
  // Without a defaults file object the message has no path to name.
  gXmlIni.reset();
  messages->Queue(MsgAnswer::Yes);
  Click("cmd_Array", 3);
  ASSERT_EQ(messages->shown().size(), 7u);
  EXPECT_EQ(messages->shown()[6].text,
            "The defaults file could not be written: the defaults are not saved.");
}

TEST_F(OutputCommandTest, OkWritesAndClosesCancelWritesNothingAndTheNextEditReadsTheValues) {
  // cmd_Array 0 closes without storing; cmd_Array 2 stores and closes; a later Open must read the
  // stored folder name back into the field.
  const auto folderName = [this] { return document->root().GetNamedValue("RAVODAV::FOLDER_NAME"); };
  Control<QLineEdit>("txtFolderName", 0)->setText("NOT-STORED");
  Click("cmd_Array", 0);
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_NE(folderName(), Variant("NOT-STORED"));

  Open();
  EXPECT_NE(Control<QLineEdit>("txtFolderName", 0)->text(), "NOT-STORED");
  Control<QLineEdit>("txtFolderName", 0)->setText("CORE-JOBS");
  Click("cmd_Array", 2);
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(folderName(), Variant("CORE-JOBS"));

  Open();
  EXPECT_EQ(Control<QLineEdit>("txtFolderName", 0)->text(), "CORE-JOBS");
  EXPECT_TRUE(messages->shown().empty());
}

// ---------------------------------------------------------------------------------------------
// Value-list edit buttons.

TEST_F(OutputCommandTest, EachValueListButtonEditsItsComboWithTheRepresentativesParameter) {
  const QComboBox* editedCombo = nullptr;
  const Parameter* editedParameter = nullptr;
  // The hook records which combo and parameter a button passed; each row names the button, its
  // combo, the attribute and the representative owning that parameter.
  Commands::Hooks().editComboBox = [&](QComboBox& combo, Parameter& parameter) {
    editedCombo = &combo;
    editedParameter = &parameter;
  };
  using R = Commands::Representative;
  const struct {
    std::string_view button;
    int buttonIndex;
    std::string_view combo;
    int comboIndex;
    std::string_view attribute;
    R item;
  } buttons[] = {
      {"cmdMaterialEd", -1, "cmbxCompMaterial", -1, "RAVODAV::MATERIAL", R::Component},
      {"cmdWrkQulTargEd", -1, "cmbxAGWP_QltyTrgt", -1, "SPV::AGIE_QLT_TRG", R::Component},
      {"cmdMaterialElEd", -1, "cmbxElMaterial", 0, "RAVODAV::MATERIAL", R::Electrode},
      {"cmdOrbtTypEd", 1, "cmbxElOrbType", 1, "RAVODAV::ORBIT_TYPE_1", R::Electrode},
      {"cmdOrbtTypEd", 2, "cmbxElOrbType", 2, "RAVODAV::ORBIT_TYPE_2", R::Electrode},
      {"cmdOrbtTypEd", 3, "cmbxElOrbType", 3, "RAVODAV::ORBIT_TYPE_3", R::Electrode},
      {"cmdOrbtTypEd", 4, "cmbxElOrbType", 4, "RAVODAV::ORBIT_TYPE_4", R::Electrode},
      {"cmdOrbtTypEd", 5, "cmbxElMaterial", 1, "RAVODAV::MATERIAL_1", R::Electrode},
      {"cmdOrbtTypEd", 6, "cmbxElMaterial", 2, "RAVODAV::MATERIAL_2", R::Electrode},
      {"cmdOrbtTypEd", 7, "cmbxElMaterial", 3, "RAVODAV::MATERIAL_3", R::Electrode},
      {"cmdOrbtTypEd", 8, "cmbxElMaterial", 4, "RAVODAV::MATERIAL_4", R::Electrode},
      {"cmdHolderTypeEd", -1, "cmbxAGEl_HolderTp", -1, "SPV::AGIE_HOLDER", R::Electrode},
      {"cmdIngrEditLst", 0, "cmbxIngrElec", 8, "SPV::INGR_QLTY_TRGT_VDI", R::Electrode},
      {"cmdIngrEditLst", 2, "cmbxIngrElec", 9, "SPV::INGR_QLTY_TRGT_Ra", R::Electrode},
      {"cmdIngrEditLst", 3, "cmbxIngrElec", 10, "SPV::INGR_QLTY_TRGT_Rmax", R::Electrode},
      {"cmdElQulTargEd", -1, "cmbxAGEl_QltTrgt", -1, "SPV::AGIE_QLTY_TRGT", R::Location},
      {"cmdPlantModEd", -1, "cmbxAGEl_PlanMod", -1, "SPV::AGIE_PLANET_MOD", R::Location},
      {"cmdMTSBDVALEdit", -1, "cmbxMTBSLOC_DVal", -1, "SPV::MTSB_DVAL", R::Location},
      {"cmdMTSBEPAckEdit", -1, "cmbxMTBSLOC_EPack", -1, "SPV::MTSB_EPACK", R::Location},
      {"cmdCharm", 0, "cmbCharm", 0, "SPV::CHRM_ProgName", R::Location},
  };
  for (const auto& row : buttons) {
    SCOPED_TRACE(std::string(row.button) + std::to_string(row.buttonIndex));
    editedCombo = nullptr;
    editedParameter = nullptr;
    auto* button = Control<QAbstractButton>(row.button, row.buttonIndex);
    // The mapping is under test, not the pages' states: the button and its frames are opened.
    for (QWidget* widget = button; widget; widget = widget->parentWidget()) {
      widget->setEnabled(true);
    }
    button->click();
    EXPECT_EQ(editedCombo, Control<QComboBox>(row.combo, row.comboIndex));
    ASSERT_NE(editedParameter, nullptr);
    // Pointer identity: the parameter handed over must be the representative's own object, not a
    // copy.
    EXPECT_EQ(editedParameter, Rep(row.item)->Params->Find(row.attribute).get());
  }
  // The hidden Ingersoll button and the other cmdCharm buttons edit nothing.
  editedCombo = nullptr;
  // Button 1 of cmdIngrEditLst must not reach the hook at all.
  Control<QAbstractButton>("cmdIngrEditLst", 1)->click();
  EXPECT_EQ(editedCombo, nullptr);
}

}  // namespace
}  // namespace sparvo
