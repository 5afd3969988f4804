// The workstation's start and end on fixture program folders: the settings
// read at start-up with their error boxes, the data folder and its change, the
// place directory from the register, the folder button, and the settings
// written back when the window goes. Also: the workstation reads what the
// options editor wrote.

#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "contest/Vocabulary.h"
#include "db/ApplicationsDb.h"
#include "options_editor/MainFrm.h"
#include "settings/ProgramDir.h"
#include "support/NamedChild.h"
#include "support/RealBoxes.h"
#include "support/Register.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"
#include "text/Messages.h"
#include "workstation/MainForm.h"

#include "support/FolderDialogDriver.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <QFile>
#include <QTest>
#include <memory>

using settings::VclFont;
using stats::ChartStyles;
using workstation::TMainForm;

namespace {

// Fixture files live under the test data folder the build passes in as SOLVAR_TEST_DATA;
// settings() reads them from here and fills in the temporary folders.
const QString Fixtures = QStringLiteral(SOLVAR_TEST_DATA "/startup/");
// A marker in expected message lists: startUp and folderChange swap it for the text the register
// itself reports when it cannot be opened, so the database driver's wording is never written into
// these tests.
const QString DatabaseText = QStringLiteral("<database>");

QByteArray fixture(const QString &name) {
    const QByteArray bytes = fileBytes(Fixtures + name);
    // fileBytes gives the text "<missing>" for a file that does not exist, as
    // startsOverABrokenRegister relies on; a fixture lost from the data folder stops the whole run
    // here instead of being compared as that text.
    if (bytes == "<missing>")
        qFatal("missing fixture %s", qPrintable(name));
    return bytes;
}

// Row texts of a list box from top to bottom, used for the answer files listed by code in Box1 and
// those moved to Box2.
QStringList items(const QListWidget *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

// Texts of every message box recorded since the last MessageBoxes::clear(), in the order they
// came, so a test checks both which errors appeared and in what order.
QStringList shownTexts() {
    QStringList texts;
    for (const MessageBoxes::Shown &box : MessageBoxes::shown())
        texts << box.text;
    return texts;
}

VclFont font(const char *text) {
    VclFont f;
    // Expected fonts are parsed with the same StringToFont the program uses; a typo in a test
    // literal aborts instead of yielding a half-read font.
    if (!settings::StringToFont(QByteArrayView(text), f).ok())
        qFatal("bad font text %s", text);
    return f;
}

// A key file: 270 lines, every entry the given mask.
QByteArray keyOf(const char *mask) {
    // Entries are numbered from 1: startUp's entry(270) reads the last line and folderChange's
    // entry(1) the first, and a key of one repeated mask answers the same at both ends.
    return (QByteArray(mask) + "\r\n").repeated(checking::AnswerKey::Size);
}

} // namespace

// Each test runs in a fresh temporary folder set up by init(): bin is the program folder holding
// the settings file and register, "Дані 2004" the data folder whose Cyrillic name and space go
// through the settings file's cp1251 encoding, other a second data folder, and empty one with no
// files.
class TestWorkstationStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void startsOverABrokenRegister_data();
    void startsOverABrokenRegister();
    void settingsReachTheirHolders();
    void marksFollow_data();
    void marksFollow();
    void placeDirectory();
    void folderChange_data();
    void folderChange();
    void folderButton_data();
    void folderButton();
    void exitWrite_data();
    void exitWrite();
    void exitWriteFails_data();
    void exitWriteFails();
    void readsWhatTheOptionsEditorWrote();

private:
    QString path(const QString &name) const { return m_tmp->filePath(name); }
    // The settings file is looked for in the program folder, which init() points at bin through
    // programdir::setOverride.
    QString iniPath() const { return m_program + QStringLiteral("/SolvarStat.ini"); }
    // The register sits beside the settings file; only makeDatabase() and
    // startsOverABrokenRegister write it.
    QString dbPath() const { return m_program + QStringLiteral("/Addresses.mdb"); }
    // full.ini with its folders filled in and the given lines replaced.
    QByteArray settings(const QString &name, const QList<QByteArrayList> &edits = {}) const;
    void makeDatabase();
    // Builds the main window and runs FormCreate, which reads the settings, register and data
    // folder and raises any boxes, without putting the window on screen; tests that need it shown
    // show it themselves.
    std::unique_ptr<TMainForm> start();

    // Looks a child widget up by object name, so the tests reach buttons and lists by the names
    // the form gives them.
    template <class T> static T *child(QWidget &form, const char *name) {
        return namedChild<T>(&form, QLatin1StringView(name));
    }
    // Presses "..." and answers the folder dialog: a folder, or Cancel when empty.

