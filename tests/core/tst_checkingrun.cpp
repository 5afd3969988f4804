// The checking run on folders: listing the answer files, the strict key
// reader, a whole run compared with golden files, counting on three levels,
// the trackers and summary texts, and the failures inside and outside places.

#include "checking/AnswerFiles.h"
#include "checking/AnswerKey.h"
#include "checking/CheckingRun.h"
#include "formats/AnswerFile.h"
#include "formats/AnswerKeyFile.h"
#include "formats/ResultFiles.h"
#include "settings/IniFile.h"
#include "stats/ResultStore.h"
#include "text/Cp1251.h"
#include "text/Messages.h"
#include "text/Tasks.h"

#include "support/FailingDevice.h"
#include "support/TestFiles.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QTest>
#include <cstdio>
#include <sys/resource.h>

using namespace checking;

namespace {

// Input folder copied into each temporary folder, and the folder of golden outputs that goldenRun
// compares byte for byte, memo.txt included; both sit under the SOLVAR_TEST_DATA path the build
// defines.
const QString RunInput = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/input");
const QString RunExpected = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/expected");

// The fixture folder copied into dir, with a folder named like an answer file.
void copyRunInput(const QString &dir) {
    // Only regular files are copied. A failing QVERIFY here returns from this helper alone, so the
    // calling test goes on with whatever was copied.
    for (const QString &name : QDir(RunInput).entryList(QDir::Files))
        QVERIFY(QFile::copy(RunInput + u'/' + name, dir + u'/' + name));
    // listAnswerFiles still lists this folder as place 03001, as goldenRun's places show, but
    // placeFound never reports it, so the run must tell a folder from a readable answer file.
    QVERIFY(QDir(dir).mkdir(QStringLiteral("03001.dat")));
}

// Each line ends in CR LF. For example, keyLines(2, "01000") gives 14 bytes, and keyLines(30, "")
// gives 30 empty lines.
QByteArray keyLines(int count, const QByteArray &line) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += line + "\r\n";
    return bytes;
}

// One pupil record of 36 line endings: the code, three fixed lines, the class, 30 copies of the
// answer, and a closing empty line. placeFileEndsInsideRecord uses the same 36 for a record of
// empty lines.
QByteArray pupil(const QByteArray &code, const QByteArray &klas, const QByteArray &answer) {
    QByteArray bytes = code + "\r\nS\r\nF\r\nP\r\n" + klas + "\r\n";
    for (int t = 0; t < 30; ++t)
        bytes += answer + "\r\n";
    return bytes + "\r\n";
}

// Many places of a few pupils each, and the key: enough for every threaded
// step of a run and of the sorted files.
void writeManyPlaces(const QString &dir, int places, int pupils, QList<QByteArray> *codes) {
    // All 270 key entries are "01000", so a pupil answering "01000" matches the key everywhere.
    writeFile(dir + QStringLiteral("/correct.dat"), keyLines(270, "01000"));
    for (int p = 0; p < places; ++p) {
        // The place code is (p % 25 + 1) * 1000 + p / 25, padded to five digits. p = 0 gives
        // "01000", p = 25 gives "01001" and p = 26 gives "02001", so codes stay distinct while p /
        // 25 stays below 1000.
        const QByteArray code =
            QByteArray::number((p % 25 + 1) * 1000 + p / 25).rightJustified(5, '0');
        QByteArray bytes;
        for (int u = 0; u < pupils; ++u)
            bytes += pupil(QByteArray::number(u), QByteArray::number(6 + u % 6),
                           u % 3 ? "01000" : "10000");
        writeFile(dir + u'/' + QString::fromLatin1(code) + QStringLiteral(".dat"), bytes);
        // A null codes pointer skips collecting; shortMemoryEndsInOutOfMemory passes null because
        // the child lists the folder itself.
        if (codes)
            *codes << code;
    }
}

