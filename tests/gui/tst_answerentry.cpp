// The answer-sheet entry window driven offscreen by object name: opening a
// place, typing, class and answer tiles, navigation, saving and closing with
// their questions, the search dialog with its histories, the place
// information, the data folder in the status bar and the settings file.

#include "answer_entry/MainFrm.h"
#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "common/TileWidget.h"
#include "formats/AnswerFile.h"
#include "formats/NazvyFile.h"
#include "settings/ProgramDir.h"
#include "text/Cp1251.h"

#include "support/ModalDriver.h"
#include "support/NamedChild.h"
#include "support/TestFiles.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

using namespace answerentry;

namespace {

// Turns a UTF-8 literal into the Windows-1251 bytes the records store.
QByteArray b(const char *utf8) {
    return cp1251::lit(utf8);
}

// Reads a stored file from the entry folder of the fixtures.
QByteArray fixture(const QString &name) {
    return fixtureBytes(QStringLiteral("entry/") + name);
}

// Returns the texts of the message boxes recorded since the last MessageBoxes::clear(), in the
// order shown.
QStringList shownTexts() {
    QStringList out;
    for (const MessageBoxes::Shown &s : MessageBoxes::shown())
        out.append(s.text);
    return out;
}

// Types text as key presses; any letter of the keyboard layout, Cyrillic too.
void typeText(QWidget *w, const QString &text) {
    // Sends one key event per QChar, with Qt::Key_unknown and the character as its text, so any
    // character reaches the widget whatever the keyboard layout.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A program folder whose settings name a data folder, and the window on it.
struct Env {
    // The program folder holds the settings file, which names the data folder below; QTemporaryDir
    // removes both when Env goes.
    QTemporaryDir program;
    QTemporaryDir data;
    std::unique_ptr<TMainForm> w;

    // The settings are written and the program folder override is set before the window is made,
    // so the window finds them when it is built. The file has a [DIRECTORY] section, a Dir= line
    // with the path in Windows-1251, and CRLF line ends.
    explicit Env(bool withSettings = true) {
        if (withSettings)
            writeFile(program.filePath(u"SolvarAnswer2004.ini"_qs),
                      "[DIRECTORY]\r\nDir=" + cp1251::encode(data.path()) + "\r\n");
        programdir::setOverride(program.path());
        w = std::make_unique<TMainForm>();
        w->show();
    }
    // The window is destroyed while the override still points at the temporary program folder, so
    // the settings it writes at exit land there.
    ~Env() {
        w.reset();
        programdir::setOverride(QString());
    }
    // Finds a child of the window by its object name.
    template <class T> T *get(const char *name) const {
        return namedChild<T>(w.get(), QLatin1String(name));
    }
    QLineEdit *edit(const char *name) const { return get<QLineEdit>(name); }
    QAction *action(const char *name) const { return get<QAction>(name); }
    TileWidget *tile(const char *name) const { return get<TileWidget>(name); }
    // Answer tiles are named pAnswer plus a tag of task × 10 + letter. Tag 154 is task 15, letter
    // 4, and tag 11 is the first character of the first answer.
    TileWidget *answer(int tag) const {
        return get<TileWidget>(qPrintable(QStringLiteral("pAnswer%1").arg(tag)));
    }
    // Status panel 0 holds the record counter, and panel 1 holds the data folder.
    QString counter() const { return get<QLabel>("StatusPanel0")->text(); }
    QString folderPanel() const { return get<QLabel>("StatusPanel1")->text(); }

    // Selecting all first makes the typed code replace any code already there; Return then opens
    // the place.
    void open(const QString &code) {
        QLineEdit *e = edit("Edit1");
        e->selectAll();
        typeText(e, code);
        QTest::keyClick(e, Qt::Key_Return);
    }
    void type(const char *name, const QString &text) {
        // Select-all followed by Delete empties the field, so the typed text replaces the old
        // text.
        QLineEdit *e = edit(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        typeText(e, text);
    }
    void click(TileWidget *t) { QTest::mouseClick(t, Qt::LeftButton); }
    void trigger(const char *name) { action(name)->trigger(); }
};

// A selected tile is blue with white text, and an unselected one has the button-face colour with
// black text.
bool selected(const TileWidget *t) {
    return t->colorValue() == settings::clBlue && t->fontColorValue() == settings::clWhite;
}
bool unselected(const TileWidget *t) {
    return t->colorValue() == settings::clBtnFace && t->fontColorValue() == settings::clBlack;
}

} // namespace

class TestAnswerEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void startState();
    void invalidPlaceCodes_data();
    void invalidPlaceCodes();
    void keyInSheetsAndSave();
    void pastedLineEndsAndControlCharacters_data();
    void pastedLineEndsAndControlCharacters();
    void typedControlCharactersAreIgnored();
    void unreadablePlaceFile();
    void nextSheetStartsAtPupilCode();
    void counterPanelShowsItsTextWhole();
    void tilesShowRecord();
    void navigatingAsksNothingOnClose();
    void closeQuestion_data();
    void closeQuestion();
    void placeCodeEditLocksAndReopens();
    void refusedSaveKeepsOpenPlace();
    void search();
    void searchListsKeepTypedText();
    void placeInformation();
    void placeInformationWithoutFile();
    void folderChangeAndSettingsAtExit();
};

void TestAnswerEntry::initTestCase() {
    // Message boxes are recorded and answered by script instead of being shown, so no test waits
    // on a real box.
    MessageBoxes::setScripted(true);
}

void TestAnswerEntry::init() {
    // Each test starts with an empty record of shown boxes.
    MessageBoxes::clear();
}

void TestAnswerEntry::startState() {
    Env env(false);
    // Env(false) writes no settings file, so the data folder is the program folder itself.
    QCOMPARE(env.w->DataDir(), env.program.path()); // no settings file: the program folder
    QCOMPARE(env.w->windowTitle(), u"Бланк відповідей учасника конкурсу \"СОЛВАР\""_qs);
    QCOMPARE(env.counter(), u" Не завантажено"_qs);
    // The folder panel shows a blank followed by the folder in capitals.
    QCOMPARE(env.folderPanel(), QLatin1Char(' ') + env.program.path().toUpper());
    // Before a place is open, navigation, save, search and information are disabled; only closing
    // is allowed.
    for (const char *name : {"tbFirst", "tbPrev", "tbNext", "tbLast", "tbSave", "tbFind", "tbInfo"})
        QVERIFY2(!env.action(name)->isEnabled(), name);
    QVERIFY(env.action("tbClose")->isEnabled());
    QVERIFY(!env.get<QPushButton>("BitBtn2")->isEnabled());
    QVERIFY(!env.get<QWidget>("Panel2")->isEnabled());
    QVERIFY(!env.get<QWidget>("Panel4")->isEnabled());
    QVERIFY(!env.get<QWidget>("Panel1")->isEnabled());
    QCOMPARE(env.action("tbInfo")->toolTip(), u"Інформація про місце проведення конкурсу"_qs);
    QCOMPARE(env.tile("pKlas9c")->caption(), u"9ф"_qs);
    env.click(env.tile("pKlas9c")); // before the first place a class click does nothing
    QVERIFY(unselected(env.tile("pKlas9c")));
    QVERIFY(env.w->size() == QSize(793, 553));

    // The open button stays disabled until the code field holds five characters.
    typeText(env.edit("Edit1"), u"1234"_qs);
    QVERIFY(!env.get<QPushButton>("BitBtn2")->isEnabled());
    typeText(env.edit("Edit1"), u"56"_qs); // at most five characters
    QCOMPARE(env.edit("Edit1")->text(), u"12345"_qs);
    QVERIFY(env.get<QPushButton>("BitBtn2")->isEnabled());
}

void TestAnswerEntry::invalidPlaceCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("byButton");
    // Every row gets the same digits-only error, whether the code is too short or has a letter and
    // whether Enter or the button sends it. Nothing opens.
    QTest::newRow("four digits, Enter") << u"1234"_qs << false;
    QTest::newRow("letter, Enter") << u"12a45"_qs << false;
    QTest::newRow("letter, button") << u"12a45"_qs << true;
}

