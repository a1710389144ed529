#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>

#include <memory>

namespace sparvo {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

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

FileChoice RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  const auto filters = ParseFileFilter(request.filter);
  const QStringList names = QtNameFilters(filters);
  QFileDialog dialog(DialogOwner(), Q(request.title), Q(request.initialDir));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!names.isEmpty()) {
    dialog.setNameFilters(names);
    const int first = request.filterIndex >= 1 && request.filterIndex <= names.size()
                          ? request.filterIndex - 1
                          : 0;
    dialog.selectNameFilter(names[first]);
  }
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const int chosen = static_cast<int>(names.indexOf(dialog.selectedNameFilter()));
  return {dialog.selectedFiles().front().toStdString(), chosen < 0 ? 1 : chosen + 1};
}

std::unique_ptr<QSettings> UserSettings(const std::string& app, const std::string& section) {
  auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                              QStringLiteral("sparvo"), Q(app));
  settings->beginGroup(Q(section));
  return settings;
}

}  // namespace

MsgAnswer QtMessageService::Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) {
  const QString shownTitle = title.empty() ? QApplication::applicationDisplayName() : Q(title);
  QMessageBox box(IconOf(icon), shownTitle, Q(text), ButtonsOf(buttons), DialogOwner());
  return AnswerOf(box.exec(), buttons);
}

FileChoice QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

FileChoice QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::string QtFolderBrowser::BrowseForFolder(const std::string& initialFolder,
                                             const std::string& title, bool includeFiles) {
  QFileDialog dialog(DialogOwner(), Q(title), Q(initialFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

bool QtPrograms::Start(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  QStringList arguments;
  for (std::size_t i = 1; i < argv.size(); ++i) arguments << Q(argv[i]);
  return QProcess::startDetached(Q(argv[0]), arguments);
}

std::string QtSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& fallback) {
  const QVariant value = UserSettings(app, section)->value(Q(key));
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
    names << Q(filter.description) + QStringLiteral(" (") + patterns + QStringLiteral(")");
  }
  return names;
}

QWidget* DialogOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

WaitCursor::WaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

void InstallQtServices() {
  SetMessageService(std::make_shared<QtMessageService>());
  SetFileDialogService(std::make_shared<QtFileDialogs>());
  SetFolderBrowserService(std::make_shared<QtFolderBrowser>());
  SetProgramService(std::make_shared<QtPrograms>());
  SetSettingsStore(std::make_shared<QtSettingsStore>());
}

}  // namespace sparvo
