#include "ui/filters/count_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/ui_common.h"
#include "ui/filters/figure_column.h"
#include "ui/filters/filter_dialogs.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kLowHighCaptions[] = {
    {"frmFiltroALTOSBAJOS", "BAJOS Y ALTOS", "LOW AND HIGH NUMBERS", CaptionKind::Title},
    {"lbl0124", "01 al 24 : ", "01 to 24 : ", CaptionKind::Text},
    {"lbl2550", "25 al 50 : ", "25 to 50 : ", CaptionKind::Text},
    {"txtAciertos0124", "Números del 01 al 24 admitidos", "Numbers from 01 to 24 accepted",
     CaptionKind::AccessibleName},
    {"txtAciertos2550", "Números del 25 al 50 admitidos", "Numbers from 25 to 50 accepted",
     CaptionKind::AccessibleName},
};

constexpr CaptionRow kTensCaptions[] = {
    {"frmFiltroDECENAS", "DECENAS", "TENS", CaptionKind::Title},
    {"lblTitDecenas", "DECENAS", "TENS", CaptionKind::Text},
    {"lbl0109", "del 01 al 09 : ", "from 01 to 09 : ", CaptionKind::Text},
    {"lbl1019", "del 10 al 19 : ", "from 10 to 19 : ", CaptionKind::Text},
    {"lbl2029", "del 20 al 29 : ", "from 20 to 29 : ", CaptionKind::Text},
    {"lbl3039", "del 30 al 39 : ", "from 30 to 39 : ", CaptionKind::Text},
    {"lbl4050", "del 40 al 50 : ", "from 40 to 50 : ", CaptionKind::Text},
    {"txtAciertos0109", "Números del 01 al 09 admitidos", "Numbers from 01 to 09 accepted",
     CaptionKind::AccessibleName},
    {"txtAciertos1019", "Números del 10 al 19 admitidos", "Numbers from 10 to 19 accepted",
     CaptionKind::AccessibleName},
    {"txtAciertos2029", "Números del 20 al 29 admitidos", "Numbers from 20 to 29 accepted",
     CaptionKind::AccessibleName},
    {"txtAciertos3039", "Números del 30 al 39 admitidos", "Numbers from 30 to 39 accepted",
     CaptionKind::AccessibleName},
    {"txtAciertos4050", "Números del 40 al 50 admitidos", "Numbers from 40 to 50 accepted",
     CaptionKind::AccessibleName},
};

constexpr CaptionRow kOddEvenCaptions[] = {
    {"frmFiltroPARESIMPARES", "PARES E IMPARES", "ODD AND EVEN NUMBERS", CaptionKind::Title},
    {"lblPares", "Pares", "Even", CaptionKind::Text},
    {"lblImpares", "Impares", "Odd", CaptionKind::Text},
    {"chkParesImpares_*", "Apuestas con %1 números pares", "Tickets with %1 even numbers",
     CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kLowHighCaptions, MakeForCaptionTest<LowHighDialog>);
KOMBIRA_REGISTER_CAPTIONS(kTensCaptions, MakeForCaptionTest<TensDialog>);
KOMBIRA_REGISTER_CAPTIONS(kOddEvenCaptions, MakeForCaptionTest<OddEvenDialog>);

}  // namespace

LowHighDialog::LowHighDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kLowHighFilter, context) {
  setObjectName(QStringLiteral("frmFiltroALTOSBAJOS"));
  auto* rows = new QGridLayout;
  filters::LowHighSettings& settings = Filters().low_high;
  AddCountRow(rows, 0, QStringLiteral("lbl0124"), QStringLiteral("txtAciertos0124"),
              QStringLiteral("cmdModificar0124"), settings.low);
  AddCountRow(rows, 1, QStringLiteral("lbl2550"), QStringLiteral("txtAciertos2550"),
              QStringLiteral("cmdModificar2550"), settings.high);
  SetContent(rows);
  Finish();
}

CaptionTable LowHighDialog::Captions() const { return kLowHighCaptions; }

void LowHighDialog::ReadStores() { ShowCountRows(); }