// What /proc/self/status gives for a field in kB ("VmPeak"), -1 when absent.
long statusKb(const char *field) {
    // The whole status file is read at once, and -1 comes back when it cannot be opened.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field) && line.indexOf(':') == qsizetype(qstrlen(field)))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// The child of shortMemoryEndsInOutOfMemory: a run of the folder's places and
// the sorted files, on three threads. Prints its address space at the start
// and at its peak (kB); exits 0 when all was done, 2 when memory ran out as a
// reported failure, 3 when anything else went wrong or an exception came out.
constexpr char ChildRun[] = "--run-under-limit";

int runUnderLimit(const QString &folder) {
    // The address space is measured before any work, so the parent can scale its limit between
    // this value and the peak.
    const long base = statusKb("VmSize");
    int code = 0;
    try {
        // The limit object lives for the whole try block, so both the run and the sorted files are
        // made on three threads.
        const tasks::ThreadLimit threads(3);
        QList<QByteArray> places;
        // Every file matching "0*.dat" is a place, named by its first five characters.
        for (const QString &name : QDir(folder).entryList({QStringLiteral("0*.dat")}, QDir::Files))
            places << name.left(5).toLatin1();
        AnswerKey key;
        // A key that cannot be loaded returns 3 before anything is printed, so the parent gets no
        // sizes.
        if (!loadCorrectFile(folder, key).ok())
            return 3;
        const QString oom = msg::outOfMemory();
        const RunResult run = runCheck(folder, places, key, contest::Limits());
        for (const QString &text : run.failureTexts)
            code = text == oom ? 2 : 3;
        // A stopped run decides the exit code on its own, whatever the failure texts gave.
        if (run.stopped)
            code = run.stopError == oom ? 2 : 3;
        // The sorted files are made only when the run gave no failure and did not stop.
        if (code == 0) {
            const resultfiles::Report sorted = resultfiles::makeGreatSortedFiles(folder);
            // std::max keeps 3 once any error other than out of memory has been seen.
            for (const QString &text : sorted.errors)
                code = std::max(code, text == oom ? 2 : 3);
        }
    } catch (...) {
        // Any exception ends the child with 3 and prints no sizes.
        return 3;
    }
    // VmPeak is the highest address space the process reached, so the two numbers bound what the
    // work added.
    std::printf("%ld %ld\n", base, statusKb("VmPeak"));
    return code;
}

// Makes a file append-only for as long as the object lives: it can still be
// written, but not cut shorter. made() is false when the file system keeps no
// such flag (or the process may not set it).
class AppendOnly {
public:
    // The file is opened read-only; the flag ioctls act on the inode, not on the access mode of
    // this descriptor.
    explicit AppendOnly(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flags are saved before they are changed, so the destructor restores exactly what
            // was there.
            m_oldFlags = flags;
            flags |= FS_APPEND_FL;
            // made() is true only when the set call succeeds. When the open or the get fails,
            // nothing is changed and the destructor leaves the flags alone.
            m_made = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~AppendOnly() {
        // The flags are restored only if they were changed, while the descriptor is closed
        // whenever it was opened.
        if (m_made)
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_oldFlags);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is deleted so the descriptor is closed, and the flags restored, once.
    AppendOnly(const AppendOnly &) = delete;
    AppendOnly &operator=(const AppendOnly &) = delete;
    bool made() const { return m_made; }

private:
    int m_fd = -1;
    int m_oldFlags = 0;
    bool m_made = false;
};

// Works on copies with Code blanked, so == compares counts only. A region record and the sum built
// from its places carry different codes. T needs a Code field that takes a QByteArrayView, and an
// operator==.
template <class T> bool sameCounts(const T &a, const T &b) {
    T x = a, y = b;
    x.Code = QByteArrayView();
    y.Code = QByteArrayView();
    return x == y;
}

} // namespace

// QTest runs the private slots in order; each slot ending in _data supplies the rows of the slot
// with the same name.
class TestCheckingRun : public QObject {
    Q_OBJECT
private slots:
    void listsOnlyAnswerFiles();
    void keyReader_data();
    void keyReader();
    void goldenRun();
    void countsOnThreeLevels();
    void tracker_data();
    void tracker();
    void summaryLines_data();
    void summaryLines();
    void unreadablePlaceFile_data();
    void unreadablePlaceFile();
    void greatWriteFailsInsidePlace();
    void greatFileFillsInsidePlace_data();
    void greatFileFillsInsidePlace();
    void greatCannotBeCutBack();
    void oldFilesGoBeforeThePlaces_data();
    void oldFilesGoBeforeThePlaces();
    void greatCutWhileWritten_data();
    void greatCutWhileWritten();
    void statisticsFilesOneAfterAnother();
    void pipesAreRefused_data();
    void pipesAreRefused();
    void placeFileEndsInsideRecord_data();
    void placeFileEndsInsideRecord();
    void resultFileCannotBeWritten_data();
    void resultFileCannotBeWritten();
    void emptyAndMissingPlaces();
    void emptyFolderDoesNothing();
    void threadsGiveTheSameRun_data();
    void threadsGiveTheSameRun();
    void outOfMemoryOnAPoolThread();
    void shortMemoryEndsInOutOfMemory_data();
    void shortMemoryEndsInOutOfMemory();
};

void TestCheckingRun::listsOnlyAnswerFiles() {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    // These names cover four-digit codes, letters in the code, the key and output files, every
    // case of the extension, other extensions and backup names. 04001 and 10001 exist in several
    // cases each.
    for (const char *name : {"01005.dat", "1005.dat", "ab123.dat", "correct.dat", "great.dat",
                             "03001.DAT", "04001.dat", "04001.Dat", "0500a.dat", "06001.txt",
                             "07001.data", "08001.dat.bak", "10001.dAt", "10001.DAT", "10001.Dat"})
        writeFile(dir + u'/' + QLatin1StringView(name), "x");
    QDir(dir).mkdir(QStringLiteral("02001.dat"));

    // Each code is listed once, in ascending order, whatever case its extension has. A folder
    // named like an answer file is listed.
    QCOMPARE(listAnswerFiles(dir),
             (QList<QByteArray>{"01005", "02001", "03001", "04001", "10001"}));
    // One place at a time, and the run's index of the folder listed once.
    const AnswerFileIndex index(dir);
    const QList<std::pair<QByteArray, QString>> lookups = {
        {"01005", dir + QStringLiteral("/01005.dat")},
        {"03001", dir + QStringLiteral("/03001.DAT")},
        {"04001", dir + QStringLiteral("/04001.dat")},
        {"02001", QString()}, // a folder is no answer file
        {"09001", QString()},
        {"../01005", QString()},
        {"1005", QString()}};
    for (const auto &[code, path] : lookups) {
        QCOMPARE(findAnswerFile(dir, code), path);
        QCOMPARE(index.find(code), path);
    }
    // Of several other-case names, one that exists.
    QVERIFY(QFileInfo(findAnswerFile(dir, "10001")).isFile());
    QCOMPARE(index.find("10001"), dir + QStringLiteral("/10001.DAT"));
    // An index of an empty folder path finds nothing.
    QCOMPARE(AnswerFileIndex(QString()).find("01005"), QString());
}

void TestCheckingRun::keyReader_data() {
    QTest::addColumn<QByteArray>("bytes"); // "<none>": no file
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("firstOld");  // first entry still "11111" (0: none)
    QTest::addColumn<int>("emptySlot"); // entry left empty (0: none)
    QTest::addColumn<QByteArray>("entry1");

    const QByteArray line = "01000";
    // With no file, the outcome is Missing and firstOld 1 means every entry keeps its "11111".
    QTest::newRow("missing file") << QByteArray("<none>") << int(KeyLoad::Missing) << 1 << 0
                                  << QByteArray("11111");
    QTest::newRow("270 lines") << keyLines(270, line) << int(KeyLoad::Loaded) << 0 << 0 << line;
    // Thirty empty lines after 270 entries still load.
    QTest::newRow("300 lines") << keyLines(270, line) + keyLines(30, "") << int(KeyLoad::Loaded)
                               << 0 << 0 << line;
    // One line short is a bad format, yet entries 1 to 269 are already overwritten and entry 270
    // is left empty.
    QTest::newRow("269 lines") << keyLines(269, line) << int(KeyLoad::BadFormat) << 0 << 270
                               << line;
    // Thirty entries, an empty line, then 239 more. Entry 31 is left empty and entries 32 on keep
    // "11111", so reading stops at the empty line although 270 lines follow.
    QTest::newRow("empty line 31") << keyLines(30, line) + "\r\n" + keyLines(239, line)
                                   << int(KeyLoad::BadFormat) << 32 << 31 << line;
    // A line of five spaces counts as an entry and is kept as it is.
    QTest::newRow("blank line is an entry")
        << "     \r\n" + keyLines(269, line) << int(KeyLoad::Loaded) << 0 << 0
        << QByteArray("     ");
    // Longer lines keep their first five characters.
    QTest::newRow("long lines keep five")
        << keyLines(270, "0100011") << int(KeyLoad::Loaded) << 0 << 0 << line;
    // A bare LF ends a line too, and a one-character line is kept at its length.
    QTest::newRow("short line stays short")
        << "1\n" + keyLines(269, line) << int(KeyLoad::Loaded) << 0 << 0 << QByteArray("1");
    QTest::newRow("1A ends the file") << keyLines(99, line) + "\x1A" + keyLines(171, line)
                                      << int(KeyLoad::BadFormat) << 101 << 100 << line;
}

// Every entry is set to "11111" first, so the checks can tell which entries the loader wrote and
// which it left alone.
void TestCheckingRun::keyReader() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, outcome);
    QFETCH(int, firstOld);
    QFETCH(int, emptySlot);
    QFETCH(QByteArray, entry1);

    QTemporaryDir tmp;
    if (bytes != "<none>")
        writeFile(tmp.filePath(QStringLiteral("correct.dat")), bytes);
    AnswerKey key;
    for (int i = 1; i <= AnswerKey::Size; ++i)
        key.setEntry(i, "11111");

    const KeyLoad load = loadCorrectFile(tmp.path(), key);
    QCOMPARE(int(load.outcome), outcome);
    // Both messages start with "\n\r"; a loaded key has no message.
    const QString expectedMessage =
        outcome == KeyLoad::Missing
            ? QStringLiteral("\n\rВідсутній файл правильних відповідей correct.dat!")
        : outcome == KeyLoad::BadFormat
            ? QStringLiteral("\n\rНевірний формат файлу правильних відповідей correct.dat!")
            : QString();
    QCOMPARE(load.message, expectedMessage);
    QCOMPARE(key.entry(1).toByteArray(), entry1);
    if (emptySlot)
        QCOMPARE(key.entry(emptySlot).toByteArray(), QByteArray());
    for (int i = 2; i <= AnswerKey::Size; ++i) {
        if (i == emptySlot)
            continue;
        // Entries from firstOld on must still be "11111", and all others must be the loaded
        // "01000". A firstOld of 0 means every entry was loaded.
        const bool old = firstOld && i >= firstOld;
        QCOMPARE(key.entry(i).toByteArray(), old ? QByteArray("11111") : QByteArray("01000"));
    }
}

