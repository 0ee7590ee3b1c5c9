#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "core/bet_matrix.h"
#include "ui/main/panel.h"

class QLabel;
class QTableView;

namespace kombira::ui {

// The bets of a store of 7-cell bets (five numbers, two stars) as a table, read in place: the
// model copies nothing, so millions of rows show at once. The store must outlive the model's use
// of it and must not change while shown: Clear first.
class BetsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit BetsModel(QObject* parent = nullptr);

  // Shows the first `rows` bets of `bets` (7 cells); nullptr shows none.
  void SetBets(const core::BetMatrix* bets, int32_t rows);
  void SetLanguage(core::UiLanguage language);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Sorts the rows by one column (numbers then stars break ties), always ascending.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // "01 02 03 04 05 06 07": one bet, as shown in row `row`, as a line of text (a star 0 is left
  // out).
  QString BetLine(int32_t row) const;

 private:
  int32_t StoreRow(int32_t row) const;  // the store's row (1-based) shown in `row`

  const core::BetMatrix* m_bets = nullptr;
  int32_t m_rows = 0;
  std::vector<int32_t> m_order;  // store rows in the order shown; empty in pick order
  core::UiLanguage m_language = core::kSpanish;
};

// picListaApuestas: the bets of the reduced system after a calculation. It empties when the
// combination changes; a click on a column header sorts it; Ctrl+C (or its menu) copies the
// selected bets as lines of text, in the order shown.
class BetsListPanel : public Panel {
  Q_OBJECT
 public:
  explicit BetsListPanel(QWidget* parent = nullptr);

  // The reduced bets of the last calculation of `state`.
  void ShowBets(const workflow::WorkingState& state);
  void Clear();
  void SetLocked(bool locked) override;
  void Retranslate(core::UiLanguage language) override;

  int32_t RowCount() const;
  // The selected bets as "01 02 03 04 05 06 07" lines, in row order.
  QString SelectedText() const;
  void CopySelection() const;

 private:
  void ShowTitle();

  core::UiLanguage m_language = core::kSpanish;
  QLabel* m_title = nullptr;
  QTableView* m_view = nullptr;
  BetsModel* m_model = nullptr;
};

}  // namespace kombira::ui
