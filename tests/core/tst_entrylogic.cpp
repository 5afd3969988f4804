// The entry program's logic without a window: opening places, appending and
// navigating records, the proposed pupil code, saving with its questions,
// closing, the search histories, the data folder and its settings file.

#include "entry/EntrySession.h"
#include "entry/EntrySettings.h"
#include "entry/PupilCode.h"
#include "entry/SearchHistory.h"
#include "formats/AnswerFile.h"
#include "text/Cp1251.h"

#include "support/FailingDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QTest>
#include <cerrno>

using entry::EntrySession;
using entry::EntrySettings;
using msg::Prompts;

namespace {

// Converts a UTF-8 literal to Windows-1251 bytes, because record fields are compared as raw bytes.
// Without it, Cyrillic text would never equal what the session stores.
QByteArray b(const char *utf8) {
    return cp1251::lit(utf8);
}

// Reads a fixture from the entry/ subfolder. The one test that needs a fixture from another folder
// calls fixtureBytes directly.
QByteArray fixture(const QString &name) {
    return fixtureBytes(QStringLiteral("entry/") + name);
}

// Fills the current record as an operator would.
void fill(EntrySession &s, const char *code, const char *surname, const char *firstName,
          const char *klas) {
    s.setPupilCode(b(code));
    s.setSurname(b(surname));
    s.setFirstName(b(firstName));
    // An empty klas leaves the class unset, which makes the record incomplete. The append, save
    // and close tests build their incomplete cases this way. toggleClass is skipped rather than
    // called with empty bytes.
    if (*klas)
        s.toggleClass(b(klas));
}

} // namespace

// Each private slot is a QtTest case. A slot ending in _data supplies the rows for the test slot
// of the same name, which reads them with QFETCH or QTEST.
class TestEntryLogic : public QObject {
    Q_OBJECT
private slots:
    void nextPupilCode_data();
    void nextPupilCode();
    void searchHistory_data();
    void searchHistory();

    void openCommand_data();
    void openCommand();
    void reopenSameCodeKeepsRecords();
    void openAnotherPlaceAsksToSave_data();
    void openAnotherPlaceAsksToSave();
    void openFindsFileInOtherLetterCase();
    void openTurnsLetterAnswersIntoMasks();

    void appendNeedsCodeSurnameAndClass_data();
    void appendNeedsCodeSurnameAndClass();
    void appendProposesNextCodeAndNavigates();
    void tilesToggleClassAndAnswers();

    void saveWritesRecordsByteForByte();
    void saveLeavesOutIncompleteLastRecord_data();
    void saveLeavesOutIncompleteLastRecord();
    void closeAsksToSave_data();
    void closeAsksToSave();
    void refusedSaveAsksAgainOnClose();
    void failedSaveKeepsChanges_data();
    void failedSaveKeepsChanges();

    void folderChangeKeepsOpenPlaceInItsFolder();
    void folderOutsideCodePageIsRefused();
    void partlyReadFileIsNotSavedOverSilently_data();
    void partlyReadFileIsNotSavedOverSilently();
    void fileThatCannotBeOpenedReadsNothing();

    void search_data();
    void search();

    void settingsAtStartAndExit();
};

void TestEntryLogic::nextPupilCode_data() {
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<QByteArray>("next");
    // The last character is incremented and a carry moves left through digits. 123456 becomes
    // 123457, and 123459 becomes 123460 because the 9 wraps to 0 and the 5 becomes 6.
    QTest::newRow("plain") << QByteArray("123456") << QByteArray("123457");
    QTest::newRow("carry") << QByteArray("123459") << QByteArray("123460");
    // The carry only runs through characters 4 to 6. In 123999 the three 9s wrap to 000, and the 3
    // in position 3 is not touched, giving 123000.
    QTest::newRow("carry stops at character 4") << QByteArray("123999") << QByteArray("123000");
    // The 9 wraps to 0 and its carry reaches A, which is not a digit. The carry ends there, so the
    // result is 1234A0.
    QTest::newRow("non-digit takes no carry") << QByteArray("1234A9") << QByteArray("1234A0");
    QTest::newRow("last character not a digit") << QByteArray("12345A") << QByteArray("12345A");
    // Only the first six characters are kept before the increment: 12345678 becomes 123456, then
    // 123457. Codes shorter than six characters and empty codes come back unchanged.
    QTest::newRow("eight characters") << QByteArray("12345678") << QByteArray("123457");
    QTest::newRow("place-based code") << QByteArray("10100017") << QByteArray("101001");
    QTest::newRow("five characters") << QByteArray("12345") << QByteArray("12345");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestEntryLogic::nextPupilCode() {
    QFETCH(QByteArray, previous);
    QTEST(entry::NextPupilCode(previous), "next");
}

void TestEntryLogic::searchHistory_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("newest first") << QStringList{u"Іванов"_qs, u"Петренко"_qs}
                                  << QStringList{u"Петренко"_qs, u"Іванов"_qs};
    QTest::newRow("other letter case not added")
        << QStringList{u"Іванов"_qs, u"іванов"_qs} << QStringList{u"Іванов"_qs};
    // After A, B and C the history reads C, B, A. Then "a" matches A ignoring letter case, and B
    // already exists. Neither is added and neither moves, so the order stays C, B, A.
    QTest::newRow("existing text keeps its place")
        << QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"a"_qs, u"B"_qs}
        << QStringList{u"C"_qs, u"B"_qs, u"A"_qs};
    QTest::newRow("empty never added")
        << QStringList{QString(), u"X"_qs, QString()} << QStringList{u"X"_qs};
    // Eleven entries 1 to 11 go in, newest first. With room for ten, only 11 down to 2 remain, and
    // 1 is dropped.
    QStringList eleven, lastTen;
    for (int i = 1; i <= 11; ++i)
        eleven.append(QString::number(i));
    for (int i = 11; i >= 2; --i)
        lastTen.append(QString::number(i));
    QTest::newRow("eleventh drops the oldest") << eleven << lastTen;
    // Adding "5" to the full history changes nothing. The history already holds "5", so it is
    // neither moved to the front nor used to push out the oldest entry.
    QStringList full = eleven;
    full.append(u"5"_qs);
    QTest::newRow("text of a full history stays") << full << lastTen;
}

