// The workstation's checking tab driven through the real window: choosing the
// data folder, moving places between the lists, the run with its summary,
// error tab and message boxes, and what the window refuses while a run works.

#include "common/MessageBoxes.h"
#include "workstation/EventPump.h"
#include "workstation/MainForm.h"

#include "support/NamedChild.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

using workstation::TMainForm;

namespace {

const QString RunInput = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/input");
const QString RunExpected = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/expected");

// Collects the item texts in row order, so comparisons also check the order the list shows; an
// empty list gives an empty QStringList.
QStringList items(const QListWidget *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

} // namespace

// Each test builds its own TMainForm over the fresh copy of the run input that init() made. No
// window state, and no file a run wrote, carries over into the next test or data row.
class TestCheckingTab : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. Scripted message boxes are recorded instead of
    // waiting for a user. Clearing them makes shown() count only this test's boxes.
    void init();
    void buttonsStartDisabled();
    void moves_data();
    void moves();
    void runShowsSummaryErrorsAndMessage();
    void errorsTabLeavesTheTabBar();
    void runIgnoresInputWhileItWorks();
    void moveButtonsDoNothingWhileRunWorks_data();
    void moveButtonsDoNothingWhileRunWorks();
    void runDropsWindowInput();
    void failedResultFileKeepsCheckDisabled_data();
    void failedResultFileKeepsCheckDisabled();
    void runStoppedBeforeGreatKeepsPreviousErrors();
    void missingKeyIsReported();
    void progressBarLeavesItsLabelReadable();
    void pumpRunsAtAHumanRate_data();
    void pumpRunsAtAHumanRate();

private:
    // Points the form at this test's temporary folder. Later tests compare Edit1 with this path to
    // show that a change tried during a run was refused.
    void openFolder(TMainForm &form);
    // Steps: "pick:a,b" selects in Box1, "choose:a" picks in Box2, or a
    // button caption, clicked when it is enabled.
    void runSteps(TMainForm &form, const QStringList &steps);
    // Box2 holds only 02002, a place without error rows.
    void chooseCleanPlaceOnly(TMainForm &form) { runSteps(form, {"<<", "pick:02002", ">"}); }
    // Finds a widget by object name under the form, through the support helper namedChild.
    template <class T> T *child(TMainForm &form, const char *name) {
        return namedChild<T>(&form, QLatin1StringView(name));
    }
    // A real mouse click delivered as an event. Unlike QAbstractButton::click(), it goes through
    // the window's event path, where an input blocker can drop it.
    void click(TMainForm &form, const char *name) {
        QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton);
    }
    bool enabled(TMainForm &form, const char *name) {
        return child<QPushButton>(form, name)->isEnabled();
    }
    // isTabVisible also reports false when tsErrors has been taken out of the tab widget, because
    // indexOf then gives -1 and QTabBar reports an invalid index as not visible.
    bool errorsTabVisible(TMainForm &form) {
        auto *pages = child<QTabWidget>(form, "PageControl1");
        return pages->isTabVisible(pages->indexOf(child<QWidget>(form, "tsErrors")));
    }

    // Replaced in each init(), so the previous test's folder is deleted once the new one exists.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCheckingTab::init() {
    MessageBoxes::setScripted(true);
    MessageBoxes::clear();
    m_dir = std::make_unique<QTemporaryDir>();
    for (const QString &name : QDir(RunInput).entryList(QDir::Files))
        QVERIFY(QFile::copy(RunInput + u'/' + name, m_dir->filePath(name)));
    // Next to the copied files there is also a folder named 03001.dat, an entry of that name that
    // is not a regular file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("03001.dat")));
}

void TestCheckingTab::openFolder(TMainForm &form) {
    form.setDataFolder(m_dir->path());
    QCOMPARE(child<QLineEdit>(form, "Edit1")->text(), m_dir->path());
}

