#include "standin/Presses.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <type_traits>

namespace sparvo::standin {

namespace {

// How long a press waits for its button to come up.
constexpr qint64 kWaitMs = 10000;
constexpr int kPollMs = 10;

QString ButtonText(const QAbstractButton& button) {
  QString text = button.text();
  return text.remove(QLatin1Char('&'));
}

// The shown, enabled control so named in the window in front: the modal one, else any shown.
template <class Control>
Control* Find(const QString& name) {
  QList<QWidget*> windows;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    windows << modal;
  } else {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) windows << window;
    }
  }
  for (QWidget* window : windows) {
    for (Control* control : window->findChildren<Control*>()) {
      if (!control->isVisible() || !control->isEnabled() || control->window() != window) continue;
      if (control->objectName() == name) return control;
      if constexpr (std::is_same_v<Control, QAbstractButton>) {
        if (ButtonText(*control) == name) return control;
      }
    }
  }
  return nullptr;
}

}  // namespace

struct Presses::State : std::enable_shared_from_this<State> {
  std::vector<Press> presses;
  std::size_t next = 0;
  QElapsedTimer waiting;
  std::string failure;

  // Each try is a timer of its own, so that a press whose handler runs a modal window's event
  // loop does not keep the next press from firing inside it.
  void Schedule() {
    if (next >= presses.size() || !failure.empty()) return;
    QTimer::singleShot(kPollMs, qApp, [self = shared_from_this()] { self->Try(); });
  }
  void Try() {
    if (next >= presses.size() || !failure.empty()) return;
    const Press press = presses[next];
    const QString name = QString::fromStdString(press.control);
    QAbstractButton* button = press.entry ? nullptr : Find<QAbstractButton>(name);
    QComboBox* list = press.entry ? Find<QComboBox>(name) : nullptr;
    QTabWidget* tabs = press.entry && !list ? Find<QTabWidget>(name) : nullptr;
    const QString wanted = press.entry ? QString::fromStdString(*press.entry) : QString();
    int entry = list ? list->findText(wanted) : -1;
    for (int i = 0; tabs && entry < 0 && i < tabs->count(); ++i) {
      if (tabs->tabText(i).remove(QLatin1Char('&')) == wanted) entry = i;
    }
    // A tab by its number from 0, as its caption changes with the page.
    bool numbered = false;
    if (tabs && entry < 0 && (entry = wanted.toInt(&numbered)) >= tabs->count()) entry = -1;
    if (tabs && !numbered && entry < 0) entry = -1;
    if (!button && entry < 0) {
      if (waiting.elapsed() > kWaitMs) {
        failure = press.control;
        QCoreApplication::exit(1);
        return;
      }
      Schedule();
      return;
    }
    ++next;
    waiting.restart();
    Schedule();
    if (button) {
      button->click();
    } else if (list) {
      list->setCurrentIndex(entry);
    } else {
      tabs->setCurrentIndex(entry);
    }
  }
};

Presses::Presses(std::vector<Press> presses) : state_(std::make_shared<State>()) {
  state_->presses = std::move(presses);
  state_->waiting.start();
  state_->Schedule();
}

Presses::~Presses() {
  // Tries still scheduled find nothing left to do.
  state_->next = state_->presses.size();
}

const std::string& Presses::failure() const {
  return state_->failure;
}

}  // namespace sparvo::standin