void TestEntryLogic::searchHistory() {
    QFETCH(QStringList, added);
    entry::SearchHistory h;
    for (const QString &t : added)
        h.add(t);
    QTEST(h.items(), "expected");
}

void TestEntryLogic::openCommand_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("messages");
    // A refused code shows exactly one message, invalidCodeMessage. An empty code is ignored and
    // shows no message at all.
    const QStringList digits{EntrySession::invalidCodeMessage()};
    QTest::newRow("empty") << QString() << int(EntrySession::OpenResult::Ignored) << QStringList();
    QTest::newRow("four digits") << u"1234"_qs << int(EntrySession::OpenResult::InvalidCode)
                                 << digits;
    QTest::newRow("letter") << u"12a45"_qs << int(EntrySession::OpenResult::InvalidCode) << digits;
    // The third character is a digit from another script. Only ASCII digits make a valid code, so
    // this is refused like a letter.
    QTest::newRow("other digits") << u"12٣45"_qs << int(EntrySession::OpenResult::InvalidCode)
                                  << digits;
    QTest::newRow("new place") << u"12345"_qs << int(EntrySession::OpenResult::Opened)
                               << QStringList();
}

void TestEntryLogic::openCommand() {
    QFETCH(QString, code);
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    QTEST(int(s.openPlace(code)), "result");
    QTEST(prompts.texts(), "messages");
    // An empty openPlaceCode means nothing was opened. placeLoaded must agree with it in every
    // row.
    const bool opened = !s.openPlaceCode().isEmpty();
    QCOMPARE(s.placeLoaded(), opened);
    QVERIFY(!s.modified());
    if (opened) {
        // A new place starts with one blank record. The counter shows the current position, then
        // the total in brackets.
        QCOMPARE(s.recordCounterText(), u"Запис: 1 (1)"_qs);
        QCOMPARE(s.answerList().size(), 1);
        QCOMPARE(s.currentAnswer(), formats::newEntryRecord());
        // The file path is already the data folder plus the code and ".dat", even though no file
        // exists yet.
        QCOMPARE(s.openFilePath(), dir.filePath(u"12345.dat"_qs));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList()); // nothing created before a save
}