// Button steps whose button is disabled are skipped, so a data row can list a move the window does
// not allow at that point. Expectations about enablement are checked after all the steps.
void TestCheckingTab::runSteps(TMainForm &form, const QStringList &steps) {
    auto *box1 = child<QListWidget>(form, "Box1");
    auto *box2 = child<QListWidget>(form, "Box2");
    // Maps captions to button names. A step that is neither pick:/choose: nor one of these four
    // captions makes at() throw std::out_of_range.
    const std::map<QString, const char *> buttons = {
        {">", "BitBtn5"}, {">>", "BitBtn6"}, {"<<", "BitBtn7"}, {"<", "BitBtn8"}};
    for (const QString &step : steps) {
        if (step.startsWith(QStringLiteral("pick:")) ||
            step.startsWith(QStringLiteral("choose:"))) {
            // pick: acts on Box1, the places found in the folder; choose: acts on Box2, the places
            // chosen for the run.
            QListWidget *box = step.startsWith(QStringLiteral("pick:")) ? box1 : box2;
            // Clearing first makes each step replace whatever an earlier step left selected,
            // instead of adding to it.
            box->clearSelection();
            // As a click does: the item becomes the current one and selected.
            for (const QString &code : step.section(u':', 1).split(u','))
                box->setCurrentItem(box->findItems(code, Qt::MatchExactly).first(),
                                    QItemSelectionModel::Select);
        } else {
            auto *b = child<QPushButton>(form, buttons.at(step));
            if (b->isEnabled())
                click(form, buttons.at(step));
            // "<" leaves nothing chosen: a second "<" must not find a place.
            if (step == QStringLiteral("<"))
                QVERIFY(box2->selectedItems().isEmpty());
        }
    }
}

// Before any folder is opened, all five buttons are disabled and the errors tab is not shown. The
// caption is compared with its leading spaces.
void TestCheckingTab::buttonsStartDisabled() {
    TMainForm form;
    QCOMPARE(form.objectName(), QStringLiteral("MainForm"));
    for (const char *name : {"BitBtn5", "BitBtn6", "BitBtn7", "BitBtn8", "BitBtn9"})
        QVERIFY2(!enabled(form, name), name);
    QVERIFY(!errorsTabVisible(form));
    QCOMPARE(child<QPushButton>(form, "BitBtn9")->text(), QStringLiteral("        Перевірка"));
}

// Trace of "> skips codes already chosen": the first ">" gives Box2 {02001}; picking 01006 and
// 02001 and pressing ">" adds only 01006, and sorting gives {01006, 02001}.
void TestCheckingTab::moves_data() {
    // Steps as runSteps takes them. Expected: Box2, and whether BitBtn7/8/9
    // are enabled.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("> without selection") << QStringList{">"} << QStringList() << false;
    QTest::newRow("> adds the selection sorted")
        << QStringList{"pick:02001,01006", ">"} << QStringList{"01006", "02001"} << true;
    QTest::newRow("> skips codes already chosen")
        << QStringList{"pick:02001", ">", "pick:01006,02001", ">"} << QStringList{"01006", "02001"}
        << true;
    QTest::newRow(">> takes every code")
        << QStringList{"pick:02001", ">", ">>"}
        << QStringList{"01005", "01006", "02001", "02002", "03001", "30001"} << true;
    QTest::newRow("< removes the chosen one")
        << QStringList{">>", "choose:02002", "<"}
        << QStringList{"01005", "01006", "02001", "03001", "30001"} << true;
    QTest::newRow("< twice removes only the chosen one")
        << QStringList{">>", "choose:02002", "<", "<"}
        << QStringList{"01005", "01006", "02001", "03001", "30001"} << true;
    QTest::newRow("< without a choice")
        << QStringList{"pick:01005", ">", "<"} << QStringList{"01005"} << true;
    QTest::newRow("< empties the last")
        << QStringList{"pick:01005", ">", "choose:01005", "<"} << QStringList() << false;
    QTest::newRow("<< empties") << QStringList{">>", "<<"} << QStringList() << false;
}

// In every row the three buttons' state follows whether Box2 ends up empty: "Перевірка" and the
// two removing moves are enabled only while something is chosen.
void TestCheckingTab::moves() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, chosen);
    QFETCH(bool, enabled);
    TMainForm form;
    openFolder(form);
    auto *box1 = child<QListWidget>(form, "Box1");
    auto *box2 = child<QListWidget>(form, "Box2");
    QCOMPARE(items(box1), QStringList({"01005", "01006", "02001", "02002", "03001", "30001"}));
    // With nothing chosen yet, only the adding moves ">" and ">>" are expected to work.
    QVERIFY(this->enabled(form, "BitBtn5") && this->enabled(form, "BitBtn6"));

    runSteps(form, steps);
    // A failed QVERIFY inside runSteps returns only from runSteps, so the test stops here itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(items(box2), chosen);
    for (const char *name : {"BitBtn7", "BitBtn8", "BitBtn9"})
        QCOMPARE(this->enabled(form, name), enabled);
}

