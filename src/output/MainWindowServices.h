#pragma once

#include <string>

#include "platform/MessageService.h"

namespace sparvo::Output {

// What the job-file writers need of the main window. The main window implements it and installs
// itself while it is loaded; tests install a fake. Writers never show a message box themselves.
class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;

  // txtFolderName(0): the folder name of a multi-file output, as typed.
  virtual std::string FolderName() = 0;
  // txtFolderName(1): the destination folder of a multi-file output, as typed.
  virtual std::string DestinationPath() = 0;
  // OptNCOutput(0): true for the NC program in location order, false for operation order.
  virtual bool OutputByLocation() = 0;
  // A modal message box over the main window (no title of its own).
  virtual MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon icon) = 0;
  // Keeps the user-interface thread busy for that many seconds, handling no events.
  virtual void WaitSeconds(double seconds) = 0;
};

// Installs the main window's services; nullptr removes them.
void SetMainWindow(MainWindowServices* window);
// The installed services; throws std::logic_error when none are installed, which a writer
// reports as failure like any other.
MainWindowServices& MainWindow();

}  // namespace sparvo::Output