void TestEntryLogic::reopenSameCodeKeepsRecords() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    QCOMPARE(s.openPlace(u"01001"_qs), EntrySession::OpenResult::Opened);
    fill(s, "01001001", "Бондар", "Ігор", "7");
    // The record is complete, so next appends a second record instead of refusing.
    QCOMPARE(s.next(), EntrySession::NextResult::Appended);
    // Opening the code that is already open returns AlreadyOpen. It keeps the unsaved records, the
    // current index and the modified flag. It asks nothing and writes nothing.
    QCOMPARE(s.openPlace(u"01001"_qs), EntrySession::OpenResult::AlreadyOpen);
    QCOMPARE(s.answerList().size(), 2);
    QCOMPARE(s.currentIndex(), 1);
    QVERIFY(s.modified());
    QVERIFY(prompts.shown.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestEntryLogic::openAnotherPlaceAsksToSave_data() {
    QTest::addColumn<bool>("complete"); // the last record has code, surname and class
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("written");
    using P = Prompts;
    // Answers are used in order. The first goes to the save question and the second to the
    // incomplete-record warning that the save then raises. With Yes then Cancel, the old place
    // stays open. With Yes then Ok, the save goes ahead and the new place opens.
    QTest::newRow("yes saves") << true << QList<int>{P::Yes} << true << true;
    QTest::newRow("no discards") << true << QList<int>{P::No} << true << false;
    QTest::newRow("yes, cancel at incomplete record")
        << false << QList<int>{P::Yes, P::Cancel} << false << false;
    QTest::newRow("yes, ok at incomplete record")
        << false << QList<int>{P::Yes, P::Ok} << true << true;
}

void TestEntryLogic::openAnotherPlaceAsksToSave() {
    QFETCH(bool, complete);
    QFETCH(QList<int>, answers);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"01001"_qs);
    // An empty class makes the only record incomplete in the rows where complete is false.
    fill(s, "01001001", "Бондар", "Ігор", complete ? "8" : "");
    // The answers are queued before openPlace, which asks its questions during the call.
    for (int a : answers)
        prompts.answers.append(Prompts::Button(a));

    const auto result = s.openPlace(u"01002"_qs);
    QCOMPARE(prompts.shown.first().text, EntrySession::saveQuestion());
    // The question shown when opening another place offers only Yes and No. The close question,
    // checked in closeAsksToSave, adds Cancel.
    QCOMPARE(prompts.shown.first().buttons, Prompts::Yes | Prompts::No);
    QCOMPARE(result,
             opened ? EntrySession::OpenResult::Opened : EntrySession::OpenResult::KeptOpenPlace);
    QCOMPARE(s.openPlaceCode(), opened ? QByteArray("01002") : QByteArray("01001"));
    QCOMPARE(s.modified(), !opened);
    // openPlace leaves saveCancelled false in every row, including the one where the
    // incomplete-record warning was cancelled.
    QVERIFY(!s.saveCancelled());
    if (!opened)
        QCOMPARE(s.currentAnswer().Surname.bytes(), b("Бондар"));
    QTEST(QFile::exists(dir.filePath(u"01001.dat"_qs)), "written");
}

void TestEntryLogic::openFindsFileInOtherLetterCase() {
    QTemporaryDir dir;
    const QString upper = dir.filePath(u"01001.DAT"_qs);
    // The file exists only under an upper-case name, so openPlace must match the name ignoring
    // letter case.
    writeFile(upper, fixture(u"two_records.dat"_qs));
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"01001"_qs);
    QCOMPARE(s.answerList().size(), 2);
    QCOMPARE(s.openFilePath(), upper);
    // Two records are edited so that the save has changes to write. The check that matters is that
    // the save writes back to the upper-case file and creates no lower-case copy.
    s.setPatronymic(b("Іванович"));
    s.first();
    s.setPatronymic(b("Григорович"));
    QCOMPARE(s.save(), EntrySession::SaveResult::Written);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"01001.DAT"_qs});
}

// Answers another program stored as letters or digits open as masks.
void TestEntryLogic::openTurnsLetterAnswersIntoMasks() {
    QTemporaryDir dir;
    writeFile(dir.filePath(u"01005.dat"_qs), fixtureBytes(u"answerfile/lf_only.dat"_qs));
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    QCOMPARE(s.openPlace(u"01005"_qs), EntrySession::OpenResult::Opened);
    // An answer is a mask with one character per option, where 1 means marked. "10100" marks
    // options 1 and 3.
    QCOMPARE(s.currentAnswer().Answers[0].bytes(), QByteArray("10100")); // "АВ"
    QCOMPARE(s.currentAnswer().Answers[2].bytes(), QByteArray("10101")); // "135"
    // isMarked takes a 1-based question number, so this checks Answers[1]. The same rule makes
    // isMarked(30, 5) read Answers[29] in tilesToggleClassAndAnswers.
    QVERIFY(s.isMarked(2, 5));                                           // "вд"
    QVERIFY(!s.isMarked(2, 4));
}

void TestEntryLogic::appendNeedsCodeSurnameAndClass_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("surname");
    QTest::addColumn<QByteArray>("klas");
    // Each row leaves out exactly one of code, surname and class. Any one missing must refuse the
    // append.
    QTest::newRow("no code") << QByteArray() << b("Мельник") << QByteArray("6");
    QTest::newRow("no surname") << QByteArray("01") << QByteArray() << QByteArray("6");
    QTest::newRow("no class") << QByteArray("01") << b("Мельник") << QByteArray();
}

