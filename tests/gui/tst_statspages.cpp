// The statistics pages of the workstation driven through the real window: which
// result files a visit reads, how missing and damaged files are told, the
// selectors of the classes and schools pages, their charts, status texts and
// tables, and the table that a checking run renews.

#include "checking/AnswerKey.h"
#include "common/ChartPanel.h"
#include "common/MessageBoxes.h"
#include "stats/FirstViews.h"
#include "stats/LevelsView.h"
#include "stats/SchoolsView.h"
#include "stats/Selectors.h"
#include "stats/TextExports.h"
#include "support/RealBoxes.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "text/Cp1251.h"
#include "workstation/MainForm.h"
#include "workstation/TextGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using contest::TShkola;
using stats::ResultStore;
using workstation::TMainForm;

namespace {

const QString RunInput = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/input");
const QString RunExpected = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/expected");

QString missing(const char *file) {
    return QStringLiteral("Відсутній файл %1!\n\rПотрібно провести повторну перевірку!")
        .arg(QLatin1StringView(file));
}

// The results of the run in `folder`, with shkola.dat damaged after its first
// record: the first records read, then a damaged number.
bool copyDamagedResults(const QString &folder) {
    if (!copyRunResults(folder))
        return false;
    const QString shkola = QDir(folder).filePath(QStringLiteral("shkola.dat"));
    const QByteArray good = fileBytes(shkola);
    const qsizetype firstRecord = good.indexOf("\r\n\r\n") + 4;
    return firstRecord > 4 && writeFile(shkola, good.left(firstRecord) + "01006\r\n2O\r\n");
}

// Whether a chart shows no value: every bar and every slice is 0.
bool chartEmpty(const stats::ChartState &chart) {
    for (const stats::BarSeries &series : chart.series)
        for (double v : series.values)
            if (v != 0)
                return false;
    for (const stats::PieSlice &slice : chart.slices)
        if (slice.value != 0)
            return false;
    return true;
}

} // namespace

class TestStatsPages : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstVisitTellsMissingFiles_data();
    void firstVisitTellsMissingFiles();
    void firstVisitShowsFirstView_data();
    void firstVisitShowsFirstView();
    void loadedPagesAreNotReadAgain();
    void damagedFileLeavesPageStale();
    void classesSelectorsAndStatus();
    void classesTableFollowsTheRun();
    void schoolsChartAndTable();
    void tableFollowsTheData_data();
    void tableFollowsTheData();
    void statusPanelsKeepTheirWidths_data();
    void statusPanelsKeepTheirWidths();
    void classesTableLastColumnWhole();
    void failedReadWritesNoTable_data();
    void failedSortedReadWritesNoTable();
    void failedReadWritesNoTable();
    void failedReadShowsNoChart_data();
    void failedReadShowsNoChart();
    void failedReadShowsNoPupils();
    void missingFileShowsNoOtherFolder_data();
    void missingFileShowsNoOtherFolder();
    void errorBoxStandsOverAnEmptyPage_data();
    void errorBoxStandsOverAnEmptyPage();

private:
    // Shows a chart page on the fixture's results (its chart drawn), then
    // changes the data folder to `folder` and shows the page again; `boxes`
    // answers the real boxes of the change.
    void revisitOnFolder(const char *page, const QString &chart, const QString &folder,
                         RealBoxes &boxes);
};

void TestStatsPages::revisitOnFolder(const char *page, const QString &chart, const QString &folder,
                                     RealBoxes &boxes) {
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show(page);
    QVERIFY(!chartEmpty(child<ChartPanel>(chart)->state()));
    QCOMPARE(boxes.texts(), QStringList());
    show("tsMain");
    m_form->setDataFolder(folder);
    show(page);
}

void TestStatsPages::init() {
    startWindow();
}

void TestStatsPages::cleanup() {
    stopWindow();
}

void TestStatsPages::firstVisitTellsMissingFiles_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("messages");
    const QString shkola = missing("shkola.dat");
    QTest::newRow("tasks") << QByteArray("tsZadachi")
                           << QStringList{shkola, missing("zadachi.dat")};
    QTest::newRow("classes") << QByteArray("tsLevels") << QStringList{shkola};
    QTest::newRow("regions") << QByteArray("tsOblasti") << QStringList{shkola};
    QTest::newRow("schools") << QByteArray("tsSchools") << QStringList{shkola};
    QTest::newRow("scores") << QByteArray("tsBaly") << QStringList{shkola, missing("baly.dat")};
    QTest::newRow("answers") << QByteArray("tsVidpovid")
                             << QStringList{shkola, missing("vidpovid.dat")};
    QTest::newRow("pupils") << QByteArray("tsUchni") << QStringList{shkola, missing("great.dat")};
}

