// The registration tab's participant statistics window and its clipboard
// exchange, driven through the real window on a temporary register (the
// message boxes and the question box scripted): the sums of a region and of
// every region in one window, a register that cannot be read, copy and paste
// of one application through the offscreen clipboard, the documents a paste
// accepts and refuses, and the timer that follows the clipboard.

#include "common/MessageBoxes.h"
#include "db/ApplicationsDb.h"
#include "registration/ApplicationTab.h"
#include "registration/SchoolDocument.h"
#include "settings/ProgramDir.h"
#include "support/Register.h"
#include "support/RegistrationWindow.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "text/Cp1251.h"
#include "workstation/MainForm.h"
#include "workstation/ZayavkaPage.h"
#include "workstation/dialogs/StatForm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using db::ApplicationRow;
using Kind = MessageBoxes::Kind;

namespace {

// The 14 exchanged edits, in the document's order.
const char *const kExchangedEdits[] = {"eNameOfSchool", "ePostIndex",  "eDistrict", "eTown",
                                       "eStreet",       "eTel",        "eFax",      "eEmail",
                                       "eSurname",      "eFirstName",  "eMidName",  "eWorkPhone",
                                       "eHomePhone",    "eMobilePhone"};

// What the statistics window showed.
struct StatShown {
    QString caption;
    QStringList rows[3]; // sgStat
    QStringList totals;  // sgResults
    QString grand;
    bool disabled = false;
    bool nothingSelected = false;
};

QStringList rowOf(const QTableWidget *grid, int row) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << grid->item(row, c)->text();
    return out;
}

QStringList split(const QString &cells) {
    return cells.split(QLatin1Char('|'));
}

void putOnClipboard(const QByteArray &bytes) {
    auto *data = new QMimeData;
    data->setData(registration::clipboardFormat(), bytes);
    QApplication::clipboard()->setMimeData(data);
}

QByteArray document(const QByteArray &children) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><school>" + children + "</school>";
}

} // namespace

class TestZayavkaExchange : public QObject, private RegistrationWindow {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void statisticsWindow();
    void statisticsRefused_data();
    void statisticsRefused();

    void copyThenPaste();
    void copyWithoutRegion();
    void paste_data();
    void paste();
    void secondPasteAsks();
    void pasteAfterFormatLeft();
    void timerFollowsClipboard();

private:
    void chooseName(const QString &name) {
        activate("cbNazvy", child<QComboBox>("cbNazvy")->findText(name));
    }
    // Clicks the button; reads the statistics window if it opens, then closes
    // it with "Вихід". False when the window did not open.
    bool statistics(const char *button, StatShown &shown);
};

void TestZayavkaExchange::initTestCase() {
    pinLocale();
}

void TestZayavkaExchange::cleanupTestCase() {
    unpinLocale();
}

void TestZayavkaExchange::init() {
    // The offscreen clipboard lives as long as the process: each test starts
    // with an empty one.
    QApplication::clipboard()->clear();
    QVERIFY(prepareFolder());
    db::ApplicationsDb db(registerPath());
    ApplicationRow quoted = registerRow(7, 3, QStringLiteral("Ліцей \"Ерудит\" & <Школа>"));
    quoted[ApplicationRow::Surname] = QStringLiteral("Дем'янчук");
    quoted[ApplicationRow::Street] = QStringLiteral("вул. О'Коннора, 1 > 0");
    quoted[ApplicationRow::Fax] = QString();
    for (int i = 0; i < 16; ++i)
        quoted.texts[size_t(ApplicationRow::FirstCountColumn + i)] = QString::number(i % 3);
    ApplicationRow other = registerRow(7, 4, QStringLiteral("Гімназія № 4"));
    for (int i = 0; i < 16; ++i)
        other.texts[size_t(ApplicationRow::FirstCountColumn + i)] =
            i == 0 ? QStringLiteral("10") : QStringLiteral("x");
    ApplicationRow elsewhere = registerRow(1, 2, QStringLiteral("Школа № 2"));
    for (int i = 0; i < 16; ++i)
        elsewhere.texts[size_t(ApplicationRow::FirstCountColumn + i)] = QStringLiteral("1");
    for (const ApplicationRow &row : {quoted, other, elsewhere})
        QVERIFY(db.insert(row).ok());
}