void TestEntryLogic::appendNeedsCodeSurnameAndClass() {
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, surname);
    QFETCH(QByteArray, klas);
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"01001"_qs);
    s.setPupilCode(code);
    s.setSurname(surname);
    if (!klas.isEmpty())
        s.toggleClass(klas);
    QCOMPARE(s.next(), EntrySession::NextResult::Refused);
    // A refusal shows one warning and adds no record. The list stays at the single record the
    // place opened with.
    QCOMPARE(prompts.texts(), QStringList{EntrySession::incompleteRecordMessage()});
    QCOMPARE(prompts.shown.first().kind, Prompts::Kind::Warning);
    QCOMPARE(s.answerList().size(), 1);
}

void TestEntryLogic::appendProposesNextCodeAndNavigates() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"10100"_qs);
    fill(s, "10100017", "Ткаченко", "Марія", "10ф");
    s.toggleAnswer(11);
    // The modified flag is cleared here so that the check below shows appending does not set it.
    s.setModified(false); // appending must leave the flag as it was
    QCOMPARE(s.next(), EntrySession::NextResult::Appended);
    QVERIFY(!s.modified());
    QCOMPARE(s.recordCounterText(), u"Запис: 2 (2)"_qs);
    formats::TAnswer expected = formats::newEntryRecord();
    // The proposed code comes from NextPupilCode. 10100017 is cut to 101000 and incremented to
    // 101001. All other fields match a fresh entry record.
    expected.PupilCode = "101001";
    QCOMPARE(s.currentAnswer(), expected);

    s.prev();
    QCOMPARE(s.recordCounterText(), u"Запис: 1 (2)"_qs);
    // On a record that is not the last, next only moves and appends nothing.
    QCOMPARE(s.next(), EntrySession::NextResult::Moved);
    QCOMPARE(s.currentIndex(), 1);
    s.first();
    QCOMPARE(s.currentIndex(), 0);
    s.last();
    QCOMPARE(s.currentIndex(), 1);
    QVERIFY(!s.modified());
    QVERIFY(s.mayClose()); // navigation alone asks nothing
    QVERIFY(prompts.shown.isEmpty());
}

void TestEntryLogic::tilesToggleClassAndAnswers() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    // Before any place is open, a click does nothing. toggleClass returns false.
    QVERIFY(!s.toggleClass(b("9ф"))); // before the first open a click does nothing
    QVERIFY(s.currentAnswer().Klas.isEmpty());
    QVERIFY(!s.modified());

    // A short place file gives one record whose class is "12" and whose first answer is only "10".
    writeFile(dir.filePath(u"01001.dat"_qs), QByteArray("1\r\nA\r\n\r\n\r\n12\r\n10\r\n"));
    s.openPlace(u"01001"_qs);
    QCOMPARE(s.currentAnswer().Klas.bytes(), QByteArray("12"));
    // toggleClass returns true when the clicked class becomes the record's class, replacing the
    // old "12". Clicking the same class again clears it and returns false.
    QVERIFY(s.toggleClass(b("9ф")));
    QCOMPARE(s.currentAnswer().Klas.bytes(), b("9ф"));
    QVERIFY(!s.toggleClass(b("9ф")));
    QVERIFY(s.currentAnswer().Klas.isEmpty());
    QVERIFY(s.modified());

    // A short stored answer is filled up with "0" before the click.
    QCOMPARE(s.currentAnswer().Answers[0].bytes(), QByteArray("10"));
    // The tag is the question times ten plus the option, so 13 means question 1, option 3. "10" is
    // first padded to "10000", then option 3 is set, giving "10100". The call returns true because
    // the option is now marked.
    QVERIFY(s.toggleAnswer(13));
    QCOMPARE(s.currentAnswer().Answers[0].bytes(), QByteArray("10100"));
    // Tag 11 clears option 1 of question 1. The result is "00100" and the call returns false.
    QVERIFY(!s.toggleAnswer(11));
    QCOMPARE(s.currentAnswer().Answers[0].bytes(), QByteArray("00100"));
    // An empty answer (a record cut short) shows nothing marked.
    QVERIFY(!s.isMarked(30, 5));
    // Tag 305 is question 30, option 5. The empty answer is padded to "00000" and option 5 is set,
    // giving "00001".
    QVERIFY(s.toggleAnswer(305));
    QCOMPARE(s.currentAnswer().Answers[29].bytes(), QByteArray("00001"));
    QVERIFY(s.isMarked(30, 5));
}