void TestCheckingRun::goldenRun() {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    copyRunInput(dir);
    // Old extra files that the run must delete, as the checks further down show.
    writeFile(tmp.filePath(QStringLiteral("great1.dat")), "old");
    writeFile(tmp.filePath(QStringLiteral("great2.dat")), "old");
    AnswerKey key;
    QVERIFY(loadCorrectFile(dir, key).ok());

    const QList<QByteArray> places = listAnswerFiles(dir);
    // 03001, the folder, is chosen too, so it gets a position in beforePlace but never appears in
    // placeFound.
    QCOMPARE(places, (QList<QByteArray>{"01005", "01006", "02001", "02002", "03001", "30001"}));
    QList<int> pumped;
    QList<QByteArray> found;
    int writingAfterPlaces = -1;
    RunHooks hooks;
    // beforePlace gets each chosen position, 0 to 5, the folder included. placeFound gets only the
    // places that were read. beforeWriting records how many were found when writing starts.
    hooks.beforePlace = [&](int position) { pumped << position; };
    hooks.placeFound = [&](const QByteArray &code) { found << code; };
    hooks.beforeWriting = [&] { writingAfterPlaces = int(found.size()); };

    const RunResult result = runCheck(dir, places, key, contest::Limits(), hooks);
    QVERIFY(!result.stopped);
    QCOMPARE(pumped, (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(found, (QList<QByteArray>{"01005", "01006", "02001", "02002", "30001"}));
    // Writing the statistics starts only after all five readable places are found.
    QCOMPARE(writingAfterPlaces, 5);

    for (const char *name :
         {"great.dat", "shkola.dat", "zadachi.dat", "baly.dat", "vidpovid.dat"}) {
        const QString file = QLatin1StringView(name);
        // Each output file must match its golden file byte for byte.
        QVERIFY2(fileBytes(dir + u'/' + file) == fileBytes(RunExpected + u'/' + file), name);
    }
    QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("great1.dat"))));
    QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("great2.dat"))));
    // The memo is compared as UTF-8 with the golden memo.txt.
    QCOMPARE(memoText(result).toUtf8(), fileBytes(RunExpected + QStringLiteral("/memo.txt")));

    // Error rows are numbered across places: an empty class, a short answer, the
    // record started by a trailing empty line, a place outside the regions.
    const auto b = [](const char *utf8) { return cp1251::lit(utf8); };
    // The row numbers run 1 to 4 across places, while the third field counts records within each
    // place.
    const QList<ErrorRow> rows = {
        {1, "01005", 3, "1005003", b("Мельник"), b("Ірина"), ""},
        {2, "01006", 2, "1006002", b("Коваленко-Задунайськ"), b("Марія"), "11"},
        {3, "02001", 4, "", "", "", ""},
        {4, "30001", 1, "3001001", b("Гаврилюк"), b("Тарас"), "6"},
    };
    QCOMPARE(result.errors, rows);
    // The final message is an error because error rows exist, and its text gives their count.
    const FinalMessage message = finalMessageOf(result);
    QVERIFY(message.isError);
    QCOMPARE(message.text,
             QStringLiteral("При перевірці виявлено помилки!\n\rКількість помилок: 4."));

    // The run's lists: places in checking order, regions, contest.
    QVERIFY(result.started);
    QStringList codes;
    for (const auto &record : result.lists.ShkolaList)
        codes << QString::fromLatin1(record->Code.view());
    // Places come in checking order, then the region records "1" and "2", then the contest record
    // "00". 30001 gets no region record.
    QCOMPARE(codes, QStringList({"01005", "01006", "02001", "02002", "30001", "1", "2", "00"}));
    // The contest record, last in the list, counts 8 pupils in all.
    QCOMPARE(result.lists.ShkolaList.last().PupilsTotal, 8);
}

void TestCheckingRun::countsOnThreeLevels() {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    copyRunInput(dir);
    AnswerKey key;
    QVERIFY(loadCorrectFile(dir, key).ok());
    const RunResult result = runCheck(dir, listAnswerFiles(dir), key, contest::Limits());
    const DataLists &lists = result.lists;

    // Lists: 01005 01006 02001 02002 30001 | 1 2 | 00
    QCOMPARE(lists.ZadachiList.count(), 8);
    // Each region is the sum of its places and the contest the sum of the regions.
    auto checkSums = [&](auto &list, auto add) {
        using T = std::decay_t<decltype(list[0])>;
        // Default-built records start with all counts zero, so zero also serves as the expected
        // value for 30001.
        T region1, region2, contestSum, zero;
        add(region1, list[0]);
        add(region1, list[1]);
        add(region2, list[2]);
        add(region2, list[3]);
        add(contestSum, region1);
        add(contestSum, region2);
        QVERIFY(sameCounts(list[4], zero)); // the place outside the regions
        QVERIFY(sameCounts(list[5], region1));
        QVERIFY(sameCounts(list[6], region2));
        QVERIFY(sameCounts(list[7], contestSum));
    };
    checkSums(lists.ZadachiList, [](contest::TZadacha &into, const contest::TZadacha &from) {
        // Classes 1 to 9 and tasks 1 to 30 are indexed from 1.
        for (int c = 1; c <= 9; ++c)
            for (int t = 1; t <= 30; ++t)
                into.Correct[c][t] += from.Correct[c][t];
    });
    checkSums(lists.BalyList, [](contest::TBaly &into, const contest::TBaly &from) {
        for (int c = 1; c <= 9; ++c)
            for (int bin = 1; bin <= 15; ++bin)
                into.Bins[c][bin] += from.Bins[c][bin];
    });
    checkSums(lists.VidpovidList, [](contest::TVidpovid &into, const contest::TVidpovid &from) {
        for (int c = 1; c <= 9; ++c)
            for (int t = 1; t <= 30; ++t)
                for (int k = 1; k <= 5; ++k)
                    into.Marks[c][t][k] += from.Marks[c][t][k];
    });
    const contest::TShkola &region1 = lists.ShkolaList[5];
    QCOMPARE(region1.Pupils[1], 2);       // "6" and "5"
    QCOMPARE(region1.Pupils[7], 1);       // "9 " is 9ф
    QCOMPARE(region1.ScoreSum[1], 180.0); // 150 + 30
    QCOMPARE(region1.GoodTotal, 1);
    QCOMPARE(region1.ExcellentTotal, 1);
    QCOMPARE(lists.BalyList[7].Bins[3][14], 1); // 139.75
    QCOMPARE(lists.BalyList[7].Bins[4][15], 1); // 140
    QCOMPARE(lists.BalyList[7].Bins[1][4], 1);  // 30
}

void TestCheckingRun::tracker_data() {
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<int>("count");
    // Places are 01001, 01002, ... in checking order.
    QTest::newRow("one leader") << QList<int>{3, 7, 5} << 7 << QByteArray("01002") << 1;
    // Ties keep the codes in the order they came, joined by ", ".
    QTest::newRow("tie keeps order")
        << QList<int>{4, 2, 4, 4} << 4 << QByteArray("01001, 01003, 01004") << 3;
    // Zero is a value like any other: the zeros collect codes.
    QTest::newRow("zeros collect") << QList<int>{0, 0} << 0 << QByteArray("01001, 01002") << 2;
    // A larger value drops the codes collected for the zeros and counts from 1 again.
    QTest::newRow("more replaces zeros") << QList<int>{0, 0, 1} << 1 << QByteArray("01003") << 1;
    // With no update, the tracker stays default: maximum 0, no codes, count 0.
    QTest::newRow("nothing") << QList<int>{} << 0 << QByteArray() << 0;
}

void TestCheckingRun::tracker() {
    QFETCH(QList<int>, values);
    QFETCH(int, maximum);
    QFETCH(QByteArray, codes);
    QFETCH(int, count);
    // Values are fed in checking order; an equal value appends its code to the list, and a larger
    // one starts the list again.
    Tracker t;
    for (int i = 0; i < values.size(); ++i)
        t.update(values[i], contest::PlaceCode(1, i + 1));
    QCOMPARE(t.maximum, maximum);
    QCOMPARE(t.codes, codes);
    QCOMPARE(t.count, count);
}

