// The registration tab driven through the real window on a temporary register:
// the layout of the tab and of the participants grid, the question box, the
// state of the tab through its buttons (with the question box and the message
// boxes scripted), search and region choice, payment and debt, saving,
// deleting, closing the window over unsaved changes, and what a paste may
// bring into the register.

#include "common/MessageBoxes.h"
#include "db/ApplicationsDb.h"
#include "registration/ApplicationTab.h"
#include "settings/ProgramDir.h"
#include "support/RealBoxes.h"
#include "support/Register.h"
#include "support/RegistrationWindow.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "text/Cp1251.h"
#include "workstation/MainForm.h"
#include "workstation/MyDialog.h"
#include "workstation/ZayavkaPage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using db::ApplicationRow;
using workstation::TMainForm;
using workstation::TMyDialogForm;
using Kind = MessageBoxes::Kind;

// Each private slot is one test that QtTest runs in declaration order, with init before it and
// cleanup after it, and each _data slot feeds rows to the test of the same name; m_form and m_dir
// are not declared here and come from the privately inherited RegistrationWindow.
class TestZayavka : public QObject, private RegistrationWindow {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void questionBoxAnswers_data();
    void questionBoxAnswers();
    void questionBoxKeepsItsSize();
    void scriptedBoxesAreRecorded();

    void tabLayout();
    void firstActionAsksNothing_data();
    void firstActionAsksNothing();
    void newApplicationSaved();
    void choiceByNameAsksOnChanges_data();
    void choiceByNameAsksOnChanges();
    void search_data();
    void search();
    void regionChoice_data();
    void regionChoice();
    void digitTypedIntoCell_data();
    void digitTypedIntoCell();
    void payment();
    void amountBeyondRangeIsNotWritten();
    void loadingShowsStoredDebt();
    void deleting();
    void deletingRowOutsideTheRegions();
    void emptiedTabCountsAsUnchanged();
    void longTextsKeptWhole();
    void focusAfterRefusedSave_data();
    void focusAfterRefusedSave();
    void closingWindow_data();
    void closingWindow();
    void pastedControlsNeverReachRegister();
    void storedTextsKeptAsTheyStand();
    void twoWorkstationsOnOneRegister();
    void otherEncodingKeptBySaveOfAnotherField();
    void gridTabSkipsHeadings_data();
    void gridTabSkipsHeadings();
    void countsKeyedWithTabLandInTheirCells();

private:
    // The index of the names-list entry with this text.
    int nameIndex(const QString &name) { return child<QComboBox>("cbNazvy")->findText(name); }
    void fillNew(int region, const QString &name);
    QString cell(int row, int column) {
        return child<QTableWidget>("mgrid")->item(row, column)->text();
    }
    void setCell(int row, int column, const QString &text) {
        child<QTableWidget>("mgrid")->item(row, column)->setText(text);
    }
    int rowCount();
    QStringList storedBytes(int region, int place);
};

void TestZayavka::initTestCase() {
    // The locale is pinned once for the whole run and unpinned in cleanupTestCase, so every test
    // sees the same number formatting in the amounts it compares.
    pinLocale();
}

void TestZayavka::cleanupTestCase() {
    unpinLocale();
}

// Runs before every test, so each test starts on a fresh register holding the same five rows and
// on the same settings file, whatever the previous test saved or deleted.
void TestZayavka::init() {
    QVERIFY(prepareFolder());
    {
        // The inner block ends this handle before any test opens the window on the same register
        // file.
        db::ApplicationsDb db(registerPath());
        // The rows are chosen for the cases below: region 1 place 5 is the code 01005; region 10
        // holds places 5 and 7, so its next free place is 008; two names differ only in case;
        // region 3 holds place 999, so no free place is left there; region 30 lies outside the 25
        // regions the lists hold.
        for (const ApplicationRow &row :
             {registerRow(1, 5, QStringLiteral("Ліцей № 5")),
              registerRow(10, 5, QStringLiteral("Гімназія № 5")),
              registerRow(10, 7, QStringLiteral("ліцей № 5")),
              registerRow(3, 999, QStringLiteral("Школа-інтернат № 999")),
              registerRow(30, 2, QStringLiteral("Школа поза областями"))})
            QVERIFY(db.insert(row).ok());
    }
    // The settings file is written in Windows-1251 with CRLF line ends; [GENERAL] gives the year
    // shown on the tab and the price 12,5 used by payment, and [YEAR] holds a different year, so
    // tabLayout can tell which section is read.
    QVERIFY(
        writeFile(QDir(m_dir->path()).filePath(QStringLiteral("SolvarStat.ini")),
                  cp1251::lit("[GENERAL]\r\nYear=2005\r\nPrice=12,5\r\n[YEAR]\r\nYear=2003\r\n")));
}

void TestZayavka::cleanup() {
    // Runs after every test, failed ones included, so the next test never finds an open window
    // from this one.
    closeWindow();
}

int TestZayavka::rowCount() {
    db::ApplicationsDb db(registerPath());
    const auto all = db.allApplications();
    // A failed read gives -1, so a comparison with an expected count fails instead of matching an
    // empty register.
    return all ? int(all->size()) : -1;
}

// The 33 texts of a row as the register's file holds them, in hexadecimal.
QStringList TestZayavka::storedBytes(int region, int place) {
    // Each column is read through the SQL hex() function, so later comparisons are byte for byte
    // and do not depend on how the stored text decodes.
    return storedColumns(registerPath(), region, place, QStringLiteral("hex(%1)"));
}

// "Новий", a region, and the required fields.
void TestZayavka::fillNew(int region, const QString &name) {
    // "Новий" comes first because the region box stays disabled until a record exists; the region
    // list holds regions 1..25 at indices 0..24, so region 10 is index 9.
    click("btnNew");
    activate("cbOblasti", region - 1);
    edit("eNameOfSchool")->setText(name);
    edit("eSurname")->setText(QStringLiteral("Петренко"));
    edit("eFirstName")->setText(QStringLiteral("Олена"));
}

// --- the question box ---------------------------------------------------------

void TestZayavka::questionBoxAnswers_data() {
    // The answer column uses 1 for yes, 2 for no and 3 for cancel or a closed box, as the rows
    // below pair them with actions.
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    // Each mode gets three rows; only the yes/no/cancel mode shows a cancel button, so its row is
    // added once, after the loop.
    for (bool withCancel : {false, true}) {
        const char *mode = withCancel ? "yes/no/cancel: " : "yes/no: ";
        QTest::addRow("%sclosed", mode) << withCancel << "close" << 3;
        QTest::addRow("%sEnter", mode) << withCancel << "enter" << 1;
        QTest::addRow("%sEsc, then No", mode) << withCancel << "escape" << 2;
    }
    QTest::addRow("cancel button") << true << "cancel" << 3;
}