void TestEntryLogic::saveWritesRecordsByteForByte() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"10100"_qs);
    fill(s, "10100017", "Шевченко", "Тарас", "9ф");
    s.setPatronymic(b("Григорович"));
    // These tags mark question 1 option 1, question 2 option 3, and question 30 options 2 and 5.
    for (int tag : {11, 23, 302, 305})
        s.toggleAnswer(tag);
    // The first record is complete, so next appends. Its proposed code is then replaced by
    // 10100018.
    s.next();
    s.setPupilCode("10100018");
    s.setSurname(b("Коваль"));
    s.setFirstName(b("Олена"));
    s.toggleClass("11");
    s.toggleAnswer(154);
    QCOMPARE(s.save(), EntrySession::SaveResult::Written);
    QVERIFY(!s.modified());
    QVERIFY(prompts.shown.isEmpty());
    const QByteArray expected = fixture(u"two_records.dat"_qs);
    // This guards the fixture itself. Every line of the two records ends in CR LF, and there must
    // be 72 of them.
    QCOMPARE(expected.count("\r\n"), 72);
    QCOMPARE(fileBytes(dir.filePath(u"10100.dat"_qs)), expected);

    // Read back, the place holds the same records.
    EntrySession again(prompts, dir.path());
    again.openPlace(u"10100"_qs);
    // A second session reads the written file back. It must get the same records that were saved.
    QCOMPARE(again.answerList(), s.answerList());
}

void TestEntryLogic::saveLeavesOutIncompleteLastRecord_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("ok") << int(Prompts::Ok) << true;
    QTest::newRow("cancel") << int(Prompts::Cancel) << false;
}

void TestEntryLogic::saveLeavesOutIncompleteLastRecord() {
    QFETCH(int, answer);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"10100.dat"_qs);
    writeFile(path, fixture(u"two_records.dat"_qs));
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"10100"_qs);
    s.last();
    s.setSurname(b("Коваленко")); // changed, so a kept old file shows
    s.next();                     // the third pupil has only a code yet
    // One answer is queued, for the warning that the last record is left out. That warning offers
    // Ok and Cancel.
    prompts.answers.append(Prompts::Button(answer));

    QCOMPARE(s.save(),
             written ? EntrySession::SaveResult::Written : EntrySession::SaveResult::Refused);
    QCOMPARE(prompts.texts(), QStringList{EntrySession::lastRecordIgnoredMessage()});
    QCOMPARE(prompts.shown.first().buttons, Prompts::Ok | Prompts::Cancel);
    QCOMPARE(s.saveCancelled(), !written);
    QCOMPARE(s.modified(), !written);
    QCOMPARE(s.answerList().size(), 3); // the record left out stays in memory
    QByteArray expected = fixture(u"two_records.dat"_qs);
    // Only the changed surname differs from the fixture. The third, incomplete record is never
    // written to the file.
    if (written)
        expected.replace(b("Коваль\r\n"), b("Коваленко\r\n"));
    QCOMPARE(fileBytes(path), expected);
}

void TestEntryLogic::closeAsksToSave_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    using P = Prompts;
    // Yes saves and closes. No closes without writing. Cancel keeps the session open. The last row
    // cancels at the incomplete-record warning that follows Yes.
    QTest::newRow("yes") << true << QList<int>{P::Yes} << true << true;
    QTest::newRow("no") << true << QList<int>{P::No} << true << false;
    QTest::newRow("cancel") << true << QList<int>{P::Cancel} << false << false;
    QTest::newRow("yes, cancel at incomplete record")
        << false << QList<int>{P::Yes, P::Cancel} << false << false;
}

void TestEntryLogic::closeAsksToSave() {
    QFETCH(bool, complete);
    QFETCH(QList<int>, answers);
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    // mayClose asks nothing until a place is open and changed.
    QVERIFY(s.mayClose()); // nothing open: no question
    s.openPlace(u"01001"_qs);
    QVERIFY(s.mayClose()); // open but unchanged: no question
    fill(s, "01001001", "Бондар", "Ігор", complete ? "8" : "");
    for (int a : answers)
        prompts.answers.append(Prompts::Button(a));
    QTEST(s.mayClose(), "closes");
    QCOMPARE(prompts.shown.first().text, EntrySession::saveQuestion());
    QCOMPARE(prompts.shown.first().buttons, Prompts::Yes | Prompts::No | Prompts::Cancel);
    QTEST(QFile::exists(dir.filePath(u"01001.dat"_qs)), "written");
}

void TestEntryLogic::refusedSaveAsksAgainOnClose() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"01001"_qs);
    s.setSurname(b("Бондар"));
    // The record has a surname but no code or class. The save therefore raises the
    // incomplete-record warning, and Cancel refuses the save.
    prompts.answers = {Prompts::Cancel};
    QCOMPARE(s.save(), EntrySession::SaveResult::Refused);
    prompts.shown.clear();
    prompts.answers = {Prompts::Cancel};
    // A refused save keeps the modified flag. Closing therefore asks the save question again, and
    // Cancel keeps the session open.
    QVERIFY(!s.mayClose());
    QCOMPARE(prompts.texts(), QStringList{EntrySession::saveQuestion()});
}

