#pragma once

// The older area picker "Feature Guide" (frmGetArea) on screen: its picture buttons, the hover
// that swaps each pick's image for its button, and the picker's procedures (area/GetAreaForm.h)
// behind the clicks. Creating it does nothing in the host; Begin readies it for use.

#include <QDialog>

#include <functional>
#include <memory>
#include <string_view>

#include "area/GetAreaForm.h"
#include "ui/form/Form.h"

namespace sparvo {

class FrmGetArea : public QDialog, private GetAreaFormView {
 public:
  // `storeArea` takes OK's area in square document units (the main window's oSecArea).
  explicit FrmGetArea(std::function<void(double)> storeArea, QWidget* owner = nullptr);
  ~FrmGetArea() override;

  const ui::Controls& Controls() const { return *controls_; }
  GetAreaForm& Picker() { return picker_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetPicture(std::string_view control, int bitmap) override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void SetVisible(std::string_view control, bool visible) override;
  void HideForm() override { hide(); }
  void ShowFormModal() override { exec(); }
  void UnloadForm() override;
  void StoreArea(double area) override { storeArea_(area); }
  // What the mouse over a control shows and hides.
  void Hover(std::string_view control);

  std::unique_ptr<ui::Controls> controls_;
  std::function<void(double)> storeArea_;
  GetAreaForm picker_{*this};
};

}  // namespace sparvo
