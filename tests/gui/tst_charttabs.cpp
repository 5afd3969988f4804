// The regions, tasks, scores and answers pages driven through the real window
// on the results of a small checking run: their selectors, the charts they
// draw, the status texts, the option controls of the regions pie and the task
// and option panels of the answers page.

#include "common/ChartPanel.h"
#include "common/MessageBoxes.h"
#include "common/TileWidget.h"
#include "contest/Vocabulary.h"
#include "stats/AnswersView.h"
#include "stats/ScoresView.h"
#include "stats/Selectors.h"
#include "stats/TasksView.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "text/Cp1251.h"
#include "workstation/MainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using contest::TShkola;
using workstation::TMainForm;

namespace {

QStringList sliceLabels(const stats::ChartState &chart) {
    QStringList out;
    for (const stats::PieSlice &s : chart.slices)
        out << s.label;
    return out;
}

QList<double> sliceValues(const stats::ChartState &chart) {
    QList<double> out;
    for (const stats::PieSlice &s : chart.slices)
        out << s.value;
    return out;
}

// A region's name with " область" (but Крим), as the pie and the status bar
// write it; and as the region list writes it.
QString regionName(int n) {
    return cp1251::decode(contest::regionDisplayName(n));
}
QString regionItem(int n) {
    return cp1251::decode(contest::regionNameOf(n));
}

} // namespace

class TestChartTabs : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void regionsPieAndControls();
    void tasksSelectors();
    void scoresSelectorsAndStatus();
    void answersPanelsAndPie();

private:
    // The run's result files and its answer key in the data folder.
    void useResults();
    const stats::ChartState &chart(const char *name) { return child<ChartPanel>(name)->state(); }
    QString panel(const char *name) { return child<QLabel>(name)->text(); }
};

void TestChartTabs::init() {
    startWindow();
}

void TestChartTabs::cleanup() {
    stopWindow();
}

void TestChartTabs::useResults() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
}

// Regions 1 (Крим) and 2 with four participants each; one pupil of a
// specialised class in each.
void TestChartTabs::regionsPieAndControls() {
    useResults();
    show("tsOblasti");
    QCOMPARE(shownTexts(), QStringList());
    const QString rest = QStringLiteral("Решта областей");
    QCOMPARE(sliceLabels(chart("Chart5")), QStringList({regionName(1), regionName(2)}));
    QCOMPARE(sliceValues(chart("Chart5")), QList<double>({4, 4}));

    auto *merge = child<QCheckBox>("CheckBox1");
    auto *byCount = child<QRadioButton>("RadioButton1");
    auto *byPercent = child<QRadioButton>("RadioButton2");
    auto *count = child<QLineEdit>("Edit2");
    auto *percent = child<QLineEdit>("Edit3");
    auto *foot = child<QCheckBox>("CheckBox3");
    QVERIFY(merge->isEnabled() && !merge->isChecked());
    QVERIFY(!byCount->isEnabled() && !byPercent->isEnabled());
    QVERIFY(!count->isEnabled() && !percent->isEnabled() && !foot->isEnabled());
    QVERIFY(child<QCheckBox>("CheckBox10")->isEnabled());

    merge->click();
    QVERIFY(byCount->isEnabled() && byCount->isChecked() && !byPercent->isChecked());
    QVERIFY(child<QLabel>("Label7")->isEnabled() && child<QLabel>("Label8")->isEnabled());
    QVERIFY(count->isEnabled() && !percent->isEnabled());
    QVERIFY(!foot->isEnabled()); // both edits empty

    QTest::keyClicks(count, "5");
    QVERIFY(foot->isEnabled());
    QCOMPARE(sliceLabels(chart("Chart5")), QStringList{rest});
    QCOMPARE(sliceValues(chart("Chart5")), QList<double>{8});
    const QStringList list{QStringLiteral("Решта областей:  Крим (4), ") + regionName(2) +
                           QStringLiteral(" (4)")};
    QCOMPARE(chart("Chart5").foot, list);
    QVERIFY(!chart("Chart5").footVisible);
    foot->click();
    QVERIFY(chart("Chart5").footVisible);

    // The percentage mode: 50 % of 8 keeps both regions, 60 % (4.8, so 5)
    // merges both; a text that is no number empties the pie with its error.
    byPercent->click();
    QVERIFY(byPercent->isChecked() && !byCount->isChecked());
    QVERIFY(percent->isEnabled() && !count->isEnabled());
    QCOMPARE(chart("Chart5").slices.size(), 2);
    QTest::keyClicks(percent, "-");
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("'-' is not a valid floating point value")});
    QVERIFY(chart("Chart5").slices.isEmpty());
    QTest::keyClick(percent, Qt::Key_Backspace);
    QCOMPARE(chart("Chart5").slices.size(), 2);
    QTest::keyClicks(percent, "50");
    QCOMPARE(sliceLabels(chart("Chart5")), QStringList({regionName(1), regionName(2)}));
    percent->setText(QStringLiteral("60"));
    QCOMPARE(sliceLabels(chart("Chart5")), QStringList{rest});
    QCOMPARE(chart("Chart5").foot, list);

    // Clicking the count mode again keeps the percentage text.
    byCount->click();
    QVERIFY(count->isEnabled() && !percent->isEnabled());
    QCOMPARE(percent->text(), QStringLiteral("60"));

    // Off: both modes unchecked and disabled, texts kept, no merging.
    merge->click();
    QVERIFY(!byCount->isChecked() && !byPercent->isChecked());
    QVERIFY(!byCount->isEnabled() && !count->isEnabled() && !percent->isEnabled());
    QVERIFY(!foot->isEnabled());
    QCOMPARE(count->text(), QStringLiteral("5"));
    QCOMPARE(sliceValues(chart("Chart5")), QList<double>({4, 4}));
    QVERIFY(chart("Chart5").foot.isEmpty());
    // On again: the count mode anew, and the edits hold text.
    merge->click();
    QVERIFY(byCount->isChecked() && !byPercent->isChecked() && foot->isEnabled());

    // Only the specialised classes.
    merge->click();
    child<QCheckBox>("CheckBox10")->click();
    QCOMPARE(sliceValues(chart("Chart5")), QList<double>({1, 1}));
}