void TestCheckingRun::summaryLines_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("line");
    // A single place shows its code. More places show their count, with the word form the rows
    // give for that count.
    QTest::newRow("one place") << 40 << QByteArray("01005") << 1
                               << QStringLiteral("Найбільше учасників: 40 (01005)");
    QTest::newRow("two places") << 40 << QByteArray("01005, 02001") << 2
                                << QStringLiteral("Найбільше учасників: 40 (2 школи)");
    // Codes "x" show that only the count is used when it exceeds one.
    QTest::newRow("five places") << 1 << QByteArray("x") << 5
                                 << QStringLiteral("Найбільше учасників: 1 (5 шкіл)");
    QTest::newRow("21 places") << 1 << QByteArray("x") << 21
                               << QStringLiteral("Найбільше учасників: 1 (21 школа)");
    QTest::newRow("12 places") << 1 << QByteArray("x") << 12
                               << QStringLiteral("Найбільше учасників: 1 (12 школи)");
    // A maximum of 0 drops the parentheses even with two places.
    QTest::newRow("maximum 0") << 0 << QByteArray("01005, 02001") << 2
                               << QStringLiteral("Найбільше учасників: 0");
}

void TestCheckingRun::summaryLines() {
    QFETCH(int, maximum);
    QFETCH(QByteArray, codes);
    QFETCH(int, count);
    QFETCH(QString, line);
    RunResult r;
    r.placesChosen = 3;
    r.pupils = 80;
    r.regions = 2;
    r.maxResultCount = 4;
    r.excellent = 5;
    r.good = 6;
    r.minResultCount = 7;
    r.mostPupils = {maximum, codes, count};
    const QStringList lines = checking::summaryLines(r);
    // Eleven lines: seven counts, then four tracker lines. The three trackers left default show 0.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[7], line);
    QCOMPARE(lines.mid(0, 7),
             QStringList({"Місць проведення: 3", "Учасників конкурсу: 80", "Областей: 2",
                          "Максимальних результатів: 4", "Відмінних результатів: 5",
                          "Добрих результатів: 6", "Мінімальних результатів: 7"}));
    QCOMPARE(lines.mid(8), QStringList({"Найбільше макс. рез.: 0", "Найбільше відм. рез.: 0",
                                        "Найбільше добрих рез.: 0"}));
}

void TestCheckingRun::unreadablePlaceFile_data() {
    QTest::addColumn<QString>("fault"); // what happens to 01006.dat
    QTest::addColumn<QList<QByteArray>>("places");
    QTest::addColumn<int>("pupils");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    // Two error rows from the other places, then the line naming the place that could not be
    // checked.
    const QString withRows = QStringLiteral("При перевірці виявлено помилки!\n\rКількість помилок: "
                                            "2.\n\rНе вдалося перевірити: 01006");
    const QList<QByteArray> three{"01005", "01006", "02001"};
    QTest::newRow("with error rows")
        << QStringLiteral("read error") << three << 5 << QStringLiteral("I/O error 5") << withRows;
    // With only 02002 besides 01006 there are no error rows, so the message is the failure line
    // alone, and one pupil is counted.
    QTest::newRow("without error rows")
        << QStringLiteral("read error") << QList<QByteArray>{"01006", "02002"} << 1
        << QStringLiteral("I/O error 5") << QStringLiteral("\n\rНе вдалося перевірити: 01006");
    QTest::newRow("memory runs out while reading")
        << QStringLiteral("bad_alloc") << three << 5 << QStringLiteral("Out of memory") << withRows;
    // Sparse files: they take no disk space and must not be read.
    QTest::newRow("just over 1 GiB") << QStringLiteral("1073741825") << three << 5
                                     << QStringLiteral("Out of memory") << withRows;
    QTest::newRow("100 GB") << QStringLiteral("100000000000") << three << 5
                            << QStringLiteral("Out of memory") << withRows;
    // With no permissions, the open fails and the failure text is the access message.
    QTest::newRow("no read permission") << QStringLiteral("mode 000") << three << 5
                                        << QStringLiteral("File access denied") << withRows;
}

void TestCheckingRun::unreadablePlaceFile() {
    QFETCH(QString, fault);
    QFETCH(QList<QByteArray>, places);
    QFETCH(int, pupils);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    copyRunInput(tmp.path());
    AnswerKey key;
    QVERIFY(loadCorrectFile(tmp.path(), key).ok());
    const QString badFile = tmp.filePath(QStringLiteral("01006.dat"));
    RunHooks hooks;
    // Read errors and the exception are injected through the readFile hook, only for 01006.dat;
    // the other files are read from disk.
    if (fault == QLatin1String("read error") || fault == QLatin1String("bad_alloc")) {
        const bool throws = fault == QLatin1String("bad_alloc");
        hooks.readFile = [throws](const QString &path,
                                  QString *error) -> std::optional<QByteArray> {
            if (path.endsWith(QStringLiteral("01006.dat"))) {
                if (throws)
                    throw std::bad_alloc();
                *error = QStringLiteral("I/O error 5");
                return std::nullopt;
            }
            return fileBytes(path);
        };
    } else if (fault == QLatin1String("mode 000")) {
        // Clearing every permission bit makes the file unreadable for the run.
        QVERIFY(QFile::setPermissions(badFile, QFileDevice::Permissions()));
    } else {
        QFile file(badFile);
        // The fault column holds the size in bytes for the two sparse rows.
        QVERIFY(file.resize(fault.toLongLong()));
    }
    RunResult result;
    {
        // Held only around the run call, so it ends before the checks.
        const PermissionsBindRoot permissions;
        result = runCheck(tmp.path(), places, key, contest::Limits(), hooks);
    }
    QVERIFY(!result.stopped);
    // One failed place does not stop the run; it is named with its reason, and the others are
    // checked.
    QCOMPARE(result.failedPlaces, QList<QByteArray>{"01006"});
    QCOMPARE(result.failureTexts, QStringList{reason});
    QCOMPARE(result.pupils, pupils); // the other places are checked
    QVERIFY(memoText(result).endsWith(QStringLiteral("\n\nНе вдалося перевірити: 01006")));
    // The memo keeps its fixed number of lines with the failure line at the end.
    QCOMPARE(memoText(result).count(u'\n'), 22);
    const FinalMessage final = finalMessageOf(result);
    QVERIFY(final.isError);
    QCOMPARE(final.text, message);
    // The failed place leaves no record in the run's lists.
    for (const auto &record : result.lists.ShkolaList)
        QVERIFY(record->Code.view() != "01006");
}

void TestCheckingRun::greatWriteFailsInsidePlace() {
    // Three pupils of class 6 in place 01001; great.dat fails at the second.
    AnswerKey key;
    // Only the first 30 entries are set; the rest of the key is left as built.
    for (int t = 1; t <= 30; ++t)
        key.setEntry(t, "01000");
    const contest::Limits limits;
    // A bare run state, so one place's bytes can be checked without a folder.
    RunState state(key, limits);
    const DataLists &lists = state.lists;
    const QByteArray bytes =
        pupil("a", "6", "01000") + pupil("b", "6", "01000") + pupil("c", "6", "00000");
    FailingDevice great({}, -1, 1);
    great.open(QIODevice::WriteOnly);
    QString error;
    // A failed write makes checkPlaceBytes return false with the device's error text.
    QVERIFY(!checkPlaceBytes(state, "01001", bytes, great, &error));
    QCOMPARE(error, QStringLiteral("I/O error 5"));

    // The failing place adds no record to any list.
    QVERIFY(lists.ShkolaList.isEmpty() && lists.ZadachiList.isEmpty() && lists.BalyList.isEmpty() &&
            lists.VidpovidList.isEmpty());
    QCOMPARE(great.data().count("\r\n"), 7); // the first pupil's record stays
    // Slot 1 is the region of 01001, and ContestSlot is the contest. Both keep the counts of the
    // first pupil, written before the failure.
    for (int slot : {1, RunState::ContestSlot}) {
        const contest::TShkola &s = *state.regionShkola[slot];
        QCOMPARE(s.Pupils[1], 1);   // the first pupil's counts stay
        QCOMPARE(s.PupilsTotal, 0); // the place's totals are not added
        QCOMPARE(state.regionBaly[slot]->Bins[1][15], 1);
    }
    // The count of maximum results keeps the first pupil, while the trackers stay default because
    // the place never finished.
    QCOMPARE(state.maxResultCount, 1);
    QCOMPARE(state.mostPupils, Tracker());
    QCOMPARE(state.mostMaxResults, Tracker());
}