void TestZayavka::questionBoxAnswers() {
    QFETCH(bool, withCancel);
    QFETCH(QString, action);
    TMyDialogForm box;
    bool stillOpenAfterEsc = false;
    QStringList visible;
    QString focused;
    // AskYesNo and AskYesNoCancel block in the box's own event loop, so the script runs from a
    // zero timer once that loop runs; it records the focus and the visible buttons before acting.
    QTimer::singleShot(0, &box, [&] {
        focused = box.focusWidget() ? box.focusWidget()->objectName() : QString();
        // The box holds two sets of yes and no buttons; the mode shows one set, so the list of
        // visible names tells which set was used.
        for (const char *name : {"btnYes1", "btnYes2", "btnNo1", "btnNo2", "btnCancel"})
            if (box.findChild<QPushButton *>(QLatin1StringView(name))->isVisible())
                visible << QLatin1StringView(name);
        if (action == u"close") {
            box.close();
        } else if (action == u"enter") {
            QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        } else if (action == u"cancel") {
            box.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        } else {
            // Escape alone must leave the box open; the script records that, then clicks the
            // mode's own "Ні" so the box still ends with answer 2.
            QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
            stillOpenAfterEsc = box.isVisible();
            box.findChild<QPushButton *>(withCancel ? QStringLiteral("btnNo1")
                                                    : QStringLiteral("btnNo2"))
                ->click();
        }
    });
    const QString question = QStringLiteral("Питання?");
    // The call returns only after the timer script has ended the box.
    const int answer = withCancel ? box.AskYesNoCancel(question) : box.AskYesNo(question);
    QTEST(answer, "answer");
    QCOMPARE(visible, withCancel
                          ? (QStringList{QStringLiteral("btnYes1"), QStringLiteral("btnNo1"),
                                         QStringLiteral("btnCancel")})
                          : (QStringList{QStringLiteral("btnYes2"), QStringLiteral("btnNo2")}));
    // The visible "Так" holds the focus at every opening.
    QCOMPARE(focused, withCancel ? QStringLiteral("btnYes1") : QStringLiteral("btnYes2"));
    // Only the Escape rows record whether the box survived the key.
    if (action == u"escape")
        QVERIFY(stillOpenAfterEsc);
    QCOMPARE(box.windowTitle(), QStringLiteral("Увага!"));
}

// A long question wraps inside the label; the box keeps the size it had before it was asked.
void TestZayavka::questionBoxKeepsItsSize() {
    TMyDialogForm box;
    const QSize size = box.size();
    QString shown;
    int lines = 0;
    QTimer::singleShot(0, &box, [&] {
        auto *label = box.findChild<QLabel *>(QStringLiteral("Label1"));
        shown = label->text();
        // The label's height for its width divided by one line's height gives the number of lines
        // the text takes; more than one means the question wrapped.
        lines = label->heightForWidth(label->width()) / label->fontMetrics().height();
        box.close();
    });
    // Five copies of a 20-character phrase give a 100-character question, longer than one line of
    // the label.
    const QString question = QStringLiteral("Дуже довге питання, ").repeated(5);
    // Closing the box from the timer answers 3.
    QCOMPARE(box.AskYesNo(question), 3);
    QCOMPARE(shown, question);
    QVERIFY(lines > 1);
    QCOMPARE(box.size(), size);
}

// The question box and the plain box go through the message-box seam: a test
// scripts them like every other box.
void TestZayavka::scriptedBoxesAreRecorded() {
    // The two scripted answers are used in order; the third question finds no scripted answer
    // left.
    MessageBoxes::setNextAnswer(MessageBoxes::No);
    MessageBoxes::setNextAnswer(MessageBoxes::Cancel);
    TMyDialogForm box;
    workstation::RegistrationPrompts prompts(&box, nullptr);
    // The first question takes No and answers 2; the second takes Cancel and answers 3 even though
    // a yes/no box shows no cancel button; the third takes the default, 1.
    QCOMPARE(prompts.askYesNoCancel(QStringLiteral("q1")), 2);
    QCOMPARE(prompts.askYesNo(QStringLiteral("q2")), 3);
    QCOMPARE(prompts.askYesNo(QStringLiteral("q3")), 1); // Enter
    prompts.tell(Kind::Plain, QStringLiteral("p"));
    const QList<MessageBoxes::Shown> &shown = MessageBoxes::shown();
    // Four records: one for each of the three questions and one for the plain message.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].kind, Kind::Question);
    QCOMPARE(shown[0].title, QStringLiteral("Увага!"));
    QCOMPARE(shown[0].buttons, MessageBoxes::Yes | MessageBoxes::No | MessageBoxes::Cancel);
    QCOMPARE(shown[1].buttons, MessageBoxes::Yes | MessageBoxes::No);
    QCOMPARE(shown[3].kind, Kind::Plain);
    QCOMPARE(shown[3].title, QStringLiteral("SolvarStat2004"));
    QCOMPARE(shown[3].buttons, MessageBoxes::Buttons(MessageBoxes::Ok));
    // Scripted answers never show the real box.
    QVERIFY(!box.isVisible());
}

// --- the tab --------------------------------------------------------------------

void TestZayavka::tabLayout() {
    // start opens the main window on the temporary register.
    start();
    auto *tabs = child<QTabWidget>("PageControl1");
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tsZayavka"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Заявка  "));
    // The year of [GENERAL], not the contest year.
    QCOMPARE(edit("eTaboYear")->text(), QStringLiteral("2005"));
    // The year is shown but cannot be edited.
    QVERIFY(!edit("eTaboYear")->isEnabled());
    // Sorted without regard to case; the hyphen does not count.
    QCOMPARE(comboItems(child<QComboBox>("cbNazvy")),
             (QStringList{QStringLiteral("Гімназія № 5"), QStringLiteral("Ліцей № 5"),
                          QStringLiteral("ліцей № 5"), QStringLiteral("Школа-інтернат № 999"),
                          QStringLiteral("Школа поза областями")}));
    // At the start no name is chosen, so nothing is loaded.
    QCOMPARE(child<QComboBox>("cbNazvy")->currentIndex(), -1);
    auto *regions = child<QComboBox>("cbOblasti");
    // The region box and the region list both hold the same 25 regions.
    QCOMPARE(regions->count(), 25);
    QCOMPARE(regions->currentIndex(), -1);
    QCOMPARE(child<QListWidget>("lbOblasti")->count(), 25);
    // The list starts on its first row and selects it, while the region box starts with none.
    QCOMPARE(child<QListWidget>("lbOblasti")->currentRow(), 0);
    QVERIFY(child<QListWidget>("lbOblasti")->currentItem()->isSelected());

    auto *grid = child<QTableWidget>("mgrid");
    QCOMPARE(grid->columnWidth(0), 126);
    QCOMPARE(grid->columnWidth(1), 70);
    QCOMPARE(grid->columnWidth(8), 62);
    QCOMPARE(grid->rowHeight(1), 25);
    QCOMPARE(cell(0, 0), QStringLiteral("Клас"));
    QCOMPARE(cell(0, 4), QStringLiteral("9ф"));
    QCOMPARE(cell(2, 0), QStringLiteral("Російська"));
    // The heading row is coloured and cannot be edited; only the cells below and right of the
    // headings take counts.
    QCOMPARE(grid->item(0, 1)->background().color(), QColor(166, 202, 240));
    QVERIFY(!(grid->item(0, 1)->flags() & Qt::ItemIsEditable));
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The current cell is set once the event loop runs, so the check retries; row 1 is the first
    // row below the headings.
    QTRY_COMPARE(grid->currentRow(), 1);
    // A line edit inside the grid means the current cell's editor is already open at the start.
    QVERIFY(grid->findChild<QLineEdit *>());
    QCOMPARE(child<QLabel>("lblItogo")->text(), QStringLiteral("Разом : 0"));
    // No record: the six controls are disabled.
    for (const char *name :
         {"cbOblasti", "eCodeOfPlace", "btnDelete", "btnPrint", "btnSave", "btnClipbrdCopy"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    QCOMPARE(edit("eCodeOfPlace")->property("HelpKeyword").toString(),
             QStringLiteral("Код місця проведення"));
    // Opening the window shows no message box.
    QVERIFY(MessageBoxes::shown().isEmpty());
}

void TestZayavka::firstActionAsksNothing_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("new") << "new";
    QTest::newRow("search") << "search";
    QTest::newRow("choice by name") << "name";
    QTest::newRow("closing") << "close";
}