void TestEntryLogic::failedSaveKeepsChanges_data() {
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QString>("error");
    // Two ways to fail a save: the data folder has been deleted, or a folder stands at the file's
    // path. Only the first case checks the exact error text.
    QTest::newRow("data folder missing") << true << u"Invalid filename"_qs;
    QTest::newRow("file cannot be replaced") << false << QString();
}

void TestEntryLogic::failedSaveKeepsChanges() {
    QFETCH(bool, folderGone);
    QFETCH(QString, error);
    QTemporaryDir root;
    const QString data = root.filePath(u"data"_qs);
    QVERIFY(QDir().mkpath(data));
    ScriptedPrompts prompts;
    EntrySession s(prompts, data);
    s.openPlace(u"01001"_qs);
    fill(s, "01001001", "Бондар", "Ігор", "8");
    if (folderGone)
        QVERIFY(QDir(data).removeRecursively());
    else
        QVERIFY(QDir(data).mkdir(u"01001.dat"_qs)); // a folder stands where the file would go

    // A failed save shows one Error prompt. It keeps the modified flag and does not set
    // saveCancelled.
    QCOMPARE(s.save(), EntrySession::SaveResult::Failed);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().kind, Prompts::Kind::Error);
    if (!error.isEmpty())
        QCOMPARE(prompts.shown.first().text, error);
    QVERIFY(s.modified());
    QVERIFY(!s.saveCancelled());
    QCOMPARE(QFileInfo::exists(data), !folderGone);
    if (!folderGone)
        QVERIFY(QFileInfo(QDir(data).filePath(u"01001.dat"_qs)).isDir());

    // Closing asks, and a save that fails again keeps the window open.
    prompts.shown.clear();
    prompts.answers = {Prompts::Yes};
    QVERIFY(!s.mayClose());
    // The two prompts are the save question and the error from the save that failed again, so
    // mayClose returns false.
    QCOMPARE(prompts.shown.size(), 2);
    // Opening another place stays on this one.
    prompts.answers = {Prompts::Yes};
    // Yes to the save question leads to a failed save again. The old place stays open with its
    // changes instead of being lost.
    QCOMPARE(s.openPlace(u"01002"_qs), EntrySession::OpenResult::KeptOpenPlace);
    QCOMPARE(s.openPlaceCode(), QByteArray("01001"));
    QVERIFY(s.modified());
}

void TestEntryLogic::folderChangeKeepsOpenPlaceInItsFolder() {
    QTemporaryDir root;
    const QString first = root.filePath(u"first"_qs);
    const QString second = root.filePath(u"second"_qs);
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    // The new folder already holds a file of the same code: it must survive.
    writeFile(QDir(second).filePath(u"10100.dat"_qs), fixture(u"two_records.dat"_qs));

    ScriptedPrompts prompts;
    EntrySession s(prompts, first);
    // With nothing open, changing the folder shows no restart message and returns true.
    QVERIFY(s.changeDataDir(second)); // nothing open: no restart question
    QVERIFY(prompts.shown.isEmpty());
    QVERIFY(s.changeDataDir(first));

    s.openPlace(u"10100"_qs);
    fill(s, "10100001", "Бондар", "Ігор", "8");
    QVERIFY(s.changeDataDir(second));
    // With a place open, the change is accepted, dataDir moves to the new folder, and an
    // Information prompt shows the restart message.
    QCOMPARE(prompts.texts(), QStringList{EntrySession::restartMessage()});
    QCOMPARE(prompts.shown.first().kind, Prompts::Kind::Information);
    QCOMPARE(s.dataDir(), second);

    // The open place keeps its file path in the old folder. The save writes there and leaves the
    // same-named file in the new folder byte for byte as it was.
    QCOMPARE(s.save(), EntrySession::SaveResult::Written);
    QVERIFY(QFile::exists(QDir(first).filePath(u"10100.dat"_qs)));
    QCOMPARE(fileBytes(QDir(second).filePath(u"10100.dat"_qs)), fixture(u"two_records.dat"_qs));

    // The next place opened comes from the new folder.
    s.openPlace(u"10100"_qs); // same code: still the open place
    QCOMPARE(s.openFilePath(), QDir(first).filePath(u"10100.dat"_qs));
    s.openPlace(u"20200"_qs);
    QCOMPARE(s.openFilePath(), QDir(second).filePath(u"20200.dat"_qs));
}

void TestEntryLogic::folderOutsideCodePageIsRefused() {
    QTemporaryDir root;
    ScriptedPrompts prompts;
    EntrySession s(prompts, root.path());
    const QString chinese = root.filePath(u"数据"_qs);
    // A folder name with characters that Windows-1251 cannot hold is refused. dataDir stays as it
    // was, and one Error prompt names the refused path. A Cyrillic name is accepted, and that
    // folder need not exist.
    QVERIFY(!s.changeDataDir(chinese));
    QCOMPARE(s.dataDir(), root.path());
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().kind, Prompts::Kind::Error);
    QVERIFY(prompts.shown.first().text.contains(chinese));
    QVERIFY(s.changeDataDir(root.filePath(u"Дані"_qs)));
}