// great.dat on a disk that fills up inside the first of two places, with room
// again for the second: great.dat keeps the whole records of the pupils it took
// and the second place follows them; the bytes of a pupil it took in part go.
// The pupils with whole records count, as when great.dat takes them one by one.
void TestCheckingRun::greatFileFillsInsidePlace_data() {
    // Quarters of one record, so the limit can fall at a record's end or inside one. For example,
    // 11 quarters keep 2 whole records, and the third is cut out.
    QTest::addColumn<int>("taken");     // by the disk, in quarter records
    QTest::addColumn<int>("wholeKept"); // records
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("inside the first record") << 2 << 0;
    QTest::newRow("exactly at a record's end") << 8 << 2;
    QTest::newRow("inside a later record") << 11 << 2;
}

void TestCheckingRun::greatFileFillsInsidePlace() {
    QFETCH(int, taken);
    QFETCH(int, wholeKept);
    QTemporaryDir tmp;
    const QList<QByteArray> places{"01001", "01002"};
    // Four pupils of class 6 in each place, all answering like the key, with codes such as
    // "0100101".
    for (const QByteArray &place : places) {
        QByteArray bytes;
        for (int u = 1; u <= 4; ++u)
            bytes += pupil(place + "0" + QByteArray::number(u), "6", "01000");
        QVERIFY(writeFile(tmp.filePath(QString::fromLatin1(place + ".dat")), bytes));
    }
    AnswerKey key;
    for (int t = 1; t <= 30; ++t)
        key.setEntry(t, "01000");
    const QString greatPath = tmp.filePath(QStringLiteral("great.dat"));
    // A clean run first, to learn the size of great.dat and of one record.
    QVERIFY(!runCheck(tmp.path(), places, key, contest::Limits()).stopped);
    const QByteArray whole = fileBytes(greatPath);
    const qsizetype record = whole.size() / 8; // every record is as long
    // Eight records of equal length, checked here so the byte limits below land where the rows
    // say.
    QCOMPARE(record * 8, whole.size());

    // The disk is full for the first place and has room again for the second.
    std::optional<WriteFault> fault(std::in_place, static_cast<rlim_t>(taken * record / 4));
    RunHooks hooks;
    // Resetting the fault before position 1 gives room again for the second place.
    hooks.beforePlace = [&](int position) {
        if (position == 1)
            fault.reset();
    };
    const RunResult result = runCheck(tmp.path(), places, key, contest::Limits(), hooks);
    // Reset again, so no fault remains when the hook never reached position 1.
    fault.reset();
    QVERIFY(!result.stopped);
    // The file holds the whole records kept of the first place, then the four records of the
    // second place, which is whole from byte 4 * record.
    QCOMPARE(fileBytes(greatPath), whole.first(wholeKept * record) + whole.mid(4 * record));
    QCOMPARE(result.failedPlaces, QList<QByteArray>{"01001"});
    QCOMPARE(result.failureTexts, QStringList{"Disk full"});
    // The second place and the contest: its four pupils and those kept of the first.
    const auto &shkola = result.lists.ShkolaList;
    QCOMPARE(shkola[0].Code, QByteArrayView("01002"));
    QCOMPARE(shkola[0].PupilsTotal, 4);
    QCOMPARE(shkola[shkola.count() - 1].Code, QByteArrayView("00"));
    // In the contest record, class 1 counts the second place's four pupils plus the whole records
    // kept of the first.
    QCOMPARE(shkola[shkola.count() - 1].Pupils[1], 4 + wholeKept);
    QCOMPARE(result.maxResultCount, 4 + wholeKept);
}

// great.dat, cut short inside a record, cannot be cut back (the file is made
// append-only): the run stops with the platform's error, and no later place
// adds its records after the part of one.
void TestCheckingRun::greatCannotBeCutBack() {
    QTemporaryDir tmp;
    const QList<QByteArray> places{"01001", "01002"};
    for (const QByteArray &place : places)
        QVERIFY(writeFile(tmp.filePath(QString::fromLatin1(place + ".dat")),
                          pupil(place + "01", "6", "01000") + pupil(place + "02", "6", "01000")));
    AnswerKey key;
    // A first run to learn one record's length from its four records, and to leave shkola.dat for
    // comparison.
    QVERIFY(!runCheck(tmp.path(), places, key, contest::Limits()).stopped);
    const QString greatPath = tmp.filePath(QStringLiteral("great.dat"));
    const qsizetype record = fileBytes(greatPath).size() / 4;
    // The old statistics file must survive the stopped run unchanged.
    const QByteArray oldShkola = fileBytes(tmp.filePath(QStringLiteral("shkola.dat")));

    std::optional<AppendOnly> appendOnly;
    std::optional<WriteFault> fault;
    RunHooks hooks;
    hooks.beforePlace = [&](int position) {
        if (position == 0) {
            // At position 0, great.dat is made append-only and may take one and a half records.
            // The cut inside the second record cannot be undone.
            appendOnly.emplace(greatPath);
            fault.emplace(static_cast<rlim_t>(record + record / 2));
        } else {
            // Later places lift the limit, so only the refused cut can stop the run.
            fault.reset();
        }
    };
    const RunResult result = runCheck(tmp.path(), places, key, contest::Limits(), hooks);
    fault.reset();
    // The flag is known only after the run, so a file system without it skips here.
    if (!appendOnly->made())
        QSKIP("the file system keeps no append-only flag");
    appendOnly.reset();
    QVERIFY(result.stopped);
    // The stop reports the platform's refusal to shorten the file.
    QCOMPARE(result.stopError, QStringLiteral("File access denied"));
    QCOMPARE(result.failedPlaces, QList<QByteArray>{"01001"});
    // great.dat keeps exactly its one and a half records, so nothing was appended after the
    // partial record.
    QCOMPARE(fileBytes(greatPath).size(), record + record / 2);
    QCOMPARE(fileBytes(tmp.filePath(QStringLiteral("shkola.dat"))), oldShkola);
}

// The room of the last run's great.dat, great1.dat and great2.dat is free
// before the first place's records are written, however many threads score.
void TestCheckingRun::oldFilesGoBeforeThePlaces_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("3 threads") << 3;
}

void TestCheckingRun::oldFilesGoBeforeThePlaces() {
    QFETCH(int, threads);
    QTemporaryDir tmp;
    copyRunInput(tmp.path());
    const QString greatPath = tmp.filePath(QStringLiteral("great.dat"));
    for (const char *name : {"great.dat", "great1.dat", "great2.dat"})
        QVERIFY(writeFile(tmp.filePath(QLatin1StringView(name)), QByteArray(1 << 20, 'x')));
    // An open handle of this process on the old great.dat holds its blocks.
    const auto oldGreatHeld = [&] {
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot))
            if (QFile::symLinkTarget(fds.filePath(fd)).startsWith(greatPath + u' '))
                return true;
        return false;
    };
    QStringList seen;
    RunHooks hooks;
    // The thread limit lives through the run, so the row's thread count applies.
    const tasks::ThreadLimit limit(threads);
    hooks.beforePlace = [&](int position) {
        // Only the moment before the first place matters.
        if (position != 0)
            return;
        seen << (oldGreatHeld() ? "old great.dat held" : "old great.dat freed");
        for (const char *name : {"great1.dat", "great2.dat"})
            seen << QLatin1StringView(name) +
                        (QFileInfo::exists(tmp.filePath(QLatin1StringView(name)))
                             ? QStringLiteral(" there")
                             : QStringLiteral(" gone"));
    };
    AnswerKey key;
    QVERIFY(!runCheck(tmp.path(), {"01005", "01006"}, key, contest::Limits(), hooks).stopped);
    // By then, the old great.dat is neither held nor present in the folder, and both extra files
    // are gone.
    QCOMPARE(seen, (QStringList{"old great.dat freed", "great1.dat gone", "great2.dat gone"}));
}