    std::unique_ptr<QTemporaryDir> m_tmp;
    // Program folder: SolvarStat.ini and Addresses.mdb live here.
    QString m_program;
    // Data folder stored as DataDir in full.ini, with a key whose every entry is 10000 and answer
    // files 01005 and 25999.
    QString m_data;
    // Second data folder, key 00001 and answer file 03002; folderChange and exitWrite switch to
    // it.
    QString m_other;
    QString m_empty;
};

void TestWorkstationStartup::initTestCase() {
    // Message boxes are recorded for shownTexts() instead of waiting for a click;
    // startsOverABrokenRegister uses RealBoxes for real ones.
    MessageBoxes::setScripted(true);
    // The price is written in the regional notation: a comma here.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
}

void TestWorkstationStartup::init() {
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_program = path(QStringLiteral("bin"));
    m_data = path(QStringLiteral("Дані 2004"));
    m_other = path(QStringLiteral("other"));
    m_empty = path(QStringLiteral("empty"));
    for (const QString &folder : {m_program, m_data, m_other, m_empty})
        QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeFile(m_data + QStringLiteral("/correct.dat"), keyOf("10000")));
    QVERIFY(writeFile(m_data + QStringLiteral("/01005.dat"), "0100501\r\n"));
    // The upper-case extension is still listed in Box1, and each answer file's single line starts
    // with its own code.
    QVERIFY(writeFile(m_data + QStringLiteral("/25999.DAT"), "2599901\r\n"));
    QVERIFY(writeFile(m_other + QStringLiteral("/correct.dat"), keyOf("00001")));
    QVERIFY(writeFile(m_other + QStringLiteral("/03002.dat"), "0300201\r\n"));
    // Everything the workstation reads or writes as its program folder goes to bin, so no other
    // settings file is touched; cleanup() clears the override again.
    programdir::setOverride(m_program);
    MessageBoxes::clear();
}

void TestWorkstationStartup::cleanup() {
    programdir::setOverride(QString());
    // Every test must leave the busy cursor restored, even when start-up steps fail.
    QVERIFY(!QApplication::overrideCursor());
    m_tmp.reset();
}

QByteArray TestWorkstationStartup::settings(const QString &name,
                                            const QList<QByteArrayList> &edits) const {
    QByteArray bytes = fixture(name);
    for (const QByteArrayList &edit : edits) {
        // Edits are given as UTF-8 text and matched in the file's cp1251 encoding; an edit whose
        // text is not in the fixture stops the run, so a changed fixture cannot turn an edit into
        // a silent no-op.
        const QByteArray from = cp1251::lit(edit[0].constData());
        if (!bytes.contains(from))
            qFatal("no %s in %s", edit[0].constData(), qPrintable(name));
        bytes.replace(from, cp1251::lit(edit[1].constData()));
    }
    // Folder markers are filled in after the edits, so an edit may contain @DATA@ itself:
    // folderButton turns DataDir=@DATA@ into DataDir=@DATA@/, which ends up as the data path plus
    // a slash.
    bytes.replace("@DATA@", cp1251::encode(m_data));
    bytes.replace("@OTHER@", cp1251::encode(m_other));
    return bytes;
}

// The register with institutions as another program may have left them: a
// name missing, and place numbers no place code can carry.
void TestWorkstationStartup::makeDatabase() {
    // Of the five rows, the name-less 25999 is kept with an empty name while 1234 and -1 fit no
    // five-digit place code and are dropped, so three entries reach NazvaList wherever the tests
    // count it.
    const QString insert =
        QStringLiteral("INSERT INTO Application1 (CodeOfRegion, CodeOfPlace, NameOfSchool) ");
    QVERIFY(
        makeRegister(dbPath(), {insert + QStringLiteral("VALUES (1, 5, 'Ліцей № 5, м. Київ')"),
                                insert + QStringLiteral("VALUES (25, 999, NULL)"),
                                insert + QStringLiteral("VALUES (1, 1234, 'Школа № 1234')"),
                                insert + QStringLiteral("VALUES (3, 2, '<b>Гімназія</b>')"),
                                insert + QStringLiteral("VALUES (2, -1, 'Школа без номера')")}));
}

std::unique_ptr<TMainForm> TestWorkstationStartup::start() {
    auto form = std::make_unique<TMainForm>();
    form->FormCreate();
    return form;
}