void TestChartTabs::tasksSelectors() {
    useResults();
    show("tsZadachi");
    stats::ResultStore &data = m_form->dataLists();
    const TShkola &contest = data.TotalShkola();
    QCOMPARE(contest.Code.bytes(), QByteArray("00"));
    const QString allTitle = QStringLiteral("Всі області разом,  всі класи разом");
    QCOMPARE(chart("Chart2"), stats::tasksChart(stats::findRecord(data.ZadachiList, "00"), &contest,
                                                0, allTitle, m_form->chartStyles()));
    QCOMPARE(chart("Chart2").series[0].values.size(), 30);
    QCOMPARE(panel("StatusBar2Panel0"), QStringLiteral("Учасників:"));

    activate("cbZadachiObl", 1);
    QCOMPARE(comboItems(child<QComboBox>("cbZadachiMisce")),
             QStringList({stats::wholeRegionText(), "01005", "01006"}));
    QVERIFY(!child<QLabel>("Label29")->isHidden());
    QCOMPARE(chart("Chart2").title, QStringLiteral("Крим,  вся область,  всі класи разом"));
    const TShkola *crimea = stats::findRecord(data.ShkolaList, "1");
    QCOMPARE(chart("Chart2").series[0].values,
             stats::tasksChart(stats::findRecord(data.ZadachiList, "1"), crimea, 0, QString(),
                               m_form->chartStyles())
                 .series[0]
                 .values);

    // A place and a class without pupils there: 30 bars of 0.
    activate("cbZadachiMisce", 1);
    activate("cbZadachiKlas", 2);
    QCOMPARE(chart("Chart2").title, QStringLiteral("Крим,  01005,  7 клас"));
    QCOMPARE(chart("Chart2").series[0].values, QList<double>(30, 0.0));

    activate("cbZadachiObl", 0);
    QVERIFY(child<QComboBox>("cbZadachiMisce")->isHidden());
    QCOMPARE(chart("Chart2").title, QStringLiteral("Всі області разом,  7 клас"));
}

void TestChartTabs::scoresSelectorsAndStatus() {
    useResults();
    show("tsBaly");
    stats::ResultStore &data = m_form->dataLists();
    QCOMPARE(panel("StatusBar5Panel0"), QStringLiteral("  Всі області разом"));
    QCOMPARE(panel("StatusBar5Panel1"), QStringLiteral("  Всі класи разом"));
    QCOMPARE(panel("StatusBar5Panel2"), QStringLiteral("  Кількість учасників: 8"));
    QCOMPARE(chart("Chart6").boundaryLabels.size(), 16);
    QCOMPARE(chart("Chart6").boundaryLabels.last(), QStringLiteral("150"));
    QCOMPARE(&data.CurrentShkola(), &data.TotalShkola());
    double sum = 0;
    for (double v : chart("Chart6").series[0].values)
        sum += v;
    QCOMPARE(qRound(sum), 100); // every pupil in one bin

    activate("cbBalyObl", 2);
    QCOMPARE(panel("StatusBar5Panel0"), QStringLiteral("  ") + regionName(2));
    QCOMPARE(panel("StatusBar5Panel2"), QStringLiteral("  Кількість учасників: 4"));
    QCOMPARE(data.CurrentShkola().Code.bytes(), QByteArray("2"));
    QCOMPARE(comboItems(child<QComboBox>("cbBalyMisce")),
             QStringList({stats::wholeRegionText(), "02001", "02002"}));

    // A place the directory does not know: panel 0 empty. Then only the class
    // changes: the place stays, panel 1 follows, a class without pupils there
    // gives 15 bars of 0.
    activate("cbBalyMisce", 2);
    QCOMPARE(panel("StatusBar5Panel0"), QString());
    QCOMPARE(panel("StatusBar5Panel2"), QStringLiteral("  Кількість учасників: 1"));
    QCOMPARE(data.CurrentShkola().Code.bytes(), QByteArray("02002"));
    activate("cbBalyKlas", 1);
    QCOMPARE(child<QComboBox>("cbBalyMisce")->currentText(), QStringLiteral("02002"));
    QCOMPARE(panel("StatusBar5Panel1"), QStringLiteral("  6 клас"));
    QCOMPARE(panel("StatusBar5Panel2"), QStringLiteral("  Кількість учасників: 0"));
    QCOMPARE(chart("Chart6").series[0].values, QList<double>(15, 0.0));
    QCOMPARE(chart("Chart6").title, regionItem(2) + QStringLiteral(",  02002,  6 клас"));

    // "Вся область" again: the region status text.
    activate("cbBalyMisce", 0);
    QCOMPARE(panel("StatusBar5Panel0"), QStringLiteral("  ") + regionName(2));
}

