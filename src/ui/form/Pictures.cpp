/*
 * Draws small button icons when they are asked for. Each public function passes Drawn a lambda
 * that paints on a 16-by-16 transparent pixmap, using antialiasing and a 1.5-pixel pen in the
 * button's ButtonText colour, and the finished pixmap becomes the icon. The colour is read once,
 * when the icon is made, so a later palette change needs a new icon.
 */
#include "ui/form/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace sparvo::ui {

namespace {

// The side of the square pixmap in pixels; every coordinate in the drawings below lies within 0 to
// 16.
constexpr int kSide = 16;

QIcon Drawn(const QWidget& button, const std::function<void(QPainter&)>& draw) {
  QPixmap picture(kSide, kSide);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(button.palette().color(QPalette::ButtonText), 1.5));
  draw(painter);
  painter.end();
  return QIcon(picture);
}

}  // namespace

QIcon EditListPicture(const QWidget& button) {
  return Drawn(button, [&button](QPainter& painter) {
    for (int line = 0; line < 3; ++line) {
      // The three list lines lie at y 3.5, 7.5 and 11.5, four pixels apart, and run from x 1.5 to
      // 9.5.
      const qreal y = 3.5 + 4 * line;
      painter.drawLine(QPointF(1.5, y), QPointF(9.5, y));
    }
    // The pen, tip down to the right of the list.
    QPainterPath pen;
    pen.moveTo(13.5, 3);
    pen.lineTo(8.5, 11.5);
    pen.lineTo(7.5, 15);
    pen.lineTo(10.5, 13);
    pen.lineTo(15.5, 4.5);
    pen.closeSubpath();
    // The pen's body is filled with the Highlight colour and outlined with the text-coloured pen.
    painter.setBrush(button.palette().color(QPalette::Highlight));
    painter.drawPath(pen);
  });
}

QIcon PickPointPicture(const QWidget& button) {
  return Drawn(button, [](QPainter& painter) {
    // A ring of radius 4.5 around the centre (8, 8); the four ticks run from the edges through the
    // ring and stop 3 pixels short of the centre, which stays open.
    painter.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    painter.drawLine(QPointF(8, 0.5), QPointF(8, 5));
    painter.drawLine(QPointF(8, 11), QPointF(8, 15.5));
    painter.drawLine(QPointF(0.5, 8), QPointF(5, 8));
    painter.drawLine(QPointF(11, 8), QPointF(15.5, 8));
  });
}

}  // namespace sparvo::ui