// A full run over all six places. The summary in Memo1 and the written shkola.dat must match the
// expected files byte for byte. Four error rows must give exactly one error box, and the errors
// tab must be shown and current. A second run on a clean place then reports success.
void TestCheckingTab::runShowsSummaryErrorsAndMessage() {
    TMainForm form;
    form.show();
    openFolder(form);
    click(form, "BitBtn6");
    click(form, "BitBtn9");

    // toUtf8 turns the memo text into bytes, so it is compared exactly like the file on disk.
    QCOMPARE(child<QPlainTextEdit>(form, "Memo1")->toPlainText().toUtf8(),
             fileBytes(RunExpected + QStringLiteral("/memo.txt")));
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("shkola.dat"))),
             fileBytes(RunExpected + QStringLiteral("/shkola.dat")));
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown()[0].kind, MessageBoxes::Kind::Error);
    QCOMPARE(MessageBoxes::shown()[0].text,
             QStringLiteral("При перевірці виявлено помилки!\n\rКількість помилок: 4."));
    QVERIFY(errorsTabVisible(form));
    QCOMPARE(child<QTabWidget>(form, "PageControl1")->currentWidget(),
             child<QWidget>(form, "tsErrors"));
    auto *grid = child<QTableWidget>(form, "StringGrid4");
    QCOMPARE(grid->rowCount(), 4);
    QStringList row;
    for (int c = 0; c < 7; ++c)
        row << grid->item(1, c)->text();
    QCOMPARE(row,
             QStringList({"2", "01006", "2", "1006002", "Коваленко-Задунайськ", "Марія", "11"}));
    QVERIFY(enabled(form, "BitBtn9"));
    // No progress bar is left under the form once the run has returned.
    QVERIFY(!form.findChild<QProgressBar *>());
    QCOMPARE(form.dataLists().TotalShkola().PupilsTotal, 8);
    // tsLevels must still carry Tag 0 after the run.
    QCOMPARE(child<QWidget>(form, "tsLevels")->property("Tag").toInt(), 0);

    // A run without error rows hides the tab and reports success.
    MessageBoxes::clear();
    // Empties Box2, then chooses only 02002.
    chooseCleanPlaceOnly(form);
    click(form, "BitBtn9");
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown()[0].kind, MessageBoxes::Kind::Information);
    QCOMPARE(MessageBoxes::shown()[0].text, QStringLiteral("\n\rПеревірка проведена успішно!"));
    QVERIFY(!errorsTabVisible(form));
    QVERIFY(child<QPlainTextEdit>(form, "Memo1")
                ->toPlainText()
                .startsWith(QStringLiteral("Місць проведення: 1\n\nУчасників конкурсу: 1\n")));
}

// The errors tab is taken out of the tab widget, not only hidden, so arrow keys on the tab bar
// never land on it. After a clean run its index is -1 and ten tabs remain.
void TestCheckingTab::errorsTabLeavesTheTabBar() {
    TMainForm form;
    form.show();
    auto *pages = child<QTabWidget>(form, "PageControl1");
    auto *errors = child<QWidget>(form, "tsErrors");
    // Without error rows the arrow keys go from "Учні" to "Довідка".
    const auto arrowsSkipErrors = [&] {
        pages->setCurrentWidget(child<QWidget>(form, "tsUchni"));
        pages->tabBar()->setFocus();
        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        QCOMPARE(pages->currentWidget(), child<QWidget>(form, "tsDovidka"));
        QTest::keyClick(pages->tabBar(), Qt::Key_Left);
        QCOMPARE(pages->currentWidget(), child<QWidget>(form, "tsUchni"));
        QVERIFY(!errors->isVisible());
    };
    arrowsSkipErrors();
    if (QTest::currentTestFailed())
        return;

    // A run with errors puts the tab back at its place.
    openFolder(form);
    click(form, "BitBtn6");
    click(form, "BitBtn9");
    // The errors tab goes back right after tsUchni, at the place it had before it was taken out.
    QCOMPARE(pages->indexOf(errors), pages->indexOf(child<QWidget>(form, "tsUchni")) + 1);
    QCOMPARE(pages->tabText(pages->indexOf(errors)), QStringLiteral("Помилки"));
    QCOMPARE(pages->currentWidget(), errors);

    // A clean run takes it out again.
    chooseCleanPlaceOnly(form);
    click(form, "BitBtn9");
    QCOMPARE(pages->indexOf(errors), -1);
    QCOMPARE(pages->count(), 10);
    arrowsSkipErrors();
}

