#include "ui/help/about_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/program_version.h"
#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kAboutCaptions[] = {
    {"frmAcercaDe", "Acerca de ...", "About ...", CaptionKind::Title},
};

KOMBIRA_REGISTER_CAPTIONS(kAboutCaptions, [](platform::Prompter& prompter) {
  return std::make_unique<AboutDialog>(prompter, core::kSpanish);
});

// The credits window keeps its texts in both languages.
constexpr CaptionRow kAuthorCaptions[] = {
    {"frmAutor", "AUTOR", "AUTOR", CaptionKind::Title},
    {"imgVolver", "Vuelve al Menú anterior", "Vuelve al Menú anterior", CaptionKind::ToolTip},
    {"imgVolver", "Volver", "Back", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kAuthorCaptions,
                          [](platform::Prompter&) { return std::make_unique<AuthorDialog>(); });

}  // namespace

StarField::StarField(QWidget* parent)
    : QWidget(parent), m_stars(kStarCount), m_random(QRandomGenerator::securelySeeded()) {
  setObjectName(QStringLiteral("picCielo"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(420, 260);
  m_timer = new QTimer(this);
  m_timer->setInterval(16);
  connect(m_timer, &QTimer::timeout, this, &StarField::Step);
  m_timer->start();
}

void StarField::Respawn(Star& star) {
  // Each star enters from the left, out of sight.
  star.x = -m_random.generateDouble() * width();
  star.y = m_random.generateDouble() * height();
  star.size = m_random.generateDouble() * 3.0;
}

void StarField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_placed) {
    for (Star& star : m_stars) Respawn(star);
    m_placed = true;
  }
}

void StarField::Step() {
  for (Star& star : m_stars) {
    if (star.x < -5) star.x += 10;
    star.x += star.size / 4;
    if (star.x > width()) Respawn(star);
  }
  update();
}

void StarField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (const Star& star : m_stars)
    painter.drawEllipse(QPointF(star.x, star.y), star.size, star.size);
}

AboutDialog::AboutDialog(platform::Prompter& prompter, core::UiLanguage language, QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::Anyway, language) {
  setObjectName(QStringLiteral("frmAcercaDe"));
  setStyleSheet(
      QStringLiteral("#frmAcercaDe { background: black; }"
                     "QLabel { color: white; background: transparent; }"
                     "#picTextos { background: black; border: 1px solid #343a40; "
                     "border-radius: 14px; }"
                     "#lblPrograma { font-size: 20pt; font-weight: bold; color: #ffd43b; }"
                     "#lblFecha { color: #ced4da; }"
                     "#lblLinkWeb { color: #74c0fc; text-decoration: underline; }"));
  auto* sky = new StarField(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sky);

  // The texts sit on a black card in the middle of the sky: the stars pass behind it.
  auto* sky_layout = new QVBoxLayout(sky);
  sky_layout->setContentsMargins(36, 28, 36, 28);
  auto* card = new QFrame(sky);
  card->setObjectName(QStringLiteral("picTextos"));
  sky_layout->addWidget(card, 0, Qt::AlignCenter);
  auto* texts = new QVBoxLayout(card);
  texts->setContentsMargins(28, 16, 28, 16);
  auto* logo = new QLabel(card);
  logo->setPixmap(QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(64, 64));
  logo->setAlignment(Qt::AlignCenter);
  auto* name = new QLabel(
      QStringLiteral("KOMBIRAMAX ") + QString::fromLatin1(platform::kProgramVersion), card);
  name->setObjectName(QStringLiteral("lblPrograma"));
  name->setAlignment(Qt::AlignCenter);
  auto* date = new QLabel(QString::fromLatin1(kProgramDate), card);
  date->setObjectName(QStringLiteral("lblFecha"));
  date->setAlignment(Qt::AlignCenter);
  m_link = new ClickLabel(card);
  ClickLabel* link = m_link;
  link->setObjectName(QStringLiteral("lblLinkWeb"));
  link->setText(QString::fromLatin1(kMakerWebAddress));
  link->setAlignment(Qt::AlignCenter);
  // Opening the web site is a courtesy: a failure is not worth a message.
  connect(link, &ClickLabel::clicked, this,
          [&prompter] { prompter.OpenWithDesktop(kMakerWebAddress); });
  texts->addStretch(1);
  texts->addWidget(logo);
  texts->addWidget(name);
  texts->addWidget(date);
  texts->addSpacing(12);
  texts->addWidget(link);
  texts->addStretch(1);
  Retranslate(language);
}

CaptionTable AboutDialog::Captions() const { return kAboutCaptions; }

void AboutDialog::RetranslateComputed(core::UiLanguage language) {
  m_link->setToolTip(Tr(language, "Ir a ", "Go to ") + QString::fromLatin1(kMakerWebAddress));
}

// No control box: the back image (or Escape) is the way out.
AuthorDialog::AuthorDialog(QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::ButtonOrEscape, core::kSpanish) {
  setObjectName(QStringLiteral("frmAutor"));
  setStyleSheet(QStringLiteral("#frmAutor { background: black; } QLabel { color: white; }"));
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imgAutor"));
  picture->setPixmap(QIcon(QStringLiteral(":/icons/autor.svg")).pixmap(220, 220));
  picture->setAlignment(Qt::AlignCenter);
  auto* credits = new QLabel(
      QStringLiteral("KOMBIRAMAX ") + QString::fromLatin1(platform::kProgramVersion), this);
  credits->setAlignment(Qt::AlignCenter);

  auto* back = new ClickLabel(this);
  back->setObjectName(QStringLiteral("imgVolver"));
  back->setPixmap(QIcon(QStringLiteral(":/icons/volver.svg")).pixmap(40, 40));
  back->setAlignment(Qt::AlignCenter);
  connect(back, &ClickLabel::clicked, this, &QDialog::accept);
  // Pointing at the back image lights it; leaving it shows the plain one again.
  connect(back, &ClickLabel::hovered, back, [back](bool inside) {
    back->setPixmap(QIcon(inside ? QStringLiteral(":/icons/volver_activo.svg")
                                 : QStringLiteral(":/icons/volver.svg"))
                        .pixmap(40, 40));
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(picture);
  layout->addWidget(credits);
  layout->addSpacing(8);
  layout->addWidget(back, 0, Qt::AlignCenter);
  back->setFocus();
  Retranslate(core::kSpanish);
}

CaptionTable AuthorDialog::Captions() const { return kAuthorCaptions; }

}  // namespace kombira::ui