void TestAnswerEntry::invalidPlaceCodes() {
    QFETCH(QString, code);
    QFETCH(bool, byButton);
    Env env;
    typeText(env.edit("Edit1"), code);
    if (byButton)
        QTest::mouseClick(env.get<QPushButton>("BitBtn2"), Qt::LeftButton);
    else
        QTest::keyClick(env.edit("Edit1"), Qt::Key_Return);
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown().first().title, u"Error"_qs);
    QCOMPARE(MessageBoxes::shown().first().text,
             u"\n\rКод місця проведення повинен складатись лише з цифр!"_qs);
    QVERIFY(!env.get<QWidget>("Panel2")->isEnabled());
    QCOMPARE(env.counter(), u" Не завантажено"_qs);
}

void TestAnswerEntry::keyInSheetsAndSave() {
    Env env;
    // A place without a file opens with one empty record. The counter shows the current record
    // and, in brackets, the total, and no file is written until a save.
    env.open(u"10100"_qs);
    QVERIFY(MessageBoxes::shown().isEmpty());
    QCOMPARE(env.counter(), u"Запис: 1 (1)"_qs);
    QVERIFY(env.get<QWidget>("Panel2")->isEnabled());
    QVERIFY(!env.get<QPushButton>("BitBtn2")->isEnabled());
    QVERIFY(!env.action("tbFirst")->isEnabled());
    QVERIFY(!env.action("tbLast")->isEnabled());
    QVERIFY(env.action("tbNext")->isEnabled());
    // Every answer tile, for tasks 1..30 and letters 1..5, starts unselected.
    for (int tag = 11; tag <= 305; ++tag)
        if (tag % 10 >= 1 && tag % 10 <= 5)
            QVERIFY(unselected(env.answer(tag)));
    QVERIFY(!QFile::exists(env.data.filePath(u"10100.dat"_qs)));

    env.type("Edit2", u"10100017"_qs);
    env.type("Edit3", u"Шевченко"_qs);
    env.type("Edit4", u"Тарас"_qs);
    env.type("Edit5", u"Григорович"_qs);
    env.click(env.tile("pKlas9c"));
    for (int tag : {11, 23, 302, 305})
        env.click(env.answer(tag));
    QVERIFY(selected(env.tile("pKlas9c")));
    QVERIFY(selected(env.answer(23)));
    QVERIFY(env.w->session().modified());

    // Next on the last record appends a new one: its pupil code is proposed as "101001", and every
    // other field is empty.
    env.trigger("tbNext");
    QCOMPARE(env.counter(), u"Запис: 2 (2)"_qs);
    QCOMPARE(env.edit("Edit2")->text(), u"101001"_qs);
    QVERIFY(env.edit("Edit3")->text().isEmpty());
    QVERIFY(unselected(env.tile("pKlas9c")));
    QVERIFY(unselected(env.answer(23)));
    env.type("Edit2", u"10100018"_qs);
    env.type("Edit3", u"Коваль"_qs);
    env.type("Edit4", u"Олена"_qs);
    env.click(env.tile("pKlas11"));
    env.click(env.answer(154));

    // Back on record 1, everything typed there shows again; Prev is off on the first record, and
    // Last is on.
    env.trigger("tbPrev");
    QCOMPARE(env.counter(), u"Запис: 1 (2)"_qs);
    QCOMPARE(env.edit("Edit3")->text(), u"Шевченко"_qs);
    QVERIFY(selected(env.tile("pKlas9c")));
    QVERIFY(selected(env.answer(305)));
    QVERIFY(!env.action("tbPrev")->isEnabled());
    QVERIFY(env.action("tbLast")->isEnabled());

    env.trigger("tbSave");
    QVERIFY(MessageBoxes::shown().isEmpty());
    // The saved file must match the stored two-record file byte for byte, and after the save,
    // closing asks nothing.
    QCOMPARE(fileBytes(env.data.filePath(u"10100.dat"_qs)), fixture(u"two_records.dat"_qs));
    QVERIFY(env.w->close()); // saved: no question
    QVERIFY(MessageBoxes::shown().isEmpty());
}

