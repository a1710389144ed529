#pragma once

// The instructions before the area guide, "Get Area" (frmGetAreaMsg): its Ok stores whether
// "Don't show next time" is ticked in gNoAreaMsg.

#include <QDialog>

#include <memory>

#include "ui/form/Form.h"

namespace sparvo {

class FrmGetAreaMsg : public QDialog {
 public:
  explicit FrmGetAreaMsg(QWidget* owner = nullptr);
  ~FrmGetAreaMsg() override;

  const ui::Controls& Controls() const { return *controls_; }

 private:
  void Command1_Click();

  std::unique_ptr<ui::Controls> controls_;
};

}  // namespace sparvo
