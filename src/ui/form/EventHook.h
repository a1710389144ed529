#pragma once

// A handler that sees one widget's events before the widget does.

#include <QObject>

#include <functional>
#include <utility>

namespace sparvo::ui {

// Runs the handler on every event of the watched object first; true eats the event. The hook is
// the object's child and goes with it.
class EventHook : public QObject {
 public:
  EventHook(QObject* watched, std::function<bool(QEvent*)> handler)
      : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handler_(event); }

 private:
  std::function<bool(QEvent*)> handler_;
};

}  // namespace sparvo::ui