// Another program cuts great.dat between two places: the run stops with a
// read error and writes no statistics files, whether later records left a
// hole where the cut bytes were or nothing was written after the cut.
void TestCheckingRun::greatCutWhileWritten_data() {
    QTest::addColumn<QByteArray>("after"); // the place after the cut
    QTest::addColumn<int>("keep");         // bytes great.dat keeps; -1: not cut
    // keep -1 leaves great.dat uncut, so the run must finish and write the statistics.
    QTest::newRow("not cut") << QByteArray("01006") << -1;
    QTest::newRow("cut to nothing, a place after") << QByteArray("01006") << 0;
    QTest::newRow("cut inside a record, a place after") << QByteArray("01006") << 10;
    // 09999 has no file, so no record is written after the cut, and the run must still see it.
    QTest::newRow("cut to nothing, no place after") << QByteArray("09999") << 0;
}

void TestCheckingRun::greatCutWhileWritten() {
    QFETCH(QByteArray, after);
    QFETCH(int, keep);
    QTemporaryDir tmp;
    copyRunInput(tmp.path());
    RunHooks hooks;
    // The cut falls before the second place, after the first place's records were written.
    hooks.beforePlace = [&](int position) {
        if (position == 1 && keep >= 0)
            QVERIFY(QFile::resize(tmp.filePath(QStringLiteral("great.dat")), keep));
    };
    AnswerKey key;
    const RunResult run = runCheck(tmp.path(), {"01005", after}, key, contest::Limits(), hooks);
    QCOMPARE(run.stopped, keep >= 0);
    // A cut run stops with I/O error 5; an uncut one has no stop text.
    QCOMPARE(run.stopError, keep >= 0 ? msg::ioError(5) : QString());
    // shkola.dat is written only when the run did not stop.
    QCOMPARE(QFileInfo::exists(tmp.filePath(QStringLiteral("shkola.dat"))), keep < 0);
}

// The four statistics files need room for one at a time: each is written
// beside its old file and put in its place before the next is written (the
// folder's own record of events shows it).
void TestCheckingRun::statisticsFilesOneAfterAnother() {
    QTemporaryDir tmp;
    copyRunInput(tmp.path());
    AnswerKey key;
    const QList<QByteArray> places{"01005", "01006"};
    // A first run leaves the old statistics files, so the second run has files to write beside.
    QVERIFY(!runCheck(tmp.path(), places, key, contest::Limits()).stopped); // the old files
    const QStringList names{"shkola.dat", "zadachi.dat", "baly.dat", "vidpovid.dat"};
    // Non-blocking, so the read loop ends when the queue is empty instead of waiting.
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(events >= 0);
    RunHooks hooks;
    // The watch starts at beforeWriting, so the writes to great.dat during the places are not
    // recorded.
    hooks.beforeWriting = [&] {
        inotify_add_watch(events, QFile::encodeName(tmp.path()).constData(),
                          IN_MODIFY | IN_MOVED_TO);
    };
    const RunResult result = runCheck(tmp.path(), places, key, contest::Limits(), hooks);
    QVERIFY(!result.stopped);
    // "written" for each new file that grows beside the old ones, "placed"
    // and the name for each file put in place.
    QStringList seen;
    QString lastWritten;
    // Aligned for inotify_event; each read may return several events.
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = ::read(events, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // Each event is its header followed by len bytes of name, and the next event starts
            // right after.
            at += sizeof(inotify_event) + event->len;
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            if (event->mask & IN_MOVED_TO) {
                seen << QStringLiteral("placed ") + name;
            } else if ((event->mask & IN_MODIFY) && !names.contains(name) && name != lastWritten) {
                seen << QStringLiteral("written");
                lastWritten = name;
            }
        }
    }
    ::close(events);
    QStringList expected;
    for (const QString &name : names)
        expected << QStringLiteral("written") << QStringLiteral("placed ") + name;
    QCOMPARE(seen, expected);
}

// A named pipe where the programs read or write a file is refused as a folder
// of that name is, at once: nothing waits for the other end of it.
void TestCheckingRun::pipesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written"); // by the code, else read
    QTest::addColumn<QString>("error");
    const QString denied = QStringLiteral("File access denied");
    // A pipe at great.dat is opened for writing by the run; the other rows read their file.
    QTest::newRow("great.dat, made anew by the run") << "great.dat" << true << denied;
    QTest::newRow("shkola.dat, read by the statistics") << "shkola.dat" << false << denied;
    QTest::newRow("vidpovid.dat, read by the answers tab")
        << "vidpovid.dat" << false << QStringLiteral("Cannot open file \"%1\". Permission denied");
    QTest::newRow("great1.dat, read by the pupils tab") << "great1.dat" << false << denied;
    QTest::newRow("SolvarStat.ini, read at start")
        << "SolvarStat.ini" << false << denied + QStringLiteral("\n%1");
    QTest::newRow("correct.dat, read by the options editor") << "correct.dat" << false << denied;
    QTest::newRow("an answer file, read by the entry program") << "01009.dat" << false << denied;
}

void TestCheckingRun::pipesAreRefused() {
    QFETCH(QString, name);
    QFETCH(bool, written);
    QFETCH(QString, error);
    QTemporaryDir tmp;
    copyRunInput(tmp.path());
    AnswerKey key;
    // A first run writes the files the readers expect, before one of them is replaced by a pipe.
    QVERIFY(!runCheck(tmp.path(), {"01005"}, key, contest::Limits()).stopped);
    const QString path = tmp.filePath(name);
    // The file is removed so the pipe can take its name.
    QFile::remove(path);
    const NamedPipe pipe(path, written ? NamedPipe::Writes : NamedPipe::Reads);
    QVERIFY(pipe.made());

    QString said;
    // Each name goes to the code that reads or writes that file, so each refusal is checked where
    // it happens.
    if (name == QLatin1String("great.dat")) {
        const RunResult result = runCheck(tmp.path(), {"01005"}, key, contest::Limits());
        QVERIFY(result.stopped);
        said = result.stopError;
    } else if (name.endsWith(QLatin1String(".ini"))) {
        said = settings::IniFile(path).loadStatus().error();
    } else if (name == QLatin1String("correct.dat")) {
        said = formats::readAnswerKey(path).status.error();
    } else if (name == QLatin1String("01009.dat")) {
        said = formats::readAnswerFile(path, formats::AnswerMarks::Normalize).status.error();
    } else {
        stats::ResultStore store;
        const resultfiles::Report report =
            name == QLatin1String("shkola.dat")     ? store.LoadShkolaFile(tmp.path())
            : name == QLatin1String("vidpovid.dat") ? store.LoadVidpovidFile(tmp.path())
                                                    : store.LoadGreatByCode(tmp.path());
        // A report's errors are joined by newlines into one text.
        said = report.errors.join(u'\n');
    }
    // replace changes the fetched copy, putting the pipe's path where the expected text has %1.
    QCOMPARE(said, error.replace(QStringLiteral("%1"), path));
}

