#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "output/MainWindowServices.h"
#include "output/Output.h"
#include "util/LoadLocalization.h"
#include "util/TextFile.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

MainWindowServices* gMainWindow = nullptr;

}  // namespace

void SetMainWindow(MainWindowServices* window) {
  gMainWindow = window;
}

MainWindowServices& MainWindow() {
  if (!gMainWindow) throw std::logic_error("the main window's services are not installed");
  return *gMainWindow;
}

std::string PrepareOutputFolder() {
  try {
    MainWindowServices& window = MainWindow();
    const std::string name = Vb::Trim(window.FolderName());
    const std::string destination = window.DestinationPath();
    // One segment, so that the folder is a child of the destination and replacing it can never
    // remove the destination or anything beside it.
    if (destination.empty() || !IsOneSegment(name)) {
      ResetMultiFileRun();
      ShowOutputFailure();
      return "";
    }
    const std::filesystem::path folder = std::filesystem::path(destination) / name;
    const std::string shown = folder.string();

    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
      const std::string question =
          ReplaceAll(LoadLocalization::Text(kTextReplaceFolder), "****", shown);
      if (window.Message(question, MsgButtons::YesNo, MsgIcon::None) != MsgAnswer::Yes) {
        ResetMultiFileRun();
        return "";
      }
      // A link in the folder's place is removed itself; what it points to stays.
      std::filesystem::remove_all(folder, ec);
      if (ec) {
        gFileError = {folder, ec.value()};
        ShowOutputFailure();
        return "";
      }
      window.WaitSeconds(1.0);
    }
    if (!std::filesystem::create_directory(folder, ec) || ec) {
      // No error: a folder of that name appeared since it was looked for.
      gFileError = {folder, ec ? ec.value() : EEXIST};
      ShowOutputFailure();
      return "";
    }
    ResetMultiFileRun();
    return shown;
  } catch (const std::exception&) {
    return "";
  }
}

void ShowOutputFailure(const std::string& detail) {
  try {
    std::string text = gRunFailure;
    if (text.empty()) {
      text = LoadLocalization::Text(kTextCannotCreate);
      // The file and the system's reason are no texts of the library: they follow as they are.
      if (gFileError.error != 0) {
        text += "\n" + gFileError.path.string() + ": " +
                std::generic_category().message(gFileError.error);
      }
    }
    gRunFailure.clear();
    gFileError = {};
    if (!detail.empty()) text += "\n" + detail;
    MainWindow().Message(text, MsgButtons::OK, MsgIcon::Critical);
  } catch (const std::exception&) {
  }
}

void RunMultiFiles(const std::function<bool(const std::filesystem::path& folder)>& walk) {
  try {
    const std::string folder = PrepareOutputFolder();
    if (folder.empty()) return;
    bool written = false;
    try {
      written = walk(folder);
    } catch (const std::exception&) {
    }
    if (written) {
      MainWindow().Message(std::to_string(gMultiFileCount) + " " +
                               LoadLocalization::Text(kTextFilesWritten) + " " + folder,
                           MsgButtons::OK, MsgIcon::None);
    } else {
      ShowOutputFailure(gMultiFileClash);
    }
  } catch (const std::exception&) {
  }
}

}  // namespace sparvo::Output