void TestEntryLogic::partlyReadFileIsNotSavedOverSilently_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("folder"); // below the temporary folder
    QTest::newRow("no keeps the file") << int(Prompts::No) << false << u"data"_qs;
    QTest::newRow("yes replaces it") << int(Prompts::Yes) << true << u"data"_qs;
    // The texts name the file as it is, whatever its path holds.
    QTest::newRow("a folder named with %1") << int(Prompts::No) << false << u"507 %1 off%2"_qs;
}

void TestEntryLogic::partlyReadFileIsNotSavedOverSilently() {
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(QString, folder);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(folder));
    const QDir dir(root.filePath(folder));
    const QString path = dir.filePath(u"10100.dat"_qs);
    const QByteArray whole = fixture(u"two_records.dat"_qs);
    writeFile(path, whole);
    // The medium fails half-way into the second record.
    const qsizetype failAt = whole.indexOf(b("Коваль"));
    // The reader passed as the third constructor argument replaces plain file reading. It lets the
    // test feed the file through a device that fails part-way.
    auto reader = [failAt](const QString &file, formats::AnswerMarks marks) {
        FailingDevice device(fileBytes(file), failAt);
        device.open(QIODevice::ReadOnly);
        return formats::readAnswerRecords(device, marks);
    };
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path(), reader);
    QCOMPARE(s.openPlace(u"10100"_qs), EntrySession::OpenResult::Opened);
    // A read that stops early sets readIncomplete. It shows one warning with the error text and
    // the number of records loaded, here 1.
    QVERIFY(s.readIncomplete());
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().kind, Prompts::Kind::Warning);
    QCOMPARE(prompts.shown.first().text, u"\n\rФайл "_qs + path +
                                             u" прочитано не повністю (I/O error 5).\n\r"
                                             "Завантажено записів: 1."_qs);
    QVERIFY(!s.answerList().isEmpty());
    QCOMPARE(s.answerList().first().Surname.bytes(), b("Шевченко"));

    // A change is needed so the save has something to write and reaches the overwrite question.
    s.setPatronymic(b("Іванович"));
    prompts.shown.clear();
    prompts.answers = {Prompts::Button(answer)};
    QCOMPARE(s.save(),
             written ? EntrySession::SaveResult::Written : EntrySession::SaveResult::Refused);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().kind, Prompts::Kind::Confirm);
    QCOMPARE(prompts.shown.first().text,
             u"\n\rФайл "_qs + path +
                 u" було прочитано не повністю.\n\rЯкщо записати його зараз, решту його даних "
                 "буде втрачено.\n\rЗаписати замість нього записів: 1?"_qs);
    QCOMPARE(prompts.shown.first().buttons, Prompts::Yes | Prompts::No);
    // The question defaults to No, so confirming with Enter keeps the partly read file.
    QCOMPARE(prompts.shown.first().defaultButton, int(Prompts::No)); // Enter keeps the file
    QCOMPARE(s.modified(), !written);
    // The file on disk equals the original bytes exactly when the save was refused.
    QCOMPARE(fileBytes(path) == whole, !written);

    // Once written, the file holds what the place holds: no more questions.
    if (written) {
        prompts.shown.clear();
        QCOMPARE(s.save(), EntrySession::SaveResult::Written);
        QVERIFY(prompts.shown.isEmpty());
    }
}

// A place file that cannot be opened gives nothing: the record on screen is
// the new empty one, and the warning must not count it as read.
void TestEntryLogic::fileThatCannotBeOpenedReadsNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"10100.dat"_qs);
    // A folder with the file's name stands where the file would be, so opening it for reading
    // fails.
    QVERIFY(QDir(dir.path()).mkdir(u"10100.dat"_qs));
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    QCOMPARE(s.openPlace(u"10100"_qs), EntrySession::OpenResult::Opened);
    // readIncomplete is set even though nothing was read. The list holds only the new blank
    // record, and the warning reports that no records were loaded.
    QVERIFY(s.readIncomplete());
    QCOMPARE(s.answerList(), formats::AnswerList{formats::newEntryRecord()});
    QCOMPARE(prompts.texts(),
             QStringList{u"\n\rФайл "_qs + path +
                         u" не вдалося прочитати (File access denied).\n\rЖодного запису не "
                         "завантажено."_qs});
    QCOMPARE(prompts.shown.first().kind, Prompts::Kind::Warning);

    fill(s, "10100001", "Бондар", "Ігор", "8");
    prompts.shown.clear();
    QCOMPARE(s.save(), EntrySession::SaveResult::Refused); // Enter: No
    // The overwrite question counts the one record just filled in. With its default No, the save
    // is refused, and the folder standing at the file's path stays a folder.
    QCOMPARE(prompts.texts(), QStringList{EntrySession::overwritePartialQuestion(path, 1)});
    QCOMPARE(prompts.shown.first().defaultButton, int(Prompts::No));
    QVERIFY(s.modified());
    QVERIFY(QFileInfo(path).isDir());
}