void TestStatsPages::firstVisitTellsMissingFiles() {
    QFETCH(QByteArray, page);
    QFETCH(QStringList, messages);
    QVERIFY(QFile::copy(RunInput + QStringLiteral("/correct.dat"),
                        m_dir->filePath(QStringLiteral("correct.dat"))));
    m_form->setDataFolder(m_dir->path());
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(tag(page.constData()), 0);

    show(page.constData());
    QCOMPARE(shownTexts(), messages);
    for (const MessageBoxes::Shown &shown : MessageBoxes::shown())
        QCOMPARE(shown.kind, MessageBoxes::Kind::Error);
    QCOMPARE(tag(page.constData()), 1);

    // Loaded: the next visit reads nothing and says nothing.
    MessageBoxes::clear();
    show("tsMain");
    show(page.constData());
    QCOMPARE(shownTexts(), QStringList());

    if (page == "tsZadachi") {
        auto *region = child<QComboBox>("cbZadachiObl");
        QCOMPARE(comboItems(region), QStringList{stats::allRegionsText()});
        QVERIFY(child<QComboBox>("cbZadachiMisce")->isHidden());
        QVERIFY(child<QLabel>("Label29")->isHidden());
        QCOMPARE(child<ChartPanel>("Chart2")->state().title,
                 QStringLiteral("Всі області разом,  всі класи разом"));
    }
}

void TestStatsPages::firstVisitShowsFirstView_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("chart");
    QTest::newRow("tasks") << QByteArray("tsZadachi") << QStringLiteral("Chart2");
    QTest::newRow("classes") << QByteArray("tsLevels") << QStringLiteral("Chart3");
    QTest::newRow("regions") << QByteArray("tsOblasti") << QStringLiteral("Chart5");
    QTest::newRow("schools") << QByteArray("tsSchools") << QStringLiteral("Chart1");
    QTest::newRow("scores") << QByteArray("tsBaly") << QStringLiteral("Chart6");
    QTest::newRow("answers") << QByteArray("tsVidpovid") << QStringLiteral("Chart7");
}

// What a page shows on its first visit is its first view, the values the
// benchmark times.
void TestStatsPages::firstVisitShowsFirstView() {
    QFETCH(QByteArray, page);
    QFETCH(QString, chart);
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show(page.constData());
    QCOMPARE(shownTexts(), QStringList());
    ResultStore &data = m_form->dataLists();
    const stats::ChartStyles &styles = m_form->chartStyles();
    stats::ChartState expected;
    QStringList regions;
    if (page == "tsZadachi") {
        const stats::TasksFirstView view = stats::tasksFirstView(data, styles);
        expected = view.chart;
        regions = view.choice.regions;
    } else if (page == "tsLevels") {
        const stats::LevelsFirstView view = stats::levelsFirstView(data, styles);
        expected = view.charts.participants;
        regions = view.choice.regions;
        QCOMPARE(child<ChartPanel>("Chart4")->state(), view.charts.averages);
        QCOMPARE(child<QLabel>("StatusBar3Panel2")->text(), *view.averageStatus);
    } else if (page == "tsOblasti") {
        expected = stats::regionsView(data, styles).chart;
    } else if (page == "tsSchools") {
        const stats::SchoolsFirstView view = stats::schoolsFirstView(data, styles);
        expected = view.chart;
        regions = view.choice.regions;
    } else if (page == "tsBaly") {
        const stats::ScoresFirstView view = stats::scoresFirstView(data, styles);
        expected = view.chart;
        regions = view.choice.regions;
        QCOMPARE(child<QLabel>("StatusBar5Panel1")->text(), view.classStatus);
        QCOMPARE(child<QLabel>("StatusBar5Panel2")->text(), *view.countStatus);
    } else {
        const stats::AnswersFirstView view =
            stats::answersFirstView(data, checking::AnswerKey(), 1, styles);
        expected = view.chart;
        regions = view.choice.regions;
    }
    QCOMPARE(child<ChartPanel>(chart)->state(), expected);
    const QList<QComboBox *> selector =
        child<QWidget>(QLatin1StringView(page))->findChildren<QComboBox *>();
    if (!regions.isEmpty())
        QCOMPARE(comboItems(selector.value(0)), regions);
}