void TestZayavkaExchange::cleanup() {
    closeWindow();
}

bool TestZayavkaExchange::statistics(const char *button, StatShown &shown) {
    bool opened = false;
    bool looked = false;
    QTimer::singleShot(0, m_form.get(), [&] {
        looked = true;
        auto *form = qobject_cast<workstation::TStatForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        opened = true;
        const auto lbl = [&](const char *name) {
            return form->findChild<QLabel *>(QLatin1StringView(name));
        };
        auto *grid = form->findChild<QTableWidget *>(QStringLiteral("sgStat"));
        auto *results = form->findChild<QTableWidget *>(QStringLiteral("sgResults"));
        shown.caption = lbl("lblCaption")->text();
        shown.grand = lbl("lblItogo")->text();
        for (int r = 0; r < 3; ++r)
            shown.rows[r] = rowOf(grid, r);
        shown.totals = rowOf(results, 0);
        shown.disabled = !grid->isEnabled() && !results->isEnabled();
        shown.nothingSelected =
            grid->selectedItems().isEmpty() && results->selectedItems().isEmpty();
        form->findChild<QPushButton *>(QStringLiteral("btnCLose"))->click();
    });
    click(button);
    // The look happens inside the window, or after the click when none opened.
    return QTest::qWaitFor([&] { return looked; }, 2000) && opened;
}

// --- participant statistics --------------------------------------------------

void TestZayavkaExchange::statisticsWindow() {
    start();
    // Region 7, Житомирська: the 16 counts 0, 1, 2, 0, ... and one row whose
    // only integer count is 10.
    child<QListWidget>("lbOblasti")->setCurrentRow(6);
    StatShown region;
    QVERIFY(statistics("btnStatistics", region));
    QCOMPARE(region.caption, QStringLiteral("Статистика по : Житомирська"));
    QCOMPARE(region.rows[0], split(QStringLiteral("Клас|7|8|9|9Ф|10|10Ф|11|11Ф")));
    QCOMPARE(region.rows[1], split(QStringLiteral("Українська|10|1|2||1|2||1")));
    QCOMPARE(region.rows[2], split(QStringLiteral("Російська|2||1|2||1|2|")));
    QCOMPARE(region.totals, split(QStringLiteral("Разом|12|1|3|2|1|3|2|1")));
    QCOMPARE(region.grand, QStringLiteral("Разом : 25"));
    QVERIFY(region.disabled);
    QVERIFY(region.nothingSelected);

    // The same window for every region: nothing of the region stays.
    StatShown all;
    QVERIFY(statistics("btnPrintableZaklady", all));
    QCOMPARE(all.caption, QStringLiteral("Статистика усіх областях"));
    QCOMPARE(all.rows[1], split(QStringLiteral("Українська|11|2|3|1|2|3|1|2")));
    QCOMPARE(all.rows[2], split(QStringLiteral("Російська|3|1|2|3|1|2|3|1")));
    QCOMPARE(all.totals, split(QStringLiteral("Разом|14|3|5|4|3|5|4|3")));
    QCOMPARE(all.grand, QStringLiteral("Разом : 41"));

    // A region without applications.
    child<QListWidget>("lbOblasti")->setCurrentRow(2);
    StatShown empty;
    QVERIFY(statistics("btnStatistics", empty));
    QCOMPARE(empty.caption, QStringLiteral("Статистика по : Волинська"));
    QCOMPARE(empty.rows[1], split(QStringLiteral("Українська||||||||")));
    QCOMPARE(empty.rows[2], split(QStringLiteral("Російська||||||||")));
    QCOMPARE(empty.totals, split(QStringLiteral("Разом|0|0|0|0|0|0|0|0")));
    QCOMPARE(empty.grand, QStringLiteral("Разом : 0"));
    QCOMPARE(shownTexts(), QStringList());
}