void TestEntryLogic::search_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<int>("index"); // -1: nothing found, the current record stays
    // Search needs an exact, case-sensitive match of whole fields. Every non-empty field must
    // match in the same record, and the earliest such record wins. With all fields empty, the
    // first record is shown.
    QTest::newRow("all empty shows the first") << QString() << QString() << QString() << 0;
    QTest::newRow("by code") << u"003"_qs << QString() << QString() << 2;
    QTest::newRow("earlier of two equal surnames") << QString() << u"Іваненко"_qs << QString() << 0;
    QTest::newRow("surname and first name") << QString() << u"Іваненко"_qs << u"Петро"_qs << 2;
    QTest::newRow("other letter case") << QString() << u"іваненко"_qs << QString() << -1;
    QTest::newRow("trailing blank") << QString() << u"Іваненко "_qs << QString() << -1;
    QTest::newRow("part of a field") << u"00"_qs << QString() << QString() << -1;
    QTest::newRow("no record with all three") << u"002"_qs << u"Іваненко"_qs << QString() << -1;
    // A character Windows-1251 cannot hold can never match a stored byte field, so nothing is
    // found.
    QTest::newRow("text outside the code page") << QString() << u"Іваненко☺"_qs << QString() << -1;
}

void TestEntryLogic::search() {
    QFETCH(QString, code);
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(int, index);
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    EntrySession s(prompts, dir.path());
    s.openPlace(u"01001"_qs);
    // There are three records, and the first and third share a surname. Moving to the first record
    // and then calling next leaves index 1 on screen, which a failed search must keep.
    fill(s, "001", "Іваненко", "Олег", "6");
    s.next();
    fill(s, "002", "Гнатюк", "Петро", "6");
    s.next();
    fill(s, "003", "Іваненко", "Петро", "6");
    s.first();
    s.next(); // on screen: record 1

    // search returns true only when it found a record. The prompts must stay empty either way.
    QCOMPARE(s.search(code, surname, firstName), index >= 0);
    QCOMPARE(s.currentIndex(), index >= 0 ? index : 1);
    QVERIFY(prompts.shown.isEmpty());
    // The histories take the texts even when nothing matched.
    QCOMPARE(s.codeHistory().items(), code.isEmpty() ? QStringList() : QStringList{code});
    QCOMPARE(s.surnameHistory().items(), surname.isEmpty() ? QStringList() : QStringList{surname});
    QCOMPARE(s.firstNameHistory().items(),
             firstName.isEmpty() ? QStringList() : QStringList{firstName});
}

void TestEntryLogic::settingsAtStartAndExit() {
    QTemporaryDir program;
    // The settings are read from and written to this file in the program folder.
    const QString ini = program.filePath(u"SolvarAnswer2004.ini"_qs);
    // Without the file, the data folder is the program folder.
    QCOMPARE(EntrySettings::readDataDir(program.path()), program.path());
    // An empty dir= value, or no file at all, falls back to the program folder. Other sections are
    // ignored.
    writeFile(ini, "[Other]\r\nX=1\r\n[directory]\r\ndir=\r\n");
    QCOMPARE(EntrySettings::readDataDir(program.path()), program.path());

    // The folder is stored as chosen, not upper-cased, and the rest stays.
    const QString chosen = program.filePath(u"Дані/answers"_qs);
    QVERIFY(EntrySettings::writeDataDir(program.path(), chosen));
    QCOMPARE(fileBytes(ini),
             QByteArray("[Other]\r\nX=1\r\n[directory]\r\ndir=" + cp1251::encode(chosen) + "\r\n"));
    QCOMPARE(EntrySettings::readDataDir(program.path()), chosen);

    // A fresh file gets the section and the key.
    QVERIFY(QFile::remove(ini));
    QVERIFY(EntrySettings::writeDataDir(program.path(), u"/srv/solvar"_qs));
    // A new file gets the section as "[DIRECTORY]" and the key as "Dir=". Finding "[directory]"
    // and "dir=" above shows that names are matched ignoring letter case.
    QCOMPARE(fileBytes(ini), QByteArray("[DIRECTORY]\r\nDir=/srv/solvar\r\n"));
}

// The test runs without a GUI application object, since the session needs no window.
QTEST_GUILESS_MAIN(TestEntryLogic)
#include "tst_entrylogic.moc"
