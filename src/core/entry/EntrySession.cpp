/*
 * Keeps one place's answer records in memory for the entry screen and asks the operator through
 * the given prompts whenever a choice or a warning is needed. openPlace loads the place's file by
 * its five-character code, the navigation calls and setters edit the record at m_currentIndex, and
 * save writes the records back. The shared state is the record list, the current index, the loaded
 * and modified flags, and m_readIncomplete, which makes the next save ask before it replaces a
 * partly read file. Editing is meant to follow openPlace; until then the setters reach the
 * placeholder record.
 */
#include "EntrySession.h"

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"

#include <QFileInfo>

using formats::TAnswer;

namespace entry {

namespace {
using Kind = msg::Prompts::Kind;
} // namespace

EntrySession::EntrySession(msg::Prompts &prompts, QString dataDir, formats::AnswerReader reader)
    : m_prompts(prompts), m_reader(std::move(reader)), m_dataDir(std::move(dataDir)) {}

// An index outside the list, as with an empty list, gives the placeholder record, so callers
// always get a valid reference.
const TAnswer &EntrySession::currentAnswer() const {
    if (m_currentIndex >= 0 && m_currentIndex < m_answerList.size())
        return m_answerList[m_currentIndex];
    return m_placeholder;
}

TAnswer &EntrySession::current() {
    // Reuses the const lookup so both forms pick the same record; on an out-of-range index the
    // writable reference is the placeholder, so edits land there and not in the list.
    return const_cast<TAnswer &>(std::as_const(*this).currentAnswer());
}

msg::Prompts::Button EntrySession::ask(Kind kind, const QString &text,
                                       msg::Prompts::Buttons buttons,
                                       msg::Prompts::Button defaultButton) {
    return m_prompts.ask(kind, text, buttons, defaultButton);
}

// --- opening and saving -----------------------------------------------------

EntrySession::OpenResult EntrySession::openPlace(const QString &code) {
    if (code.isEmpty())
        return OpenResult::Ignored;
    // Only an exact match counts as the open place: "01005abc" differs from the stored "01005" and
    // goes on to reopen that same place.
    if (m_placeLoaded && code == cp1251::decode(m_openPlaceCode))
        return OpenResult::AlreadyOpen;

    // The first five characters must be a place code; a shorter code fails too.
    if (code.size() < 5 || !contest::isPlaceCode(QStringView(code).first(5))) {
        ask(Kind::Error, invalidCodeMessage(), msg::Prompts::Ok);
        return OpenResult::InvalidCode;
    }

    // Unsaved edits are offered for saving first. No discards them; a Yes whose save is not
    // written (refused, failed or no place) keeps the old place open and returns before any state
    // changes.
    if (m_placeLoaded && m_modified &&
        ask(Kind::Confirm, saveQuestion(), msg::Prompts::Yes | msg::Prompts::No) ==
            msg::Prompts::Yes) {
        if (SaveAnswers() != SaveResult::Written) {
            // The refusal is reported as KeptOpenPlace, so the cancellation flag SaveAnswers may
            // have set is cleared here.
            m_saveCancelled = false;
            return OpenResult::KeptOpenPlace;
        }
    }

    // Only the five checked characters name the place: "01005abc" opens the file of "01005".
    const QByteArray placeCode = code.left(5).toLatin1();
    const QString canonical = formats::answerFilePathOf(m_dataDir, placeCode);
    // A file copied from elsewhere may carry its name in other letter case; it
    // is read and saved back under the name it has.
    const QString path = fileio::join(
        m_dataDir, fileio::findCaseInsensitive(m_dataDir, QFileInfo(canonical).fileName()));

    // The new state is set only after any save above; the path comes before LoadAnswers so it
    // reads the new file, and a place whose file could not be read still counts as loaded and
    // unmodified.
    m_openPlaceCode = placeCode;
    m_openFilePath = path;
    m_answerList.clear();
    m_currentIndex = 0;
    LoadAnswers();
    m_placeLoaded = true;
    m_modified = false;
    m_saveCancelled = false;
    return OpenResult::Opened;
}

void EntrySession::LoadAnswers() {
    // A place without records starts with one new record.
    formats::AnswerFileContent content = formats::loadEntryAnswers(m_openFilePath, m_reader);
    m_answerList = std::move(content.records);
    // What could be read stays open; the operator is told that the rest of the
    // file is missing, and a save asks before it replaces the file.
    m_readIncomplete = !content.complete();
    // Zero records read and some records read give different messages; both carry the reader's
    // error text.
    if (m_readIncomplete)
        ask(Kind::Warning,
            content.read == 0
                ? unreadFileMessage(m_openFilePath, content.status.error())
                : partialReadMessage(m_openFilePath, content.status.error(), content.read),
            msg::Prompts::Ok);
}

EntrySession::SaveResult EntrySession::SaveAnswers() {
    // Reset at each attempt, so only the two operator refusals below leave it set.
    m_saveCancelled = false;
    if (m_openPlaceCode.isEmpty() || m_openFilePath.isEmpty()) {
        ask(Kind::Warning, noPlaceCodeMessage(), msg::Prompts::Ok);
        return SaveResult::NoPlace;
    }

    // count is how many leading records are written; the list itself keeps every record, including
    // an incomplete last one.
    qsizetype count = m_answerList.size();
    // Only the last record is checked: with 3 records whose last is incomplete, OK writes 2 and
    // Cancel writes nothing.
    if (count > 0 && formats::isIncompleteRecord(m_answerList.last())) {
        if (ask(Kind::Warning, lastRecordIgnoredMessage(),
                msg::Prompts::Ok | msg::Prompts::Cancel) != msg::Prompts::Ok) {
            m_saveCancelled = true;
            return SaveResult::Refused;
        }
        --count;
    }

    // Yes loses the part of the file that could not be read: Enter answers No.
    if (m_readIncomplete &&
        ask(Kind::Confirm, overwritePartialQuestion(m_openFilePath, count),
            msg::Prompts::Yes | msg::Prompts::No, msg::Prompts::No) != msg::Prompts::Yes) {
        m_saveCancelled = true;
        return SaveResult::Refused;
    }

    // A file in a folder that is gone cannot be made: the platform calls that
    // an invalid file name.
    text::Status status;
    if (!QFileInfo(QFileInfo(m_openFilePath).absolutePath()).isDir())
        status = text::Status::failure(msg::invalidFilename());
    else
        status = formats::writeAnswerFile(m_openFilePath, m_answerList, count);
    // The failure text is shown as is; m_readIncomplete stays set, so the next save asks again
    // about the unread part.
    if (!status) {
        ask(Kind::Error, status.error(), msg::Prompts::Ok);
        return SaveResult::Failed;
    }
    // The file now holds exactly what was saved, so later saves no longer warn about losing data.
    m_readIncomplete = false;
    return SaveResult::Written;
}

// m_modified is cleared only here, by a written save; openPlace calls SaveAnswers directly and
// resets the flag itself when the new place loads.
EntrySession::SaveResult EntrySession::save() {
    const SaveResult result = SaveAnswers();
    if (result == SaveResult::Written)
        m_modified = false;
    return result;
}

bool EntrySession::mayClose() {
    if (!m_placeLoaded || !m_modified)
        return true;
    // Yes closes only if the save is written; No closes and drops the edits; Cancel, which closing
    // the box also answers here, keeps the place open.
    switch (ask(Kind::Confirm, saveQuestion(),
                msg::Prompts::Yes | msg::Prompts::No | msg::Prompts::Cancel)) {
    case msg::Prompts::Yes:
        return save() == SaveResult::Written;
    case msg::Prompts::No:
        return true;
    default:
        return false;
    }
}

// --- records ----------------------------------------------------------------

void EntrySession::first() {
    m_currentIndex = 0;
}

void EntrySession::prev() {
    if (m_currentIndex > 0)
        --m_currentIndex;
}

void EntrySession::last() {
    // An empty list leaves the index at 0, which currentAnswer maps to the placeholder.
    m_currentIndex = m_answerList.isEmpty() ? 0 : int(m_answerList.size() - 1);
}

EntrySession::NextResult EntrySession::next() {
    // For an empty list size() - 1 is -1, so the test fails and next goes on to try an append.
    if (m_currentIndex < m_answerList.size() - 1) {
        ++m_currentIndex;
        return NextResult::Moved;
    }
    // A new record is appended only after a complete one on a loaded place; otherwise the operator
    // is warned and the index stays.
    if (!m_placeLoaded || formats::isIncompleteRecord(current())) {
        ask(Kind::Warning, incompleteRecordMessage(), msg::Prompts::Ok);
        return NextResult::Refused;
    }
    TAnswer record;
    ResetRecord(record);
    // The new pupil code is derived from the current record's code; the other fields are blank.
    // Appending does not mark the place modified.
    record.PupilCode = QByteArrayView(NextPupilCode(current().PupilCode.bytes()));
    m_answerList.append(std::move(record));
    m_currentIndex = int(m_answerList.size() - 1);
    return NextResult::Appended;
}

// PupilCode is left untouched; callers set it. Each answer becomes five '0' marks, one per letter.
void EntrySession::ResetRecord(TAnswer &record) {
    record.Surname = "";
    record.FirstName = "";
    record.Patronymic = "";
    record.Klas = "";
    for (auto &answer : record.Answers)
        answer = "00000";
}

// Each setter marks the place modified, even when the new text equals the old.
void EntrySession::setPupilCode(QByteArrayView text) {
    current().PupilCode = text;
    m_modified = true;
}

void EntrySession::setSurname(QByteArrayView text) {
    current().Surname = text;
    m_modified = true;
}

void EntrySession::setFirstName(QByteArrayView text) {
    current().FirstName = text;
    m_modified = true;
}

void EntrySession::setPatronymic(QByteArrayView text) {
    current().Patronymic = text;
    m_modified = true;
}

// Choosing the class the record already has clears it and gives false; any other caption replaces
// it and gives true. With no place loaded nothing changes.
bool EntrySession::toggleClass(QByteArrayView caption) {
    if (!m_placeLoaded)
        return false;
    TAnswer &record = current();
    const bool wasSelected = record.Klas.bytes() == caption;
    record.Klas = wasSelected ? QByteArrayView() : caption;
    m_modified = true;
    return !wasSelected;
}

bool EntrySession::toggleAnswer(int tag) {
    // A tag is task * 10 + letter: 32 is task 3, letter 2, while 36 is refused because letters run
    // 1 to 5.
    const int task = tag / 10;
    const int letter = tag % 10;
    if (task < 1 || task > TAnswer::AnswerCount || letter < 1 || letter > 5)
        return false;
    text::FixedText<5> &answer = current().Answers[task - 1];
    QByteArray text = answer.bytes();
    // A stored answer shorter than five marks is padded with '0' so each letter has a position:
    // "1" becomes "10000".
    if (text.size() < 5)
        text.append(5 - text.size(), '0');
    // Any mark other than '1' counts as unset and becomes '1'; the return value is the letter's
    // new state.
    const bool mark = text[letter - 1] != '1';
    text[letter - 1] = mark ? '1' : '0';
    answer = QByteArrayView(text);
    m_modified = true;
    return mark;
}

bool EntrySession::isMarked(int task, int letter) const {
    if (task < 1 || task > TAnswer::AnswerCount)
        return false;
    // Reads through currentAnswer, so with no records it reports the placeholder's marks and
    // changes nothing.
    return contest::markAt(currentAnswer().Answers[task - 1].bytes(), letter) == '1';
}

// --- search -----------------------------------------------------------------

bool EntrySession::search(const QString &code, const QString &surname, const QString &firstName) {
    // Every search is remembered in the histories, including one that then finds nothing.
    m_codeHistory.add(code);
    m_surnameHistory.add(surname);
    m_firstNameHistory.add(firstName);

    // A typed text the code page cannot hold equals no stored field.
    bool okCode = true, okSurname = true, okFirstName = true;
    const QByteArray codeBytes = cp1251::encode(code, &okCode);
    const QByteArray surnameBytes = cp1251::encode(surname, &okSurname);
    const QByteArray firstNameBytes = cp1251::encode(firstName, &okFirstName);
    if (!okCode || !okSurname || !okFirstName)
        return false;

    // The first record matching every non-empty field wins; with all three fields empty record 0
    // matches when the list has any. Comparison is on exact bytes, so letter case matters.
    for (qsizetype i = 0; i < m_answerList.size(); ++i) {
        const TAnswer &r = m_answerList[i];
        if ((code.isEmpty() || r.PupilCode.bytes() == codeBytes) &&
            (surname.isEmpty() || r.Surname.bytes() == surnameBytes) &&
            (firstName.isEmpty() || r.FirstName.bytes() == firstNameBytes)) {
            m_currentIndex = int(i);
            return true;
        }
    }
    // On no match the current record stays as it was.
    return false;
}

// --- data folder ------------------------------------------------------------

bool EntrySession::changeDataDir(const QString &folder) {
    if (!cp1251::canEncode(folder)) {
        ask(Kind::Error, folderNotAllowedMessage(folder), msg::Prompts::Ok);
        return false;
    }
    // Only later calls to openPlace use the new folder; the open place keeps its file path, hence
    // the restart message when a place is loaded.
    m_dataDir = folder;
    if (m_placeLoaded)
        ask(Kind::Information, restartMessage(), msg::Prompts::Ok);
    return true;
}

// --- texts ------------------------------------------------------------------

QString EntrySession::notLoadedText() {
    return QStringLiteral(" Не завантажено");
}

QString EntrySession::recordCounterText() const {
    // The position is 1-based: index 2 in a list of 5 shows 3 and 5.
    return QStringLiteral("Запис: %1 (%2)").arg(m_currentIndex + 1).arg(m_answerList.size());
}

QString EntrySession::folderPanelText(const QString &folder) {
    // Only the letters a to z are raised; the folder itself stays as chosen.
    QString shown = folder;
    // Subtracting 32 maps 'a'..'z' onto 'A'..'Z'; Cyrillic and all other characters are left as
    // they are.
    for (QChar &ch : shown)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    return QLatin1Char(' ') + shown;
}

QString EntrySession::invalidCodeMessage() {
    return QStringLiteral("\n\rКод місця проведення повинен складатись лише з цифр!");
}

QString EntrySession::saveQuestion() {
    return QStringLiteral("\n\rЗберегти внесені дані?");
}

QString EntrySession::incompleteRecordMessage() {
    return QStringLiteral("Код учня, його прізвище і клас, у якому він навчається\n\rповинні бути "
                          "задані обов'язково!");
}

QString EntrySession::restartMessage() {
    return QStringLiteral(
        "\n\rДля того, щоб зміни набули чинності, потрібно перезапустити програму!");
}

QString EntrySession::noPlaceCodeMessage() {
    return QStringLiteral("\n\rВідсутній код місця проведення!");
}

QString EntrySession::lastRecordIgnoredMessage() {
    return QStringLiteral(
        "Відсутні клас, прізвище або код учня!\n\rОстанній запис буде проігнорований!");
}

QString EntrySession::folderNotAllowedMessage(const QString &folder) {
    return QStringLiteral("\n\rШлях до папки містить символи, яких немає в кодуванні "
                          "Windows-1251:\n\r%1\n\rОберіть іншу папку.")
        .arg(folder);
}

QString EntrySession::partialReadMessage(const QString &file, const QString &error,
                                         qsizetype records) {
    // One substitution: a path or an error text holding "%1" stays as it is.
    return QStringLiteral("\n\rФайл %1 прочитано не повністю (%2).\n\rЗавантажено записів: %3.")
        .arg(file, error, QString::number(records));
}

QString EntrySession::unreadFileMessage(const QString &file, const QString &error) {
    return QStringLiteral("\n\rФайл %1 не вдалося прочитати (%2).\n\rЖодного запису не "
                          "завантажено.")
        .arg(file, error);
}

QString EntrySession::overwritePartialQuestion(const QString &file, qsizetype records) {
    // Both values are substituted in one step, so a path holding "%2" is not replaced by the
    // count.
    return QStringLiteral("\n\rФайл %1 було прочитано не повністю.\n\rЯкщо записати його зараз, "
                          "решту його даних буде втрачено.\n\r"
                          "Записати замість нього записів: %2?")
        .arg(file, QString::number(records));
}

} // namespace entry