// Each row gives whether full.ini is written and with which edits, whether the register exists,
// the boxes expected in order, and the caption, participant price and print font the window ends
// with.
void TestWorkstationStartup::startUp_data() {
    QTest::addColumn<bool>("withIni");
    QTest::addColumn<QList<QByteArrayList>>("edits");
    QTest::addColumn<bool>("withDb");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<float>("price");
    QTest::addColumn<QByteArray>("printFont");

    using Edits = QList<QByteArrayList>;
    // The caption joins the program name and the Year key; without the GENERAL section the year is
    // empty and the caption ends in "- ".
    const QString full = QStringLiteral("SolvarStat2004 - 2004-2005 н.р.");
    const QByteArray arial = "0|-13|Arial|0|96|10|ynnn";
    // The fixture writes the price as 12,5 for the Ukrainian locale set in initTestCase; "12.5"
    // with a point is refused like any non-number and leaves the price at 0.
    const Edits badPrice = {{"Price=12,5", "Price=abc"}};
    const Edits badFont = {{"Print=0|-13|Arial|0|96|10|ynnn", "Print=0|-13|Arial|x|96|10|ynnn"}};

    // Without a settings file nothing is reported: the caption is the bare name, the price 0 and
    // the print font the designed one.
    QTest::newRow("no settings file")
        << false << Edits() << true << QStringList() << QStringLiteral("SolvarStat2004") << 0.0f
        << QByteArray("-16777208|-11|MS Sans Serif|0|96|8|nnnn");
    QTest::newRow("every key") << true << Edits() << true << QStringList() << full << 12.5f
                               << arial;
    QTest::newRow("no GENERAL section")
        << true
        << Edits{{"[GENERAL]\r\nYear=2004-2005 н.р.\r\nPrice=12,5\r\nPhone=555-12-12\r\n\r\n", ""}}
        << true << QStringList{QStringLiteral("'' is not a valid floating point value")}
        << QStringLiteral("SolvarStat2004 - ") << 0.0f << arial;
    QTest::newRow("price not a number")
        << true << badPrice << true
        << QStringList{QStringLiteral("'abc' is not a valid floating point value")} << full << 0.0f
        << arial;
    QTest::newRow("price not a finite number")
        << true << Edits{{"Price=12,5", "Price=nan"}} << true
        << QStringList{QStringLiteral("'nan' is not a valid floating point value")} << full << 0.0f
        << arial;
    QTest::newRow("price with a point, comma locale")
        << true << Edits{{"Price=12,5", "Price=12.5"}} << true
        << QStringList{QStringLiteral("'12.5' is not a valid floating point value")} << full << 0.0f
        << arial;
    // A bad font field is reported by its text; the expected strings show the font keeping its
    // leading fields from the file while the trailing flags read all off.
    QTest::newRow("print font field not a number")
        << true << badFont << true
        << QStringList{QStringLiteral("'x' is not a valid integer value")} << full << 12.5f
        << QByteArray("0|-13|Arial|0|96|10|nnnn");
    QTest::newRow("chart font field not a number")
        << true
        << Edits{{"Chart2_Font=0|-11|Verdana|0|96|8|nnny", "Chart2_Font=0|-11|Verdana|z|96|8|nnny"}}
        << true << QStringList{QStringLiteral("'z' is not a valid integer value")} << full << 12.5f
        << arial;
    QTest::newRow("print font and chart font not numbers, in the file's order")
        << true
        << badFont + Edits{{"Chart2_Font=0|-11|Verdana|0|96|8|nnny",
                            "Chart2_Font=0|-11|Verdana|z|96|8|nnny"}}
        << true
        << QStringList{QStringLiteral("'x' is not a valid integer value"),
                       QStringLiteral("'z' is not a valid integer value")}
        << full << 12.5f << QByteArray("0|-13|Arial|0|96|10|nnnn");
    QTest::newRow("register missing")
        << true << Edits() << false << QStringList{DatabaseText} << full << 12.5f << arial;
    // The order of the boxes shows the order of the start-up steps: the price from GENERAL first,
    // then the register, then the fonts.
    QTest::newRow("every step failing, in order")
        << true << badPrice + badFont << false
        << QStringList{QStringLiteral("'abc' is not a valid floating point value"), DatabaseText,
                       QStringLiteral("'x' is not a valid integer value")}
        << full << 0.0f << QByteArray("0|-13|Arial|0|96|10|nnnn");
}

