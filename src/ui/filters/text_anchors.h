#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

class QLabel;

namespace kombira::ui {

// Some filter captions leave blanks where a box belongs ("ACERTAR POR LO MENOS EN      APUESTAS")
// or line words up over a row of boxes ("Min. -  Max.        Min. -  Max."). These helpers
// place the boxes by the label's text, so the captions stay exactly as worded in both languages
// and the boxes follow the font.

// Puts `box` (made a child of `label`) over the last run of two or more blanks that lies between
// words of the label's text, and keeps it there when the text, the font or the size change.
void PlaceInTextGap(QLabel* label, QWidget* box);

// A row of boxes lined up under words of a reference label placed at the same left edge: a box
// starts where word `word` of the text starts (words are runs of non-blanks, counted from 0) and
// is narrowed when the next box starts close by.
class UnderWordsRow : public QWidget {
 public:
  UnderWordsRow(QLabel* reference, QWidget* parent = nullptr);

  // Adds `box` under word `word` of the reference text.
  void Add(QWidget* box, int word);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The boxes' places when the reference text starts at `origin`.
  std::vector<QRect> Geometries(int origin) const;
  void Place();

  struct Entry {
    QWidget* box;
    int word;
  };
  QLabel* m_reference;
  std::vector<Entry> m_entries;
};

}  // namespace kombira::ui