void TestAnswerEntry::pastedLineEndsAndControlCharacters_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    // Each row gives the field, the clipboard text and the text the field must show. A control
    // character inside the text becomes a blank, those at the end leave nothing, and text with a
    // character outside Windows-1251 is refused whole.
    QTest::newRow("one spreadsheet cell")
        << QByteArray("Edit3") << u"Петренко\n"_qs << u"Петренко"_qs;
    QTest::newRow("two lines") << QByteArray("Edit5") << u"Сергійович\r\nЗАЙВЕ"_qs
                               << u"Сергійович  ЗАЙВЕ"_qs;
    QTest::newRow("end of file byte")
        << QByteArray("Edit3") << u"Пет\x1Aренко"_qs << u"Пет ренко"_qs;
    QTest::newRow("tab, DEL and a line end")
        << QByteArray("Edit4") << u"Ір\tи\x7Fна\r\n"_qs << u"Ір и на"_qs;
    // The pupil code shows "10100 01", the first eight characters after the carriage returns
    // become blanks.
    QTest::newRow("pupil code with CR")
        << QByteArray("Edit2") << u"10100\r017\r"_qs << u"10100 01"_qs;
    QTest::newRow("outside the code page") << QByteArray("Edit3") << u"Пет☺"_qs << QString();
}

// A name copied from a spreadsheet or a mail arrives with line ends and other
// control characters: none of them reaches the record, so the place's file
// keeps 36 lines a record and reads back whole.
void TestAnswerEntry::pastedLineEndsAndControlCharacters() {
    QFETCH(QByteArray, edit);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    Env env;
    // Two records get a code, a surname and a class, so the file can be saved and read back.
    env.open(u"10100"_qs);
    env.type("Edit2", u"10100017"_qs);
    env.type("Edit3", u"Шевченко"_qs);
    env.click(env.tile("pKlas9"));
    env.trigger("tbNext");
    env.type("Edit2", u"10100018"_qs);
    env.type("Edit3", u"Коваль"_qs);
    env.click(env.tile("pKlas10"));

    QLineEdit *target = env.edit(edit.constData());
    target->setFocus();
    target->selectAll();
    QTest::keyClick(target, Qt::Key_Delete);
    QApplication::clipboard()->setText(clipboard);
    // The field is emptied first, then pasted into with Ctrl+V.
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), shown);
    // The cursor ends right after the pasted text.
    QCOMPARE(target->cursorPosition(), int(shown.size()));

    const formats::TAnswer &record = env.w->session().currentAnswer();
    const QByteArray stored = edit == "Edit2"   ? record.PupilCode.bytes()
                              : edit == "Edit3" ? record.Surname.bytes()
                              : edit == "Edit4" ? record.FirstName.bytes()
                                                : record.Patronymic.bytes();
    // The record holds the shown text in Windows-1251, so what is seen is what gets saved.
    QCOMPARE(stored, cp1251::encode(shown));

    if (edit == "Edit3" && shown.isEmpty())
        env.type("Edit3", u"Коваль"_qs); // the refused paste left the surname empty
    env.trigger("tbSave");
    QVERIFY2(MessageBoxes::shown().isEmpty(), qPrintable(shownTexts().join(u'|')));
    const QByteArray file = fileBytes(env.data.filePath(u"10100.dat"_qs));
    // Two records of 36 lines each give 72 CRLF pairs; an equal count of LF bytes shows that no LF
    // stands alone.
    QCOMPARE(file.count("\r\n"), 72);
    QCOMPARE(file.count('\n'), 72);
    QVERIFY(!file.contains('\x1A'));
    // Reading the file back must give exactly the two records.
    QCOMPARE(
        formats::readAnswerFile(env.data.filePath(u"10100.dat"_qs), formats::AnswerMarks::Normalize)
            .records.size(),
        2);
}