TensDialog::TensDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kTensFilter, context) {
  setObjectName(QStringLiteral("frmFiltroDECENAS"));
  filters::TensSettings& settings = Filters().tens;
  auto* rows = new QGridLayout;
  rows->addWidget(HeaderLabel("lblTitDecenas"), 0, 0, 1, 3);
  const std::array<filters::CountFlags*, 5> decades = {&settings.tens_01_09, &settings.tens_10_19,
                                                       &settings.tens_20_29, &settings.tens_30_39,
                                                       &settings.tens_40_50};
  const std::array<const char*, 5> names = {"0109", "1019", "2029", "3039", "4050"};
  for (size_t d = 0; d < decades.size(); ++d) {
    const QString name = QString::fromLatin1(names[d]);
    AddCountRow(rows, static_cast<int>(d) + 1, QStringLiteral("lbl") + name,
                QStringLiteral("txtAciertos") + name, QStringLiteral("cmdModificar") + name,
                *decades[d]);
  }
  rows->setRowStretch(6, 1);
  m_figures = new FigureColumn(this);
  connect(m_figures, &FigureColumn::clicked, this, &TensDialog::TurnFilterOn);
  auto* content = new QHBoxLayout;
  content->addLayout(rows);
  content->addSpacing(18);
  content->addWidget(m_figures);
  SetContent(content);
  Finish();
}

CaptionTable TensDialog::Captions() const { return kTensCaptions; }

void TensDialog::ReadStores() {
  ShowCountRows();
  m_figures->Show(Filters().tens.tens_figures);
}

void TensDialog::StoreSettings() { Filters().tens.tens_figures = m_figures->Flags(); }

OddEvenDialog::OddEvenDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kOddEvenFilter, context) {
  setObjectName(QStringLiteral("frmFiltroPARESIMPARES"));
  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(24);
  rows->addWidget(HeaderLabel("lblPares"), 0, 0);
  rows->addWidget(HeaderLabel("lblImpares"), 0, 1);
  for (int even = 0; even < 6; ++even) {
    auto* even_count = new QLabel(QString::number(even), this);
    auto* odd_count = new QLabel(QString::number(5 - even), this);
    for (QLabel* label : {even_count, odd_count}) label->setAlignment(Qt::AlignCenter);
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chkParesImpares_%1").arg(even));
    rows->addWidget(even_count, even + 1, 0);
    rows->addWidget(odd_count, even + 1, 1);
    rows->addWidget(box, even + 1, 2, Qt::AlignCenter);
    m_boxes[static_cast<size_t>(even)] = box;
    connect(box, &QCheckBox::clicked, this, [this, even](bool checked) {
      Filters().odd_even.even_counts[static_cast<size_t>(even)] = checked ? 1 : 0;
      TurnFilterOn();
    });
  }
  SetContent(rows);
  Finish();
}

CaptionTable OddEvenDialog::Captions() const { return kOddEvenCaptions; }

void OddEvenDialog::RetranslateComputed(core::UiLanguage language) {
  // What a ticked box means, said on each box.
  for (size_t even = 0; even < m_boxes.size(); ++even) {
    const int odd = 5 - static_cast<int>(even);
    m_boxes[even]->setToolTip(Tr(language,
                                 "Marcada: se conservan las apuestas con %1 pares y %2 impares",
                                 "Ticked: tickets with %1 even and %2 odd numbers are kept")
                                  .arg(even)
                                  .arg(odd));
  }
}

void OddEvenDialog::ReadStores() {
  const filters::CountFlags& flags = Filters().odd_even.even_counts;
  for (size_t e = 0; e < m_boxes.size(); ++e) m_boxes[e]->setChecked(flags[e] == 1);
}

std::unique_ptr<FilterDialog> MakeLowHighDialog(const FilterDialogContext& context) {
  return std::make_unique<LowHighDialog>(context);
}

std::unique_ptr<FilterDialog> MakeTensDialog(const FilterDialogContext& context) {
  return std::make_unique<TensDialog>(context);
}

std::unique_ptr<FilterDialog> MakeOddEvenDialog(const FilterDialogContext& context) {
  return std::make_unique<OddEvenDialog>(context);
}

}  // namespace kombira::ui