void TestStatsPages::loadedPagesAreNotReadAgain() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show("tsZadachi");
    QCOMPARE(shownTexts(), QStringList());
    auto *klass = child<QComboBox>("cbZadachiKlas");
    activate(klass, 3);

    // What a visit reads shows when its file is damaged: shkola.dat has been
    // read, so only the scores file is read for the scores page.
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("shkola.dat")), "x\r\n7a\r\n"));
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("zadachi.dat")), "x\r\n7a\r\n"));
    show("tsBaly");
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(tag("tsBaly"), 1);
    show("tsZadachi");
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(klass->currentIndex(), 3); // its choices stay

    // A change of the data folder makes every page read again, shkola.dat first.
    QTemporaryDir other;
    QVERIFY(copyRunResults(other.path()));
    show("tsMain");
    m_form->setDataFolder(other.path());
    for (const char *page :
         {"tsZadachi", "tsLevels", "tsOblasti", "tsSchools", "tsBaly", "tsVidpovid", "tsUchni"})
        QCOMPARE(tag(page), 0);
    QVERIFY(writeFile(other.filePath(QStringLiteral("shkola.dat")), "01005\r\n2O\r\n"));
    show("tsZadachi");
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid numeric input")});
    QCOMPARE(tag("tsZadachi"), 0);
}

void TestStatsPages::damagedFileLeavesPageStale() {
    QVERIFY(copyRunResults(m_dir->path()));
    const QByteArray good = fileBytes(m_dir->filePath(QStringLiteral("baly.dat")));
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("baly.dat")), "01005\r\n1\r\nx\r\n"));
    m_form->setDataFolder(m_dir->path());
    show("tsBaly");
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid numeric input")});
    QCOMPARE(tag("tsBaly"), 0);

    // The next visit reads again; mended, the page loads.
    MessageBoxes::clear();
    show("tsMain");
    show("tsBaly");
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid numeric input")});
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("baly.dat")), good));
    MessageBoxes::clear();
    show("tsMain");
    show("tsBaly");
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(tag("tsBaly"), 1);
}

void TestStatsPages::classesSelectorsAndStatus() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show("tsLevels");
    auto *region = child<QComboBox>("cbLevelsObl");
    auto *place = child<QComboBox>("cbLevelsMisce");
    const QString crimea = QStringLiteral("Крим");
    QCOMPARE(region->count(), 3);
    QCOMPARE(region->itemText(1), crimea);
    QVERIFY(place->isHidden());
    const TShkola &contest = m_form->dataLists().ShkolaList.last();
    QCOMPARE(child<QLabel>("StatusBar3Panel0")->text(), QStringLiteral("  Всі області разом"));
    QCOMPARE(child<QLabel>("StatusBar3Panel1")->text(), stats::participantsStatusText(contest));
    auto *participants = child<ChartPanel>("Chart3");
    QCOMPARE(participants->state().series[0].values.size(), 9);
    QCOMPARE(participants->state().series[0].values[0], double(contest.Pupils[1]));

    activate(region, 1);
    QVERIFY(!place->isHidden());
    QVERIFY(!child<QLabel>("Label14")->isHidden());
    QCOMPARE(comboItems(place), QStringList({stats::wholeRegionText(), "01005", "01006"}));
    QCOMPARE(child<QLabel>("StatusBar3Panel0")->text(), QStringLiteral("  Крим"));
    const TShkola *crimeaRecord = stats::findRecord(m_form->dataLists().ShkolaList, "1");
    QCOMPARE(child<QLabel>("StatusBar3Panel2")->text(), stats::averageStatusText(*crimeaRecord));

    // A place the directory does not know leaves panel 0 empty.
    activate(place, 2);
    QCOMPARE(child<QLabel>("StatusBar3Panel0")->text(), QString());
    const TShkola *placeRecord = stats::findRecord(m_form->dataLists().ShkolaList, "01006");
    QCOMPARE(participants->state().series[0].values[0], double(placeRecord->Pupils[1]));

    // The text view empties the panels; back to the charts, the place list
    // starts again at "Вся область".
    child<QPushButton>("BitBtn23")->click();
    QVERIFY(child<QWidget>("Panel7")->isVisibleTo(m_form.get()));
    QCOMPARE(child<QLabel>("StatusBar3Panel1")->text(), QString());
    child<QPushButton>("BitBtn24")->click();
    QVERIFY(!child<QWidget>("Panel7")->isVisibleTo(m_form.get()));
    QCOMPARE(place->currentIndex(), 0);
    QCOMPARE(child<QLabel>("StatusBar3Panel0")->text(), QStringLiteral("  Крим"));

    activate(region, 0);
    QVERIFY(place->isHidden());
    QCOMPARE(place->count(), 0);
}

