// The result card and the sheet viewer as windows: what they show for a record,
// what they do without one, and the error grid's double click that opens the
// viewer.

#include "checking/AnswerKey.h"
#include "common/MessageBoxes.h"
#include "common/TileWidget.h"
#include "formats/AnswerFile.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "text/Cp1251.h"
#include "workstation/ErrorsPage.h"
#include "workstation/WorkstationContext.h"
#include "workstation/dialogs/AnswerForm.h"
#include "workstation/dialogs/AnswerForm1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using workstation::TAnswerForm;
using workstation::TAnswerForm1;

namespace {

// The fixture folder, fixed at compile time from SOLVAR_TEST_DATA. Most tests use it as the data
// folder, and runKey loads the answer key from it.
const QString RunInput = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/input");

// Converts a UTF-16 literal into the CP1251 bytes that pupil rows and answer records hold for
// names and classes. The tests compare these back as text after the forms decode them.
QByteArray w(const char16_t *text) {
    return cp1251::encode(QString::fromUtf16(text));
}

// Returns the text of the named line edit. If the child is missing, it returns a "<no
// Edit3>"-style marker, so QCOMPARE fails with a readable value instead of dereferencing null.
QString editText(QWidget *form, const char *edit) {
    auto *e = form->findChild<QLineEdit *>(QLatin1String(edit));
    return e ? e->text() : QStringLiteral("<no %1>").arg(QLatin1String(edit));
}

// Same as editText, for a TileWidget's caption.
QString caption(QWidget *form, const QString &tile) {
    auto *t = form->findChild<TileWidget *>(tile);
    return t ? t->caption() : QStringLiteral("<no %1>").arg(tile);
}

// 'B' blue, 'R' red, '.' the form's look, per answer tile of a task.
QString looks(QWidget *form, int task) {
    QString out;
    for (int k = 1; k <= 5; ++k) {
        auto *t = form->findChild<TileWidget *>(QStringLiteral("pAnswer%1").arg(task * 10 + k));
        if (!t)
            return QStringLiteral("<none>");
        const qint32 c = t->colorValue();
        // Any colour other than clBlue or clRed maps to '.'. Five tiles therefore always give five
        // characters, such as "..B..".
        out += c == settings::clBlue  ? QLatin1Char('B')
               : c == settings::clRed ? QLatin1Char('R')
                                      : QLatin1Char('.');
    }
    return out;
}

// The names of the class tiles lit.
QStringList litClasses(QWidget *form) {
    QStringList out;
    // The list order fixes the order of the result, and only tiles whose colour equals clBlue are
    // kept. Missing tiles are skipped, so a form with none lit gives an empty list.
    for (const char *name : {"pKlas6", "pKlas7", "pKlas8", "pKlas9", "pKlas10", "pKlas11",
                             "pKlas9c", "pKlas10c", "pKlas11c"}) {
        auto *t = form->findChild<TileWidget *>(QLatin1String(name));
        if (t && t->colorValue() == settings::clBlue)
            out << QLatin1String(name);
    }
    return out;
}

checking::AnswerKey runKey() {
    // A new key is built on each call, so no test sees another test's key.
    checking::AnswerKey key;
    checking::loadCorrectFile(RunInput, key);
    return key;
}

// A copy of the run's input folder.
bool copyRunInput(const QString &to) {
    // Copies each plain file of the fixture folder and stops at the first failed copy. QFile::copy
    // does not overwrite, so the target must not already hold these names.
    for (const QString &name : QDir(RunInput).entryList(QDir::Files))
        if (!QFile::copy(QDir(RunInput).filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

stats::PupilRow pupilRow(const char *place, const char *code, const char16_t *surname,
                         const char16_t *firstName, const QByteArray &klas, const char *score) {
    // Field order is place, pupil code, surname, first name, class, score. Only the two names go
    // through CP1251, and the score becomes Latin-1 text.
    return {place, code, w(surname), w(firstName), klas, QString::fromLatin1(score)};
}

} // namespace

// WindowDriver supplies the main window (m_form), its temporary folder (m_dir) and the helpers
// startWindow, stopWindow, show, child and shownTexts.
class TestSheetForms : public QObject, private WindowDriver {
    Q_OBJECT

private slots:
    void init() {
        // With scripted boxes, each box is recorded for MessageBoxes::shown. Clearing before every
        // test function makes the counts below start at zero.
        MessageBoxes::setScripted(true);
        MessageBoxes::clear();
    }
    // QtTest calls cleanup after every test function, including failed ones, so the window never
    // outlives its test.
    void cleanup() { stopWindow(); }

    // Both rows use the same pupil. The second row removes that pupil's place file, so it expects
    // one box and no card.
    void cardFromThePupilsGrid_data() {
        QTest::addColumn<QString>("pupilCode");
        QTest::addColumn<bool>("placeFileKept");
        QTest::addColumn<QString>("edit5");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("full score")
            << QStringLiteral("1005001") << true
            << QStringLiteral("150 ( 30  + 30.00 + 40.00 + 50.00 )") << QStringList();
        QTest::newRow("place file gone")
            << QStringLiteral("1005001") << false << QString()
            << QStringList{QStringLiteral("Бланк учасника не знайдено у файлі 01005.dat.")};
    }
    // The pupils page after a run over the fixture folder: a double click on a
    // pupil's row opens that pupil's card.
    void cardFromThePupilsGrid() {
        QFETCH(QString, pupilCode);
        QFETCH(bool, placeFileKept);
        QFETCH(QString, edit5);
        QFETCH(QStringList, messages);
        // The window and its temporary folder are created first, so m_dir is valid for the copies
        // below.
        startWindow();
        QVERIFY(copyRunInput(m_dir->path()));
        // Copies the run's expected result files beside the input files, so the pupils page has
        // rows to list.
        for (const char *name : {"great.dat", "shkola.dat"})
            QVERIFY(QFile::copy(QStringLiteral(SOLVAR_TEST_DATA "/checking/run/expected/") +
                                    QLatin1String(name),
                                m_dir->filePath(QLatin1String(name))));
        // The results still list the pupil, but the sheet they point to is gone.
        if (!placeFileKept)
            QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("01005.dat"))));
        // Loading the folder may itself show boxes, so the next line clears them. The comparison
        // at the end then sees only what the double click showed.
        m_form->setDataFolder(m_dir->path());
        MessageBoxes::clear();
        m_form->resize(900, 600);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        show("tsUchni");
        auto *grid = child<QTableView>(QStringLiteral("StringGrid1"));
        // The loop stops at the first row whose column 2 equals the pupil code, because its
        // condition also checks row < 0.
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r)
            if (grid->model()->index(r, 2).data().toString() == pupilCode)
                row = r;
        QVERIFY(row >= 0);

