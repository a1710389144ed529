/*
 * Puts the area picker on screen. FrmGetArea builds its controls from the GetArea inventory, draws
 * its 16-pixel pictures itself and forwards each click to the GetAreaForm picker. The picker
 * drives the window back through the GetAreaFormView methods: pictures, enabled and visible
 * states, hiding, modal showing, unloading and storing the area. Mouse moves over five watched
 * controls show and hide the pick pictures and pick buttons through Hover, so that a pick's button
 * can replace its picture under the pointer.
 */
#include "ui/dialogs/GetAreaForm.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <array>
#include <optional>
#include <utility>

#include "pages/inventory/DialogInventories.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/localization/Localization.h"
#include "util/LoadLocalization.h"

namespace sparvo {

namespace {

// These are the controls whose mouse moves reach Hover; each gets mouse tracking so that moves
// arrive without a button held.
constexpr std::array<std::string_view, 5> kHovered = {"Picture1", "ImgPickFace", "ImgPickPlane",
                                                      "cmdPickFace", "cmdPickPlane"};

// The pictures by number: 1 a face with a pointer, 2 the face ticked, 3 a plane outlined in
// blue, 4 the plane ticked, 5 a green tick, 6 a grey tick, 7 a grey plane.
QPixmap Bitmap(int number) {
  // Each picture is drawn fresh on a transparent 16x16 pixmap; any number outside 1 to 6 draws
  // picture 7.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const auto tick = [&](const QColor& colour) {
    painter.setPen(QPen(colour, 2));
    // The tick is two strokes: down from (3,8) to (6,12), then up to (13,3).
    painter.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 12), QPoint(13, 3)}));
  };
  const auto plane = [&](const QColor& edge) {
    painter.setPen(edge);
    painter.setBrush(QColor(192, 192, 192));
    // A parallelogram leaning right, filled grey, with the given edge colour.
    painter.drawPolygon(QPolygon({QPoint(4, 3), QPoint(15, 3), QPoint(11, 12), QPoint(0, 12)}));
  };
  switch (number) {
    case 1:
    case 2:
      painter.setPen(QColor(128, 0, 0));
      painter.setBrush(QColor(192, 192, 192));
      painter.drawRect(1, 4, 10, 10);
      if (number == 1) {
        painter.setPen(QPen(Qt::blue, 2));
        painter.drawLine(6, 9, 14, 1);
      } else {
        tick(Qt::red);
      }
      break;
    case 3:
    case 4:
      plane(QColor(0, 0, 128));
      if (number == 4) tick(Qt::red);
      break;
    case 5:
      tick(QColor(0, 160, 0));
      break;
    case 6:
      tick(Qt::gray);
      break;
    default:
      plane(Qt::gray);
      break;
  }
  return pixmap;
}

}  // namespace

FrmGetArea::FrmGetArea(std::function<void(double)> storeArea, QWidget* owner)
    : QDialog(owner), storeArea_(std::move(storeArea)) {
  LocalizationFunction::SetUpWindowFont(*this);
  controls_ = std::make_unique<ui::Controls>(
      *this, std::initializer_list<ui::Inventory>{ui::GetAreaControls()});
  ui::SetFixedDialog(*this, owner, ui::kGetAreaWidth, ui::kGetAreaHeight);
  // A tool window without a close box: OK and Exit end it.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowTitle(QStringLiteral("Feature Guide"));
  QFont bold = font();
  bold.setBold(true);
  controls_->Widget("Label1")->setFont(bold);
  controls_->Widget("cmdPickFace")
      ->setToolTip(QString::fromStdString(LoadLocalization::Text(4290)));
  controls_->Widget("cmdPickPlane")
      ->setToolTip(QString::fromStdString(LoadLocalization::Text(4291)));
  // OK starts with picture 6, the grey tick.
  SetPicture("cmdOK", 6);
  controls_->Widget("Label1")->setProperty("text",
                                           QString::fromStdString(LoadLocalization::Text(4728)));
  for (const std::string_view name : kHovered) {
    QWidget* widget = controls_->Widget(name);
    widget->setMouseTracking(true);
    // The dialog filters these controls' events, so eventFilter sees their mouse moves.
    widget->installEventFilter(this);
  }
  controls_->OnClick("cmdPickFace", [this](int) { picker_.cmdPickFace_Click(); });
  controls_->OnClick("cmdPickPlane", [this](int) { picker_.cmdPickPlane_Click(); });
  controls_->OnClick("cmdOK", [this](int) { picker_.cmdOK_Click(); });
  controls_->OnClick("cmdExit", [this](int) { picker_.cmdExit_Click(); });
}

FrmGetArea::~FrmGetArea() = default;

void FrmGetArea::SetPicture(std::string_view control, int bitmap) {
  QWidget* widget = controls_->Widget(control);
  // A button takes the picture as its icon and a label as its pixmap; any other kind of control is
  // left as it is.
  if (auto* button = qobject_cast<QToolButton*>(widget)) {
    button->setIcon(QIcon(Bitmap(bitmap)));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setPixmap(Bitmap(bitmap));
  }
}

void FrmGetArea::SetEnabled(std::string_view control, bool enabled) {
  controls_->Widget(control)->setEnabled(enabled);
}

void FrmGetArea::SetVisible(std::string_view control, bool visible) {
  controls_->Widget(control)->setVisible(visible);
}

void FrmGetArea::UnloadForm() {
  picker_.Form_Unload();
  // The picker's unload runs first, then a modal run ends as accepted.
  done(QDialog::Accepted);
}

void FrmGetArea::Hover(std::string_view control) {
  // The visibility of ImgPickFace, cmdPickFace, ImgPickPlane and cmdPickPlane; none: unchanged.
  using Row = std::array<std::optional<bool>, 4>;
  // For example, over Picture1 both pictures show and both buttons hide; over ImgPickFace the face
  // button replaces its picture and the plane pair is left as it is.
  const auto row = [&]() -> Row {
    if (control == "Picture1") return {true, false, true, false};
    if (control == "ImgPickFace") return {false, true, std::nullopt, std::nullopt};
    if (control == "ImgPickPlane") return {std::nullopt, std::nullopt, false, true};
    if (control == "cmdPickFace") return {std::nullopt, std::nullopt, true, false};
    // Any name not matched above gets the row of cmdPickPlane; only the five kHovered names are
    // passed in.
    return {true, false, std::nullopt, std::nullopt};  // cmdPickPlane
  }();
  const std::array<std::string_view, 4> names = {"ImgPickFace", "cmdPickFace", "ImgPickPlane",
                                                 "cmdPickPlane"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only the entries that are set are applied, in the order of names.
    if (row[i]) SetVisible(names[i], *row[i]);
  }
}

bool FrmGetArea::eventFilter(QObject* watched, QEvent* event) {
  // Only the user's moves: the toolkit's own, sent when a control under the mouse is hidden,
  // would undo the swap at once.
  if (event->type() == QEvent::MouseMove && event->spontaneous()) {
    // RunHandler reports an error in Hover as a message instead of letting it leave the event
    // loop.
    ui::RunHandler([&] {
      for (const std::string_view name : kHovered) {
        // The watched object is matched by identity against each hovered control.
        if (watched == controls_->Widget(name)) Hover(name);
      }
    });
  }
  // The event is never eaten, so the controls still receive their own mouse moves.
  return QDialog::eventFilter(watched, event);
}

}  // namespace sparvo