void TestStatsPages::classesTableFollowsTheRun() {
    // An older folder's results are shown as a table.
    QVERIFY(copyRunResults(m_dir->path()));
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("shkola.dat")),
                      fixtureBytes(QStringLiteral("results/shkola.dat"))));
    for (const QString &name : QDir(RunInput).entryList(QDir::Files))
        QFile::copy(RunInput + u'/' + name, m_dir->filePath(name));
    m_form->setDataFolder(m_dir->path());
    show("tsLevels");
    child<QPushButton>("BitBtn23")->click();
    auto *grid = child<workstation::TextGridView>("StringGrid2");
    QCOMPARE(grid->grid().cell(1, 0), QStringLiteral("01005"));
    QCOMPARE(grid->grid().rowCount(), 2);

    // A checking run writes new results; the table shown is of the new run.
    show("tsMain");
    child<QPushButton>("BitBtn6")->click();
    child<QPushButton>("BitBtn9")->click();
    QCOMPARE(tag("tsLevels"), 0);
    show("tsLevels");
    const ResultStore &data = m_form->dataLists();
    QCOMPARE(grid->grid(), stats::levelsTable(data.ShkolaList, data.NazvaList, false, false));
    QVERIFY(grid->grid().rowCount() > 2);
    QVERIFY(child<QWidget>("Panel7")->isVisibleTo(m_form.get()));
}

void TestStatsPages::schoolsChartAndTable() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show("tsSchools");
    auto *chart = child<ChartPanel>("Chart1");
    const TShkola &contest = m_form->dataLists().ShkolaList.last();
    QCOMPARE(chart->state().title, QStringLiteral("Всі області разом"));
    QCOMPARE(chart->state().categories.size(), 10);
    QCOMPARE(chart->state().series[0].values[9], double(contest.PupilsTotal));
    QCOMPARE(chart->state().series[2].values[9], double(contest.ExcellentTotal));

    activate(child<QComboBox>("cbSchoolsObl"), 1);
    QCOMPARE(chart->state().title, QStringLiteral("Крим,  вся область"));
    activate(child<QComboBox>("cbSchoolsMisce"), 1);
    QCOMPARE(chart->state().title, QStringLiteral("Крим,  01005"));

    child<QPushButton>("BitBtn29")->click();
    auto *grid = child<workstation::TextGridView>("StringGrid3");
    QCOMPARE(grid->grid().cell(0, 1), QStringLiteral("Назва"));
    QCOMPARE(grid->grid().cell(2, 1), QStringLiteral("   Відмінних результатів"));
    child<QCheckBox>("CheckBox11")->click();
    QCOMPARE(grid->grid().cell(0, 1), QStringLiteral("Область"));
    QCOMPARE(grid->grid().cell(1, 1), QStringLiteral("Крим"));
    child<QPushButton>("BitBtn30")->click();
    QCOMPARE(child<QComboBox>("cbSchoolsMisce")->currentIndex(), 0);
    QCOMPARE(chart->state().title, QStringLiteral("Крим,  вся область"));
}

void TestStatsPages::tableFollowsTheData_data() {
    QTest::addColumn<bool>("schools");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("buttons"); // text view, export
    QTest::addColumn<QString>("grid");
    QTest::newRow("classes") << false << QByteArray("tsLevels")
                             << QStringList{"BitBtn23", "BitBtn26"}
                             << QStringLiteral("StringGrid2");
    QTest::newRow("schools") << true << QByteArray("tsSchools")
                             << QStringList{"BitBtn29", "BitBtn32"}
                             << QStringLiteral("StringGrid3");
}

// A table shown is built anew when the page reads its data again; a table
// left stale behind the charts is built anew before it is exported.
void TestStatsPages::tableFollowsTheData() {
    QFETCH(bool, schools);
    QFETCH(QByteArray, page);
    QFETCH(QStringList, buttons);
    QFETCH(QString, grid);
    const ResultStore &data = m_form->dataLists();
    const auto expected = [&] {
        return schools ? stats::schoolsTable(data.ShkolaList, data.NazvaList, false)
                       : stats::levelsTable(data.ShkolaList, data.NazvaList, false, false);
    };
    QVERIFY(copyRunResults(m_dir->path()));
    QTemporaryDir older;
    QVERIFY(writeFile(older.filePath(QStringLiteral("shkola.dat")),
                      fixtureBytes(QStringLiteral("results/shkola.dat"))));
    m_form->setDataFolder(older.path());
    show(page.constData());
    child<QPushButton>(buttons[0])->click();
    auto *table = child<workstation::TextGridView>(grid);
    const stats::TextGrid olderTable = table->grid();
    QCOMPARE(olderTable, expected());

    // Shown when the data changes: built anew on the next visit.
    show("tsMain");
    m_form->setDataFolder(m_dir->path());
    show(page.constData());
    QCOMPARE(table->grid(), expected());
    QVERIFY(table->grid() != olderTable);

    // Behind the charts when the data changes: built anew before the export.
    child<QPushButton>(buttons[0])->click();
    show("tsMain");
    m_form->setDataFolder(older.path());
    show(page.constData());
    MessageBoxes::clear();
    child<QPushButton>(buttons[1])->click();
    QCOMPARE(shownTexts(), QStringList());
    QTemporaryDir want;
    QVERIFY(schools ? stats::exportShkoly(want.path(), olderTable).ok()
                    : stats::exportKlasy(want.path(), olderTable).ok());
    const QString file = QLatin1StringView(schools ? stats::ShkolyFile : stats::KlasyFile);
    QCOMPARE(fileBytes(older.filePath(file)), fileBytes(want.filePath(file)));
}

