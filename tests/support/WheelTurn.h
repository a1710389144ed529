#pragma once

// A wheel turn as the window system delivers it: spontaneous, to the widget under the pointer,
// so that the widgets' focus policies apply and a widget that leaves the turn passes it on to
// its parents.

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QWheelEvent>
#include <QWidget>

namespace sparvo::test {

// Turns the wheel over the widget's middle by whole notches, away from the user for a positive
// count.
inline void TurnWheel(QWidget* over, int notches) {
  const QPointF at = QRectF(over->rect()).center();
  QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(),
                    QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(over, &wheel);
}

}  // namespace sparvo::test