void TestAnswerEntry::typedControlCharactersAreIgnored() {
    Env env;
    env.open(u"10100"_qs);
    QLineEdit *surname = env.edit("Edit3");
    surname->setFocus();
    typeText(surname, u"Ко"_qs);
    // Control characters typed one by one are dropped, not turned into blanks as in a paste, so
    // "Ко" and "валь" join into "Коваль".
    for (QChar ch : {QChar(0x01), QChar(0x1A), QChar(0x7F), QChar(u'\n'), QChar(u'\t')})
        QTest::sendKeyEvent(QTest::Click, surname, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    typeText(surname, u"валь"_qs);
    QCOMPARE(surname->text(), u"Коваль"_qs);
    QCOMPARE(env.w->session().currentAnswer().Surname.bytes(), b("Коваль"));
}

// A place file that cannot be opened: the warning says nothing was read, and
// the question before saving over it has No as its default button, in the
// recorded box and in the real one.
void TestAnswerEntry::unreadablePlaceFile() {
    Env env;
    const QString path = env.data.filePath(u"10100.dat"_qs);
    // A folder with the file's name makes the place file exist but not open.
    QVERIFY(QDir(env.data.path()).mkdir(u"10100.dat"_qs));
    env.open(u"10100"_qs);
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown().first().title, u"Warning"_qs);
    // The warning has no loaded count and ends with the text that nothing was loaded.
    QVERIFY(!MessageBoxes::shown().first().text.contains(u"Завантажено записів"_qs));
    QVERIFY(MessageBoxes::shown().first().text.endsWith(u"Жодного запису не завантажено."_qs));
    // The place still opens, with one empty record.
    QCOMPARE(env.counter(), u"Запис: 1 (1)"_qs);

    env.type("Edit2", u"10100017"_qs);
    env.type("Edit3", u"Шевченко"_qs);
    env.click(env.tile("pKlas9"));
    MessageBoxes::clear();
    env.trigger("tbSave");
    // Saving over an unreadable file asks first. The scripted answer follows the default button
    // No, so nothing is saved and the session stays changed.
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown().first().title, u"Confirm"_qs);
    QCOMPARE(MessageBoxes::shown().first().defaultButton, MessageBoxes::No);
    QCOMPARE(MessageBoxes::shown().first().answer, MessageBoxes::No); // as Enter answers
    QVERIFY(env.w->session().modified());

    // With scripting off, a real QMessageBox comes up: whenModal notes its default button and
    // presses Return. Scripting is turned back on right after, so later boxes are recorded again.
    MessageBoxes::setScripted(false);
    QString defaultCaption;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    env.trigger("tbSave");
    MessageBoxes::setScripted(true);
    QCOMPARE(defaultCaption, u"&No"_qs);
    QVERIFY(env.w->session().modified());
    // The folder is still there, because declining wrote nothing.
    QVERIFY(QFileInfo(path).isDir());
}