// The zero-time timer fires while the run lets the window process events inside the click on
// BitBtn9. It tries the removing move "<<", a second run, a folder change and closing the window.
// Afterwards the window must still be open with the same folder and six chosen places, and must
// show only the one box of the first run.
void TestCheckingTab::runIgnoresInputWhileItWorks() {
    TMainForm form;
    form.show();
    openFolder(form);
    click(form, "BitBtn6");
    QTemporaryDir other;
    bool sawRun = false;
    // Comes in while the run lets the window process its events.
    QTimer::singleShot(0, &form, [&] {
        sawRun = form.checkingRunActive();
        click(form, "BitBtn7");
        click(form, "BitBtn9");
        form.setDataFolder(other.path());
        form.close();
    });
    click(form, "BitBtn9");
    QVERIFY(sawRun);
    QVERIFY(form.isVisible());
    QCOMPARE(child<QLineEdit>(form, "Edit1")->text(), m_dir->path());
    QCOMPARE(items(child<QListWidget>(form, "Box2")).size(), 6);
    QVERIFY(child<QPlainTextEdit>(form, "Memo1")
                ->toPlainText()
                .startsWith(QStringLiteral("Місць проведення: 6\n")));
    QCOMPARE(MessageBoxes::shown().size(), 1);
}

void TestCheckingTab::moveButtonsDoNothingWhileRunWorks_data() {
    // Steps before the run; then, while it works, the choice made and the move
    // button whose own click() is called (past the input blocker, as a
    // shortcut or an accessibility tool would press it).
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("button");
    // With ">>" Box2 is full, so "<<" and "<" have something to remove.
    const QStringList all{">>"};
    // With only 02002 chosen, ">" and ">>" have something to add.
    const QStringList one{"<<", "pick:02002", ">"};
    QTest::newRow("<<") << all << QString() << QStringLiteral("<<");
    QTest::newRow("<") << all << QStringLiteral("choose:01005") << QStringLiteral("<");
    QTest::newRow(">") << one << QStringLiteral("pick:01005") << QStringLiteral(">");
    QTest::newRow(">>") << one << QString() << QStringLiteral(">>");
}

// click() skips the input event path, so the form itself has to refuse a move while a run works.
// The test requires `clicked`, so it cannot pass merely because click() hit a disabled button.
void TestCheckingTab::moveButtonsDoNothingWhileRunWorks() {
    QFETCH(QStringList, before);
    QFETCH(QString, pick);
    QFETCH(QString, button);
    const std::map<QString, const char *> names = {
        {">", "BitBtn5"}, {">>", "BitBtn6"}, {"<<", "BitBtn7"}, {"<", "BitBtn8"}};
    TMainForm form;
    form.show();
    openFolder(form);
    runSteps(form, before);
    auto *box2 = child<QListWidget>(form, "Box2");
    // A snapshot of Box2 before the run; the moves tried during the run must leave it exactly like
    // this.
    const QStringList chosen = items(box2);
    bool sawRun = false;
    bool clicked = false;
    QTimer::singleShot(0, &form, [&] {
        sawRun = form.checkingRunActive();
        if (!pick.isEmpty())
            runSteps(form, {pick});
        auto *b = child<QPushButton>(form, names.at(button));
        clicked = b->isEnabled(); // click() does nothing on a disabled button
        b->click();
    });
    click(form, "BitBtn9");
    QVERIFY(sawRun);
    QVERIFY(clicked);
    QCOMPARE(items(box2), chosen);
    // Once the run has ended, "Перевірка" is enabled again.
    QVERIFY(enabled(form, "BitBtn9"));
    QCOMPARE(MessageBoxes::shown().size(), 1);
}