void TestWorkstationStartup::startUp() {
    QFETCH(bool, withIni);
    QFETCH(QList<QByteArrayList>, edits);
    QFETCH(bool, withDb);
    QFETCH(QStringList, messages);
    QFETCH(QString, caption);
    QFETCH(float, price);
    QFETCH(QByteArray, printFont);
    if (withIni)
        QVERIFY(writeFile(iniPath(), settings(QStringLiteral("full.ini"), edits)));
    if (withDb)
        makeDatabase();
    // What the register says when it cannot be opened, passed on unchanged.
    const int at = messages.indexOf(DatabaseText);
    if (at >= 0) {
        // A separate ApplicationsDb on the same path yields the exact text the form shows for the
        // failed register, and that text replaces the marker before comparing.
        db::ApplicationsDb probe(dbPath());
        const auto failed = probe.placeDirectory();
        QVERIFY(!failed.ok() && !failed.error().text.isEmpty());
        messages[at] = failed.error().text;
    }

    auto form = start();
    QCOMPARE(shownTexts(), messages);
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->participantPrice(), price);
    QCOMPARE(settings::FontToString(form->printFont()), printFont);
    QCOMPARE(form->selectedTask(), 1);
    QVERIFY(!QApplication::overrideCursor());

    // The data folder with its answer files and key; the keys after it are
    // read whatever failed before.
    auto *box1 = child<QListWidget>(*form, "Box1");
    // Without a settings file there is no data folder, so no answer files and no key, and the year
    // and limits stay those the form starts with.
    QCOMPARE(form->dataFolder(), withIni ? m_data : QString());
    QCOMPARE(items(box1), withIni ? QStringList({"01005", "25999"}) : QStringList());
    QCOMPARE(form->answerKey().entry(270), withIni ? QByteArrayView("10000") : QByteArrayView());
    // Names need both files: the row without a settings file has a register yet loads no names.
    QCOMPARE(form->dataLists().NazvaList.count(), withIni && withDb ? 3 : 0);
    QCOMPARE(form->contestYear(), withIni ? QByteArray("2005") : QByteArray("2002"));
    QCOMPARE(form->limits().excellent[1], withIni ? 16 : 105);
    QCOMPARE(form->limits().good[9], withIni ? 91 : 75);
    // The register is never created by the programs.
    QCOMPARE(QFile::exists(dbPath()), withDb);
    MessageBoxes::clear();
}

void TestWorkstationStartup::startsOverABrokenRegister_data() {
    QTest::addColumn<QByteArray>("registerBytes"); // empty: no register
    QTest::newRow("register missing") << QByteArray();
    // A hundred lines of plain text under the register's name: a file exists but cannot be opened
    // as a database.
    QTest::newRow("register damaged") << QByteArray("no database here\r\n").repeated(100);
}

// The real window shown over a register that cannot be opened, its real boxes
// answered: the names list and both region lists stay empty and the program
// goes on.
void TestWorkstationStartup::startsOverABrokenRegister() {
    QFETCH(QByteArray, registerBytes);
    QVERIFY(writeFile(iniPath(), settings(QStringLiteral("full.ini"))));
    // An empty value writes no file, leaving the register missing.
    if (!registerBytes.isEmpty())
        QVERIFY(writeFile(dbPath(), registerBytes));
    // The text expected in both boxes, read straight from the register; both cases must produce
    // some text.
    const QString failure = db::ApplicationsDb(dbPath()).namesOfSchools().error().text;
    QVERIFY(!failure.isEmpty());
    {
        // Real boxes for the window's whole life; the block ends before the file check, so the
        // form is gone by then.
        RealBoxes boxes;
        auto form = start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The place directory at start-up, then the names list once the window stands.
        QTRY_COMPARE(boxes.texts().size(), 2);
        // Both boxes carry the register's own text unchanged.
        QCOMPARE(boxes.texts(), QStringList(2, failure));
        QCOMPARE(child<QComboBox>(*form, "cbNazvy")->count(), 0);
        QCOMPARE(child<QComboBox>(*form, "cbOblasti")->count(), 0);
        QCOMPARE(child<QListWidget>(*form, "lbOblasti")->count(), 0);
        // The window goes on working.
        QTest::qWait(50);
        // Pressing btnNew enables the region box even with empty lists and brings no third box.
        child<QPushButton>(*form, "btnNew")->click();
        QVERIFY(child<QComboBox>(*form, "cbOblasti")->isEnabled());
        QCOMPARE(boxes.texts().size(), 2);
    }
    // A failed open leaves the file as it was: a missing register stays missing and damaged bytes
    // are not rewritten.
    QCOMPARE(fileBytes(dbPath()),
             registerBytes.isEmpty() ? QByteArray("<missing>") : registerBytes);
}