// After the last sheet's patronymic, "Наступний" appends a record: the operator
// types on into its pupil code, after the proposed characters.
void TestAnswerEntry::nextSheetStartsAtPupilCode() {
    Env env;
    // qWaitForWindowActive waits until the window is active, which the focus checks below rely on.
    env.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(env.w.get()));
    env.open(u"10100"_qs);
    env.type("Edit2", u"10100017"_qs);
    env.type("Edit3", u"Шевченко"_qs);
    env.click(env.tile("pKlas9"));
    QLineEdit *patronymic = env.edit("Edit5");
    patronymic->setFocus();
    typeText(patronymic, u"Григорович"_qs);

    // Next on the last record appends one and puts the focus in the pupil code. The cursor sits
    // after the six proposed characters with nothing selected, so the next key extends the code.
    env.trigger("tbNext");
    QLineEdit *code = env.edit("Edit2");
    QCOMPARE(code->text(), u"101001"_qs);
    QCOMPARE(QApplication::focusWidget(), code);
    QCOMPARE(code->cursorPosition(), 6);
    QVERIFY(!code->hasSelectedText());
    // The typed "8" goes to the focused field and reaches the record at once.
    QTest::keyClicks(QApplication::focusWidget(), u"8"_qs);
    QCOMPARE(env.w->session().currentAnswer().PupilCode.bytes(), QByteArray("1010018"));
    QVERIFY(env.edit("Edit5")->text().isEmpty());

    // Moving to a sheet that exists leaves the focus where it is.
    patronymic->setFocus();
    env.trigger("tbPrev");
    env.trigger("tbNext");
    QCOMPARE(QApplication::focusWidget(), patronymic);
}

// The record counter of a place of 250 sheets, and "Не завантажено", show
// whole in the font in use.
void TestAnswerEntry::counterPanelShowsItsTextWhole() {
    Env env;
    auto *panel = env.get<QLabel>("StatusPanel0");
    // The text fits when its width, rounded up, fits inside the label's contents and the label is
    // no narrower than its size hint.
    const auto fits = [panel] {
        const int text =
            int(std::ceil(QFontMetricsF(panel->font()).horizontalAdvance(panel->text())));
        return panel->contentsRect().width() >= text && panel->width() >= panel->sizeHint().width();
    };
    QVERIFY2(fits(), qPrintable(panel->text()));

    formats::AnswerList records;
    for (int n = 1; n <= 250; ++n) {
        formats::TAnswer r = formats::newEntryRecord();
        // The pupil codes run from 101001 to 101250: n padded to three digits after "101".
        r.PupilCode = "101" + QByteArray::number(n).rightJustified(3, '0');
        r.Surname = b("Шевченко");
        r.Klas = "8";
        records.append(r);
    }
    writeFile(env.data.filePath(u"10100.dat"_qs), formats::answerFileBytes(records));
    env.open(u"10100"_qs);
    // Last shows "250 (250)"; Next then appends record 251, the widest counter reached here.
    env.trigger("tbLast");
    QCOMPARE(env.counter(), u"Запис: 250 (250)"_qs);
    QVERIFY2(fits(), qPrintable(panel->text()));

    env.trigger("tbNext");
    QCOMPARE(env.counter(), u"Запис: 251 (251)"_qs);
    QVERIFY2(fits(), qPrintable(panel->text()));
    // The folder panel starts after the counter.
    QVERIFY(env.get<QLabel>("StatusPanel1")->geometry().left() > panel->geometry().right());
}

void TestAnswerEntry::tilesShowRecord() {
    Env env;
    // The file holds one record of six lines. Its class "12" matches no tile, and its answer line
    // "10" marks only the first letter of task 1.
    writeFile(env.data.filePath(u"01001.dat"_qs), "1\r\nA\r\n\r\n\r\n12\r\n10\r\n");
    env.open(u"01001"_qs);
    for (const char *name : {"pKlas6", "pKlas7", "pKlas8", "pKlas9", "pKlas10", "pKlas11",
                             "pKlas9c", "pKlas10c", "pKlas11c"})
        QVERIFY2(unselected(env.tile(name)), name); // class "12" selects no tile
    QVERIFY(selected(env.answer(11)));
    QVERIFY(unselected(env.answer(12)));
    env.click(env.answer(13));
    // Clicking tag 13 sets the third character of the first answer: "10" padded with '0' and set
    // at position 3 gives "10100".
    QCOMPARE(env.w->session().currentAnswer().Answers[0].bytes(), QByteArray("10100"));

    // Clicking a class tile moves the selection to it and sets Klas; clicking the selected tile
    // again clears the class.
    env.click(env.tile("pKlas9c"));
    QVERIFY(selected(env.tile("pKlas9c")));
    QCOMPARE(env.w->session().currentAnswer().Klas.bytes(), b("9ф"));
    env.click(env.tile("pKlas10"));
    QVERIFY(unselected(env.tile("pKlas9c")));
    QVERIFY(selected(env.tile("pKlas10")));
    env.click(env.tile("pKlas10"));
    QVERIFY(unselected(env.tile("pKlas10")));
    QVERIFY(env.w->session().currentAnswer().Klas.isEmpty());
}

void TestAnswerEntry::navigatingAsksNothingOnClose() {
    Env env;
    // Moving between stored records without typing keeps the session unchanged, so closing asks
    // nothing.
    writeFile(env.data.filePath(u"10100.dat"_qs), fixture(u"two_records.dat"_qs));
    env.open(u"10100"_qs);
    QCOMPARE(env.counter(), u"Запис: 1 (2)"_qs);
    QCOMPARE(env.edit("Edit5")->text(), u"Григорович"_qs);
    env.trigger("tbLast");
    QCOMPARE(env.edit("Edit3")->text(), u"Коваль"_qs);
    QVERIFY(selected(env.tile("pKlas11")));
    QVERIFY(selected(env.answer(154)));
    env.trigger("tbFirst");
    env.trigger("tbNext");
    QVERIFY(!env.w->session().modified());
    QVERIFY(env.w->close());
    QVERIFY(MessageBoxes::shown().isEmpty());
}

