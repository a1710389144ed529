/*
 * Frames every dialog the same way: title and close box only, a fixed pixel size converted from
 * twips at the dialog's own DPI, and centred on its owner.
 */
#include "ui/dialogs/DialogFrame.h"

#include <QDialog>

#include "ui/form/Form.h"

namespace sparvo::ui {

void SetFixedDialog(QDialog& dialog, QWidget* owner, int widthTwips, int heightTwips) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
  const int dpi = dialog.logicalDpiX();
  dialog.setFixedSize(TwipsToPixels(widthTwips, dpi), TwipsToPixels(heightTwips, dpi));
  // The centring uses dialog.rect(), so it must follow setFixedSize; with no owner the toolkit
  // chooses the position.
  if (owner) dialog.move(owner->window()->geometry().center() - dialog.rect().center());
}

}  // namespace sparvo::ui