void TestWorkstationStartup::settingsReachTheirHolders() {
    // Without the file: the charts as designed, with the start-up's fonts.
    {
        auto form = start();
        ChartStyles designed = ChartStyles::designed();
        QCOMPARE(form->chartStyles().Chart[1].legendFont, ChartStyles::designedWindowFont());
        QCOMPARE(form->chartStyles().Chart[1].bottomAxisFont.height, -9); // 7 points
        // Copying the form's two start-up fonts into the designed styles lets one comparison check
        // every other field against the designed values.
        designed.Chart[1].legendFont = form->chartStyles().Chart[1].legendFont;
        designed.Chart[1].bottomAxisFont = form->chartStyles().Chart[1].bottomAxisFont;
        QVERIFY(form->chartStyles() == designed);
        QVERIFY(form->registrationYear().isEmpty());
    }

    QVERIFY(writeFile(iniPath(), settings(QStringLiteral("full.ini"))));
    makeDatabase();
    auto form = start();
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(form->registrationYear(), QStringLiteral("2004-2005 н.р."));
    const ChartStyles &c = form->chartStyles();
    const VclFont times = font("0|-12|Times New Roman|0|96|9|nynn");
    const VclFont courier = font("8421504|-16|Courier New|2|96|12|nnyn");
    // Chart 1's title uses its legend font in bold.
    VclFont courierBold = courier;
    courierBold.bold = true;
    const VclFont verdana = font("0|-11|Verdana|0|96|8|nnny");
    const VclFont tahoma = font("255|-13|Tahoma|0|96|10|nnnn");
    const VclFont georgia = font("0|-15|Georgia|1|96|11|ynnn");

    // Colours as stored, hexadecimal ones too.
    QCOMPARE((QList<int>{c.BarSeries1.color, c.BarSeries2.color, c.Series5.color, c.Chart[3].color,
                         c.Chart[4].color, c.Series2.color, c.Series3.color, c.Series4.color,
                         c.Chart[1].color, c.BarSeries3.color, c.Chart[2].color, c.BarSeries4.color,
                         c.Chart[6].color}),
             (QList<int>{255, 0x00FF00, 0xFF0000, 0x00CFEFD3, -16777201, 1, 2, 3, 4, 5, 6, 7, 8}));
    // A chart's legend font reaches its axis labels; the two classes charts
    // share one font; on the schools chart the 7-point axis font is gone.
    const std::pair<int, VclFont> legendAndAxes[] = {
        {1, courier}, {2, verdana}, {3, times}, {4, times}, {6, georgia}};
    for (const auto &[chart, expected] : legendAndAxes) {
        QCOMPARE(c.Chart[chart].legendFont, expected);
        QCOMPARE(c.Chart[chart].bottomAxisFont, expected);
        QCOMPARE(c.Chart[chart].leftAxisFont, expected);
    }
    QCOMPARE(c.Chart[1].titleFont, courierBold);
    // Chart 5 takes its legend and footer fonts from the same stored font.
    QCOMPARE(c.Chart[5].legendFont, tahoma);
    QCOMPARE(c.Chart[5].footFont, tahoma);
    QVERIFY(!c.BarSeries3.marks);
    QVERIFY(c.BarSeries4.marks); // "abc" is no integer: the marks stay as they were
    // The answers pie is not in the file.
    QCOMPARE(c.Chart[7], ChartStyles::designed().Chart[7]);

    // Limits by class stream: 6, 7, 8, 9, 10, 11, 9ф, 10ф, 11ф.
    const contest::Limits &limits = form->limits();
    // Index 0 is left out, so the lists hold the nine streams in the order given above.
    const QList<int> excellent(limits.excellent.begin() + 1, limits.excellent.end());
    const QList<int> good(limits.good.begin() + 1, limits.good.end());
    QCOMPARE(excellent, (QList<int>{16, 107, 108, 109, 110, 111, 119, 120, 121}));
    QCOMPARE(good, (QList<int>{31, 77, 78, 79, 80, 81, 89, 90, 91}));
}

void TestWorkstationStartup::marksFollow_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0 hides") << QByteArray("0") << false;
    QTest::newRow("2 shows") << QByteArray("2") << true;
    // A value that is no integer leaves the marks as they were, which here is shown.
    QTest::newRow("no integer keeps them") << QByteArray("abc") << true;
}