// Whatever was typed into the empty tab after the start, the first action asks
// no question.
void TestZayavka::firstActionAsksNothing() {
    // The text typed and the count set change the empty tab, yet none of the four first actions
    // treats that as unsaved work.
    QFETCH(QString, action);
    start();
    edit("eNameOfSchool")->setText(QStringLiteral("надруковано"));
    setCell(1, 1, QStringLiteral("3"));
    if (action == u"new") {
        click("btnNew");
        QVERIFY(child<QWidget>("cbOblasti")->isEnabled());
    } else if (action == u"search") {
        // The code 01005 is region 1 place 5, the first seeded row.
        edit("eSearch")->setText(QStringLiteral("01005"));
        click("btnSearch");
        QCOMPARE(edit("eNameOfSchool")->text(), QStringLiteral("Ліцей № 5"));
    } else if (action == u"name") {
        activate("cbNazvy", nameIndex(QStringLiteral("Гімназія № 5")));
        QCOMPARE(edit("eNameOfSchool")->text(), QStringLiteral("Гімназія № 5"));
    } else {
        // close() returning true means the window closed without asking.
        QVERIFY(m_form->close());
    }
    QCOMPARE(shownTexts(), QStringList());
}

void TestZayavka::newApplicationSaved() {
    start();
    // Region 10 already holds places 5 and 7, so the place offered is 008, as checked below.
    fillNew(10, QStringLiteral("Гімназія № 1"));
    QCOMPARE(child<QLabel>("pnCodOblasti")->text(), QStringLiteral("10"));
    QCOMPARE(edit("eCodeOfPlace")->text(), QStringLiteral("008"));
    // A new record enables these controls, while Delete stays disabled because nothing is stored
    // yet.
    for (const char *name : {"cbOblasti", "eCodeOfPlace", "btnSave", "btnPrint", "btnClipbrdCopy"})
        QVERIFY2(child<QWidget>(name)->isEnabled(), name);
    QVERIFY(!child<QWidget>("btnDelete")->isEnabled());
    click("btnSave");
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Запис збережено.")});
    QCOMPARE(MessageBoxes::shown().first().kind, Kind::Plain);
    // Five seeded rows plus the one just saved give 6.
    QCOMPARE(rowCount(), 6);
    auto *names = child<QComboBox>("cbNazvy");
    QCOMPARE(names->currentIndex(), nameIndex(QStringLiteral("Гімназія № 1")));
    // Both checks hold because "Гімназія № 1" sorts first among the six names.
    QCOMPARE(names->currentIndex(), 0);
    QVERIFY(child<QWidget>("btnDelete")->isEnabled());
    // Once the record is stored, its region and place are locked.
    QVERIFY(!child<QWidget>("cbOblasti")->isEnabled());
    QVERIFY(!child<QWidget>("eCodeOfPlace")->isEnabled());

    // Saved: choosing another name asks nothing.
    MessageBoxes::clear();
    // The place of the loaded row, 999, replaces the one shown.
    activate("cbNazvy", nameIndex(QStringLiteral("Школа-інтернат № 999")));
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(edit("eCodeOfPlace")->text(), QStringLiteral("999"));
}

void TestZayavka::choiceByNameAsksOnChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("message");
    // The answer is kept as an int in the data table and cast back to a button when it is
    // scripted.
    QTest::newRow("no: the other loads") << int(MessageBoxes::No) << true << QString();
    QTest::newRow("cancel: the tab stays") << int(MessageBoxes::Cancel) << false << QString();
    QTest::newRow("yes: saved, then loaded")
        << int(MessageBoxes::Yes) << true << QStringLiteral("Запис збережено.");
}

void TestZayavka::choiceByNameAsksOnChanges() {
    QFETCH(int, answer);
    QFETCH(bool, loaded);
    QFETCH(QString, message);
    start();
    activate("cbNazvy", nameIndex(QStringLiteral("Ліцей № 5")));
    const int current = child<QComboBox>("cbNazvy")->currentIndex();
    edit("eStreet")->setText(QStringLiteral("вул. Нова, 1"));
    MessageBoxes::setNextAnswer(MessageBoxes::Button(answer));
    activate("cbNazvy", nameIndex(QStringLiteral("Гімназія № 5")));
    // The question comes first; a save answered with Yes adds its own message after it.
    QStringList expected{registration::changedQuestion()};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(shownTexts(), expected);
    QCOMPARE(MessageBoxes::shown().first().kind, Kind::Question);
    QCOMPARE(edit("eNameOfSchool")->text(),
             loaded ? QStringLiteral("Гімназія № 5") : QStringLiteral("Ліцей № 5"));
    QCOMPARE(child<QComboBox>("cbNazvy")->currentIndex(),
             loaded ? nameIndex(QStringLiteral("Гімназія № 5")) : current);
    db::ApplicationsDb db(registerPath());
    // application takes the place first and the region second, so (5, 1) is row 01005; the new
    // street is stored only when the question was answered Yes.
    QCOMPARE(db.application(5, 1)->value()[ApplicationRow::Street] == u"вул. Нова, 1",
             answer == MessageBoxes::Yes);
}

void TestZayavka::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    // Surrounding blanks are dropped: " 01005 " finds region 1 place 5; "1005" finds region 10
    // place 5; "01abc" is refused with an error naming code "0"; "12" loads nothing and shows no
    // message.
    QTest::newRow("01005") << " 01005 "
                           << "Ліцей № 5" << QStringList();
    QTest::newRow("1005") << "1005"
                          << "Гімназія № 5" << QStringList();
    QTest::newRow("01abc") << "01abc"
                           << ""
                           << QStringList{QStringLiteral("Запису з кодом \"0\" не знайдено.")};
    QTest::newRow("12") << "12"
                        << "" << QStringList();
}

