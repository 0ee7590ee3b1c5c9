#include "ui/filters/text_anchors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace kombira::ui {

namespace {

struct Span {
  int start;
  int length;
};

// The runs of non-blank characters of `text`.
std::vector<Span> Words(const QString& text) {
  std::vector<Span> words;
  for (int i = 0; i < text.size();) {
    if (text[i] == QLatin1Char(' ')) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < text.size() && text[i] != QLatin1Char(' ')) ++i;
    words.push_back({start, i - start});
  }
  return words;
}

// Where the label draws the first character of its (left-aligned, plain) text.
int TextLeft(const QLabel* label) {
  return label->contentsRect().left() + label->margin() + std::max(label->indent(), 0);
}

// Keeps one box over the inner gap of its label's text.
class GapPlacer : public QObject {
 public:
  GapPlacer(QLabel* label, QWidget* box) : QObject(label), m_label(label), m_box(box) {}

  void Place() {
    const QString text = m_label->text();
    const std::vector<Span> words = Words(text);
    if (words.size() < 2) return;
    // The last gap between two words that is two blanks wide or more.
    Span gap{0, 0};
    for (std::size_t w = words.size() - 1; w > 0; --w) {
      const int start = words[w - 1].start + words[w - 1].length;
      if (words[w].start - start >= 2) {
        gap = {start, words[w].start - start};
        break;
      }
    }
    if (gap.length == 0) return;
    const QFontMetrics metrics(m_label->font());
    const int left = TextLeft(m_label) + metrics.horizontalAdvance(text.left(gap.start));
    const int room = metrics.horizontalAdvance(text.mid(gap.start, gap.length));
    const int width = std::min(m_box->maximumWidth(), std::max(room - 6, 16));
    const int height = m_box->sizeHint().height();
    m_box->setGeometry(left + (room - width) / 2, (m_label->height() - height) / 2, width, height);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_label &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Paint ||
         event->type() == QEvent::FontChange || event->type() == QEvent::Show)) {
      Place();
    }
    return false;
  }

 private:
  QLabel* m_label;
  QWidget* m_box;
};

}  // namespace

void PlaceInTextGap(QLabel* label, QWidget* box) {
  box->setParent(label);
  label->setMinimumHeight(box->sizeHint().height() + 2);
  auto* placer = new GapPlacer(label, box);
  label->installEventFilter(placer);
  placer->Place();
}

UnderWordsRow::UnderWordsRow(QLabel* reference, QWidget* parent)
    : QWidget(parent), m_reference(reference) {
  m_reference->installEventFilter(this);
}

void UnderWordsRow::Add(QWidget* box, int word) {
  box->setParent(this);
  m_entries.push_back({box, word});
  updateGeometry();
  Place();
}

QSize UnderWordsRow::sizeHint() const {
  // Laid out in a column with its reference, the row starts where the label starts.
  int width = m_reference->sizeHint().width();
  int height = 0;
  for (const QRect& box : Geometries(TextLeft(m_reference))) {
    width = std::max(width, box.right() + 1);
    height = std::max(height, box.height());
  }
  return {width, height};
}

QSize UnderWordsRow::minimumSizeHint() const { return sizeHint(); }

bool UnderWordsRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_reference &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
       event->type() == QEvent::Paint || event->type() == QEvent::FontChange)) {
    Place();
  }
  return QWidget::eventFilter(watched, event);
}

void UnderWordsRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

std::vector<QRect> UnderWordsRow::Geometries(int origin) const {
  const QString text = m_reference->text();
  const std::vector<Span> words = Words(text);
  const QFontMetrics metrics(m_reference->font());
  std::vector<int> lefts;
  for (const Entry& entry : m_entries) {
    const bool known = entry.word >= 0 && static_cast<std::size_t>(entry.word) < words.size();
    lefts.push_back(known ? origin + metrics.horizontalAdvance(text.left(
                                         words[static_cast<std::size_t>(entry.word)].start))
                          : origin);
  }
  std::vector<QRect> boxes;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const QWidget* box = m_entries[i].box;
    int width = std::min(box->sizeHint().width(), box->maximumWidth());
    // A box starts where its word starts and stops short of the next box.
    for (const int left : lefts) {
      if (left > lefts[i]) width = std::min(width, left - lefts[i] - 4);
    }
    boxes.emplace_back(lefts[i], 0, std::max(width, 16), box->sizeHint().height());
  }
  return boxes;
}

void UnderWordsRow::Place() {
  // The reference's text origin in this row's coordinates.
  const int origin = m_reference->mapTo(window(), QPoint(TextLeft(m_reference), 0)).x() -
                     mapTo(window(), QPoint(0, 0)).x();
  const std::vector<QRect> boxes = Geometries(origin);
  for (std::size_t i = 0; i < m_entries.size(); ++i) m_entries[i].box->setGeometry(boxes[i]);
}

}  // namespace kombira::ui
