#pragma once

#include <QPointF>
#include <QRandomGenerator>
#include <vector>

#include "core/universe.h"
#include "platform/prompter.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"

class QTimer;

namespace kombira::ui {
class ClickLabel;
}

namespace kombira::ui {

// The black sky behind the about window: 151 stars drifting to the right.
class StarField : public QWidget {
  Q_OBJECT
 public:
  explicit StarField(QWidget* parent = nullptr);

  static constexpr int kStarCount = 151;
  int StarCount() const { return static_cast<int>(m_stars.size()); }
  // Moves every star one step (the timer's tick).
  void Step();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Star {
    double x = 0;
    double y = 0;
    double size = 0;
  };
  void Respawn(Star& star);

  std::vector<Star> m_stars;
  QRandomGenerator m_random;
  QTimer* m_timer;
  bool m_placed = false;
};

// frmAcercaDe: program name, version, date and the maker's web link over the star field.
class AboutDialog : public KombiraDialog {
  Q_OBJECT
 public:
  AboutDialog(platform::Prompter& prompter, core::UiLanguage language, QWidget* parent = nullptr);

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;

 private:
  ClickLabel* m_link = nullptr;
};

// frmAutor: the hidden credits window; only its back image closes it.
class AuthorDialog : public KombiraDialog {
  Q_OBJECT
 public:
  explicit AuthorDialog(QWidget* parent = nullptr);

 protected:
  CaptionTable Captions() const override;
};

}  // namespace kombira::ui