void TestZayavka::search() {
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    start();
    edit("eSearch")->setText(text);
    click("btnSearch");
    // QTEST compares the shown name with the row's "name" column.
    QTEST(edit("eNameOfSchool")->text(), "name");
    QCOMPARE(shownTexts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(MessageBoxes::shown().first().kind, Kind::Error);
    // The names list stays as it was.
    QCOMPARE(child<QComboBox>("cbNazvy")->currentIndex(), -1);
}

void TestZayavka::regionChoice_data() {
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("messages");
    // Region 5 has no rows, so place 001 is offered; region 10 holds 5 and 7, so 008 follows the
    // highest; region 3 holds 999, so no code is offered and the place field is emptied; the panel
    // always shows the region in two digits.
    QTest::newRow("no rows") << 5 << "05"
                             << "001" << QStringList();
    QTest::newRow("after 7") << 10 << "10"
                             << "008" << QStringList();
    QTest::newRow("999") << 3 << "03"
                         << ""
                         << QStringList{QStringLiteral("В області немає вільного коду після 999. "
                                                       "Введіть код місця проведення вручну.")};
}

void TestZayavka::regionChoice() {
    QFETCH(int, region);
    start();
    click("btnNew");
    // The place typed before the region choice is always replaced, and in the region 3 row it is
    // emptied.
    edit("eCodeOfPlace")->setText(QStringLiteral("123"));
    activate("cbOblasti", region - 1);
    QTEST(child<QLabel>("pnCodOblasti")->text(), "panel");
    QTEST(edit("eCodeOfPlace")->text(), "place");
    QTEST(shownTexts(), "messages");
    // Choosing a region does not enable Delete, since the record is not stored.
    QVERIFY(!child<QWidget>("btnDelete")->isEnabled());
}

void TestZayavka::payment() {
    start();
    click("btnNew");
    // The unreadable "abc" adds nothing, so the total is 4 + 6 = 10, and at the price 12,5 the
    // amount to pay is 10 × 12,5 = 125.
    setCell(1, 1, QStringLiteral("4"));
    setCell(1, 4, QStringLiteral("abc"));
    setCell(2, 8, QStringLiteral("6"));
    QCOMPARE(child<QLabel>("lblItogo")->text(), QStringLiteral("Разом : 10"));
    click("bPay");
    QCOMPARE(edit("ePay")->text(), QStringLiteral("125"));
    // After the amount is computed, the focus moves to the paid field.
    QCOMPARE(QApplication::focusWidget(), edit("ePaid"));
    // The debt ends with a no-break space and the hryvnia sign.
    const QString hryvnia = QString(QChar(0xA0)) + QChar(0x20B4);
    QCOMPARE(edit("eDebt")->text(), QStringLiteral("125,00") + hryvnia);
    edit("ePaid")->setText(QStringLiteral("150"));
    // 125 paid nothing gives a debt of 125,00; paying 150 gives 125 − 150 = −25,00.
    QCOMPARE(edit("eDebt")->text(), QStringLiteral("-25,00") + hryvnia);
    edit("ePaid")->setText(QStringLiteral("abc"));
    // An unreadable paid amount turns red, and the debt is computed as if nothing were paid.
    QCOMPARE(edit("ePaid")->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(edit("eDebt")->text(), QStringLiteral("125,00") + hryvnia);
    // With a point instead of the comma the amount to pay is not read: it turns red and the debt
    // is emptied; with the comma it turns black again.
    edit("ePay")->setText(QStringLiteral("12.5"));
    QCOMPARE(edit("ePay")->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(edit("eDebt")->text(), QString());
    edit("ePay")->setText(QStringLiteral("12,5"));
    QCOMPARE(edit("ePay")->palette().color(QPalette::Text), QColor(0, 0, 0));

    // "Новий" again: the amount to pay is red, the debt and the total empty.
    MessageBoxes::setNextAnswer(MessageBoxes::No);
    click("btnNew");
    QCOMPARE(edit("ePay")->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(edit("eDebt")->text(), QString());
    QCOMPARE(child<QLabel>("lblItogo")->text(), QStringLiteral("Разом : 0"));
}

// A price whose amount no 64-bit count of hundredths holds: the amount is
// refused with a message, and the field keeps what it held.
void TestZayavka::amountBeyondRangeIsNotWritten() {
    // This settings file replaces the one written by init, with a price of 1E30.
    QVERIFY(writeFile(QDir(m_dir->path()).filePath(QStringLiteral("SolvarStat.ini")),
                      cp1251::lit("[GENERAL]\r\nYear=2005\r\nPrice=1E30\r\n")));
    start();
    click("btnNew");
    // Ten counts at 1E30 give 1E31, which is 1E33 hundredths, far beyond the largest 64-bit count
    // of about 9.2E18.
    setCell(1, 1, QStringLiteral("10"));
    click("bPay");
    // The refusal is shown as a message box, and the amount field is left as it was.
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid numeric input")});
    QCOMPARE(edit("ePay")->text(), QString());
}

void TestZayavka::loadingShowsStoredDebt() {
    start();
    // The seeded rows hold in each column the column's name followed by the place code, as the
    // expected texts "Debt5" and "KlassUkrN75" show.
    activate("cbNazvy", nameIndex(QStringLiteral("Ліцей № 5")));
    // Every column lands in its own control.
    QCOMPARE(edit("eDebt")->text(), QStringLiteral("Debt5"));
    QCOMPARE(edit("eMidName")->text(), QStringLiteral("MidName5"));
    QCOMPARE(edit("eTel")->text(), QStringLiteral("Tel5"));
    QCOMPARE(cell(1, 1), QStringLiteral("KlassUkrN75"));
    QCOMPARE(cell(2, 8), QStringLiteral("KlassRusN11S5"));
    QCOMPARE(child<QLabel>("pnCodOblasti")->text(), QStringLiteral("01"));
    QCOMPARE(edit("eCodeOfPlace")->text(), QStringLiteral("005"));
    edit("ePaid")->setText(QStringLiteral("1"));
    QCOMPARE(edit("eDebt")->text(), QString()); // "Pay5" is no amount

    // A region outside 1..25: none selected, the panel shows 00; saving it is
    // refused.
    MessageBoxes::setNextAnswer(MessageBoxes::No);
    activate("cbNazvy", nameIndex(QStringLiteral("Школа поза областями")));
    // Region 30 has no entry in the region box.
    QCOMPARE(child<QComboBox>("cbOblasti")->currentIndex(), -1);
    QCOMPARE(child<QLabel>("pnCodOblasti")->text(), QStringLiteral("00"));
    MessageBoxes::clear();
    click("btnSave");
    // Without a region in 1..25 the save is refused with the region message.
    QCOMPARE(shownTexts(), QStringList{registration::regionMissingMessage()});
}

void TestZayavka::deleting() {
    start();
    activate("cbNazvy", nameIndex(QStringLiteral("Гімназія № 5")));
    edit("eTown")->setText(QStringLiteral("змінено"));
    // Delete asks first; after No the row stays, there are still 5 rows, and the edited town is
    // kept.
    MessageBoxes::setNextAnswer(MessageBoxes::No);
    click("btnDelete");
    QCOMPARE(rowCount(), 5);
    QCOMPARE(edit("eTown")->text(), QStringLiteral("змінено"));

    MessageBoxes::clear();
    MessageBoxes::setNextAnswer(MessageBoxes::Yes);
    // After Yes the row is gone, leaving 4 rows, its name leaves the list, and the tab is emptied
    // with the record buttons disabled.
    click("btnDelete");
    QCOMPARE(shownTexts(), QStringList{registration::deleteQuestion()});
    QCOMPARE(rowCount(), 4);
    QCOMPARE(nameIndex(QStringLiteral("Гімназія № 5")), -1);
    QCOMPARE(edit("eNameOfSchool")->text(), QString());
    QCOMPARE(child<QComboBox>("cbNazvy")->count(), 4);
    for (const char *name : {"btnDelete", "btnPrint", "btnSave", "btnClipbrdCopy"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    // The next action asks nothing.
    MessageBoxes::clear();
    // Text typed into the emptied tab does not count as a change, so choosing another name asks
    // nothing.
    edit("eTown")->setText(QStringLiteral("ще"));
    activate("cbNazvy", nameIndex(QStringLiteral("Ліцей № 5")));
    QCOMPARE(shownTexts(), QStringList());
}

void TestZayavka::digitTypedIntoCell_data() {
    QTest::addColumn<QString>("before"); // what the user clicked before typing
    QTest::newRow("the current cell") << "current";
    QTest::newRow("the current cell again, after a pause") << "again";
    QTest::newRow("another cell") << "other";
}

// After "Новий" (its click takes the focus, which closes the cell's edit), a
// digit typed into a cell starts its edit at once, whatever was clicked
// before, as in a spreadsheet.
void TestZayavka::digitTypedIntoCell() {
    QFETCH(QString, before);
    start();
    // Key clicks go to the focus widget, which only works reliably once the window is active.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *grid = child<QTableWidget>("mgrid");
    QTRY_COMPARE(grid->currentRow(), 1);
    // A real mouse click on "Новий" takes the focus away from the grid.
    QTest::mouseClick(child<QPushButton>("btnNew"), Qt::LeftButton);
    // The wait ends once the cell's editor is closed or hidden.
    QTRY_VERIFY(!grid->findChild<QLineEdit *>() || !grid->findChild<QLineEdit *>()->isVisible());
    int row = grid->currentRow();
    int column = grid->currentColumn();
    // The "other" row clicks the cell at row 2, column 3 instead of the current one.
    if (before == u"other") {
        row = 2;
        column = 3;
    }
    // The click lands on the centre of the chosen cell.
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (before == u"again") {
        // The user looks up, then clicks the cell once more and types at once.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // The digit goes to whatever widget holds the focus, so the check below proves the click put
    // the focus into the cell's editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    // Enter commits the edit once the event loop runs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(cell(row, column), QStringLiteral("7"));
    // The single count typed, 7, is the whole total.
    QCOMPARE(child<QLabel>("lblItogo")->text(), QStringLiteral("Разом : 7"));
}

// A row of a region no list holds loads with the panel showing "00"; the
// deletion removes that row, not the row of region 0 with the same place.
void TestZayavka::deletingRowOutsideTheRegions() {
    {
        db::ApplicationsDb db(registerPath());
        // Region 0 place 2 has the same place as the region 30 row, so a deletion matched on the
        // place alone would hit both rows.
        QVERIFY(db.insert(registerRow(0, 2, QStringLiteral("Школа нульової області"))).ok());
    }
    start();
    activate("cbNazvy", nameIndex(QStringLiteral("Школа поза областями")));
    QCOMPARE(child<QLabel>("pnCodOblasti")->text(), QStringLiteral("00"));
    {
        // The question goes through real message boxes here, with the "Так" label handed to the
        // guard, and the guard reports the texts it saw.
        RealBoxes boxes(QStringLiteral("Так"));
        click("btnDelete");
        QCOMPARE(boxes.texts(), QStringList{registration::deleteQuestion()});
    }
    db::ApplicationsDb db(registerPath());
    // Place 2 of region 30 is gone, while place 2 of region 0 remains.
    QVERIFY(!db.application(2, 30)->has_value());
    QVERIFY(db.application(2, 0)->has_value());
    QCOMPARE(nameIndex(QStringLiteral("Школа поза областями")), -1);
    QVERIFY(nameIndex(QStringLiteral("Школа нульової області")) >= 0);
    QCOMPARE(edit("eNameOfSchool")->text(), QString());
}

// After a deletion the emptied tab is its own snapshot: a first action that
// loads nothing leaves a tab that later actions find unchanged.
void TestZayavka::emptiedTabCountsAsUnchanged() {
    start();
    activate("cbNazvy", nameIndex(QStringLiteral("Гімназія № 5")));
    MessageBoxes::setNextAnswer(MessageBoxes::Yes);
    // Deleting region 10 place 5 empties the tab; searching 10005 then finds nothing, and "Новий"
    // asks nothing, so only two texts are shown.
    click("btnDelete");
    edit("eSearch")->setText(QStringLiteral("10005"));
    click("btnSearch");
    click("btnNew");
    QCOMPARE(shownTexts(),
             (QStringList{registration::deleteQuestion(), registration::notFoundMessage(5)}));
}

// Texts longer than a line edit's default limit of 32,767 characters load,
// save and come back whole, in the edits and in the participant cells.
void TestZayavka::longTextsKeptWhole() {
    // 4000 copies of a 12-character phrase give 48,000 characters, and the cell text holds 40,000.
    const QString street = QStringLiteral("вул. Довга, ").repeated(4000);
    const QString cellText = QStringLiteral("1").repeated(40000);
    QVERIFY(street.size() > 32767);
    ApplicationRow row = registerRow(2, 8, QStringLiteral("Ліцей довгих назв"));
    row[ApplicationRow::Street] = street;
    row[ApplicationRow::KlassUkrN7] = cellText;
    {
        db::ApplicationsDb db(registerPath());
        QVERIFY(db.insert(row).ok());
    }
    start();
    activate("cbNazvy", nameIndex(QStringLiteral("Ліцей довгих назв")));
    QCOMPARE(edit("eStreet")->text(), street);
    // Typing into the cell's editor starts from the whole text.
    auto *grid = child<QTableWidget>("mgrid");
    // The editor is opened on cell (1,1), the KlassUkrN7 column, as a user's edit would open it.
    grid->setCurrentCell(1, 1);
    grid->editItem(grid->item(1, 1));
    auto *editor = grid->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), cellText);
    // One character is added and Return commits it, so the cell grows to 40,001 characters.
    editor->setText(editor->text() + QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(cell(1, 1).size(), cellText.size() + 1);
    // The save that follows writes the whole street, the longer cell and the new town.
    edit("eTown")->setText(QStringLiteral("Довгопілля"));
    click("btnSave");
    QCOMPARE(shownTexts(), QStringList{registration::savedMessage()});
    db::ApplicationsDb db(registerPath());
    // The row is read back as place 8 of region 2.
    const ApplicationRow stored = **db.application(8, 2);
    QCOMPARE(stored[ApplicationRow::Street], street);
    QCOMPARE(stored[ApplicationRow::KlassUkrN7], cellText + QStringLiteral("2"));
    QCOMPARE(stored[ApplicationRow::Town], QStringLiteral("Довгопілля"));
}

void TestZayavka::focusAfterRefusedSave_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("focused"); // empty: the focus stays where it was
    // An empty name puts the focus on the name field and letters in the postal code put it on the
    // postal field; when another tab is shown neither field can take the focus, so it stays.
    QTest::newRow("empty name") << "name"
                                << "eNameOfSchool";
    QTest::newRow("letters in the postal code") << "postal"
                                                << "ePostIndex";
    QTest::newRow("question while another tab is shown") << "other tab"
                                                         << "";
}

// A refused save puts the focus on the field its message names, when that
// field can take it.
void TestZayavka::focusAfterRefusedSave() {
    QFETCH(QString, fault);
    QFETCH(QString, focused);
    start();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    activate("cbNazvy", nameIndex(QStringLiteral("Ліцей № 5")));
    // The focus starts on the email field, so any move to another field can be seen.
    edit("eEmail")->setFocus();
    if (fault == u"postal")
        edit("ePostIndex")->setText(QStringLiteral("01a01"));
    else
        edit("eNameOfSchool")->clear();
    QWidget *before = QApplication::focusWidget();
    if (fault == u"other tab") {
        // Showing the second tab moves the focus, so it is read again.
        child<QTabWidget>("PageControl1")->setCurrentIndex(1);
        before = QApplication::focusWidget();
        MessageBoxes::setNextAnswer(MessageBoxes::Yes);
        // Closing asks about the changes, Yes tries the save, the empty name refuses it, and the
        // window stays open, which gives two texts.
        QVERIFY(!m_form->close());
    } else {
        click("btnSave");
    }
    QCOMPARE(shownTexts().size(), fault == u"other tab" ? 2 : 1);
    // edit takes a C string, so the expected name is passed through qPrintable.
    QWidget *expected = focused.isEmpty() ? before : edit(qPrintable(focused));
    QCOMPARE(QApplication::focusWidget(), expected);
}

void TestZayavka::closingWindow_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("surname");
    QTest::addColumn<bool>("closed");
    // Clearing the surname makes the save after Yes fail, so that row expects the window to stay
    // open.
    QTest::newRow("yes saves and closes") << int(MessageBoxes::Yes) << true << true;
    QTest::newRow("yes, refused save keeps it open") << int(MessageBoxes::Yes) << false << false;
    QTest::newRow("no closes") << int(MessageBoxes::No) << true << true;
    QTest::newRow("cancel keeps it open") << int(MessageBoxes::Cancel) << true << false;
}

// Closing the window on another tab with unsaved changes.
void TestZayavka::closingWindow() {
    QFETCH(int, answer);
    QFETCH(bool, surname);
    start();
    activate("cbNazvy", nameIndex(QStringLiteral("Ліцей № 5")));
    edit("eEmail")->setText(QStringLiteral("school5@example.org"));
    if (!surname)
        edit("eSurname")->clear();
    // The question is still asked when the registration tab is not the one shown.
    child<QTabWidget>("PageControl1")->setCurrentIndex(1);
    MessageBoxes::setNextAnswer(MessageBoxes::Button(answer));
    // QTEST compares the result of close() with the row's "closed" column.
    QTEST(m_form->close(), "closed");
    QCOMPARE(shownTexts().first(), registration::changedQuestion());
    if (!surname)
        QCOMPARE(
            shownTexts().last(),
            QStringLiteral("Поле \"Прізвище\" обов'язкове для заповнення. Дані не збережені."));
    db::ApplicationsDb db(registerPath());
    // The new email is stored only when the answer was Yes and the surname was kept.
    QCOMPARE(db.application(5, 1)->value()[ApplicationRow::Email] == u"school5@example.org",
             answer == MessageBoxes::Yes && surname);
}

// A line end or a byte 1A pasted into an edit or a cell never reaches the
// register: a line end at the end is dropped, others become blanks.
void TestZayavka::pastedControlsNeverReachRegister() {
    start();
    // The name is left empty so the paste builds it; region 5 has no rows, so the record becomes
    // place 001 of region 5.
    fillNew(5, QString());
    auto *name = edit("eNameOfSchool");
    name->setFocus();
    // The 1A byte becomes a blank and the line end at the end is dropped, giving "Ліцей № 1".
    QApplication::clipboard()->setText(QStringLiteral("Ліцей\x1A№ 1\r\n"));
    name->paste();
    QCOMPARE(name->text(), QStringLiteral("Ліцей № 1"));
    auto *street = edit("eStreet");
    // A line end inside the text becomes a blank.
    QApplication::clipboard()->setText(QStringLiteral("вул.\nСадова"));
    street->paste();
    QCOMPARE(street->text(), QStringLiteral("вул. Садова"));
    // A character Windows-1251 lacks is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("漢字"));
    street->paste();
    // The refused paste leaves the field as it was.
    QCOMPARE(street->text(), QStringLiteral("вул. Садова"));

    auto *grid = child<QTableWidget>("mgrid");
    // A new current cell opens its editor.
    grid->setCurrentCell(1, 2);
    // The cell's editor is whatever widget now holds the focus.
    auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cellEditor);
    // The literal is split so that the "2" is not read as part of the \x1A escape; the pasted text
    // shows as "1 2".
    QApplication::clipboard()->setText(QStringLiteral("1\x1A"
                                                      "2\r\n"));
    cellEditor->paste();
    QCOMPARE(cellEditor->text(), QStringLiteral("1 2"));

    click("btnSave");
    db::ApplicationsDb db(registerPath());
    const auto row = db.application(1, 5);
    QVERIFY(row.ok() && row->has_value());
    // No stored text of the saved row holds a character below 0x20.
    for (const QString &text : (*row)->texts)
        for (QChar ch : text)
            QVERIFY2(ch.unicode() >= 0x20, qPrintable(text));
    QCOMPARE((**row)[ApplicationRow::NameOfSchool], QStringLiteral("Ліцей № 1"));
}

// Texts another program stored with control characters, or with a character
// Windows-1251 lacks, load as they stand (a control character shows as a
// blank): a save after an edit of another field, with a cell's editor opened
// and left on the way, writes them back byte for byte. What the user pastes
// into a loaded field is filtered as ever.
void TestZayavka::storedTextsKeptAsTheyStand() {
    // The stored texts hold line ends, a tab, 01, 02 and 1A characters, and U+0101, which
    // Windows-1251 lacks.
    ApplicationRow row = registerRow(4, 12, QStringLiteral("Ліцей\n№\x01 12"));
    row[ApplicationRow::Street] = QStringLiteral("вул.\x01Садова, 3\r\n");
    row[ApplicationRow::Paid] = QStringLiteral("10\t");
    row[ApplicationRow::Debt] = QStringLiteral("0,00\x1A");
    row[ApplicationRow::Email] = QStringLiteral("\u0101\x02@example.org");
    row[ApplicationRow::KlassUkrN7] = QStringLiteral("5\x01");
    row[ApplicationRow::KlassRusN11S] = QStringLiteral("3\n");
    {
        db::ApplicationsDb db(registerPath());
        QVERIFY(db.insert(row).ok());
    }
    // The bytes are taken before the window opens; the row has ApplicationRow::TextCount columns.
    QStringList expected = storedBytes(4, 12);
    QCOMPARE(expected.size(), int(ApplicationRow::TextCount));
    start();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    activate("cbNazvy", nameIndex(row[ApplicationRow::NameOfSchool]));
    // Each of these edits holds exactly the stored text.
    for (ApplicationRow::Text column : {ApplicationRow::NameOfSchool, ApplicationRow::Street,
                                        ApplicationRow::Debt, ApplicationRow::Email})
        QCOMPARE(edit(registration::editColumn(column).editName)->text(), row[column]);

    // The last cell's editor opens on its text and is left unchanged.
    auto *grid = child<QTableWidget>("mgrid");
    // With the focus in the grid, a new current cell opens its editor.
    grid->setFocus();
    grid->setCurrentCell(2, 8);
    auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cellEditor);
    // The editor opens on the stored text, line end included.
    QCOMPARE(cellEditor->text(), row[ApplicationRow::KlassRusN11S]);
    auto *town = edit("eTown");
    // Clicking the town field leaves the cell's editor without a change, so the cell must not be
    // rewritten on the way.
    QTest::mouseClick(town, Qt::LeftButton);
    town->selectAll();
    QTest::keyClicks(town, QStringLiteral("Nove Misto"));
    // Both cells still hold their stored texts unchanged.
    QCOMPARE(cell(1, 1), row[ApplicationRow::KlassUkrN7]);
    QCOMPARE(cell(2, 8), row[ApplicationRow::KlassRusN11S]);
    {
        RealBoxes boxes;
        click("btnSave");
        QCOMPARE(boxes.texts(), QStringList{registration::savedMessage()});
    }
    // Only the town's bytes should differ; "Nove Misto" is plain ASCII, so its expected form is
    // the upper-case hex of those bytes.
    expected[ApplicationRow::Town] =
        QString::fromLatin1(QByteArray("Nove Misto").toHex().toUpper());
    QCOMPARE(storedBytes(4, 12), expected);

    // A paste at the end of a loaded field: its control characters become
    // blanks, and so do those of the field it edits; the stored characters
    // Windows-1251 lacks stay, a pasted one is refused.
    const auto pasteAtEnd = [](QLineEdit *field, const QString &text) {
        field->setFocus();
        // end(false) moves the cursor to the end without selecting, so the paste appends.
        field->end(false);
        QApplication::clipboard()->setText(text);
        field->paste();
        return field->text();
    };
    // The stored 01 after "вул." shows as a blank; after "3" the stored line end gives two blanks
    // and the pasted 01 a third, then "б", and the pasted line end at the end is dropped.
    QCOMPARE(pasteAtEnd(edit("eStreet"), QStringLiteral("\x01б\r\n")),
             QStringLiteral("вул. Садова, 3   б"));
    // The stored 02 shows as a blank; of the pasted text "x", a blank for the line end, "y" and a
    // blank for 01 are appended, since only a line end at the end is dropped.
    QCOMPARE(pasteAtEnd(edit("eEmail"), QStringLiteral("x\ny\x01")),
             QStringLiteral("\u0101 @example.orgx y "));
    // The whole paste is refused because it holds a character Windows-1251 lacks, while the stored
    // U+0101 stays in the field.
    QCOMPARE(pasteAtEnd(edit("eEmail"), QStringLiteral("\u0101漢")),
             QStringLiteral("\u0101 @example.orgx y "));
}

// Two workstations on one register, both showing the application 01005: B
// saves a new postal code, then A saves a new fax. The register keeps both;
// A's later save of the postal code it read before B's save is refused with
// an error box, and A's tab keeps what the user typed.
void TestZayavka::twoWorkstationsOnOneRegister() {
    start();
    TMainForm other;
    // A second main window on the same register, set up by calling FormCreate directly.
    other.FormCreate();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const auto choose = [](QWidget *form, const QString &name) {
        auto *names = namedChild<QComboBox>(form, QStringLiteral("cbNazvy"));
        // The names list of a window may still be empty, so the wait retries until it is filled.
        QTRY_VERIFY(names->count() > 0);
        const int index = names->findText(name);
        names->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to load the
        // row as a user's choice would.
        emit names->activated(index);
    };
    const auto field = [](QWidget *form, const char *name) {
        return namedChild<QLineEdit>(form, QLatin1StringView(name));
    };
    const auto save = [](QWidget *form) {
        // The save goes through real boxes, and the lambda returns the texts the guard collected.
        RealBoxes boxes;
        namedChild<QPushButton>(form, QStringLiteral("btnSave"))->click();
        return boxes.texts();
    };
    choose(m_form.get(), QStringLiteral("Ліцей № 5"));
    choose(&other, QStringLiteral("Ліцей № 5"));
    // Bytes of row 01005 before either save.
    QStringList expected = storedHex(registerPath(), 1, 5);
    // The expected form matches storedHex: "text:" followed by the upper-case hex of the bytes.
    const auto hexOf = [](const char *text) {
        return QStringLiteral("text:") + QString::fromLatin1(QByteArray(text).toHex().toUpper());
    };

    field(&other, "ePostIndex")->setText(QStringLiteral("99999"));
    QCOMPARE(save(&other), QStringList{registration::savedMessage()});
    field(m_form.get(), "eFax")->setText(QStringLiteral("044-1"));
    QCOMPARE(save(m_form.get()), QStringList{registration::savedMessage()});
    expected[ApplicationRow::PostIndex] = hexOf("99999");
    expected[ApplicationRow::Fax] = hexOf("044-1");
    // A's fax save did not overwrite B's postal code: both changes are stored.
    QCOMPARE(storedHex(registerPath(), 1, 5), expected);

    // A still shows the postal code it read before B's save, so this save is refused and the
    // register stays as it was.
    field(m_form.get(), "ePostIndex")->setText(QStringLiteral("01234"));
    QCOMPARE(save(m_form.get()), QStringList{registration::changedElsewhereMessage()});
    QCOMPARE(storedHex(registerPath(), 1, 5), expected);
    QCOMPARE(field(m_form.get(), "ePostIndex")->text(), QStringLiteral("01234"));
    QCOMPARE(field(m_form.get(), "eFax")->text(), QStringLiteral("044-1"));
    // It is an error box.
    MessageBoxes::clear();
    click("btnSave");
    QCOMPARE(shownTexts(), QStringList{registration::changedElsewhereMessage()});
    QCOMPARE(MessageBoxes::shown().first().kind, Kind::Error);
}

// Another program stored the name in Windows-1251 bytes: it reads as U+FFFD
// marks, and a save of another field leaves its bytes as they are.
void TestZayavka::otherEncodingKeptBySaveOfAnotherField() {
    // The name is replaced by five raw bytes cast as text, which are not read as UTF-8, and the
    // street is set to NULL, both in row region 10 place 7.
    QVERIFY(execOnRegister(registerPath(),
                           {QStringLiteral("UPDATE Application1 SET NameOfSchool = "
                                           "CAST(X'CDE0E7E2E0' AS TEXT), Street = NULL WHERE "
                                           "CodeOfRegion = 10 AND CodeOfPlace = 7")}));
    QStringList expected = storedHex(registerPath(), 10, 7);
    QCOMPARE(expected[ApplicationRow::NameOfSchool], QStringLiteral("text:CDE0E7E2E0"));
    // storedHex shows a NULL column as "null".
    QCOMPARE(expected[ApplicationRow::Street], QStringLiteral("null"));
    start();
    edit("eSearch")->setText(QStringLiteral("10007"));
    click("btnSearch");
    // Each of the five bytes reads as one replacement mark.
    QCOMPARE(edit("eNameOfSchool")->text(), QString(5, QChar(0xFFFD)));
    auto *index = edit("ePostIndex");
    // The click, the selection and the typed keys change the postal code the way a user would.
    QTest::mouseClick(index, Qt::LeftButton);
    index->selectAll();
    QTest::keyClicks(index, QStringLiteral("99999"));
    {
        RealBoxes boxes;
        click("btnSave");
        QCOMPARE(boxes.texts(), QStringList{registration::savedMessage()});
    }
    // Only the postal code changes: the name keeps its bytes and the street stays NULL.
    expected[ApplicationRow::PostIndex] = QStringLiteral("text:3939393939");
    QCOMPARE(storedHex(registerPath(), 10, 7), expected);
}

void TestZayavka::gridTabSkipsHeadings_data() {
    // Row 0 and column 0 hold headings: Tab from (1,8) reaches (2,1), Shift+Tab from (2,1) reaches
    // (1,8), Tab from the last cell (2,8) leaves for btnNew, and Shift+Tab from (1,1) leaves for
    // ePaid; Escape first closes the editor.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");    // "Tab", "Shift+Tab", "Escape", by blanks
    QTest::addColumn<QString>("reached"); // "row,column", or the control's name
    QTest::newRow("Tab inside a row") << 1 << 3 << "Tab"
                                      << "1,4";
    QTest::newRow("Tab at the end of a row") << 1 << 8 << "Tab"
                                             << "2,1";
    QTest::newRow("Tab twice over the end of a row") << 1 << 7 << "Tab Tab"
                                                     << "2,1";
    QTest::newRow("Shift+Tab inside a row") << 2 << 5 << "Shift+Tab"
                                            << "2,4";
    QTest::newRow("Shift+Tab at the start of a row") << 2 << 1 << "Shift+Tab"
                                                     << "1,8";
    QTest::newRow("Tab from the last cell") << 2 << 8 << "Tab"
                                            << "btnNew";
    QTest::newRow("Shift+Tab from the first cell") << 1 << 1 << "Shift+Tab"
                                                   << "ePaid";
    QTest::newRow("editor closed, Tab at the end of a row") << 1 << 8 << "Escape Tab"
                                                            << "2,1";
    QTest::newRow("editor closed, Shift+Tab at the start of a row") << 2 << 1 << "Escape Shift+Tab"
                                                                    << "1,8";
    QTest::newRow("editor closed, Tab from the last cell") << 2 << 8 << "Escape Tab"
                                                           << "btnNew";
}

void TestZayavka::gridTabSkipsHeadings() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, reached);
    start();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *grid = child<QTableWidget>("mgrid");
    QTRY_COMPARE(grid->currentRow(), 1);
    // A click on the cell opens its editor, as the user starts.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
    // The wait ends once a cell's editor holds the focus.
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // Multiplying the row by 10 folds both numbers into one, which works because the columns stay
    // below 10, so (2,8) becomes 28.
    QCOMPARE(grid->currentRow() * 10 + grid->currentColumn(), row * 10 + column);
    // The key names are separated by blanks, so "Escape Tab" sends two keys.
    for (const QString &key : keys.split(QLatin1Char(' '))) {
        if (key == u"Tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (key == u"Shift+Tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    if (reached.contains(QLatin1Char(','))) {
        QCOMPARE(QStringLiteral("%1,%2").arg(grid->currentRow()).arg(grid->currentColumn()),
                 reached);
        // The cell reached takes what is typed next.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QStringList at = reached.split(QLatin1Char(','));
        QTRY_COMPARE(cell(at[0].toInt(), at[1].toInt()), QStringLiteral("7"));
    } else {
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), reached);
    }
}

// The 16 counts keyed one after another with Tab, as an operator keys an
// application: each lands in its own cell, and the last Tab leaves the grid.
void TestZayavka::countsKeyedWithTabLandInTheirCells() {
    start();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *grid = child<QTableWidget>("mgrid");
    QTRY_COMPARE(grid->currentRow(), 1);
    // "Новий" first, so the counts go into a new record.
    QTest::mouseClick(child<QPushButton>("btnNew"), Qt::LeftButton);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 1)).center());
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    for (int count = 1; count <= 16; ++count) {
        // Each count is typed, then Tab moves on; the count 16 is typed into (2,8), and its Tab
        // leaves the grid.
        QTest::keyClicks(QApplication::focusWidget(), QString::number(count));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnNew"));
    for (int count = 1; count <= 16; ++count)
        QCOMPARE(cell(1 + (count - 1) / 8, 1 + (count - 1) % 8), QString::number(count));
    // 1 + 2 + … + 16 = 16 × 17 / 2 = 136.
    QCOMPARE(child<QLabel>("lblItogo")->text(), QStringLiteral("Разом : 136"));
}

// QTEST_MAIN creates the application object and runs every test slot of TestZayavka.
QTEST_MAIN(TestZayavka)
#include "tst_zayavka.moc"