void TestAnswerEntry::closeQuestion_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // Each row gives the scripted answer to the save question. Yes closes and writes the file, No
    // closes without writing, and Cancel keeps the window open.
    QTest::newRow("yes") << QList<int>{MessageBoxes::Yes} << true << true;
    QTest::newRow("no") << QList<int>{MessageBoxes::No} << true << false;
    QTest::newRow("cancel") << QList<int>{MessageBoxes::Cancel} << false << false;
}

void TestAnswerEntry::closeQuestion() {
    QFETCH(QList<int>, answers);
    Env env;
    env.open(u"01001"_qs);
    env.type("Edit2", u"1"_qs);
    env.type("Edit3", u"Бондар"_qs);
    env.click(env.tile("pKlas6"));
    // The answers are queued before the close, since the close asks the question.
    for (int a : answers)
        MessageBoxes::setNextAnswer(MessageBoxes::Button(a));
    // QTEST compares the close result with the row's "closes" column.
    QTEST(env.w->close(), "closes");
    QCOMPARE(shownTexts(), QStringList{u"\n\rЗберегти внесені дані?"_qs});
    QCOMPARE(MessageBoxes::shown().first().buttons,
             MessageBoxes::Yes | MessageBoxes::No | MessageBoxes::Cancel);
    QTEST(QFile::exists(env.data.filePath(u"01001.dat"_qs)), "written");
}

void TestAnswerEntry::placeCodeEditLocksAndReopens() {
    Env env;
    env.open(u"01001"_qs);
    env.type("Edit3", u"Бондар"_qs);
    // Shortening the place code locks the record panel, the save action and the open button until
    // the code is whole again.
    QTest::keyClick(env.edit("Edit1"), Qt::Key_Backspace);
    QVERIFY(!env.get<QWidget>("Panel2")->isEnabled());
    QVERIFY(!env.action("tbSave")->isEnabled());
    QVERIFY(!env.get<QPushButton>("BitBtn2")->isEnabled());
    typeText(env.edit("Edit1"), u"1"_qs);
    QVERIFY(env.get<QPushButton>("BitBtn2")->isEnabled());
    // Reopening the same code keeps the unsaved record and asks nothing.
    QTest::keyClick(env.edit("Edit1"), Qt::Key_Return);
    QVERIFY(env.get<QWidget>("Panel2")->isEnabled());
    QVERIFY(env.w->session().modified());
    QCOMPARE(env.edit("Edit3")->text(), u"Бондар"_qs);
    QVERIFY(MessageBoxes::shown().isEmpty());
}

void TestAnswerEntry::refusedSaveKeepsOpenPlace() {
    Env env;
    env.open(u"01001"_qs);
    env.type("Edit3", u"Бондар"_qs); // no class: the last record is incomplete
    // Two answers are queued: Yes to the save question, then Cancel to the warning that the last
    // record lacks a class, surname or pupil code. Cancel leaves the old place open, with its
    // typed text and still changed.
    MessageBoxes::setNextAnswer(MessageBoxes::Yes);
    MessageBoxes::setNextAnswer(MessageBoxes::Cancel);
    env.open(u"01002"_qs);
    QCOMPARE(
        shownTexts(),
        (QStringList{
            u"\n\rЗберегти внесені дані?"_qs,
            u"Відсутні клас, прізвище або код учня!\n\rОстанній запис буде проігнорований!"_qs}));
    QCOMPARE(env.edit("Edit1")->text(), u"01001"_qs);
    QVERIFY(env.get<QWidget>("Panel2")->isEnabled());
    QVERIFY(env.w->session().modified());
    QCOMPARE(env.edit("Edit3")->text(), u"Бондар"_qs);

    // tbSave, Cancel: the question comes again at closing.
    MessageBoxes::clear();
    // After Cancel on saving, the data is still unsaved, so closing asks again; Cancel there keeps
    // the window open.
    MessageBoxes::setNextAnswer(MessageBoxes::Cancel);
    env.trigger("tbSave");
    MessageBoxes::setNextAnswer(MessageBoxes::Cancel);
    QVERIFY(!env.w->close());
    QCOMPARE(shownTexts().last(), u"\n\rЗберегти внесені дані?"_qs);

    // Appending needs code, surname and class.
    MessageBoxes::clear();
    // A new record cannot be appended while the class, surname or pupil code is missing, and the
    // counter stays at 1 (1).
    env.trigger("tbNext");
    QCOMPARE(
        shownTexts(),
        QStringList{
            u"Код учня, його прізвище і клас, у якому він навчається\n\rповинні бути задані обов'язково!"_qs});
    QCOMPARE(env.counter(), u"Запис: 1 (1)"_qs);
}