void TestStatsPages::statusPanelsKeepTheirWidths_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QList<int>>("widths"); // the last panel takes the rest
    QTest::newRow("tasks") << QByteArray("tsZadachi") << QStringLiteral("StatusBar2")
                           << QList<int>{150};
    QTest::newRow("classes") << QByteArray("tsLevels") << QStringLiteral("StatusBar3")
                             << QList<int>{400, 200, 50};
    QTest::newRow("scores") << QByteArray("tsBaly") << QStringLiteral("StatusBar5")
                            << QList<int>{400, 150, 50};
    QTest::newRow("pupils") << QByteArray("tsUchni") << QStringLiteral("StatusBar4")
                            << QList<int>{400, 50};
}

// A long register name with a line end in the status bar: every panel keeps
// its width and its one line, and the last stays on the window.
void TestStatsPages::statusPanelsKeepTheirWidths() {
    QFETCH(QByteArray, page);
    QFETCH(QString, bar);
    QFETCH(QList<int>, widths);
    QVERIFY(copyRunResults(m_dir->path()));
    const QString longName = QStringLiteral("Навчально-виховний комплекс ").repeated(6) +
                             QStringLiteral("\r\nм. Сімферополь");
    m_form->setDataFolder(m_dir->path());
    contest::TNazva *name = m_form->dataLists().NazvaList.add();
    name->Code = "01005";
    name->Name = cp1251::encode(longName);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    show(page.constData());
    auto *status = child<QStatusBar>(bar);
    const int height = status->height();
    const QSize windowSize = m_form->size();
    if (page == "tsLevels") {
        // The name as the page shows it: place 01005 of Крим.
        activate("cbLevelsObl", 1);
        activate("cbLevelsMisce", 1);
        QCOMPARE(child<QLabel>(bar + QStringLiteral("Panel0"))->text(),
                 QStringLiteral("  ") + longName);
    }
    for (int i = 0; i < widths.size(); ++i)
        child<QLabel>(bar + QStringLiteral("Panel%1").arg(i))->setText(longName);
    QTest::qWait(0);
    status->layout()->activate();
    for (int i = 0; i < widths.size(); ++i) {
        const QLabel *panel = child<QLabel>(bar + QStringLiteral("Panel%1").arg(i));
        if (i + 1 < widths.size())
            QCOMPARE(panel->width(), widths[i]);
        else
            QVERIFY(panel->width() >= widths[i]);
        QVERIFY2(panel->geometry().right() <= status->contentsRect().right(),
                 qPrintable(panel->objectName()));
        QVERIFY(panel->isVisible());
    }
    QCOMPARE(status->height(), height);
    QCOMPARE(m_form->size(), windowSize);
}

// At the window's default size, with the table long enough to scroll, the
// last column ("Середній бал") is whole beside the scroll bar.
void TestStatsPages::classesTableLastColumnWhole() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    show("tsLevels");
    child<QPushButton>("BitBtn23")->click();
    child<QCheckBox>("CheckBox2")->click(); // nine class rows under each record
    auto *table = child<workstation::TextGridView>(QStringLiteral("StringGrid2"));
    QTest::qWait(0);
    QVERIFY(table->verticalScrollBar()->isVisible());
    const QHeaderView *header = table->horizontalHeader();
    const int last = header->count() - 1;
    QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <=
            table->viewport()->width());
    QVERIFY(header->sectionSize(last) >= 85);
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
}