void TestWorkstationStartup::marksFollow() {
    QFETCH(QByteArray, value);
    QFETCH(bool, shown);
    // One value goes into both keys: Chart3_Marks governs BarSeries1, BarSeries2 and Series5,
    // Chart1_Marks governs Series2 to Series4, as the two comparisons below check.
    const QByteArray level = "Chart3_Marks=" + value;
    const QByteArray school = "Chart1_Marks=" + value;
    QVERIFY(
        writeFile(iniPath(), settings(QStringLiteral("full.ini"),
                                      {{"Chart3_Marks=0", level}, {"Chart1_Marks=2", school}})));
    auto form = start();
    const ChartStyles &c = form->chartStyles();
    QCOMPARE((QList<bool>{c.BarSeries1.marks, c.BarSeries2.marks, c.Series5.marks}),
             QList<bool>(3, shown));
    QCOMPARE((QList<bool>{c.Series2.marks, c.Series3.marks, c.Series4.marks}),
             QList<bool>(3, shown));
}

void TestWorkstationStartup::placeDirectory() {
    makeDatabase();
    QVERIFY(writeFile(iniPath(), settings(QStringLiteral("full.ini"))));
    auto form = start();
    QCOMPARE(shownTexts(), QStringList());
    // Codes padded to five digits; no name reads empty; a name stays as
    // stored. Place numbers no five-digit code can carry are left out, so
    // place 1234 of region 1 never names place 01123.
    QStringList entries;
    // Codes are plain digits read as Latin-1 and names are decoded from cp1251; the name-less
    // place gives "25999|".
    for (const auto &nazva : form->dataLists().NazvaList)
        entries << QString::fromLatin1(nazva->Code.bytes()) + u'|' + cp1251::decode(nazva->Name);
    // Sorted, since the order NazvaList keeps is not what this test checks.
    entries.sort();
    QCOMPARE(entries,
             (QStringList{QStringLiteral("01005|Ліцей № 5, м. Київ"),
                          QStringLiteral("03002|<b>Гімназія</b>"), QStringLiteral("25999|")}));
}

void TestWorkstationStartup::folderChange_data() {
    // Rows give the folder chosen, whether the register exists, the codes Box1 should list, the
    // key's first entry and the boxes expected.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("withDb");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QStringList>("messages");

    // A folder with its own key and answers: the list and the key both switch to it without a box.
    QTest::newRow("another folder") << QStringLiteral("other") << true << QStringList{"03002"}
                                    << QByteArray("00001") << QStringList();
    // The key of the previous folder stays; the user is told.
    QTest::newRow("a folder without files")
        << QStringLiteral("empty") << true << QStringList() << QByteArray("10000")
        << QStringList{checking::missingKeyMessage()};
    // The register step fails; the key is still read and the cursor comes back.
    QTest::newRow("register missing") << QStringLiteral("other") << false << QStringList{"03002"}
                                      << QByteArray("00001") << QStringList{DatabaseText};
}

