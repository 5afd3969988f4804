// The statistics pages of the workstation driven through the real window: which
// result files a visit reads, how missing and damaged files are told, the
// selectors of the classes and schools pages, their charts, status texts and
// tables, and the table that a checking run renews.

#include "common/ChartPanel.h"
#include "common/MessageBoxes.h"
#include "stats/LevelsView.h"
#include "stats/Selectors.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "workstation/MainForm.h"
#include "workstation/TextGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

class TestStatsPages : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstVisitTellsMissingFiles_data();
    void firstVisitTellsMissingFiles();
    void loadedPagesAreNotReadAgain();
    void damagedFileLeavesPageStale();
    void classesSelectorsAndStatus();
    void classesTableFollowsTheRun();
    void schoolsChartAndTable();
};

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

QTEST_MAIN(TestStatsPages)
#include "tst_statspages.moc"
