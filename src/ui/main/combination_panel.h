#pragma once

#include <array>
#include <vector>

#include "core/universe.h"
#include "ui/main/panel.h"

class QComboBox;
class QHBoxLayout;
class QMenu;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kombira::ui {

class ClickLabel;

// picCombinacion: the number grid (six columns of nine, 1-9 in the first), the star grid, their
// row/column toggles and tools, the random picks and the combination caption.
//
// Keyboard: Tab enters a grid at its last focused label; the arrow keys move inside it, Home and
// End go to its first and last label, Page Up and Page Down to the ends of the column (of the
// row for the stars);
// Space or Enter toggles the focused label.
class CombinationPanel : public Panel {
  Q_OBJECT
 public:
  explicit CombinationPanel(QWidget* parent = nullptr);

  // The grids, the caption and, by the base mode, which controls take input.
  void Show(const workflow::WorkingState& state) override;
  void SetLocked(bool locked) override;
  void Retranslate(core::UiLanguage language) override;

  // How many numbers and stars the random picks draw.
  int RandomNumberCount() const;
  int RandomStarCount() const;
  void SetRandomCounts(int numbers, int stars);

 signals:
  void numberClicked(int number);
  void starClicked(int star);
  void rowClicked(int row);
  void columnClicked(int column);
  void clearCombinationRequested();
  void clearNumbersRequested();
  void clearStarsRequested();
  void allNumbersRequested();
  void allStarsRequested();
  void randomNumbersRequested();
  void randomStarsRequested();
  // The picks from the past draws: the most (or least) frequent numbers of the last `last`
  // draws (0: all of them), as many as the random pick would draw.
  void frequentNumbersRequested(bool most, int last);
  // Alt and the right button on the numbers' "Azar".
  void creditsRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct PickToolNames {
    const char* clear;
    const char* all;
    const char* count;
    const char* random;
  };
  QHBoxLayout* AddPickTools(QVBoxLayout* layout, const PickToolNames& names, int largest,
                            QToolButton*& clear, QToolButton*& all, QComboBox*& count,
                            QPushButton*& random);
  void ApplyEnabled();
  void FillFrequentMenu();
  // The keyboard moves inside each of these with the arrow keys; Tab stops at one member, the
  // last one focused.
  struct FocusGroup {
    std::vector<QWidget*> members;
    bool column_major = false;  // Down goes to the next member, else Right
    int per_line = 0;
  };
  void AddFocusGroup(std::vector<QWidget*> members, bool column_major, int per_line);
  const FocusGroup* GroupOf(QObject* widget, int& index) const;
  bool MoveInGroup(QObject* widget, int key);
  void MakeTabStop(QObject* widget);

  // Says each number and star with its state, for screen readers.
  void NamePicks();

  core::UiLanguage m_language = core::kSpanish;
  bool m_locked = false;
  bool m_from_zero = true;
  std::array<ClickLabel*, 50> m_numbers{};
  std::array<ClickLabel*, core::kMaxStar> m_stars{};
  std::array<QToolButton*, 9> m_row_toggles{};
  std::array<QToolButton*, 6> m_column_toggles{};
  QToolButton* m_ini_combinacion = nullptr;
  QToolButton* m_ini_numeros = nullptr;
  QToolButton* m_ini_estrellas = nullptr;
  QToolButton* m_all_numeros = nullptr;
  QToolButton* m_all_estrellas = nullptr;
  QPushButton* m_azar = nullptr;
  QPushButton* m_azar_estrellas = nullptr;
  QComboBox* m_cbo_numeros = nullptr;
  QToolButton* m_azar_sorteos = nullptr;
  QMenu* m_frequent_menu = nullptr;
  QComboBox* m_cbo_estrellas = nullptr;
  QLabel* m_tipo_combinacion = nullptr;
  std::vector<FocusGroup> m_focus_groups;
};

}  // namespace kombira::ui