        QString gotEdit3, gotEdit5;
        bool shown = false;
        // The card is modal, so the double click does not return while it is open. A zero timer
        // fires inside that modal loop, reads the fields and closes the card. If no card opens,
        // the timer fires at processEvents, finds no modal widget and leaves shown false.
        QTimer::singleShot(0, m_form.get(), [&] {
            auto *card = qobject_cast<TAnswerForm1 *>(QApplication::activeModalWidget());
            if (!card)
                return;
            shown = true;
            gotEdit3 = editText(card, "Edit3");
            gotEdit5 = editText(card, "Edit5");
            card->close();
        });
        // Column 3 is the cell clicked, and its text is later expected in the card's Edit3.
        const QRect cell = grid->visualRect(grid->model()->index(row, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Lets the pending timer run when no modal loop took it.
        QCoreApplication::processEvents();
        QCOMPARE(shownTexts(), messages);
        // A card is expected exactly when no box was shown. In "place file gone" there is one box
        // and no card.
        QCOMPARE(shown, messages.isEmpty());
        if (shown) {
            QCOMPARE(gotEdit3, grid->model()->index(row, 3).data().toString());
            QCOMPARE(gotEdit5, edit5);
        }
    }

    // A pupil with every answer right: the card's cells, sums, tiles and fields.
    void cardOfAFullScore() {
        // Class "6" and a score of 150 match the fixture's full-score sheet.
        const auto row = pupilRow("01005", "1005001", u"Шевченко", u"Олена", "6", "150");
        auto card = workstation::makePupilCard(nullptr, RunInput, runKey(), row);
        QVERIFY(card);
        QVERIFY(MessageBoxes::shown().isEmpty());
        QCOMPARE(card->windowTitle(),
                 QStringLiteral("Бланк відповідей учасника конкурсу \"СОЛВАР\""));
        QCOMPARE(editText(card.get(), "Edit1"), QStringLiteral("01005"));
        QCOMPARE(editText(card.get(), "Edit2"), QStringLiteral("1005001"));
        QCOMPARE(editText(card.get(), "Edit3"), QStringLiteral("Шевченко"));
        QCOMPARE(editText(card.get(), "Edit4"), QStringLiteral("Олена"));
        QCOMPARE(editText(card.get(), "Edit5"),
                 QStringLiteral("150 ( 30  + 30.00 + 40.00 + 50.00 )"));
        // Task worth is 3 for tasks 1–10, 4 for 11–20 and 5 for 21–30. Ten tasks per band give 30
        // + 40 + 50, which with the base 30 makes the 150 in Edit5.
        for (int t = 1; t <= 30; ++t)
            QCOMPARE(caption(card.get(), QStringLiteral("Zadacha%1").arg(t)),
                     QString::number(t <= 10   ? 3
                                     : t <= 20 ? 4
                                               : 5));
        // Suma1 is 10 × 3 = 30.00 and Suma3 is 10 × 5 = 50.00.
        QCOMPARE(caption(card.get(), QStringLiteral("Suma1")), QStringLiteral("30.00"));
        QCOMPARE(caption(card.get(), QStringLiteral("Suma3")), QStringLiteral("50.00"));
        // Class "6" lights exactly pKlas6.
        QCOMPARE(litClasses(card.get()), QStringList{QStringLiteral("pKlas6")});
        // On a full score the mark and the key coincide on task 1's third tile, which shows blue.
        QCOMPARE(looks(card.get(), 1), QStringLiteral("..B.."));
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("Panel2"))->isEnabled());
    }

    // The sheet the run stopped scoring at task 12 ("0000") is scored on by
    // the card, and its short answer costs the penalty.
    void cardScoresPastAShortAnswer() {
        // The long hyphenated surname is part of the fixture record; the class is "11" and the
        // score "30".
        const auto row =
            pupilRow("01006", "1006002", u"Коваленко-Задунайськ", u"Марія", "11", "30");
        auto card = workstation::makePupilCard(nullptr, RunInput, runKey(), row);
        QVERIFY(card);
        QCOMPARE(caption(card.get(), QStringLiteral("Zadacha12")), QStringLiteral("-1.00"));
        QCOMPARE(looks(card.get(), 12), QStringLiteral("...R.")); // unmarked: the key in red
        // Only the start of Edit5 is checked: the total 30 and the base 30.
        QVERIFY(editText(card.get(), "Edit5").startsWith(QStringLiteral("30 ( 30  ")));
        // Class "11" lights pKlas11, not pKlas11c.
        QCOMPARE(litClasses(card.get()), QStringList{QStringLiteral("pKlas11")});
    }

    // The first row names an existing file, but the surname carries a Latin e and is expected to
    // match no record. The second names a place with no file. The third is not a place code, and
    // its message names no file.
    void cardWithoutItsSheet_data() {
        QTest::addColumn<QByteArray>("place");
        QTest::addColumn<QByteArray>("surname");
        QTest::addColumn<QString>("message");
        QTest::newRow("no matching record")
            << QByteArray("01005") << w(u"Шевчeнко") // a Latin e
            << QStringLiteral("Бланк учасника не знайдено у файлі 01005.dat.");
        QTest::newRow("no file") << QByteArray("01007") << w(u"Шевченко")
                                 << QStringLiteral("Бланк учасника не знайдено у файлі 01007.dat.");
        QTest::newRow("code of no place") << QByteArray("../01005") << w(u"Шевченко")
                                          << QStringLiteral("Бланк учасника не знайдено.");
    }
    // No card, and an information box says why.
    void cardWithoutItsSheet() {
        QFETCH(QByteArray, place);
        QFETCH(QByteArray, surname);
        QFETCH(QString, message);
        // The empty surname is a placeholder; the data row overwrites the surname and place code
        // on the next lines.
        stats::PupilRow row = pupilRow("01005", "1005001", u"", u"Олена", "6", "150");
        row.placeCode = place;
        row.surname = surname;
        // A missing sheet gives a null form and exactly one information box.
        QVERIFY(!workstation::makePupilCard(nullptr, RunInput, runKey(), row));
        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(MessageBoxes::shown()[0].kind, MessageBoxes::Kind::Information);
        QCOMPARE(MessageBoxes::shown()[0].text, message);
    }

    void longNamesShowTheirStart_data() {
        QTest::addColumn<bool>("card");
        QTest::newRow("result card") << true;
        QTest::newRow("sheet viewer") << false;
    }
    // Names of 20 wide letters in the disabled name fields: each field shows
    // the name from its first letter, which the user could not scroll back to.
    void longNamesShowTheirStart() {
        // The same one-record file feeds the card or the viewer, depending on the row.
        QFETCH(bool, card);
        QTemporaryDir dir;
        // Twenty wide letters are meant to overflow the field's width.
        const QString surname(20, QChar(u'Ш'));
        const QString firstName(20, QChar(u'Щ'));
        // The record starts from newEntryRecord, and only code, names and class are set. Class "6"
        // matches the class passed to both forms.
        formats::TAnswer record = formats::newEntryRecord();
        record.PupilCode = "1005001";
        record.Surname = cp1251::encode(surname);
        record.FirstName = cp1251::encode(firstName);
        record.Klas = "6";
        QVERIFY(writeFile(dir.filePath(QStringLiteral("01005.dat")),
                          formats::answerFileBytes({record})));
        std::unique_ptr<QDialog> form;
        // The card takes a full pupil row with the raw name bytes. The viewer takes the place,
        // record number "1" and the class.
        if (card)
            form = workstation::makePupilCard(
                nullptr, dir.path(), runKey(),
                {"01005", "1005001", record.Surname.bytes(), record.FirstName.bytes(), "6", "0"});
        else
            form =
                workstation::makeSheetViewer(nullptr, dir.path(), runKey(), QStringLiteral("01005"),
                                             QStringLiteral("1"), QStringLiteral("6"));
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The same checks apply to the surname field (Edit3) and the first-name field (Edit4).
        for (const auto &[name, text] :
             {std::pair{"Edit3", surname}, std::pair{"Edit4", firstName}}) {
            auto *edit = form->findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY(edit);
            QVERIFY(!edit->isEnabled());
            QCOMPARE(edit->text(), text);
            QCOMPARE(edit->cursorPosition(), 0);
            // The first letter lies at the field's left edge, not scrolled off.
            const int left = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            QVERIFY2(left > -5 && left < 10, qPrintable(QString::number(left)));
        }
    }

    // The row index refers to the three error rows added below, plus row 3, which setRowCount
    // leaves empty.
    void viewerFromTheErrorGrid_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("edit5");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<bool>("redShown");
        // Rows as the run lists them for the fixture folder.
        QTest::newRow("empty class: no key")
            << 0 << true << QStringLiteral("Мельник") << QString() << QStringList() << false;
        QTest::newRow("no pupil code: nothing")
            << 1 << false << QString() << QString() << QStringList() << false;
        QTest::newRow("region 30, class 6")
            << 2 << true << QStringLiteral("Гаврилюк") << QStringLiteral("6")
            << QStringList{QStringLiteral("pKlas6")} << true;
        QTest::newRow("the grid's empty row")
            << 3 << false << QString() << QString() << QStringList() << false;
    }
    void viewerFromTheErrorGrid() {
        QFETCH(int, row);
        QFETCH(bool, opens);
        QFETCH(QString, surname);
        QFETCH(QString, edit5);
        QFETCH(QStringList, classes);
        QFETCH(bool, redShown);
        // The page reads its data folder and answer key from this context.
        workstation::WorkstationContext context;
        context.dataFolder = RunInput;
        context.answerKey = runKey();
        workstation::ErrorsPage page(context);
        // Column 1 holds the place code, which Edit1 must later show. The second row has an empty
        // pupil code and no names.
        page.addErrorRows({
            {1, "01005", 3, "1005003", w(u"Мельник"), w(u"Ірина"), ""},
            {2, "02001", 4, "", "", "", ""},
            {3, "30001", 1, "3001001", w(u"Гаврилюк"), w(u"Тарас"), "6"},
        });
        auto *grid = page.findChild<QTableWidget *>(QStringLiteral("StringGrid4"));
        // Row 3 has no items, so the test also double-clicks a cell that holds nothing.
        grid->setRowCount(4); // and the empty row
        page.resize(700, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        bool shown = false;
        QString gotSurname, gotEdit1, gotEdit5;
        QStringList gotClasses;
        bool gotRed = false;
        // Same modal-timer pattern as the card test, but the viewer is closed through its BitBtn1
        // button.
        QTimer::singleShot(0, &page, [&] {
            auto *viewer = qobject_cast<TAnswerForm *>(QApplication::activeModalWidget());
            if (!viewer)
                return;
            shown = true;
            gotEdit1 = editText(viewer, "Edit1");
            gotSurname = editText(viewer, "Edit3");
            gotEdit5 = editText(viewer, "Edit5");
            gotClasses = litClasses(viewer);
            for (int t = 1; t <= 30; ++t)
                gotRed = gotRed || looks(viewer, t).contains(QLatin1Char('R'));
            viewer->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        });
        const QRect cell = grid->visualRect(grid->model()->index(row, 4));
        // A double click is a click and then the double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        QCOMPARE(shown, opens);
        // No row, not even one that opens nothing, may show a box.
        QVERIFY(MessageBoxes::shown().isEmpty());
        if (!opens)
            return;
        // Edit1 must show exactly the place code from the clicked row's column 1.
        QCOMPARE(gotEdit1, grid->item(row, 1)->text());
        QCOMPARE(gotSurname, surname);
        QCOMPARE(gotEdit5, edit5);
        QCOMPARE(gotClasses, classes);
        QCOMPARE(gotRed, redShown);
    }

    // Record 3 of a file with an earlier duplicate code, marks blue, key red.
    void viewerShowsTheNumberedRecord() {
        QTemporaryDir dir;
        // c copies the fresh record before a is changed, so c does not inherit "First".
        formats::TAnswer a = formats::newEntryRecord(), c = a;
        a.PupilCode = QByteArrayView("7");
        a.Surname = QByteArrayView("First");
        c.PupilCode = QByteArrayView("7");
        c.Surname = QByteArrayView("Third");
        c.Klas = QByteArrayView(w(u"11ф"));
        // Answers[6] is task 7. Answers[0] marks task 1's tiles 1 and 2.
        c.Answers[6] = QByteArrayView(w(u"А")); // no mask: no blue tile
        c.Answers[0] = QByteArrayView("11000");
        // Records 1 and 2 share code "7", so finding record 3 must go by position, not by code.
        QVERIFY(formats::writeAnswerFile(QDir(dir.path()).filePath(QStringLiteral("30001.dat")),
                                         {a, a, c})
                    .ok());
        checking::AnswerKey key;
        // Every key entry marks tiles 2 and 4, for each slot from 1 to AnswerKey::Size.
        for (int slot = 1; slot <= checking::AnswerKey::Size; ++slot)
            key.setEntry(slot, QByteArrayView("01010"));
        auto viewer =
            workstation::makeSheetViewer(nullptr, dir.path(), key, QStringLiteral("30001"),
                                         QStringLiteral("3"), QStringLiteral("11ф"));
        QVERIFY(viewer);
        QCOMPARE(editText(viewer.get(), "Edit3"), QStringLiteral("Third"));
        QCOMPARE(editText(viewer.get(), "Edit5"), QStringLiteral("11ф"));
        QCOMPARE(litClasses(viewer.get()), QStringList{QStringLiteral("pKlas11c")});
        QCOMPARE(caption(viewer.get(), QStringLiteral("pKlas11c")), QStringLiteral("11c"));
        // Task 1 has marks at 1 and 2, which show blue; key tile 2 is marked too, so it stays
        // blue, and only the unmarked key tile 4 shows red. Task 7 has no mask, so both key tiles
        // 2 and 4 show red.
        QCOMPARE(looks(viewer.get(), 1), QStringLiteral("BB.R."));
        QCOMPARE(looks(viewer.get(), 7), QStringLiteral(".R.R."));
        // The viewer has no score tiles.
        QVERIFY(!viewer->findChild<QWidget *>(QStringLiteral("Zadacha1")));
    }

    // The first row asks for record 3 of 01005.dat after it is rewritten below. The second names a
    // place with no file.
    void viewerWithoutTheRecord_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("record");
        QTest::newRow("file shortened after the run")
            << QStringLiteral("01005") << QStringLiteral("3");
        QTest::newRow("file gone") << QStringLiteral("01009") << QStringLiteral("1");
    }
    // The place code alone: empty fields, nothing lit.
    void viewerWithoutTheRecord() {
        QFETCH(QString, place);
        QFETCH(QString, record);
        QTemporaryDir dir;
        QVERIFY(copyRunInput(dir.path()));
        const QString path = QDir(dir.path()).filePath(QStringLiteral("01005.dat"));
        // The file is read as stored and written back with the third argument 1. The first data
        // row expects record 3 to be gone afterwards.
        const formats::AnswerFileContent before =
            formats::readAnswerFile(path, formats::AnswerMarks::AsStored);
        QVERIFY(formats::writeAnswerFile(path, before.records, 1).ok());
        auto viewer =
            workstation::makeSheetViewer(nullptr, dir.path(), runKey(), place, record, QString());
        QVERIFY(viewer);
        // Unlike the card, the viewer still opens and shows no box when the record is missing.
        QVERIFY(MessageBoxes::shown().isEmpty());
        QCOMPARE(editText(viewer.get(), "Edit1"), place);
        for (const char *e : {"Edit2", "Edit3", "Edit4", "Edit5"})
            QCOMPARE(editText(viewer.get(), e), QString());
        QCOMPARE(litClasses(viewer.get()), QStringList());
        for (int t = 1; t <= 30; ++t)
            QCOMPARE(looks(viewer.get(), t), QStringLiteral("....."));
    }

    // A file that exists but cannot be read: the error box, and neither form.
    void unreadableFileShowsTheError() {
        QTemporaryDir dir;
        QVERIFY(copyRunInput(dir.path()));
        const QString path = QDir(dir.path()).filePath(QStringLiteral("01005.dat"));
        // Clears every permission bit on the place file.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        PermissionsBindRoot bind;
        QFile probe(path);
        // If the file still opens, for example for a user who ignores file permissions, the test
        // is skipped instead of failing.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("file permissions do not bind this user");
        // The viewer is tried first and the card second. Each is expected to fail and add one
        // error box, so two boxes with the same text are expected.
        QVERIFY(!workstation::makeSheetViewer(nullptr, dir.path(), runKey(),
                                              QStringLiteral("01005"), QStringLiteral("1"),
                                              QString()));
        const auto row = pupilRow("01005", "1005001", u"Шевченко", u"Олена", "6", "150");
        QVERIFY(!workstation::makePupilCard(nullptr, dir.path(), runKey(), row));
        QCOMPARE(MessageBoxes::shown().size(), 2);
        for (const MessageBoxes::Shown &box : MessageBoxes::shown()) {
            QCOMPARE(box.kind, MessageBoxes::Kind::Error);
            QCOMPARE(box.text, QStringLiteral("File access denied"));
        }
    }
};

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because a Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestSheetForms)
#include "tst_sheetforms.moc"
