#pragma once

// The toolkit side of the window services: message boxes, file dialogs, the folder browser,
// starting programs and the settings store on Qt. Needs a QApplication.

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "platform/MessageService.h"
#include "platform/Services.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace sparvo {

class QtMessageService : public MessageService {
 public:
  MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                 const std::string& title = "") override;
};

class QtFileDialogs : public FileDialogService {
 public:
  FileChoice SaveFile(const FileDialogRequest& request) override;
  FileChoice OpenFile(const FileDialogRequest& request) override;
};

class QtFolderBrowser : public FolderBrowserService {
 public:
  std::string BrowseForFolder(const std::string& initialFolder, const std::string& title,
                              bool includeFiles) override;
};

class QtPrograms : public ProgramService {
 public:
  bool Start(const std::vector<std::string>& argv) override;
};

// QSettings in the user's scope, one INI file per application ("SPV"), the section as group.
class QtSettingsStore : public SettingsStore {
 public:
  std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;
};

// The Qt name filters of a filter string ("desc (patterns)"), one per pair, in order. The dialog
// shows only the description, which names its patterns itself ("Excel file (*.xlsx)"); a pair
// without a description shows its patterns.
QStringList QtNameFilters(const std::vector<FileFilter>& filters);

// The file dialog of a request, ready to run: title, the folder it opens in, the filters (the
// request's index chosen), the proposed name and, for a save dialog, the overwrite prompt and
// the chosen filter's extension as the one a typed name without an extension gets.
std::unique_ptr<QFileDialog> BuildFileDialog(const FileDialogRequest& request, bool save,
                                             QWidget* owner);
// The message box of Show, ready to run.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, MsgButtons buttons,
                                             MsgIcon icon, const std::string& title,
                                             QWidget* owner);

// The window a dialog belongs to: the active modal window, else the active window.
QWidget* DialogOwner();

// The wait cursor over the application for the scope, restored however the scope ends.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Installs the Qt implementation of every service above.
void InstallQtServices();

}  // namespace sparvo