void TestAnswerEntry::search() {
    Env env;
    writeFile(env.data.filePath(u"10100.dat"_qs), fixture(u"two_records.dat"_qs));
    env.open(u"10100"_qs);
    // whenModal sets up the handling of the next dialog before tbFind opens it. The handler fills
    // the surname, first name and pupil code and presses the search button.
    const auto find = [&](const QString &surname, const QString &firstName, const QString &code) {
        whenModal<QDialog>([=](QDialog *d) {
            namedChild<QComboBox>(d, u"ComboBox2"_qs)->setEditText(surname);
            namedChild<QComboBox>(d, u"ComboBox3"_qs)->setEditText(firstName);
            namedChild<QComboBox>(d, u"ComboBox1"_qs)->setEditText(code);
            QTest::mouseClick(namedChild<QPushButton>(d, u"BitBtn1"_qs), Qt::LeftButton);
        });
        env.trigger("tbFind");
    };
    // A surname, a pupil code and a first name each move to the matching record, and searching
    // neither asks anything nor changes the data.
    find(u"Коваль"_qs, QString(), QString());
    QCOMPARE(env.counter(), u"Запис: 2 (2)"_qs);
    find(QString(), QString(), u"10100017"_qs);
    QCOMPARE(env.edit("Edit3")->text(), u"Шевченко"_qs);
    // The counter stays where the code search put it.
    find(u"коваль"_qs, QString(), QString()); // other letter case: not found, not added
    QCOMPARE(env.counter(), u"Запис: 1 (2)"_qs);
    find(QString(), u"Олена"_qs, QString());
    QCOMPARE(env.counter(), u"Запис: 2 (2)"_qs);
    QVERIFY(MessageBoxes::shown().isEmpty());
    QVERIFY(!env.w->session().modified());

    // Cancel changes nothing; on opening the texts are empty and the lists
    // hold the histories.
    QStringList surnames, codes;
    // The dialog opens with empty texts, and its lists hold only the successful searches. Cancel
    // closes it without moving, even though the code of another record was entered.
    whenModal<QDialog>([&](QDialog *d) {
        auto *c2 = namedChild<QComboBox>(d, u"ComboBox2"_qs);
        auto *c1 = namedChild<QComboBox>(d, u"ComboBox1"_qs);
        QVERIFY(c2->currentText().isEmpty());
        QVERIFY(c1->currentText().isEmpty());
        for (int i = 0; i < c2->count(); ++i)
            surnames.append(c2->itemText(i));
        for (int i = 0; i < c1->count(); ++i)
            codes.append(c1->itemText(i));
        c1->setEditText(u"10100017"_qs);
        QTest::mouseClick(namedChild<QPushButton>(d, u"BitBtn2"_qs), Qt::LeftButton);
    });
    env.trigger("tbFind");
    QCOMPARE(surnames, QStringList{u"Коваль"_qs});
    QCOMPARE(codes, QStringList{u"10100017"_qs});
    QCOMPARE(env.counter(), u"Запис: 2 (2)"_qs);
}

void TestAnswerEntry::searchListsKeepTypedText() {
    Env env;
    writeFile(env.data.filePath(u"10100.dat"_qs), fixture(u"two_records.dat"_qs));
    env.open(u"10100"_qs);
    whenModal<QDialog>([](QDialog *d) {
        namedChild<QComboBox>(d, u"ComboBox2"_qs)->setEditText(u"Шевченко"_qs);
        QTest::mouseClick(namedChild<QPushButton>(d, u"BitBtn1"_qs), Qt::LeftButton);
    });
    // A first search for Шевченко puts it in the surname history, and Last then moves away from
    // that record.
    env.trigger("tbFind");
    env.trigger("tbLast");

    // A prefix of a history entry, typed and confirmed with Enter, stays as typed.
    QString typed;
    int items = -1;
    whenModal<QDialog>([&](QDialog *d) {
        auto *c2 = namedChild<QComboBox>(d, u"ComboBox2"_qs);
        // The surname box has no completer, so a typed prefix is not filled out from the history.
        QVERIFY(!c2->completer());
        typeText(c2, u"Шев"_qs);
        typed = c2->currentText();
        QTest::keyClick(c2, Qt::Key_Return);
        items = c2->count();
        // If Enter left the dialog open, it is rejected so that the trigger below returns.
        if (d->isVisible())
            d->reject();
    });
    env.trigger("tbFind");
    QCOMPARE(typed, u"Шев"_qs);
    QCOMPARE(items, 1);
    // After Enter, the box still lists one item and the counter stays on record 2. The session
    // history has the typed "Шев" first, before "Шевченко".
    QCOMPARE(env.counter(), u"Запис: 2 (2)"_qs); // "Шев" matches no surname
    QCOMPARE(env.w->session().surnameHistory().items(), (QStringList{u"Шев"_qs, u"Шевченко"_qs}));
}