void TestStatsPages::failedReadWritesNoTable_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("buttons"); // text view, export, print
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("chartButtons"); // chart view, picture
    QTest::addColumn<QStringList>("charts");
    QTest::addColumn<QString>("regions");
    QTest::addColumn<bool>("realBoxes");
    for (bool real : {false, true}) {
        const char *boxes = real ? "real boxes" : "scripted boxes";
        QTest::addRow("classes, %s", boxes)
            << QByteArray("tsLevels") << QStringList{"BitBtn23", "BitBtn26", "btLevelsPrint"}
            << QStringLiteral("StringGrid2") << QStringLiteral("klasy.txt")
            << QStringList{"BitBtn24", "BitBtn13"} << QStringList{"Chart3", "Chart4"}
            << QStringLiteral("cbLevelsObl") << real;
        QTest::addRow("schools, %s", boxes)
            << QByteArray("tsSchools") << QStringList{"BitBtn29", "BitBtn32", "btSchoolsPrint"}
            << QStringLiteral("StringGrid3") << QStringLiteral("shkoly.txt")
            << QStringList{"BitBtn30", "BitBtn10"} << QStringList{"Chart1"}
            << QStringLiteral("cbSchoolsObl") << real;
    }
}

// A data folder whose shkola.dat fails to read part way: the page shows no
// table, chart or region list of the folder before, nor of the records read,
// and its export, print and chart picture show the read error again and write
// nothing, leaving the file there before whole.
void TestStatsPages::failedReadWritesNoTable() {
    QFETCH(QByteArray, page);
    QFETCH(QStringList, buttons);
    QFETCH(QString, grid);
    QFETCH(QString, file);
    QFETCH(QStringList, chartButtons);
    QFETCH(QStringList, charts);
    QFETCH(QString, regions);
    QFETCH(bool, realBoxes);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show(page.constData());
    child<QPushButton>(buttons[0])->click();
    auto *table = child<workstation::TextGridView>(grid);
    const QString firstCode = table->grid().cell(1, 0);
    QVERIFY(!firstCode.isEmpty());

    QTemporaryDir other;
    QVERIFY(copyDamagedResults(other.path()));
    const QString exported = other.filePath(file);
    QVERIFY(writeFile(exported, "older table\r\n"));
    show("tsMain");
    MessageBoxes::clear();
    // Real boxes answer every box and dialog that comes up, the print dialog
    // too, and keep its text; scripted ones are recorded, and a dialog the
    // print would open is closed and kept.
    std::optional<RealBoxes> real;
    if (realBoxes)
        real.emplace();
    QStringList dialogs;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && !real) {
            dialogs << modal->windowTitle();
            modal->close();
        }
    });
    watch.start(50);
    const auto texts = [&] { return (real ? real->texts() : shownTexts()) + dialogs; };
    const QString readError = QStringLiteral("Invalid numeric input");
    m_form->setDataFolder(other.path());
    show(page.constData());
    QCOMPARE(texts(), QStringList{readError});
    QVERIFY(table->isVisible());
    for (int row = 1; row < table->grid().rowCount(); ++row)
        QCOMPARE(table->grid().row(row).join(QString()), QString());

    QStringList expected{readError};
    for (const QString &button : buttons.mid(1)) {
        child<QPushButton>(button)->click();
        expected << readError;
        QCOMPARE(texts(), expected);
        QCOMPARE(fileBytes(exported), QByteArray("older table\r\n"));
    }

    child<QPushButton>(chartButtons[0])->click();
    QCOMPARE(comboItems(child<QComboBox>(regions)), QStringList{stats::allRegionsText()});
    for (const QString &name : charts)
        QVERIFY2(chartEmpty(child<ChartPanel>(name)->state()), qPrintable(name));
    child<QPushButton>(chartButtons[1])->click();
    expected << readError;
    QCOMPARE(texts(), expected);
    QCOMPARE(QDir(other.path()).entryList({QStringLiteral("*.bmp")}), QStringList());
}

// The classes table in an order read from shkola.dat at the choice: a file
// damaged since the visit shows its error, and the export shows it again and
// writes nothing.
void TestStatsPages::failedSortedReadWritesNoTable() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show("tsLevels");
    child<QPushButton>("BitBtn23")->click();
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("shkola.dat")), "01005\r\n2O\r\n"));
    MessageBoxes::clear();
    child<QRadioButton>("RadioGroup1Item1")->click(); // by participants
    const QString readError = QStringLiteral("Invalid numeric input");
    QCOMPARE(shownTexts(), QStringList{readError});
    child<QPushButton>("BitBtn26")->click();
    QCOMPARE(shownTexts(), QStringList({readError, readError}));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("klasy.txt"))));
}

