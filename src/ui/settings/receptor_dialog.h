#pragma once

#include <QDialog>

#include "core/universe.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"

class QLineEdit;

namespace kombira::ui {

// The user's lottery-shop receptor code: a whole number from 1 to 999999, typed as digits.
class FrmCodigoReceptor : public QDialog, public Retranslatable {
  Q_OBJECT
 public:
  FrmCodigoReceptor(platform::Prompter& prompter, core::UiLanguage language, const QString& code,
                    QWidget* parent = nullptr);

  // The accepted code without leading zeros.
  QString Code() const { return m_code; }

  // True for 1..999999 written in digits.
  static bool IsValidCode(const QString& text);

  void Retranslate(core::UiLanguage language) override;

 public slots:
  void accept() override;

 private:
  platform::Prompter& m_prompter;
  core::UiLanguage m_language;
  QLineEdit* m_box;
  QString m_code;
};

}  // namespace kombira::ui
