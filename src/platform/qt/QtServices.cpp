/*
 * Connects the toolkit-neutral window services to Qt: message boxes, open and save dialogs, the
 * folder browser, detached program starts and per-user INI settings. Each dialog is built against
 * DialogOwner's window and run modally with exec, and its result is turned back into the service's
 * own types. File dialogs hide the pattern details and remember the parsed filters, so the chosen
 * filter is found again by index or by its description. For a save, that filter also supplies the
 * extension of the returned name. InstallQtServices registers one shared object per service and
 * needs a running QApplication.
 */
#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>

#include <memory>

namespace sparvo {

namespace {

// Converts a UTF-8 std::string to a QString.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Maps the service's button sets to Qt buttons; the last return is reached only for a value
// outside the enum.
QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK:
      return QMessageBox::Ok;
    case MsgButtons::OKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Exclamation has no Qt icon of its own, so it shows Qt's Warning icon.
QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      return QMessageBox::NoIcon;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// The buttons argument is needed only when exec returns a value that is none of the four buttons,
// as closing the box does.
MsgAnswer AnswerOf(int button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return MsgAnswer::Ok;
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    default:
      // The close box: Cancel where the box offers it, else what OK or No would mean.
      if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
      return buttons == MsgButtons::OK ? MsgAnswer::Ok : MsgAnswer::Cancel;
  }
}

// The filter the dialog shows as chosen, from 0; -1 for none. With the details hidden the dialog
// names it by its label, the description.
int ChosenFilter(const QFileDialog& dialog, const std::vector<FileFilter>& filters) {
  // With HideNameFilterDetails set, this may be only the description, such as "Excel file", rather
  // than the full "Excel file (*.xlsx)".
  const QString selected = dialog.selectedNameFilter();
  const int byName = static_cast<int>(dialog.nameFilters().indexOf(selected));
  if (byName >= 0) return byName;
  // QtNameFilters yields one name per filter in the same order, so i indexes both lists. For
  // example, "CSV file" matches "CSV file (*.csv)" at i = 1.
  const QStringList names = QtNameFilters(filters);
  for (int i = 0; i < static_cast<int>(filters.size()); ++i) {
    if (names[i].startsWith(selected.trimmed() + QStringLiteral(" ("))) return i;
  }
  return -1;
}

// A save dialog whose typed name without an extension takes the chosen filter's, whichever way
// the filter was chosen, before the dialog's overwrite prompt asks about the name.
class FilterFileDialog : public QFileDialog {
 public:
  FilterFileDialog(QWidget* owner, const QString& title, const QString& folder,
                   std::vector<FileFilter> filters, bool save)
      : QFileDialog(owner, title, folder), filters_(std::move(filters)), save_(save) {
    // The signal covers filters the user picks in the dialog. accept below covers a filter that
    // was set without the user picking one.
    connect(this, &QFileDialog::filterSelected, this, [this] { UseChosenExtension(); });
  }
  void UseChosenExtension() {
    // An open dialog never gets a default suffix.
    if (!save_) return;
    const int chosen = ChosenFilter(*this, filters_);
    // With no filter recognised, the suffix is cleared, so a typed name keeps exactly what was
    // typed.
    setDefaultSuffix(chosen < 0 ? QString()
                                : Q(FilterExtension(filters_[static_cast<std::size_t>(chosen)])));
  }
  // The suffix is set again just before the base accept, because that is where the overwrite
  // prompt checks the completed name.
  void accept() override {
    UseChosenExtension();
    QFileDialog::accept();
  }

 private:
  // A copy of the parsed filters, in the same order as the dialog's name filters.
  std::vector<FileFilter> filters_;
  bool save_;
};

FileChoice RunFileDialog(const FileDialogRequest& request, bool save) {
  const auto dialog = BuildFileDialog(request, save, DialogOwner());
  // A cancelled dialog, or one with no selection, returns an empty FileChoice.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  // The filter string is parsed again so that ChosenFilter gets the same list BuildFileDialog
  // used.
  const auto filters = ParseFileFilter(request.filter);
  const int chosen = ChosenFilter(*dialog, filters);
  std::string path = dialog->selectedFiles().front().toStdString();
  // The dialog appends the extension itself; a desktop's own dialog may not.
  if (save && chosen >= 0)
    path = WithFilterExtension(path, filters[static_cast<std::size_t>(chosen)]);
  // The returned index counts from 1, and falls back to 1 when no filter was recognised. For
  // example, picking the second of two filters gives 2.
  return {path, chosen < 0 ? 1 : chosen + 1};
}

// Opens the user-scope INI file of the application under the organisation "sparvo" and enters the
// section's group. QSettings writes pending changes when it is destroyed, so each call's temporary
// object saves on its own.
std::unique_ptr<QSettings> UserSettings(const std::string& app, const std::string& section) {
  auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                              QStringLiteral("sparvo"), Q(app));
  settings->beginGroup(Q(section));
  return settings;
}

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, MsgButtons buttons,
                                             MsgIcon icon, const std::string& title,
                                             QWidget* owner) {
  // An empty title falls back to kMessageTitle.
  const QString shownTitle =
      title.empty() ? QString::fromUtf8(kMessageTitle.data(), kMessageTitle.size()) : Q(title);
  return std::make_unique<QMessageBox>(IconOf(icon), shownTitle, Q(text), ButtonsOf(buttons),
                                       owner);
}

