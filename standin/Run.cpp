#include "standin/Run.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <ostream>
#include <string_view>

#include "host/AddInLoader.h"
#include "standin/Document.h"
#include "standin/GuideWindow.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "standin/PickDialog.h"
#include "standin/Presses.h"
#include "standin/Steps.h"

namespace sparvo::standin {

namespace {

int Register(const CommandLine& line, const HostSetup& setup, std::ostream& out,
             std::ostream& err) {
  const std::filesystem::path library = line.library ? *line.library : setup.defaultLibrary;
  if (library.empty()) {
    err << "torvelin-e: register: no add-in library built beside the host; give --library PATH\n";
    return kExitUsage;
  }
  try {
    const InstallResult installed = InstallHostData(setup.dataSource, setup.installFolder);
    for (const auto& note : installed.notes) out << note << "\n";
    out << "RootE = " << installed.rootE.string() << "\n";
    out << "LocalDataDir = " << installed.localDataDir.string() << "\n";
    RegisterAddIn(library);
  } catch (const std::exception& e) {
    err << "torvelin-e: register: " << e.what() << "\n";
    return kExitFailed;
  }
  out << "registered " << kReporterProgId << " = "
      << std::filesystem::absolute(library).lexically_normal().string() << "\n";
  return kExitOk;
}

int Unregister(std::ostream& out, std::ostream& err) {
  try {
    UnregisterAddIn();
  } catch (const std::exception& e) {
    err << "torvelin-e: unregister: " << e.what() << "\n";
    return kExitFailed;
  }
  out << "unregistered " << kReporterProgId << "\n";
  return kExitOk;
}

// The add-in, loaded in-process, shows its windows with the process's one application object.
std::unique_ptr<QApplication> StartGui() {
  static int argc = 1;
  static char name[] = "torvelin-e";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

bool AnyWindowShown() {
  const auto windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(),
                     [](const QWidget* window) { return window->isVisible(); });
}

// The edit goes on after the add-in's call returned: Get Area returns with the main window hidden
// and the rest happens inside the events of the feature guide and of the main window shown again.
// So the loop runs until the last shown window closes (a hidden one ends nothing); a call that
// left no window shown must not enter it, as nothing would ever end it.
void RunWhileWindowsShown() {
  if (AnyWindowShown()) QApplication::exec();
}

// The windows need a display: an X or Wayland server, or a Qt platform chosen that needs
// neither (offscreen, vnc, ...).
bool HasDisplay() {
  const auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
  };
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const std::string_view platform = chosen ? chosen : "";
  const bool needsServer =
      platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || !needsServer;
}

// Opens the document, loads the registered add-in and makes the one call.
int CallAddIn(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::string_view name = CommandName(line.command);
  const bool showsWindows = line.command == Command::Edit || line.command == Command::Report;
  if (showsWindows && !HasDisplay()) {
    err << "torvelin-e: " << name
        << ": the windows need a display: set DISPLAY or WAYLAND_DISPLAY, or "
           "QT_QPA_PLATFORM=offscreen\n";
    return kExitUsage;
  }
  std::shared_ptr<Document> document;
  Steps steps;
  try {
    document = Document::Load(line.document);
    if (line.picks) steps = ReadSteps(*line.picks);
  } catch (const DocumentError& e) {
    err << "torvelin-e: " << e.what() << "\n";
    return kExitUsage;
  } catch (const StepsError& e) {
    err << "torvelin-e: " << name << ": " << e.what() << "\n";
    return kExitUsage;
  }
  // Destroyed in reverse: the add-in's reporter (with its windows), the application object, the
  // library, and last the session, whose objects the add-in may use until it is unloaded.
  HostSession session(document);
  std::unique_ptr<AddInLibrary> library;
  try {
    library = LoadRegisteredAddIn();
  } catch (const AddInError& e) {
    err << "torvelin-e: " << e.what() << "\n";
    return kExitFailed;
  }
  // Only the calls that show windows need one, so the others run without a display.
  std::unique_ptr<QApplication> gui;
  if (showsWindows) {
    gui = StartGui();
    // Without a display no one could answer a pick: it ends without a choice, unless the
    // steps give it. The steps press the guide's buttons as any other.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      session.state().chooser = PickDialog();
      session.state().guideView = GuideWindow();
    } else if (line.picks) {
      session.state().guideView = GuideWindow();
    }
  }
  session.state().picks = std::move(steps.picks);
  std::unique_ptr<Presses> presses;
  if (gui && !steps.presses.empty()) presses = std::make_unique<Presses>(std::move(steps.presses));
  // The tools and guides the add-in handed the host are its objects, and the guides' windows
  // are Qt's: both go before the application object and the library.
  struct ReleaseHandedObjects {
    HostState& state;
    ~ReleaseHandedObjects() {
      state.guides.clear();
      state.tools.clear();
    }
  } releaseHanded{session.state()};
  ReporterPtr reporter;
  int status = kExitOk;
  try {
    reporter = library->CreateReporter(session.Factory());
    const auto root = session.TreeRoot();
    switch (line.command) {
      case Command::Edit:
        reporter->EditSparvo(root, "");
        break;
      case Command::Report:
        reporter->CreateReport(root, "");
        break;
      case Command::AssyTable:
      case Command::ElTable: {
        const std::string path =
            line.command == Command::AssyTable
                ? reporter->GetAssyDrawingTable(root, "", line.dwgUnits, line.digits)
                : reporter->GetElDrawingTable(root, "", line.dwgUnits, line.digits);
        out << path << "\n";
        if (path.empty()) {
          err << "torvelin-e: " << name << ": the add-in wrote no table\n";
          status = kExitFailed;
        }
        break;
      }
      default:
        break;
    }
  } catch (const std::exception& e) {
    err << "torvelin-e: " << name << ": the add-in's call failed: " << e.what() << "\n";
    status = kExitFailed;
  }
  // A press that found no button has ended the event loops: none is entered again.
  const bool pressFailed = presses && !presses->failure().empty();
  if (gui && !pressFailed) RunWhileWindowsShown();
  if (pressFailed) {
    err << "torvelin-e: " << name << ": no \"" << presses->failure()
        << "\" came up to press or choose in\n";
    status = kExitFailed;
  }

  // What the call and its windows wrote stays written, also when the call failed afterwards.
  if (document->modified()) {
    try {
      document->Save();
      out << "saved " << document->path().string() << "\n";
    } catch (const std::exception& e) {
      err << "torvelin-e: " << e.what() << "\n";
      status = kExitFailed;
    }
  }
  return status;
}

}  // namespace

int RunCommand(const CommandLine& line, const HostSetup& setup, std::ostream& out,
               std::ostream& err) {
  switch (line.command) {
    case Command::Help:
      out << kUsage;
      return kExitOk;
    case Command::Register:
      return Register(line, setup, out, err);
    case Command::Unregister:
      return Unregister(out, err);
    default:
      return CallAddIn(line, out, err);
  }
}

}  // namespace sparvo::standin