void TestStatsPages::failedReadShowsNoChart_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("picture"); // the button
    QTest::addColumn<QString>("regions"); // the region list; none on the regions page
    QTest::newRow("tasks") << QByteArray("tsZadachi") << u"Chart2"_qs << u"BitBtn3"_qs
                           << u"cbZadachiObl"_qs;
    QTest::newRow("regions") << QByteArray("tsOblasti") << u"Chart5"_qs << u"BitBtn2"_qs
                             << QString();
    QTest::newRow("scores") << QByteArray("tsBaly") << u"Chart6"_qs << u"BitBtn19"_qs
                            << u"cbBalyObl"_qs;
    QTest::newRow("answers") << QByteArray("tsVidpovid") << u"Chart7"_qs << u"BitBtn14"_qs
                             << u"cbVidpovidiObl"_qs;
}

// The chart pages after a change to a folder whose shkola.dat fails to read
// part way: no chart or region list of the folder before, nor of the records
// read, and the chart picture shows the read error again and saves nothing.
void TestStatsPages::failedReadShowsNoChart() {
    QFETCH(QByteArray, page);
    QFETCH(QString, chart);
    QFETCH(QString, picture);
    QFETCH(QString, regions);
    QTemporaryDir other;
    QVERIFY(copyDamagedResults(other.path()));
    RealBoxes boxes;
    revisitOnFolder(page.constData(), chart, other.path(), boxes);
    if (QTest::currentTestFailed())
        return;
    const QString readError = QStringLiteral("Invalid numeric input");
    QCOMPARE(boxes.texts(), QStringList{readError});
    QVERIFY(chartEmpty(child<ChartPanel>(chart)->state()));
    if (!regions.isEmpty())
        QCOMPARE(comboItems(child<QComboBox>(regions)), QStringList{stats::allRegionsText()});
    child<QPushButton>(picture)->click();
    QCOMPARE(boxes.texts(), QStringList({readError, readError}));
    QCOMPARE(QDir(other.path()).entryList({QStringLiteral("*.bmp")}), QStringList());
}

// The pupils page after a change to a folder whose shkola.dat fails to read
// part way: no pupil, place or count of the folder before.
void TestStatsPages::failedReadShowsNoPupils() {
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QString great = RunExpected + QStringLiteral("/great.dat");
    QVERIFY(copyRunResults(m_dir->path()));
    QVERIFY(QFile::copy(great, m_dir->filePath(QStringLiteral("great.dat"))));
    m_form->setDataFolder(m_dir->path());
    show("tsUchni");
    auto *places = child<QComboBox>(QStringLiteral("cbUchniMisce"));
    activate("cbUchniMisce", 1);
    auto *list = child<QTableView>(QStringLiteral("StringGrid1"));
    const auto listEmpty = [list] {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            for (int column = 0; column < list->model()->columnCount(); ++column)
                if (!list->model()->index(row, column).data().toString().isEmpty())
                    return false;
        return true;
    };
    QVERIFY(!listEmpty());
    QVERIFY(child<QPushButton>(QStringLiteral("btUchniPrint"))->isEnabled());

    QTemporaryDir other;
    QVERIFY(copyDamagedResults(other.path()));
    QVERIFY(QFile::copy(great, other.filePath(QStringLiteral("great.dat"))));
    show("tsMain");
    RealBoxes boxes;
    m_form->setDataFolder(other.path());
    show("tsUchni");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Invalid numeric input")});
    QCOMPARE(comboItems(places), QStringList{stats::allPupilsText()});
    QVERIFY(listEmpty());
    for (const char *counter : {"Label18", "Label19", "Label21"})
        QCOMPARE(child<QLabel>(QLatin1StringView(counter))->text(), QString());
    QVERIFY(!child<QPushButton>(QStringLiteral("btUchniPrint"))->isEnabled());
}

void TestStatsPages::missingFileShowsNoOtherFolder_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("file"); // missing in the folder chosen next
    QTest::newRow("tasks") << QByteArray("tsZadachi") << u"Chart2"_qs << u"zadachi.dat"_qs;
    QTest::newRow("scores") << QByteArray("tsBaly") << u"Chart6"_qs << u"baly.dat"_qs;
    QTest::newRow("answers") << QByteArray("tsVidpovid") << u"Chart7"_qs << u"vidpovid.dat"_qs;
}

// A folder chosen next that lacks a result file a chart page reads: the page
// tells the file is missing and shows nothing of the folder before.
void TestStatsPages::missingFileShowsNoOtherFolder() {
    QFETCH(QByteArray, page);
    QFETCH(QString, chart);
    QFETCH(QString, file);
    QTemporaryDir other;
    QVERIFY(copyRunResults(other.path()));
    QVERIFY(QFile::remove(other.filePath(file)));
    RealBoxes boxes;
    revisitOnFolder(page.constData(), chart, other.path(), boxes);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(boxes.texts(), QStringList{missing(qPrintable(file))});
    QVERIFY(chartEmpty(child<ChartPanel>(chart)->state()));
}

