#pragma once
// The answer sheets of one contest place as the entry program keeps them while
// an operator keys them in: the open place and its records, the record on
// screen, the changed flag, saving with its questions, appending the next
// pupil, the search with its histories and the data folder. No window: the
// entry window shows this state and passes the operator's actions in; every
// question goes through msg::Prompts.
//
// Safety rules of the open place:
//  - it stays tied to the file it was opened from (or, for a new place, to
//    "<code>.dat" in the folder it was opened in), even when the data folder
//    changes before it is saved;
//  - a file that could be read only in part is not saved over unless the
//    operator confirms that the rest of it will be lost;
//  - a save replaces the file whole or leaves the old one as it was, and
//    "changed" is cleared only when the file was written.

#include "PupilCode.h"
#include "SearchHistory.h"
#include "formats/AnswerFile.h"
#include "text/Prompts.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace entry {

class EntrySession {
public:
    // The open place is read by formats::loadEntryAnswers; `reader` reads the
    // file under it (readAnswerFile when empty; tests hand in one that fails
    // part-way).
    explicit EntrySession(msg::Prompts &prompts, QString dataDir = {},
                          formats::AnswerReader reader = {});

    // --- state ---------------------------------------------------------------
    const QByteArray &openPlaceCode() const { return m_openPlaceCode; }
    const formats::AnswerList &answerList() const { return m_answerList; }
    int currentIndex() const { return m_currentIndex; }
    // The record on screen; before the first open a placeholder never shown.
    const formats::TAnswer &currentAnswer() const;
    bool placeLoaded() const { return m_placeLoaded; }
    bool modified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }
    // For tests, as readIncomplete().
    bool saveCancelled() const { return m_saveCancelled; }
    // The file the open place is saved to (empty before the first open).
    const QString &openFilePath() const { return m_openFilePath; }
    // The open place's file could be read only in part (for tests).
    bool readIncomplete() const { return m_readIncomplete; }

    // --- opening and saving --------------------------------------------------
    enum class OpenResult {
        Ignored,       // empty code: nothing happens
        AlreadyOpen,   // the code of the open place: nothing read or saved
        InvalidCode,   // not five digits: error shown, nothing changes
        KeptOpenPlace, // the save before it was refused or failed: the open
                       // place stays (the window puts its code back)
        Opened,
    };
    // Opens the place of a typed code, asking first whether to save the
    // changes of the open place.
    OpenResult openPlace(const QString &code);

    enum class SaveResult { Written, NoPlace, Refused, Failed };
    // Writes every record of the open place; the last one is left out, after a
    // warning the operator may cancel, when it lacks its pupil code, surname or
    // class. A failure is shown with the platform's message. Sets
    // saveCancelled() when the operator refused.
    SaveResult SaveAnswers();
    // The save button: "changed" is cleared only when the file was written.
    SaveResult save();
    // The question before the window closes: true when it may close.
    bool mayClose();

    // --- records -------------------------------------------------------------
    void first();
    void prev();
    void last();
    enum class NextResult { Moved, Appended, Refused };
    // The next record, or at the last one a new record for the next pupil
    // (refused with a warning while the last record lacks its pupil code,
    // surname or class). Appending leaves "changed" as it was.
    NextResult next();

    // Typing into the current record (cut to the field's capacity); each marks
    // the place changed.
    void setPupilCode(QByteArrayView text);
    void setSurname(QByteArrayView text);
    void setFirstName(QByteArrayView text);
    void setPatronymic(QByteArrayView text);
    // A click on a class tile: selects that class, or clears the class when it
    // was the selected one. Ignored before the first open. True when the tile
    // is selected afterwards.
    bool toggleClass(QByteArrayView caption);
    // A click on answer tile task*10+letter: marks or unmarks that option. The
    // answer is first filled up with "0" to five characters. True when marked
    // afterwards.
    bool toggleAnswer(int tag);
    // Is option `letter` (1..5) of `task` (1..30) of the current record marked?
    bool isMarked(int task, int letter) const;

    // --- search --------------------------------------------------------------
    const SearchHistory &codeHistory() const { return m_codeHistory; }
    const SearchHistory &surnameHistory() const { return m_surnameHistory; }
    const SearchHistory &firstNameHistory() const { return m_firstNameHistory; }
    // Adds the non-empty texts to the histories, then makes the first record
    // matching every non-empty text exactly current. False (nothing changes)
    // when no record matches.
    bool search(const QString &code, const QString &surname, const QString &firstName);

    // --- data folder ---------------------------------------------------------
    const QString &dataDir() const { return m_dataDir; }
    // The folder chosen by the operator. A path the settings file cannot hold
    // (characters outside Windows-1251) is refused with an error. With a place
    // open the operator is told to restart; the open place keeps its file.
    bool changeDataDir(const QString &folder);

    // Texts of the status bar.
    static QString notLoadedText();
    QString recordCounterText() const;
    static QString folderPanelText(const QString &folder);

    // The system's messages.
    static QString invalidCodeMessage();
    static QString saveQuestion();
    static QString incompleteRecordMessage();
    static QString restartMessage();
    static QString noPlaceCodeMessage();
    static QString lastRecordIgnoredMessage();
    static QString folderNotAllowedMessage(const QString &folder);
    static QString partialReadMessage(const QString &file, const QString &error, qsizetype records);
    static QString unreadFileMessage(const QString &file, const QString &error);
    static QString overwritePartialQuestion(const QString &file, qsizetype records);

private:
    // Fills the emptied list from the open place's file.
    void LoadAnswers();
    // Prepares a new record: empty names and class, every answer "00000"; the
    // pupil code stays.
    static void ResetRecord(formats::TAnswer &record);
    formats::TAnswer &current();
    msg::Prompts::Button ask(msg::Prompts::Kind kind, const QString &text,
                             msg::Prompts::Buttons buttons,
                             msg::Prompts::Button defaultButton = msg::Prompts::NoButton);

    msg::Prompts &m_prompts;
    formats::AnswerReader m_reader;
    QString m_dataDir;
    QByteArray m_openPlaceCode;
    QString m_openFilePath;
    formats::AnswerList m_answerList;
    formats::TAnswer m_placeholder;
    int m_currentIndex = 0;
    bool m_placeLoaded = false;
    bool m_modified = false;
    bool m_saveCancelled = false;
    bool m_readIncomplete = false;
    SearchHistory m_codeHistory;
    SearchHistory m_surnameHistory;
    SearchHistory m_firstNameHistory;
};

} // namespace entry
