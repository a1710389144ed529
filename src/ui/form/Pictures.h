#pragma once

// Button pictures that the toolkit's standard set lacks, drawn in the button's own text colour
// so that they read on any theme.

#include <QIcon>

class QWidget;

namespace sparvo::ui {

// A list with a pen across it: edit the entries a list offers.
QIcon EditListPicture(const QWidget& button);
// Cross hairs: pick a point in the model.
QIcon PickPointPicture(const QWidget& button);

}  // namespace sparvo::ui