void TestCheckingRun::placeFileEndsInsideRecord_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("pupilCodes"); // of the error rows
    // The lines past the end read empty: no class, so each record is an error row.
    QTest::newRow("one line") << QByteArray::fromHex("310d0a") << QByteArrayList{"1"};
    // Thirty-six empty lines are one whole record with nothing in it, then a second record that
    // ends after one line. This gives two error rows, the first with an empty pupil code.
    QTest::newRow("empty record, then one line")
        << QByteArray(36, '\n') + QByteArray::fromHex("320a") << QByteArrayList{"", "2"};
}

void TestCheckingRun::placeFileEndsInsideRecord() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, pupilCodes);
    AnswerKey key;
    const contest::Limits limits;
    RunState state(key, limits);
    const DataLists &lists = state.lists;
    QBuffer great;
    great.open(QIODevice::WriteOnly);
    // A record cut short is an error row, not a failure, so the call succeeds.
    QVERIFY(checkPlaceBytes(state, "01001", bytes, great));
    // Error records write nothing to great.dat.
    QCOMPARE(great.data(), QByteArray());
    QList<ErrorRow> expected;
    for (const QByteArray &code : pupilCodes) {
        ErrorRow row;
        // In a single place, the row number and the record number are equal: the second row is
        // record 2.
        row.number = int(expected.size()) + 1;
        row.placeCode = "01001";
        row.record = row.number;
        row.pupilCode = code;
        expected.append(row);
    }
    QCOMPARE(state.errors, expected);
    // The place still gets its record, with no pupils counted.
    QCOMPARE(lists.ShkolaList.count(), 1);
    QCOMPARE(lists.ShkolaList[0].PupilsTotal, 0);
}

void TestCheckingRun::resultFileCannotBeWritten_data() {
    QTest::addColumn<QString>("blocked"); // made a folder
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("notWritten");
    QTest::addColumn<bool>("listsMade");
    QTest::addColumn<QString>("error"); // %1: the blocked path
    const QString denied = QStringLiteral("File access denied");
    // With great.dat blocked, nothing is written and the lists are not made.
    QTest::newRow("great.dat") << QStringLiteral("great.dat") << QStringList()
                               << QStringList{"shkola.dat", "zadachi.dat"} << false << denied;
    // The files' bytes are made together; the first file that fails stops the rest.
    QTest::newRow("shkola.dat") << QStringLiteral("shkola.dat") << QStringList{"great.dat"}
                                << QStringList{"zadachi.dat", "baly.dat", "vidpovid.dat"} << true
                                << denied;
    QTest::newRow("zadachi.dat") << QStringLiteral("zadachi.dat")
                                 << QStringList{"great.dat", "shkola.dat"}
                                 << QStringList{"baly.dat", "vidpovid.dat"} << true << denied;
    // The distribution file has the stream's own message with the system's reason.
    QTest::newRow("vidpovid.dat")
        << QStringLiteral("vidpovid.dat") << QStringList{"shkola.dat", "zadachi.dat", "baly.dat"}
        << QStringList() << true
        << QStringLiteral("Cannot create file \"%1\". Filename refers to a directory");
}

void TestCheckingRun::resultFileCannotBeWritten() {
    QFETCH(QString, blocked);
    QFETCH(QStringList, written);
    QFETCH(QStringList, notWritten);
    QFETCH(bool, listsMade);
    QFETCH(QString, error);
    QTemporaryDir tmp;
    copyRunInput(tmp.path());
    // A folder at the file's name makes opening it for writing fail.
    QVERIFY(QDir(tmp.path()).mkdir(blocked));
    AnswerKey key;
    const RunResult result = runCheck(tmp.path(), {"01005"}, key, contest::Limits());
    QVERIFY(result.stopped);
    // replace fills the blocked path into the expected text.
    QCOMPARE(result.stopError, error.replace(QStringLiteral("%1"), tmp.filePath(blocked)));
    for (const QString &name : written)
        QVERIFY2(QFileInfo(tmp.filePath(name)).isFile(), qPrintable(name));
    for (const QString &name : notWritten)
        QVERIFY2(!QFileInfo::exists(tmp.filePath(name)), qPrintable(name));
    // The files after the failing one were written beside their places and are gone.
    QCOMPARE(
        QDir(tmp.path()).entryList({QStringLiteral("*.dat.*")}, QDir::AllEntries | QDir::Hidden),
        QStringList());
    QCOMPARE(result.started, listsMade);
    // Lists that were made hold three records: place 01005, its region and the contest.
    QCOMPARE(result.lists.ShkolaList.count(), listsMade ? 3 : 0);
}

void TestCheckingRun::emptyAndMissingPlaces() {
    // An empty place file and a chosen code whose file is gone.
    QTemporaryDir tmp;
    writeFile(tmp.filePath(QStringLiteral("01001.dat")), QByteArray());
    AnswerKey key;
    int found = 0;
    RunHooks hooks;
    hooks.placeFound = [&](const QByteArray &) { ++found; };
    const RunResult result =
        runCheck(tmp.path(), {"01001", "01002"}, key, contest::Limits(), hooks);
    QVERIFY(!result.stopped);
    // Only the place whose file exists is found.
    QCOMPARE(found, 1);
    // Both chosen codes count as chosen places.
    QCOMPARE(result.placesChosen, 2);
    // A missing file is not counted as a failure.
    QVERIFY(result.failedPlaces.isEmpty());
    // The empty place still enters the tracker, with 0 pupils.
    QCOMPARE(result.mostPupils, (Tracker{0, "01001", 1}));
    // A maximum of 0 is shown without any code.
    QCOMPARE(checking::summaryLines(result)[7], QStringLiteral("Найбільше учасників: 0"));
    // The place's zero records are written; no region and no contest record.
    QCOMPARE(fileBytes(tmp.filePath(QStringLiteral("shkola.dat"))).count("\r\n"), 38);
    // The empty place gets its record, but there is no region or contest record.
    QCOMPARE(result.lists.ShkolaList.count(), 1);
    // Zero pupils, so great.dat is made empty.
    QCOMPARE(fileBytes(tmp.filePath(QStringLiteral("great.dat"))), QByteArray());
    const FinalMessage final = finalMessageOf(result);
    QVERIFY(!final.isError);
    QCOMPARE(final.text, QStringLiteral("\n\rПеревірка проведена успішно!"));
}

void TestCheckingRun::emptyFolderDoesNothing() {
    AnswerKey key;
    key.setEntry(1, "00100");
    // An empty folder path counts as a missing key and leaves the key untouched.
    QCOMPARE(int(loadCorrectFile(QString(), key).outcome), int(KeyLoad::Missing));
    QCOMPARE(key.entry(1).toByteArray(), QByteArray("00100"));
    QVERIFY(listAnswerFiles(QString()).isEmpty());
    QCOMPARE(findAnswerFile(QString(), "01005"), QString());
    // The run on an empty folder path stops with no text and is not counted as started.
    const RunResult result = runCheck(QString(), {"01005"}, key, contest::Limits());
    QVERIFY(result.stopped);
    QVERIFY(result.stopError.isEmpty());
    QVERIFY(!result.started);
}

void TestCheckingRun::threadsGiveTheSameRun_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("3 threads") << 3;
    QTest::newRow("5 threads") << 5;
    // This row covers a limit under which no thread can be started at all.
    QTest::newRow("no thread can be started") << int(tasks::ThreadLimit::NoThreadStarts);
}

