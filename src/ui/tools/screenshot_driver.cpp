#include "ui/tools/screenshot_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <initializer_list>

#include "ui/analysis/analysis_window.h"
#include "ui/analysis/guarantees_window.h"
#include "ui/common/qt_prompter.h"
#include "ui/help/about_dialog.h"
#include "ui/main/main_window.h"
#include "ui/reduction/process_window.h"
#include "ui/settings/price_dialog.h"
#include "ui/tools/filter_screenshots.h"
#include "ui/tools/screenshot_checker_portal.h"
#include "ui/tools/screenshot_draws.h"
#include "ui/tools/screenshot_print.h"

namespace kombira::ui {

namespace {

// Lets the windows lay themselves out and paint.
void Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

class Shooter {
 public:
  explicit Shooter(const QString& folder) : m_folder(folder) { QDir().mkpath(folder); }

  void Grab(QWidget& widget, const QString& name) {
    Settle(150);
    const QString path = QDir(m_folder).filePath(name);
    if (widget.grab().save(path)) {
      std::printf("%s\n", qPrintable(path));
    } else {
      std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
      m_failed = true;
    }
  }
  bool Failed() const { return m_failed; }
  void Fail() { m_failed = true; }
  const QString& Folder() const { return m_folder; }

 private:
  QString m_folder;
  bool m_failed = false;
};

void Select(MainWindow& window, std::initializer_list<int> numbers,
            std::initializer_list<int> stars) {
  for (int n : numbers) window.ToggleNumber(n);
  for (int s : stars) window.ToggleStar(s);
}

// Nothing in the session may stop at a question box.
void MarkSaved(MainWindow& window) { window.State().base_saved = true; }

// In both languages: the reduction window at the end of a run (time, best so far, what Detener
// does), then a reduction cut at a bet count whose lost guarantee shows beside the prices.
void ShootEndOfRun(MainWindow& window, Shooter& shooter) {
  for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
    const QString suffix = language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
    window.SetUiLanguage(language);
    MarkSaved(window);
    window.ClearCombination();
    Select(window, {4, 9, 13, 18, 22, 27, 31, 36, 42, 47}, {3, 8});
    window.findChild<QComboBox*>(QStringLiteral("cboTipoReduccion"))->setCurrentIndex(1);
    QMetaObject::Connection opened = QObject::connect(
        &window, &MainWindow::reductionWindowOpened, &window,
        [&shooter, suffix](ProcessWindow* process) {
          QObject::connect(process, &ProcessWindow::cycleCompleted, process,
                           [process, &shooter, suffix](int cycle) {
                             if (cycle != 4) return;
                             Settle(1100);  // the clock shows a second or more
                             shooter.Grab(*process,
                                          QStringLiteral("15_fin_reduccion_%1.png").arg(suffix));
                             process->RequestStop();
                           });
        });
    window.Calculate();
    QObject::disconnect(opened);

    // Ten bets asked for, without cycles: "4 si 5" is no longer guaranteed.
    window.findChild<QRadioButton*>(QStringLiteral("optTipo_0"))->click();
    window.findChild<QLineEdit*>(QStringLiteral("txtNUApuestas"))->setText(QStringLiteral("10"));
    window.findChild<QCheckBox*>(QStringLiteral("chkActivarCiclos"))->setChecked(false);
    window.Calculate();
    window.Calculation().Guarantee().Wait();
    Settle(200);
    shooter.Grab(window, QStringLiteral("16_garantia_perdida_%1.png").arg(suffix));
    window.findChild<QCheckBox*>(QStringLiteral("chkActivarCiclos"))->setChecked(true);
    window.findChild<QRadioButton*>(QStringLiteral("optTipo_1"))->click();
  }
}

}  // namespace

