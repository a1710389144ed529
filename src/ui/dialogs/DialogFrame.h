#pragma once

// What the two dialogs share of their window: a fixed border without minimise or maximise
// buttons, the size from twips, centred on the owner's window.

class QDialog;
class QWidget;

namespace sparvo::ui {

void SetFixedDialog(QDialog& dialog, QWidget* owner, int widthTwips, int heightTwips);

}  // namespace sparvo::ui