void TestZayavkaExchange::statisticsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("dropTable");
    QTest::addColumn<QString>("message");
    QTest::newRow("region, register unreadable") << "btnStatistics" << true << "Application1";
    QTest::newRow("all, register unreadable") << "btnPrintableZaklady" << true << "Application1";
    QTest::newRow("no region chosen") << "btnStatistics" << false << "Виберіть область.";
}

// A failed read shows its error box, and the window never opens.
void TestZayavkaExchange::statisticsRefused() {
    QFETCH(QString, button);
    QFETCH(bool, dropTable);
    QFETCH(QString, message);
    start();
    if (dropTable)
        QVERIFY(execOnRegister(registerPath(), {QStringLiteral("DROP TABLE Application1")}));
    else
        child<QListWidget>("lbOblasti")->clearSelection();
    StatShown shown;
    QVERIFY(!statistics(button.toLatin1().constData(), shown));
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown().first().kind, Kind::Error);
    QVERIFY2(shownTexts().first().contains(message), qPrintable(shownTexts().first()));
}

// --- the clipboard -------------------------------------------------------------

void TestZayavkaExchange::copyThenPaste() {
    start();
    chooseName(QStringLiteral("Ліцей \"Ерудит\" & <Школа>"));
    QStringList texts;
    for (const char *name : kExchangedEdits)
        texts << edit(name)->text();
    click("btnClipbrdCopy");
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(QStringLiteral("Solvar_School")));
    // Only the document: no other format rides along.
    QCOMPARE(data->formats(), QStringList{QStringLiteral("Solvar_School")});
    const QByteArray bytes = data->data(QStringLiteral("Solvar_School"));
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(bytes.contains("<Region>Житомирська</Region>"));
    QVERIFY(bytes.contains("<CodeOfPlace>003</CodeOfPlace>"));
    QVERIFY(bytes.contains("Ліцей &quot;Ерудит&quot; &amp; &lt;Школа&gt;"));

    // Pasting it back: a new application with the same texts, the region
    // chosen, the place number as copied, and no counts or payment.
    click("btnClipbrdPaste");
    QCOMPARE(shownTexts(), QStringList());
    QStringList pasted;
    for (const char *name : kExchangedEdits)
        pasted << edit(name)->text();
    QCOMPARE(pasted, texts);
    QCOMPARE(child<QComboBox>("cbOblasti")->currentIndex(), 6);
    QCOMPARE(child<QLabel>("pnCodOblasti")->text(), QStringLiteral("07"));
    QCOMPARE(edit("eCodeOfPlace")->text(), QStringLiteral("003"));
    for (const char *name : {"ePay", "ePaid", "eDebt"})
        QCOMPARE(edit(name)->text(), QString());
    QCOMPARE(child<QLabel>("lblItogo")->text(), QStringLiteral("Разом : 0"));
    QCOMPARE(child<QComboBox>("cbNazvy")->currentIndex(), -1);
    QVERIFY(child<QWidget>("cbOblasti")->isEnabled());
    QVERIFY(!child<QWidget>("btnDelete")->isEnabled());
    // The clipboard keeps the document.
    QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("Solvar_School")), bytes);

    // Unsaved changes: the next action asks; the key is taken, so Yes is refused.
    MessageBoxes::setNextAnswer(MessageBoxes::Yes);
    click("btnNew");
    QCOMPARE(shownTexts(),
             (QStringList{registration::changedQuestion(), registration::keyTakenMessage()}));
}