void TestWorkstationStartup::folderChange() {
    QFETCH(QString, folder);
    QFETCH(bool, withDb);
    QFETCH(QStringList, listed);
    QFETCH(QByteArray, key);
    QFETCH(QStringList, messages);
    if (withDb)
        makeDatabase();
    QVERIFY(writeFile(iniPath(), settings(QStringLiteral("full.ini"))));
    auto form = start();
    // Start-up boxes are dropped so only those of the folder change are compared.
    MessageBoxes::clear();

    // A session's state: places chosen, tabs read, lists loaded.
    child<QPushButton>(*form, "BitBtn6")->click();
    auto *box2 = child<QListWidget>(*form, "Box2");
    QCOMPARE(items(box2), (QStringList{"01005", "25999"}));
    const char *tabs[] = {"tsZadachi", "tsLevels",   "tsOblasti", "tsSchools",
                          "tsBaly",    "tsVidpovid", "tsUchni"};
    // Tag 1 marks a tab as already filled; the change must set every one back to 0.
    for (const char *tab : tabs)
        child<QWidget>(*form, tab)->setProperty("Tag", 1);
    stats::ResultStore &lists = form->dataLists();
    // Flags off and both school lists allocated, so the change is seen setting the flags and
    // dropping the lists.
    lists.ReloadShkola = lists.ReloadGreatByCode = lists.ReloadGreatByScore = false;
    lists.ShkolaByPupils = std::make_unique<contest::RecordList<contest::TShkola>>();
    lists.ShkolaByAverage = std::make_unique<contest::RecordList<contest::TShkola>>();

    // The same folder again changes nothing.
    form->setDataFolder(m_data);
    QCOMPARE(items(box2), (QStringList{"01005", "25999"}));
    QVERIFY(!lists.ReloadShkola);

    form->setDataFolder(path(folder));
    // As in startUp, the marker becomes the register's own failure text.
    if (const int at = messages.indexOf(DatabaseText); at >= 0)
        messages[at] = db::ApplicationsDb(dbPath()).placeDirectory().error().text;
    QCOMPARE(shownTexts(), messages);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(items(child<QListWidget>(*form, "Box1")), listed);
    QCOMPARE(form->answerKey().entry(1), QByteArrayView(key));
    QCOMPARE(lists.NazvaList.count(), withDb ? 3 : 0);
    QCOMPARE(box2->count(), 0);
    // The buttons that work on listed files follow whether the new folder lists any; BitBtn7 to
    // BitBtn9 are off after every change.
    QCOMPARE(child<QPushButton>(*form, "BitBtn5")->isEnabled(), !listed.isEmpty());
    QCOMPARE(child<QPushButton>(*form, "BitBtn6")->isEnabled(), !listed.isEmpty());
    for (const char *button : {"BitBtn7", "BitBtn8", "BitBtn9"})
        QVERIFY2(!child<QPushButton>(*form, button)->isEnabled(), button);
    for (const char *tab : tabs)
        QVERIFY2(child<QWidget>(*form, tab)->property("Tag").toInt() == 0, tab);
    QVERIFY(lists.ReloadShkola && lists.ReloadGreatByCode && lists.ReloadGreatByScore);
    QVERIFY(!lists.ShkolaByPupils && !lists.ShkolaByAverage);
    MessageBoxes::clear();
}

void TestWorkstationStartup::folderButton_data() {
    QTest::addColumn<QByteArray>("storedAs"); // DataDir in the file
    QTest::addColumn<QString>("choice");      // empty: Cancel
    QTest::addColumn<bool>("changes");

    QTest::newRow("cancel") << QByteArray("@DATA@") << QString() << false;
    QTest::newRow("the same folder")
        << QByteArray("@DATA@") << QStringLiteral("Дані 2004") << false;
    // A trailing slash in the stored DataDir still names the same folder, so choosing it changes
    // nothing.
    QTest::newRow("the same folder, stored with a slash")
        << QByteArray("@DATA@/") << QStringLiteral("Дані 2004") << false;
    QTest::newRow("another folder") << QByteArray("@DATA@") << QStringLiteral("other") << true;
}

void TestWorkstationStartup::folderButton() {
    QFETCH(QByteArray, storedAs);
    QFETCH(QString, choice);
    QFETCH(bool, changes);
    makeDatabase();
    QVERIFY(writeFile(iniPath(), settings(QStringLiteral("full.ini"),
                                          {{"DataDir=@DATA@", "DataDir=" + storedAs}})));
    auto form = start();
    const QString before = form->dataFolder();
    const QString cwd = QDir::currentPath();
    // Fills Box2, so a real change shows by emptying it while a cancelled or same-folder choice
    // leaves both codes there.
    child<QPushButton>(*form, "BitBtn6")->click();

    QVERIFY(chooseFolder(*form, choice.isEmpty() ? QString() : path(choice)));
    QCOMPARE(form->dataFolder(), changes ? path(choice) : before);
    QCOMPARE(child<QListWidget>(*form, "Box2")->count(), changes ? 0 : 2);
    // Choosing a folder must not move the process's current directory.
    QCOMPARE(QDir::currentPath(), cwd);
    QCOMPARE(shownTexts(), QStringList());
}

void TestWorkstationStartup::exitWrite_data() {
    QTest::addColumn<QString>("startWith"); // empty: no settings file
    QTest::addColumn<QString>("expected");
    // With no settings file the window writes a new one on exit, compared against created.ini.
    QTest::newRow("no settings file") << QString() << QStringLiteral("created.ini");
    // Only the workstation's keys change; every other line stays byte for byte.
    QTest::newRow("every key, folder changed")
        << QStringLiteral("full.ini") << QStringLiteral("full_written.ini");
}