void TestStatsPages::errorBoxStandsOverAnEmptyPage_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("textView"); // the button to the table, if any
    QTest::addColumn<QString>("file");        // missing in the folder chosen next
    QTest::addColumn<bool>("damaged");        // shkola.dat damaged instead
    const QByteArray none;
    QTest::newRow("tasks, shkola.dat damaged")
        << QByteArray("tsZadachi") << none << QString() << true;
    QTest::newRow("tasks, zadachi.dat missing")
        << QByteArray("tsZadachi") << none << u"zadachi.dat"_qs << false;
    QTest::newRow("classes, shkola.dat missing")
        << QByteArray("tsLevels") << none << u"shkola.dat"_qs << false;
    QTest::newRow("classes table, shkola.dat damaged")
        << QByteArray("tsLevels") << QByteArray("BitBtn23") << QString() << true;
    QTest::newRow("regions, shkola.dat missing")
        << QByteArray("tsOblasti") << none << u"shkola.dat"_qs << false;
    QTest::newRow("schools table, shkola.dat missing")
        << QByteArray("tsSchools") << QByteArray("BitBtn29") << u"shkola.dat"_qs << false;
    QTest::newRow("scores, baly.dat missing")
        << QByteArray("tsBaly") << none << u"baly.dat"_qs << false;
    QTest::newRow("answers, vidpovid.dat missing")
        << QByteArray("tsVidpovid") << none << u"vidpovid.dat"_qs << false;
    QTest::newRow("pupils, great.dat missing")
        << QByteArray("tsUchni") << none << u"great.dat"_qs << false;
    QTest::newRow("pupils, shkola.dat damaged")
        << QByteArray("tsUchni") << none << QString() << true;
}

// A page shown again after a change of the data folder whose read fails or
// misses a file: while the error box is up, the page shows nothing of the
// folder before (no chart values, regions, table rows or pupil counts).
void TestStatsPages::errorBoxStandsOverAnEmptyPage() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, textView);
    QFETCH(QString, file);
    QFETCH(bool, damaged);
    const QString great = RunExpected + QStringLiteral("/great.dat");
    QTemporaryDir other;
    QVERIFY(damaged ? copyDamagedResults(other.path()) : copyRunResults(other.path()));
    QVERIFY(QFile::copy(great, other.filePath(QStringLiteral("great.dat"))));
    if (!file.isEmpty())
        QVERIFY(QFile::remove(other.filePath(file)));
    QVERIFY(copyRunResults(m_dir->path()));
    QVERIFY(QFile::copy(great, m_dir->filePath(QStringLiteral("great.dat"))));

    // The first piece of data the page shows, described; empty when none.
    QWidget *pageWidget = child<QWidget>(QLatin1StringView(page));
    const auto dataShown = [pageWidget]() -> QString {
        for (ChartPanel *chart : pageWidget->findChildren<ChartPanel *>())
            if (!chartEmpty(chart->state()))
                return chart->objectName() + QStringLiteral(" shows values");
        for (QComboBox *box : pageWidget->findChildren<QComboBox *>())
            if (box->objectName().endsWith(QStringLiteral("Obl")) && box->count() > 1)
                return box->objectName() + QStringLiteral(" lists regions");
        for (QTableView *table : pageWidget->findChildren<QTableView *>()) {
            const QAbstractItemModel *model = table->model();
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    if (!model->index(row, column).data().toString().isEmpty())
                        return table->objectName() + QStringLiteral(" shows rows");
        }
        for (const char *counter : {"Label18", "Label19", "Label21"})
            if (auto *label = pageWidget->findChild<QLabel *>(QLatin1StringView(counter));
                label && !label->text().isEmpty() && label->text() != u"0"_qs)
                return QLatin1StringView(counter) + QStringLiteral(" counts ") + label->text();
        return {};
    };

    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->setDataFolder(m_dir->path());
    show(page.constData());
    if (!textView.isEmpty())
        child<QPushButton>(QLatin1StringView(textView))->click();
    QVERIFY(!dataShown().isEmpty());
    QCOMPARE(shownTexts(), QStringList());

    show("tsMain");
    RealBoxes boxes;
    QStringList seen;
    boxes.lookWhileShown([&] { seen << dataShown(); });
    m_form->setDataFolder(other.path());
    show(page.constData());
    QCOMPARE(boxes.texts().size(), 1);
    QCOMPARE(seen, QStringList{QString()});
}

QTEST_MAIN(TestStatsPages)
#include "tst_statspages.moc"