// Input is sent to the window handle, as the window system would deliver it, and not to widgets
// directly. The current tab must stay tsMain both right after the run and after any queued events
// are processed.
void TestCheckingTab::runDropsWindowInput() {
    TMainForm form;
    form.show();
    // The window must be exposed before input can be sent to its windowHandle() at widget
    // positions.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    openFolder(form);
    auto *pages = child<QTabWidget>(form, "PageControl1");
    pages->setCurrentWidget(child<QWidget>(form, "tsMain"));
    // The run ends on the checking tab.
    chooseCleanPlaceOnly(form);
    // Clicks and keys as the window system delivers them, while the run
    // lets the window paint: a click on the "Задачі" tab and arrow keys on
    // the tab bar. The run takes none of them, now or later.
    bool sawRun = false;
    QTimer::singleShot(0, &form, [&] {
        sawRun = form.checkingRunActive();
        QTabBar *bar = pages->tabBar();
        // The rectangle of the "Задачі" tab in the tab bar's coordinates.
        const QRect tab = bar->tabRect(pages->indexOf(child<QWidget>(form, "tsZadachi")));
        // The tab's centre is mapped from the tab bar into form coordinates, because a click on
        // the window handle takes a position in the window.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&form, tab.center()));
        QTest::keyClick(form.windowHandle(), Qt::Key_Right);
    });
    click(form, "BitBtn9");
    QVERIFY(sawRun);
    QCOMPARE(pages->currentWidget(), child<QWidget>(form, "tsMain"));
    // Delivers anything still queued, to show that input held back during the run is not applied
    // later.
    QCoreApplication::processEvents();
    QCOMPARE(pages->currentWidget(), child<QWidget>(form, "tsMain"));
    QCOMPARE(MessageBoxes::shown().size(), 1);
}

// Moves that find nothing to move (">" with no selection, ">" of a code already in Box2, "<" with
// nothing chosen) keep "Перевірка" disabled. Removing a code or pressing ">>" enables it again.
void TestCheckingTab::failedResultFileKeepsCheckDisabled_data() {
    // Steps after the stopped run, as in moves(); whether "Перевірка" is then
    // enabled. A move that leaves Box2 as it was does nothing.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing") << QStringList() << false;
    QTest::newRow("> without selection") << QStringList{">"} << false;
    QTest::newRow("> of a code already chosen") << QStringList{"pick:01005", ">"} << false;
    QTest::newRow("< without a choice") << QStringList{"<"} << false;
    QTest::newRow("< removes one") << QStringList{"choose:01005", "<"} << true;
    QTest::newRow(">> fills again") << QStringList{">>"} << true;
}

// A folder named zadachi.dat stands where the run needs that file, so the run stops with a single
// "File access denied" box. The memo stays empty and "Перевірка" stays disabled, while the error
// rows found before the stop remain.
void TestCheckingTab::failedResultFileKeepsCheckDisabled() {
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    // The folder is made before the form opens the data folder.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("zadachi.dat")));
    TMainForm form;
    openFolder(form);
    click(form, "BitBtn6");
    click(form, "BitBtn9");
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown()[0].kind, MessageBoxes::Kind::Error);
    QCOMPARE(MessageBoxes::shown()[0].text, QStringLiteral("File access denied"));
    QVERIFY(child<QPlainTextEdit>(form, "Memo1")->toPlainText().isEmpty());
    QVERIFY(!this->enabled(form, "BitBtn9"));
    // The error rows found before the stop stay, and their tab is shown.
    QCOMPARE(child<QTableWidget>(form, "StringGrid4")->rowCount(), 4);
    QVERIFY(errorsTabVisible(form));
    runSteps(form, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(this->enabled(form, "BitBtn9"), enabled);
}

// A first run fills the grid with four rows. A second run that cannot create great.dat must stop
// without clearing those rows, with the last one still for 30001, and with the errors tab still
// shown.
void TestCheckingTab::runStoppedBeforeGreatKeepsPreviousErrors() {
    TMainForm form;
    openFolder(form);
    click(form, "BitBtn6");
    click(form, "BitBtn9");
    auto *grid = child<QTableWidget>(form, "StringGrid4");
    QCOMPARE(grid->rowCount(), 4);

    // great.dat cannot be created: the run stops before it starts anything.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("great.dat"))));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("great.dat")));
    MessageBoxes::clear();
    click(form, "BitBtn9");
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown()[0].text, QStringLiteral("File access denied"));
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("30001"));
    QVERIFY(errorsTabVisible(form));
}