// A new application without a region: the region is empty, the place number
// travels as typed.
void TestZayavkaExchange::copyWithoutRegion() {
    start();
    click("btnNew");
    edit("eCodeOfPlace")->setText(QStringLiteral("12"));
    edit("eTown")->setText(QStringLiteral("Ніжин"));
    click("btnClipbrdCopy");
    const QByteArray bytes =
        QApplication::clipboard()->mimeData()->data(registration::clipboardFormat());
    QVERIFY(bytes.contains("<Region></Region>"));
    MessageBoxes::setNextAnswer(MessageBoxes::No);
    click("btnClipbrdPaste");
    QCOMPARE(child<QComboBox>("cbOblasti")->currentIndex(), -1);
    QCOMPARE(child<QLabel>("pnCodOblasti")->text(), QString());
    QCOMPARE(edit("eCodeOfPlace")->text(), QStringLiteral("12"));
    QCOMPARE(edit("eTown")->text(), QStringLiteral("Ніжин"));
}

void TestZayavkaExchange::paste_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("message");
    const QByteArray coordinator = "<Coordinator><Surname>Коваль</Surname></Coordinator>";
    QTest::newRow("region in capitals, place kept as 5")
        << document("<Region>ЖИТОМИРСЬКА</Region><CodeOfPlace>5</CodeOfPlace>"
                    "<Name>Школа</Name>" +
                    coordinator)
        << 6 << "5"
        << "Школа"
        << "Коваль" << QString();
    QTest::newRow("longer place number shown whole")
        << document("<Region>Крим</Region><CodeOfPlace>12345</CodeOfPlace>") << 0 << "12345"
        << ""
        << "" << QString();
    QTest::newRow("empty place number keeps the proposal")
        << document(coordinator + "<CodeOfPlace/><Region>Житомирська</Region>") << 6 << "005"
        << ""
        << "Коваль" << QString();
    QTest::newRow("unknown region chooses none")
        << document("<Region>Атлантида</Region><CodeOfPlace>7</CodeOfPlace><Name>Школа</Name>")
        << -1 << "7"
        << "Школа"
        << "" << QString();
    QTest::newRow("element inside Name: the key stands")
        << document("<Region>Крим</Region><CodeOfPlace>9</CodeOfPlace><Name><b>x</b></Name>" +
                    coordinator)
        << 0 << "9"
        << ""
        << "" << registration::notTextElementMessage();
    QTest::newRow("not well-formed: a new, empty application")
        << document("<Region>Крим</Region><Name>x</Nam>") << -1 << ""
        << ""
        << "" << QStringLiteral("Opening and ending tag mismatch.");
    QTest::newRow("DOCTYPE refused")
        << QByteArray("<!DOCTYPE school [<!ENTITY e \"Крим\">]><school><Region>&e;</Region>"
                      "<Name>x</Name></school>")
        << -1 << ""
        << ""
        << "" << registration::doctypeMessage();
    QTest::newRow("control character refused")
        << document("<Region>Крим</Region><Name>Ліцей\t1</Name>") << -1 << ""
        << ""
        << "" << registration::badCharactersMessage();
    QTest::newRow("another encoding refused")
        << QByteArray("<?xml version=\"1.0\" encoding=\"IBM037\"?><school><Region>Krym</Region>"
                      "<Name x=\"1\">x</Name></school>")
        << -1 << ""
        << ""
        << "" << registration::encodingMessage();
    QTest::newRow("oversized refused")
        << document("<Region>Крим</Region><Name>" +
                    QByteArray(registration::MaxSchoolDocument, 'x') + "</Name>")
        << -1 << ""
        << ""
        << "" << registration::tooLargeMessage();
}

// Over a loaded application: the tab becomes a new application first, so a
// refused document leaves it new and empty.
void TestZayavkaExchange::paste() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, region);
    QFETCH(QString, message);
    start();
    chooseName(QStringLiteral("Гімназія № 4"));
    putOnClipboard(bytes);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>("btnClipbrdPaste")->isEnabled(), 1500);
    click("btnClipbrdPaste");
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(MessageBoxes::shown().first().kind, Kind::Error);
    QCOMPARE(child<QComboBox>("cbOblasti")->currentIndex(), region);
    QTEST(edit("eCodeOfPlace")->text(), "place");
    QTEST(edit("eNameOfSchool")->text(), "name");
    QTEST(edit("eSurname")->text(), "surname");
    // Nothing of the loaded application is left.
    for (const char *name : {"eTown", "ePostIndex", "eMobilePhone", "ePay"})
        QCOMPARE(edit(name)->text(), QString());
    QVERIFY(child<QWidget>("cbOblasti")->isEnabled());
    QVERIFY(!child<QWidget>("btnDelete")->isEnabled());
}