void TestCheckingRun::threadsGiveTheSameRun() {
    // Generated places of varied size: error rows of each kind, a place outside
    // the regions, one that cannot be read, one chosen twice, one missing.
    QFETCH(int, threads);
    QTemporaryDir tmp;
    // A fixed seed, so every row builds the same folder.
    std::uint32_t seed = 11;
    // A linear congruential step, seed * 1103515245 + 12345, returns bits 16 and up modulo n. For
    // example, next(5) is in 0 to 4.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    // Some of these class texts are not numbers or are out of range, so error rows of several
    // kinds appear.
    const QByteArrayList classes = {"6", "7", "8", "9", "10", "11", "9f", "10c", "", "12"};
    QByteArray key;
    for (int i = 0; i < 270; ++i)
        key += QByteArrayList{"10000", "01000", "00100", "00010", "00001"}[next(5)] + "\r\n";
    writeFile(tmp.filePath(QStringLiteral("correct.dat")), key);
    QList<QByteArray> places;
    for (int p = 0; p < 60; ++p) {
        // The code is (p % 27 + 1) * 1000 + p, padded. p = 4 gives "05004", the place whose read
        // fails, and p = 7 gives "08007".
        const QByteArray code = QByteArray::number((p % 27 + 1) * 1000 + p).rightJustified(5, '0');
        QByteArray bytes;
        // Zero to 39 pupils, so some places are empty.
        for (int u = next(40); u > 0; --u) {
            bytes += QByteArray::number(next(100000)) + "\r\nS" + QByteArray::number(next(4)) +
                     "\r\nF\r\nP\r\n" + classes[next(10)] + "\r\n";
            for (int t = 0; t < 30; ++t)
                bytes +=
                    QByteArrayList{"10000", "01000", "00000", "11000", "0100", "01x00"}[next(6)] +
                    "\r\n";
            bytes += "\r\n";
        }
        writeFile(tmp.filePath(QString::fromLatin1(code) + QStringLiteral(".dat")), bytes);
        places << code;
    }
    // places[7], "08007", is chosen a second time, and "25999" has no file.
    places << places[7] << "25999";
    AnswerKey answerKey;
    QVERIFY(loadCorrectFile(tmp.path(), answerKey).ok());
    // Each run copies the folder into its own directory, so both start from the same files.
    const auto run = [&](int count, const QString &dir, QList<int> &positions) {
        for (const QString &name : QDir(tmp.path()).entryList(QDir::Files))
            QFile::copy(tmp.filePath(name), dir + u'/' + name);
        const tasks::ThreadLimit limit(count);
        RunHooks hooks;
        // The read of 05004 fails in both runs, so the failure lists can be compared.
        hooks.readFile = [](const QString &path, QString *error) -> std::optional<QByteArray> {
            if (path.endsWith(QStringLiteral("05004.dat"))) {
                *error = QStringLiteral("I/O error 5");
                return std::nullopt;
            }
            return fileBytes(path);
        };
        hooks.beforePlace = [&](int position) { positions << position; };
        return runCheck(dir, places, answerKey, contest::Limits(), hooks);
    };
    QTemporaryDir one, many;
    QList<int> serialPositions, parallelPositions;
    const RunResult serial = run(1, one.path(), serialPositions);
    const RunResult parallel = run(threads, many.path(), parallelPositions);
    // The places are visited in the same order whatever the thread count.
    QCOMPARE(parallelPositions, serialPositions);
    QCOMPARE(serialPositions.size(), places.size());
    QVERIFY(!serial.errors.isEmpty());
    QCOMPARE(serial.failedPlaces, QList<QByteArray>{"05004"});
    QCOMPARE(parallel.errors, serial.errors);
    QCOMPARE(parallel.failedPlaces, serial.failedPlaces);
    QCOMPARE(parallel.failureTexts, serial.failureTexts);
    QCOMPARE(memoText(parallel), memoText(serial));
    for (const char *name :
         {"great.dat", "shkola.dat", "zadachi.dat", "baly.dat", "vidpovid.dat"}) {
        const QString file = QLatin1StringView(name);
        // Non-empty files, so the comparison below cannot pass on two missing files.
        QVERIFY2(!fileBytes(one.filePath(file)).isEmpty(), name);
        QVERIFY2(fileBytes(many.filePath(file)) == fileBytes(one.filePath(file)), name);
    }
}

// A pool thread that fails outside any place (memory running out as it
// starts) stops the run with "Out of memory"; nothing aborts.
void TestCheckingRun::outOfMemoryOnAPoolThread() {
    QTemporaryDir tmp;
    QList<QByteArray> places;
    // Forty places of three pupils each, with their codes collected for the run.
    writeManyPlaces(tmp.path(), 40, 3, &places);
    AnswerKey key;
    QVERIFY(loadCorrectFile(tmp.path(), key).ok());
    // Under this limit the pool's threads fail as they start, outside any place.
    const tasks::ThreadLimit failing(tasks::ThreadLimit::FailingThreads);
    const RunResult result = runCheck(tmp.path(), places, key, contest::Limits());
    QVERIFY(result.stopped);
    QCOMPARE(result.stopError, msg::outOfMemory());
}

void TestCheckingRun::shortMemoryEndsInOutOfMemory_data() {
    QTest::addColumn<int>("percent"); // of what the work adds to the start's address space
    // Rows are named like "4 %".
    for (const int percent : {4, 8, 20, 50})
        QTest::addRow("%d %%", percent) << percent;
}

// The run and the sorted files in a child process whose address space is
// limited to part of what it takes without a limit (measured once, on the
// first row): the child finishes or reports "Out of memory", and no signal
// ends it.
void TestCheckingRun::shortMemoryEndsInOutOfMemory() {
    QFETCH(int, percent);
    // Static, so the folder and the measurements outlive each row: the 1100 places are written and
    // measured only on the first row.
    static QTemporaryDir tmp;
    static long base = 0;
    static long peak = 0;
    // Returns -1 when the child does not end within 120 s, -2 when it ends abnormally (by a
    // signal, for example), and otherwise its exit code.
    const auto runChild = [&](long limitKb, QByteArray *out) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QString::fromLatin1(ChildRun), tmp.path()});
        // A limit of 0 runs the child unlimited, which is how the first measurement is taken.
        if (limitKb > 0)
            child.setChildProcessModifier([limitKb] {
                // The modifier runs in the child before it starts the program. The soft and hard
                // limits on address space are both limitKb * 1024 bytes.
                const rlimit limit{rlim_t(limitKb) * 1024, rlim_t(limitKb) * 1024};
                setrlimit(RLIMIT_AS, &limit);
            });
        child.start();
        if (!child.waitForFinished(120000))
            return -1;
        *out = child.readAllStandardOutput();
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
    };
    if (peak == 0) {
        writeManyPlaces(tmp.path(), 1100, 20, nullptr);
        QByteArray measured;
        QCOMPARE(runChild(0, &measured), 0);
        // Two numbers: the address space at the start and at its peak, in kB.
        const QList<QByteArray> sizes = measured.trimmed().split(' ');
        QCOMPARE(sizes.size(), 2);
        base = sizes[0].toLong();
        peak = sizes[1].toLong();
        QVERIFY(base > 0 && peak > base);
    }
    QByteArray ignored;
    // The start plus the row's percent of what the work added. For example, base 200000 and peak
    // 600000 at 20 % give 280000 kB.
    const int code = runChild(base + (peak - base) * percent / 100, &ignored);
    // Exit 0 or 2 passes. An exit of 3, a timeout or an abnormal end fails, with the limit and the
    // peak in the message.
    QVERIFY2(code == 0 || code == 2, qPrintable(QStringLiteral("child ended with %1 (%2 kB of %3)")
                                                    .arg(code)
                                                    .arg(base + (peak - base) * percent / 100)
                                                    .arg(peak)));
}

int main(int argc, char **argv) {
    // Child mode is chosen before QCoreApplication or QTest start, and only with exactly two
    // arguments.
    if (argc == 3 && qstrcmp(argv[1], ChildRun) == 0)
        return runUnderLimit(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestCheckingRun test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_checkingrun.moc"