void TestChartTabs::answersPanelsAndPie() {
    useResults();
    show("tsVidpovid");
    stats::ResultStore &data = m_form->dataLists();
    QCOMPARE(child<QComboBox>("cbVidpovidiKlas")->currentText(), QStringLiteral("6 клас"));
    QCOMPARE(comboItems(child<QComboBox>("cbVidpovidiMisce")),
             QStringList{stats::wholeRegionText()});
    QVERIFY(child<QComboBox>("cbVidpovidiMisce")->isHidden());
    QCOMPARE(chart("Chart7").title, QStringLiteral("Всі області разом,  6 клас"));

    const char *optionNames[] = {"Panel41", "Panel60", "Panel70", "Panel42", "Panel59"};
    const auto checkOptions = [&](int klass, int task) {
        const auto right = stats::rightOptions(m_form->answerKey().entry(klass, task));
        for (int k = 0; k < 5; ++k) {
            auto *option = child<TileWidget>(QLatin1StringView(optionNames[k]));
            QCOMPARE(option->caption(), stats::optionLetter(k + 1));
            QCOMPARE(option->colorValue(),
                     right[size_t(k)] ? settings::clRed : settings::clBtnFace);
            QCOMPARE(option->fontColorValue(),
                     right[size_t(k)] ? settings::clWhite : settings::clBlack);
        }
    };
    const auto yellowTasks = [&] {
        QList<int> yellow;
        for (int t = 1; t <= 30; ++t)
            if (child<TileWidget>(QStringLiteral("Panel%1").arg(9 + t))->colorValue() == 0x0000FFFF)
                yellow << t;
        return yellow;
    };
    QCOMPARE(yellowTasks(), QList<int>{1});
    QCOMPARE(m_form->selectedTask(), 1);
    checkOptions(1, 1);
    QCOMPARE(m_form->answerKey().entry(1, 1), QByteArrayView("00100"));
    QCOMPARE(child<TileWidget>("Panel70")->colorValue(), settings::clRed);
    const TShkola &contest = data.TotalShkola();
    QCOMPARE(chart("Chart7"),
             stats::answersPie(stats::findRecord(data.VidpovidList, "00"), &contest, 1, 1,
                               chart("Chart7").title, m_form->chartStyles()));

    // A task panel: the only yellow one, the key's options and the pie follow.
    QTest::mouseClick(child<TileWidget>("Panel14"), Qt::LeftButton);
    QCOMPARE(m_form->selectedTask(), 5);
    QCOMPARE(yellowTasks(), QList<int>{5});
    checkOptions(1, 5);
    // The option panels take no clicks.
    QTest::mouseClick(child<TileWidget>("Panel41"), Qt::LeftButton);
    QCOMPARE(m_form->selectedTask(), 5);
    checkOptions(1, 5);

    activate("cbVidpovidiKlas", 8); // 11ф клас
    checkOptions(9, 5);
    QCOMPARE(chart("Chart7").title, QStringLiteral("Всі області разом,  11ф клас"));
    activate("cbVidpovidiObl", 1);
    QVERIFY(!child<QComboBox>("cbVidpovidiMisce")->isHidden());
    activate("cbVidpovidiMisce", 1);
    QCOMPARE(chart("Chart7").title, QStringLiteral("Крим,  01005,  11ф клас"));
    QVERIFY(chart("Chart7").slices.isEmpty()); // nobody of 11ф there

    // A reload keeps the task and goes back to "6 клас" and all regions.
    show("tsMain");
    QTemporaryDir other;
    for (const char *file :
         {"shkola.dat", "zadachi.dat", "baly.dat", "vidpovid.dat", "correct.dat"}) {
        const QString name = QLatin1StringView(file);
        QVERIFY(QFile::copy(m_dir->filePath(name), other.filePath(name)));
    }
    m_form->setDataFolder(other.path());
    show("tsVidpovid");
    QCOMPARE(m_form->selectedTask(), 5);
    QCOMPARE(yellowTasks(), QList<int>{5});
    QCOMPARE(child<QComboBox>("cbVidpovidiKlas")->currentIndex(), 0);
    QCOMPARE(chart("Chart7").title, QStringLiteral("Всі області разом,  6 клас"));
    checkOptions(1, 5);
}

QTEST_MAIN(TestChartTabs)
#include "tst_charttabs.moc"