MsgAnswer QtMessageService::Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) {
  // exec runs modally and returns the Qt button that was pressed.
  const auto box = BuildMessageBox(text, buttons, icon, title, DialogOwner());
  return AnswerOf(box->exec(), buttons);
}

std::unique_ptr<QFileDialog> BuildFileDialog(const FileDialogRequest& request, bool save,
                                             QWidget* owner) {
  const auto filters = ParseFileFilter(request.filter);
  const QStringList names = QtNameFilters(filters);
  // The concrete FilterFileDialog type is kept here so UseChosenExtension can be called before the
  // pointer is returned as a QFileDialog.
  auto dialog = std::make_unique<FilterFileDialog>(owner, Q(request.title), Q(request.initialDir),
                                                   filters, save);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  // The descriptions name their patterns; the toolkit's copy of them would show them twice.
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  if (!names.isEmpty()) {
    dialog->setNameFilters(names);
    // filterIndex counts from 1. Zero or a value past the list selects the first filter: with two
    // filters, 0 or 3 both give index 0.
    const int first = request.filterIndex >= 1 && request.filterIndex <= names.size()
                          ? request.filterIndex - 1
                          : 0;
    dialog->selectNameFilter(names[first]);
    // Sets the default suffix now, so it already matches the preselected filter before the user
    // does anything.
    dialog->UseChosenExtension();
  }
  if (!request.fileName.empty()) dialog->selectFile(Q(request.fileName));
  return dialog;
}

FileChoice QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

FileChoice QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::string QtFolderBrowser::BrowseForFolder(const std::string& initialFolder,
                                             const std::string& title, bool includeFiles) {
  // Starts in initialFolder. With includeFiles false, only folders are listed.
  QFileDialog dialog(DialogOwner(), Q(title), Q(initialFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
  // A cancelled browse returns "".
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

bool QtPrograms::Start(const std::vector<std::string>& argv) {
  // An empty argv starts nothing and returns false.
  if (argv.empty()) return false;
  QStringList arguments;
  // argv[0] is the program and the rest are its arguments. No shell is involved, so no quoting is
  // needed.
  for (std::size_t i = 1; i < argv.size(); ++i) arguments << Q(argv[i]);
  // Does not wait for the program. It returns false only when the program could not be started.
  return QProcess::startDetached(Q(argv[0]), arguments);
}

std::string QtSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& fallback) {
  const QVariant value = UserSettings(app, section)->value(Q(key));
  // A key that is missing gives an invalid QVariant, and then the fallback is returned.
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void QtSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& value) {
  UserSettings(app, section)->setValue(Q(key), Q(value));
}

QStringList QtNameFilters(const std::vector<FileFilter>& filters) {
  QStringList names;
  for (const auto& filter : filters) {
    QString patterns = Q(filter.patterns);
    patterns.replace(';', ' ');
    const QString description = filter.description.empty() ? patterns : Q(filter.description);
    names << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
  }
  return names;
}

QWidget* DialogOwner() {
  // A modal dialog that is open takes precedence, so a new dialog stacks above it. With no active
  // window, the result is nullptr and the dialog has no owner.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

WaitCursor::WaitCursor() {
  // Qt keeps override cursors on a stack. Each object pushes one, and its destructor pops that
  // one.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

// Each Set call installs a new shared instance, replacing whatever was registered for that
// service.
void InstallQtServices() {
  SetMessageService(std::make_shared<QtMessageService>());
  SetFileDialogService(std::make_shared<QtFileDialogs>());
  SetFolderBrowserService(std::make_shared<QtFolderBrowser>());
  SetProgramService(std::make_shared<QtPrograms>());
  SetSettingsStore(std::make_shared<QtSettingsStore>());
}

}  // namespace sparvo