// A second paste over an unsaved one asks; Cancel keeps the first.
void TestZayavkaExchange::secondPasteAsks() {
    start();
    putOnClipboard(document("<Region>Крим</Region><Name>Перша</Name>"));
    click("btnClipbrdPaste"); // the first action after the start asks nothing
    QCOMPARE(edit("eNameOfSchool")->text(), QStringLiteral("Перша"));
    putOnClipboard(document("<Region>Крим</Region><Name>Друга</Name>"));
    MessageBoxes::setNextAnswer(MessageBoxes::Cancel);
    click("btnClipbrdPaste");
    QCOMPARE(shownTexts(), QStringList{registration::changedQuestion()});
    QCOMPARE(MessageBoxes::shown().first().kind, Kind::Question);
    QCOMPARE(edit("eNameOfSchool")->text(), QStringLiteral("Перша"));
    QCOMPARE(child<QComboBox>("cbOblasti")->currentIndex(), 0);
    MessageBoxes::setNextAnswer(MessageBoxes::No);
    click("btnClipbrdPaste");
    QCOMPARE(edit("eNameOfSchool")->text(), QStringLiteral("Друга"));
}

// The format left the clipboard between the last tick and the click: the tab
// is a new, empty application, and nothing is said.
void TestZayavkaExchange::pasteAfterFormatLeft() {
    start();
    chooseName(QStringLiteral("Гімназія № 4"));
    putOnClipboard(document("<Region>Крим</Region><Name>x</Name>"));
    QApplication::clipboard()->setText(QStringLiteral("інше"));
    auto *page = child<workstation::ZayavkaPage>("tsZayavka");
    QVERIFY(QMetaObject::invokeMethod(page, "btnClipbrdPasteClick"));
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(edit("eNameOfSchool")->text(), QString());
    QCOMPARE(child<QComboBox>("cbOblasti")->currentIndex(), -1);
    QVERIFY(child<QWidget>("cbOblasti")->isEnabled());
    QCOMPARE(child<QComboBox>("cbNazvy")->currentIndex(), -1);
}

// The timer alone (the clipboard's change signal held back) turns the paste
// button on and off; the button starts disabled.
void TestZayavkaExchange::timerFollowsClipboard() {
    putOnClipboard(document("<Name>x</Name>"));
    start();
    auto *timer = child<QTimer>("tmPaste");
    auto *paste = child<QPushButton>("btnClipbrdPaste");
    QCOMPARE(timer->interval(), 500);
    QVERIFY(timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(paste->isEnabled(), 1500);
    {
        const QSignalBlocker quiet(QApplication::clipboard());
        QApplication::clipboard()->clear();
        QTRY_VERIFY_WITH_TIMEOUT(!paste->isEnabled(), 1500);
        putOnClipboard(document("<Name>y</Name>"));
        QTRY_VERIFY_WITH_TIMEOUT(paste->isEnabled(), 1500);
        QApplication::clipboard()->setText(QStringLiteral("text"));
        QTRY_VERIFY_WITH_TIMEOUT(!paste->isEnabled(), 1500);
    }
    // Also on another page.
    child<QTabWidget>("PageControl1")->setCurrentIndex(1);
    putOnClipboard(document("<Name>z</Name>"));
    QTRY_VERIFY_WITH_TIMEOUT(paste->isEnabled(), 1500);
}

QTEST_MAIN(TestZayavkaExchange)
#include "tst_zayavkaexchange.moc"