void TestWorkstationStartup::exitWrite() {
    QFETCH(QString, startWith);
    QFETCH(QString, expected);
    if (!startWith.isEmpty())
        QVERIFY(writeFile(iniPath(), settings(startWith)));
    ChartStyles styles;
    VclFont printFont;
    {
        auto form = start();
        // The folder is changed only when a settings file exists, so full_written.ini holds a
        // changed DataDir.
        if (!startWith.isEmpty())
            form->setDataFolder(m_other);
        styles = form->chartStyles();
        printFont = form->printFont();
        MessageBoxes::clear();
    }
    QCOMPARE(shownTexts(), QStringList());
    // The expected file goes through settings() too, so its folder markers become this run's paths
    // before the byte comparison.
    QCOMPARE(fileBytes(iniPath()), settings(expected));

    // What was written comes back at the next start.
    auto again = start();
    // Only the stored part of the styles is compared, since that is what the file carries.
    QVERIFY(again->chartStyles().settings() == styles.settings());
    QCOMPARE(again->printFont(), printFont);
}

void TestWorkstationStartup::exitWriteFails_data() {
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("the disk refuses the write") << false;
    // A settings file that cannot be read is reported at start-up, counts as
    // none, and is not replaced by what little the window holds.
    QTest::newRow("the settings file cannot be read") << true;
}

void TestWorkstationStartup::exitWriteFails() {
    QFETCH(bool, unreadable);
    makeDatabase();
    const QByteArray before = settings(QStringLiteral("full.ini"));
    // A directory under the settings file's name makes it unreadable and also makes the write on
    // exit fail.
    if (unreadable)
        QVERIFY(QDir().mkdir(iniPath()));
    else
        QVERIFY(writeFile(iniPath(), before));
    auto form = start();
    QCOMPARE(shownTexts(), unreadable
                               ? QStringList{QStringLiteral("File access denied\n") + iniPath()}
                               : QStringList());
    // An unreadable file counts as none: no data folder and the limits the form starts with.
    QCOMPARE(form->dataFolder(), unreadable ? QString() : m_data);
    QCOMPARE(form->limits().excellent[1], unreadable ? 105 : 16);
    // Changes the folder so the exit has something to write.
    form->setDataFolder(m_other);
    MessageBoxes::clear();
    {
        // Writes fail while the fault is in place, which covers the form's destruction and its
        // write on exit.
        WriteFault fault;
        form.reset();
    }
    QCOMPARE(shownTexts(), QStringList{msg::unableToWriteTo(iniPath())});
    QCOMPARE(MessageBoxes::shown().first().kind, MessageBoxes::Kind::Error);
    if (!unreadable)
        QCOMPARE(fileBytes(iniPath()), before);
    // In the unreadable case the directory is still there, not replaced by a file.
    QVERIFY(QFileInfo(iniPath()).isDir() == unreadable);
    MessageBoxes::clear();
}

void TestWorkstationStartup::readsWhatTheOptionsEditorWrote() {
    makeDatabase();
    {
        // The options editor sets the data folder, the year 2007 and two grid rows, then BitBtn6
        // accepts it, and the block's end destroys it before the workstation starts.
        optionseditor::TMainForm editor;
        editor.show();
        QVERIFY(chooseFolder(editor, m_data));
        child<QSpinBox>(editor, "UpDown1")->setValue(2007);
        auto *grid = child<QTableWidget>(editor, "StringGrid1");
        // Row 1 gets 200 plus the column and row 2 gets 100 plus the column, so each limit read
        // back names its column.
        for (int column = 1; column < 10; ++column) {
            grid->item(1, column)->setText(QString::number(200 + column));
            grid->item(2, column)->setText(QString::number(100 + column));
        }
        child<QPushButton>(editor, "BitBtn6")->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
    }
    MessageBoxes::clear();

    auto form = start();
    // The editor writes no registration year and no price.
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("'' is not a valid floating point value")});
    QCOMPARE(form->windowTitle(), QStringLiteral("SolvarStat2004 - "));
    QCOMPARE(form->dataFolder(), m_data);
    QCOMPARE(form->contestYear(), QByteArray("2007"));
    // The editor's columns show the streams 6, 7, 8, 9, 9ф, 10, 10ф, 11, 11ф.
    const QList<int> columnOfClass = {1, 2, 3, 4, 6, 8, 5, 7, 9};
    // For example classIndex 5, the stream 10, reads column 6, giving excellent 206 and good 106;
    // classIndex 7, the stream 9ф, reads column 5.
    for (int classIndex = 1; classIndex <= 9; ++classIndex) {
        QCOMPARE(form->limits().excellent[classIndex], 200 + columnOfClass[classIndex - 1]);
        QCOMPARE(form->limits().good[classIndex], 100 + columnOfClass[classIndex - 1]);
    }
    MessageBoxes::clear();
}

QTEST_MAIN(TestWorkstationStartup)
#include "tst_workstationstartup.moc"