// correct.dat is removed before the folder is opened. Opening reports it in one box, yet Box1
// still lists all six places and ">>" stays enabled.
void TestCheckingTab::missingKeyIsReported() {
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("correct.dat"))));
    TMainForm form;
    openFolder(form);
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown()[0].text,
             QStringLiteral("\n\rВідсутній файл правильних відповідей correct.dat!"));
    QCOMPARE(child<QListWidget>(form, "Box1")->count(), 6);
    QVERIFY(enabled(form, "BitBtn6"));
}

// The status bar is measured while the run paints: the label text fits its panel, the bar and both
// panels do not overlap, the bar lies inside its parent, and the bar starts 0 to 20 pixels after
// the end of the label text.
void TestCheckingTab::progressBarLeavesItsLabelReadable() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    openFolder(form);
    child<QTabWidget>(form, "PageControl1")->setCurrentWidget(child<QWidget>(form, "tsMain"));
    click(form, "BitBtn6");
    // Looked at while the run lets the window paint.
    QString label;
    bool whole = false, apart = false, shown = false;
    // Worked example: the panel at x 100 with contents starting at 2 and text 80 pixels wide ends
    // its text at 182; a bar at x 190 gives a gap of 8.
    int gap = -1; // from the end of the label's text to the bar
    QTimer::singleShot(0, &form, [&] {
        auto *panel = child<QLabel>(form, "StatusBar1Panel1");
        auto *place = child<QLabel>(form, "StatusBar1Panel0");
        auto *bar = child<QProgressBar>(form, "ProgressBar1");
        label = panel->text();
        // True when the panel's contents width is at least the text's advance, so no part of the
        // label is cut off.
        whole = panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(label);
        apart = !bar->geometry().intersects(panel->geometry()) &&
                !bar->geometry().intersects(place->geometry()) &&
                !panel->geometry().intersects(place->geometry());
        shown = bar->isVisible() && panel->isVisible() &&
                bar->parentWidget()->rect().contains(bar->geometry());
        gap = bar->x() - (panel->x() + panel->contentsRect().left() +
                          panel->fontMetrics().horizontalAdvance(label));
    });
    click(form, "BitBtn9");
    QCOMPARE(label, QStringLiteral("Перевірка: "));
    QVERIFY(whole);
    QVERIFY(apart);
    QVERIFY(shown);
    // The bar stands right after the label, not at the far end of the bar.
    QVERIFY2(gap >= 0 && gap <= 20, qPrintable(QString::number(gap)));
}

// From the "every 50 ms" row: steps at 0, 50, 100 and 400 run the events, and 1, 20, 49, 51, 99
// and 410 do not. Events run on the first step, and later only once at least 50 ms have passed
// since they last ran. Steps 60 ms apart therefore run them every time.
void TestCheckingTab::pumpRunsAtAHumanRate_data() {
    // The clock (ms) at each step, and the steps at which the events ran.
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<bool>>("pumped");
    QTest::newRow("first step") << QList<qint64>{1000} << QList<bool>{true};
    QTest::newRow("every 50 ms") << QList<qint64>{0, 1, 20, 49, 50, 51, 99, 100, 400, 410}
                                 << QList<bool>{true,  false, false, false, true,
                                                false, false, true,  true,  false};
    QTest::newRow("a slow job at every step")
        << QList<qint64>{0, 60, 120, 180} << QList<bool>{true, true, true, true};
}

// The pump reads a clock injected through the lambda, so no real time passes. Each step queues one
// zero-time timer; delivered equals i + 1 exactly when this step ran every timer queued so far. In
// "every 50 ms", the step at 50 brings delivered from 1 to 5.
void TestCheckingTab::pumpRunsAtAHumanRate() {
    QFETCH(QList<qint64>, times);
    QFETCH(QList<bool>, pumped);
    qint64 now = 0;
    int delivered = 0;
    // The clock lambda returns `now` by reference, so each assignment below sets the time the next
    // step sees.
    workstation::EventPump pump([&] { return now; });
    for (qsizetype i = 0; i < times.size(); ++i) {
        now = times[i];
        QTimer::singleShot(0, this, [&] { ++delivered; });
        QCOMPARE(pump.step(), pumped[i]);
        QCOMPARE(delivered == i + 1, bool(pumped[i]));
    }
    // The end lets whatever is left run.
    pump.finish();
    QCOMPARE(delivered, times.size());
}

QTEST_MAIN(TestCheckingTab)
#include "tst_checkingtab.moc"