void TestAnswerEntry::placeInformation() {
    Env env;
    // nazvy.dat gets two groups, each a place code and three texts; the place 10100 then matches
    // the second group.
    QVERIFY(formats::NazvyFile::write(
        env.data.filePath(u"nazvy.dat"_qs),
        {{"01001", b("Школа №1"), b("Київ"), b("Петренко О.І.")},
         {"10100", b("Ліцей \"Ерудит\""), b("Житомир"), b("Коваль Н.В.")}}));
    env.open(u"10100"_qs);
    QStringList shown;
    whenModal<QDialog>([&](QDialog *d) {
        QCOMPARE(d->windowTitle(), u"Інформація про місце проведення конкурсу"_qs);
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4"})
            shown.append(namedChild<QLineEdit>(d, QLatin1String(name))->text());
        // The dialog shows the code and the three texts, and Edit2 cannot be edited.
        QVERIFY(namedChild<QLineEdit>(d, u"Edit2"_qs)->isReadOnly());
        QTest::mouseClick(namedChild<QPushButton>(d, u"BitBtn2"_qs), Qt::LeftButton);
    });
    env.trigger("tbInfo");
    QCOMPARE(shown,
             (QStringList{u"10100"_qs, u"Ліцей \"Ерудит\""_qs, u"Житомир"_qs, u"Коваль Н.В."_qs}));

    // A code in no group shows only the code.
    env.open(u"02002"_qs);
    shown.clear();
    whenModal<QDialog>([&](QDialog *d) {
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4"})
            shown.append(namedChild<QLineEdit>(d, QLatin1String(name))->text());
        d->reject();
    });
    env.trigger("tbInfo");
    QCOMPARE(shown, (QStringList{u"02002"_qs, QString(), QString(), QString()}));
    QVERIFY(MessageBoxes::shown().isEmpty());
}

void TestAnswerEntry::placeInformationWithoutFile() {
    Env env;
    env.open(u"10100"_qs);
    env.trigger("tbInfo"); // no dialog may come up: this would block
    // Without nazvy.dat, a single Error box says the file was not found.
    QCOMPARE(shownTexts(), QStringList{u"File not found"_qs});
    QCOMPARE(MessageBoxes::shown().first().title, u"Error"_qs);
}

void TestAnswerEntry::folderChangeAndSettingsAtExit() {
    Env env;
    const QString other = env.data.filePath(u"Other Folder"_qs);
    QVERIFY(QDir().mkpath(other));
    QStatusBar *bar = env.get<QStatusBar>("StatusBar1");
    QLabel *panel0 = env.get<QLabel>("StatusPanel0");
    QLabel *panel1 = env.get<QLabel>("StatusPanel1");

    // On the record counter a double click does nothing.
    QTest::mouseMove(panel0, QPoint(10, 5));
    QTest::mouseDClick(panel0, Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(env.w->DataDir(), env.data.path());

    env.open(u"01001"_qs);
    QString start;
    // The handler records the folder the dialog starts at, enters the other folder, and confirms.
    whenModal<TSelectDir16Form>([&](TSelectDir16Form *d) {
        start = d->directory();
        namedChild<QLineEdit>(d, u"edDir"_qs)->setText(other);
        QTest::mouseClick(namedChild<QPushButton>(d, u"BitBtn1"_qs), Qt::LeftButton);
    });
    QTest::mouseMove(panel1, QPoint(20, 5));
    // A double click on the folder panel opens the folder dialog at the current data folder.
    QTest::mouseDClick(panel1, Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(start, env.data.path());
    QCOMPARE(env.w->DataDir(), other);
    // The panel shows the new folder in capitals, and a box says a restart is needed.
    QCOMPARE(panel1->text(), QLatin1Char(' ') + other.toUpper());
    QCOMPARE(shownTexts(),
             QStringList{
                 u"\n\rДля того, щоб зміни набули чинності, потрібно перезапустити програму!"_qs});
    QVERIFY(bar->isVisible());

    // The place opened before stays in its own folder.
    env.type("Edit2", u"1"_qs);
    env.type("Edit3", u"Бондар"_qs);
    env.click(env.tile("pKlas6"));
    env.trigger("tbSave");
    // Saving writes the open place's file in the old data folder, not in the new one.
    QVERIFY(QFile::exists(env.data.filePath(u"01001.dat"_qs)));
    QVERIFY(!QFile::exists(QDir(other).filePath(u"01001.dat"_qs)));

    // At exit the settings file holds the folder as chosen.
    env.w.reset();
    // The whole settings file is the section line plus a Dir= line with the new folder in
    // Windows-1251, with CRLF line ends.
    QCOMPARE(fileBytes(env.program.filePath(u"SolvarAnswer2004.ini"_qs)),
             QByteArray("[DIRECTORY]\r\nDir=" + cp1251::encode(other) + "\r\n"));
}

QTEST_MAIN(TestAnswerEntry)
#include "tst_answerentry.moc"