int RunScreenshots(MainWindow& window, const QString& folder) {
  auto* shooter = new Shooter(folder);
  QTimer::singleShot(300, &window, [&window, shooter] {
    Settle(300);

    window.SetUiLanguage(core::kSpanish);
    Select(window, {3, 8, 12, 19, 27, 34, 45}, {2, 7, 11});
    window.findChild<QCheckBox*>(QStringLiteral("chkFiltros_4"))->setChecked(true);
    shooter->Grab(window, QStringLiteral("01_principal_es_antes.png"));
    window.Calculate();
    shooter->Grab(window, QStringLiteral("02_principal_es_despues.png"));

    window.SetUiLanguage(core::kEnglish);
    shooter->Grab(window, QStringLiteral("03_principal_en_despues.png"));
    MarkSaved(window);
    window.ClearCombination();
    Select(window, {1, 5, 9, 14, 22, 28, 31, 36, 40, 47}, {3, 9});
    shooter->Grab(window, QStringLiteral("04_principal_en_antes.png"));

    // A covering reduction, stopped after a few cycles; the reduction window is pictured on its
    // way in both languages.
    window.SetUiLanguage(core::kSpanish);
    window.findChild<QComboBox*>(QStringLiteral("cboTipoReduccion"))->setCurrentIndex(1);
    const QMetaObject::Connection first_run = QObject::connect(
        &window, &MainWindow::reductionWindowOpened, &window, [shooter](ProcessWindow* process) {
          QObject::connect(process, &ProcessWindow::cycleCompleted, process,
                           [process, shooter](int cycle) {
                             if (cycle == 3) {
                               shooter->Grab(*process, QStringLiteral("05_reduccion_es.png"));
                               process->RequestStop();
                             }
                           });
        });
    window.Calculate();
    QObject::disconnect(first_run);
    shooter->Grab(window, QStringLiteral("06_principal_es_reducida.png"));
    ShootCheckerAndPortal(
        window, [shooter](QWidget& widget, const QString& name) { shooter->Grab(widget, name); });
    if (!ShootPrint(window, shooter->Folder(), [shooter](QWidget& widget, const QString& name) {
          shooter->Grab(widget, name);
        })) {
      std::fprintf(stderr, "cannot draw the first page of the PDF\n");
      shooter->Fail();
    }
    ShootDraws(window,
               [shooter](QWidget& widget, const QString& name) { shooter->Grab(widget, name); });

    // The guarantees and analysis windows over the reduced bets, in both languages.
    for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
      const QString suffix =
          language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
      window.SetUiLanguage(language);
      QtPrompter prompter(&window);
      {
        GuaranteesWindow guarantees(prompter, window.State(), &window);
        guarantees.show();
        guarantees.Calculate();
        shooter->Grab(guarantees, QStringLiteral("30_garantias_%1.png").arg(suffix));
        guarantees.findChild<QComboBox*>(QStringLiteral("cboTipoGarantias"))->setCurrentIndex(2);
        shooter->Grab(guarantees, QStringLiteral("31_garantias_si2_%1.png").arg(suffix));
        guarantees.hide();
      }
      {
        AnalysisWindow analysis(prompter, window.State(), &window);
        analysis.show();
        shooter->Grab(analysis, QStringLiteral("32_analisis_%1.png").arg(suffix));
        analysis.ToggleDisplay();
        analysis.ShowStarPairs();
        shooter->Grab(analysis,
                      QStringLiteral("33_analisis_porcentajes_parejas_%1.png").arg(suffix));
        analysis.hide();
      }
    }

    {
      QtPrompter prompter(&window);
      AboutDialog about(prompter, core::kSpanish, &window);
      about.show();
      Settle(700);
      shooter->Grab(about, QStringLiteral("07_acerca_de.png"));
      about.close();
    }

    // The base read from a file, the wait panel and the small windows, in both languages.
    for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
      const QString suffix =
          language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
      window.SetUiLanguage(language);
      MarkSaved(window);
      window.ClearCombination();  // no picked numbers to ask about
      window.SwitchBaseMode(workflow::BaseMode::FromFile);
      auto* keep_stars = window.findChild<QCheckBox*>(QStringLiteral("chkMantenerEstrellas"));
      keep_stars->setChecked(true);
      shooter->Grab(window, QStringLiteral("08_mantener_estrellas_%1.png").arg(suffix));
      keep_stars->setChecked(false);
      window.Calculation().Progress().SetCaption(language == core::kSpanish ? "Analizando ..."
                                                                            : "Generating ...");
      window.Calculation().ShowPlainWaitPanel(true, true);
      shooter->Grab(window, QStringLiteral("08_desde_fichero_%1.png").arg(suffix));
      window.Calculation().ShowPlainWaitPanel(false, false);
      window.SwitchBaseMode(workflow::BaseMode::FromZero);

      PriceDialog price(language, window.State().bet_price, &window);
      price.show();
      shooter->Grab(price, QStringLiteral("09_precio_%1.png").arg(suffix));
      price.hide();

      ProcessWindow process(language, window.State().bet_price, &window);
      process.SetTypeText("2 (n-3)");
      process.SetMethodText("Optimus");
      process.SetBestCount(1234567, 0);
      process.SetCyclesText(language == core::kSpanish ? "Analizando ..." : "Generating ...");
      process.show();
      shooter->Grab(process, QStringLiteral("10_reduccion_%1.png").arg(suffix));
      process.hide();
    }
    {
      AuthorDialog author(&window);
      author.show();
      shooter->Grab(author, QStringLiteral("11_autor.png"));
      author.hide();
    }

    // The grid before and after ten numbers are picked: nothing around it moves.
    window.SetUiLanguage(core::kSpanish);
    MarkSaved(window);
    window.ClearCombination();
    window.findChild<QComboBox*>(QStringLiteral("cboTipoReduccion"))->setCurrentIndex(0);
    shooter->Grab(window, QStringLiteral("12_rejilla_vacia.png"));
    Select(window, {2, 7, 11, 16, 20, 25, 33, 38, 44, 49}, {4, 10});
    shooter->Grab(window, QStringLiteral("13_rejilla_diez_numeros.png"));
    // The keyboard's focus on a column arrow: it must show under any palette.
    window.activateWindow();
    window.findChild<QWidget*>(QStringLiteral("imgINIColumna_2"))->setFocus(Qt::TabFocusReason);
    shooter->Grab(window, QStringLiteral("13_foco_teclado.png"));

    // The bets of a calculation in the list of a maximised window.
    window.Calculate();
    const QSize normal = window.size();
    window.showMaximized();
    Settle(300);
    if (const QScreen* display = window.screen();
        display != nullptr && window.width() < display->availableGeometry().width() * 9 / 10) {
      // Without a window manager nothing maximises: take the whole screen by hand.
      window.showNormal();
      window.setGeometry(display->availableGeometry());
    }
    shooter->Grab(window, QStringLiteral("14_principal_maximizada.png"));
    window.showNormal();
    window.resize(normal);

    ShootFilterDialogs(
        window, [shooter](QWidget& widget, const QString& name) { shooter->Grab(widget, name); });
    ShootEndOfRun(window, *shooter);

    MarkSaved(window);
    const int code = shooter->Failed() ? 1 : 0;
    delete shooter;
    QCoreApplication::exit(code);
  });
  return QApplication::exec();
}

}  // namespace kombira::ui
