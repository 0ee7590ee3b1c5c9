#pragma once

#include "core/universe.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"

class QLineEdit;

namespace kombira::ui {

// The user's lottery-shop receptor code: a whole number from 1 to 999999, typed as digits.
class ReceptorDialog : public KombiraDialog {
  Q_OBJECT
 public:
  ReceptorDialog(platform::Prompter& prompter, core::UiLanguage language, const QString& code,
                 QWidget* parent = nullptr);

  // The accepted code without leading zeros.
  QString Code() const { return m_code; }

  // True for 1..999999 written in digits.
  static bool IsValidCode(const QString& text);

 public slots:
  void accept() override;

 protected:
  CaptionTable Captions() const override;

 private:
  platform::Prompter& m_prompter;
  QLineEdit* m_box;
  QString m_code;
};

}  // namespace kombira::ui
