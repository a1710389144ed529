/*
 * Builds the on-screen view of a feature guide: a Qt widget with one numbered button per stage, a
 * pick button, and OK and Cancel buttons, each forwarding its press to the HostGuide it was built
 * for. WindowView wraps that widget as a GuideView, and GuideWindow returns a factory that makes
 * one view per guide. The widget reads the guide's title, stage enablement, current stage and
 * button states only in Refresh. The guide must therefore call Refresh after each change for the
 * window to show it.
 */
#include "standin/GuideWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <vector>

namespace sparvo::standin {

namespace {

// A failing handler of the add-in ends its event; the guide and the host go on.
template <class Press>
void Raise(Press press) {
  // Only exceptions derived from std::exception are swallowed; anything else still propagates out
  // of the Qt slot.
  try {
    press();
  } catch (const std::exception&) {
  }
}

class GuideWidget final : public QWidget {
 public:
  explicit GuideWidget(HostGuide& guide) : guide_(guide) {
    auto* layout = new QVBoxLayout(this);
    current_ = new QLabel(this);
    layout->addWidget(current_);
    auto* stages = new QHBoxLayout;
    for (std::size_t i = 0; i < guide_.stages().size(); ++i) {
      // Stage numbers are one-based: the first button reads 1 and passes 1 to PressStage and
      // ReleaseStage, while stages()[i] is zero-based.
      const auto index = static_cast<std::int16_t>(i + 1);
      auto* button = new QPushButton(QString::number(index), this);
      // The tooltip comes from the add-in's stage object, so it is guarded like a press; a throw
      // leaves the button without a tooltip.
      Raise(
          [&] { button->setToolTip(QString::fromStdString(guide_.stages()[i].stage->Tooltip())); });
      // Press and release go to the guide as two separate calls, each with the same one-based
      // index.
      connect(button, &QPushButton::pressed, this,
              [this, index] { Raise([&] { guide_.PressStage(index); }); });
      connect(button, &QPushButton::released, this,
              [this, index] { Raise([&] { guide_.ReleaseStage(index); }); });
      stages->addWidget(button);
      stageButtons_.push_back(button);
    }
    layout->addLayout(stages);
    // A pick in the model: the current stage's tool is offered the document's faces and datum
    // planes that its filter lets through.
    pick_ = new QPushButton(QStringLiteral("Pick..."), this);
    connect(pick_, &QPushButton::clicked, this, [this] { Raise([&] { guide_.Pick(); }); });
    layout->addWidget(pick_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ok_, &QPushButton::clicked, this, [this] { Raise([&] { guide_.PressOk(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Raise([&] { guide_.PressCancel(); }); });
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    Refresh();
  }

  void Refresh() {
    setWindowTitle(QString::fromStdString(guide_.title()));
    // Indexes stages() by button position, so the guide's stage list must keep the size it had
    // when the widget was built.
    for (std::size_t i = 0; i < stageButtons_.size(); ++i) {
      stageButtons_[i]->setEnabled(guide_.stages()[i].enabled);
    }
    current_->setText(
        QStringLiteral("Stage %1 of %2").arg(guide_.currentStage()).arg(guide_.stages().size()));
    ok_->setEnabled(guide_.buttonEnabled(kGuideButtonOk));
    cancel_->setEnabled(guide_.buttonEnabled(kGuideButtonCancel));
  }

 protected:
  // Closing the window is the guide's Cancel.
  void closeEvent(QCloseEvent* event) override {
    // When the guide is already closed, as it may be when its own Close() shuts the window, the
    // close is accepted without pressing Cancel again.
    if (!guide_.closed()) Raise([&] { guide_.PressCancel(); });
    event->accept();
  }

 private:
  HostGuide& guide_;
  QLabel* current_ = nullptr;
  std::vector<QPushButton*> stageButtons_;
  QPushButton* pick_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

class WindowView final : public GuideView {
 public:
  explicit WindowView(HostGuide& guide) : widget_(guide) {}
  void Show() override { widget_.show(); }
  void Refresh() override { widget_.Refresh(); }
  void Hide() override { widget_.hide(); }
  // Closed, not only hidden: the last window closing ends the host's event loop.
  void Close() override { widget_.close(); }

 private:
  // Held by value with no Qt parent, so the widget lives and dies with this view.
  GuideWidget widget_;
};

}  // namespace

GuideViewFactory GuideWindow() {
  // Each call makes a fresh window bound to the given guide, which must outlive the view because
  // the widget keeps a reference.
  return [](HostGuide& guide) -> std::unique_ptr<GuideView> {
    return std::make_unique<WindowView>(guide);
  };
}

}  // namespace sparvo::standin
