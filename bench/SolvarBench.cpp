// solvar-bench: makes a contest's worth of answer files and times the checking
// run on them.
//
//   solvar-bench generate DIR --places N --pupils M [--seed S]
//       writes N answer files of M pupils each and a correct.dat into DIR,
//       the same bytes for the same seed.
//   solvar-bench check DIR [--settings FILE]
//       does what the workstation does after ">>" and "Перевірка" on DIR, then
//       sorts great.dat into great1.dat and great2.dat (both at once; the
//       pupils tab makes the one it needs).
//       Standard output: the eleven summary lines, one "error" line per error
//       row, one "failed" line per place that could not be checked (its code
//       and why), and "checked N pupils in S s"; messages go to standard
//       error. A place file that cannot be read is such a place: the other
//       places are still checked. Exit status 1 when a place could not be
//       checked or a file the command writes (great.dat, the four statistics
//       files, great1.dat, great2.dat) was not written whole or shkola.dat
//       does not read back; 0 otherwise (error rows of the sheets are
//       results, not failures).
//   solvar-bench window DIR
//       the same run done by the real main window offscreen (BenchWindow.h).
//   solvar-bench growth DIR [--pupils M] [--runs N]
//       times `check` at two sizes and with upper-case names and prints the
//       ratios (BenchGrowth.h).
//   solvar-bench clipboard N
//       times the reading of clipboard documents padded with N elements or
//       carrying N attributes (BenchClipboard.h).
//   solvar-bench tabs DIR [--settings FILE]
//       after `check DIR`: times what each statistics page builds on its first
//       visit, in the order of the tab bar, and prints "<page>\t<ms>" a line.
//       Exit status 0 when every page was built, 1 otherwise.
//   solvar-bench export DIR classes|schools|pupils [options]
//       after `check DIR`: writes the text export of a table for a choice
//       (see BenchExport.h) and prints "<file name>\t<ms>".
//   solvar-bench report DIR classes|schools|pupils|summary --pdf FILE [--settings FILE]
//                [--db FILE] [--order code|pupils|average] [--by-class] [--by-region]
//                [--place CODE] [--specials] [--winners] [--group]
//       after `check DIR`: prints the class or school table, or the pupil list
//       of a place with its summary page (or the summary alone), as its print
//       button does into a PDF at 600 dpi on A4 in the print font of the
//       settings file (the designed one without it), institution names from the
//       register FILE. `--order` and `--by-class` are the classes table's;
//       `--place` (required) and the three filters the pupils page's.
//       Prints "<pdf>\t<pages> pages\t<rows> rows\t<ms> ms". Needs Qt Gui: it
//       runs on the offscreen platform unless QT_QPA_PLATFORM names another.
//   solvar-bench report forms --region R --db FILE --pdf FILE [--form FILE]
//                [--settings FILE]
//       prints the application forms of region R as "Друк по області" does to
//       a file (see BenchForms.h); prints "<pdf>\t<forms> forms\t<ms> ms".

#include "BenchClipboard.h"
#include "BenchExport.h"
#include "BenchForms.h"
#include "BenchGrowth.h"
#include "BenchOutput.h"
#include "BenchReport.h"
#include "BenchTabs.h"
#include "BenchWindow.h"
#include "samples/SampleData.h"
#include "stats/ResultStore.h"

#include "checking/AnswerFiles.h"
#include "checking/AnswerKey.h"
#include "checking/CheckingRun.h"
#include "contest/Records.h"
#include "contest/Vocabulary.h"
#include "formats/ResultFiles.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/TextWriter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

namespace {

void out(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

int usage() {
    err(QStringLiteral(
            "usage: solvar-bench generate DIR --places N --pupils M [--seed S]\n"
            "       solvar-bench check DIR [--settings FILE]\n"
            "       solvar-bench window DIR\n"
            "       solvar-bench growth DIR [--pupils M] [--runs N]\n"
            "       solvar-bench clipboard N\n"
            "       solvar-bench tabs DIR [--settings FILE]\n"
            "       solvar-bench report DIR classes|schools --pdf FILE [--settings FILE]\n"
            "                    [--db FILE] [--order code|pupils|average] [--by-class]\n"
            "                    [--by-region]\n"
            "       solvar-bench report forms --region R --db FILE --pdf FILE [--form FILE]\n"
            "                    [--settings FILE]\n"
            "       solvar-bench report DIR pupils|summary --place CODE --pdf FILE\n"
            "                    [--settings FILE] [--db FILE] [--specials] [--winners] [--group]\n"
            "           (report needs Qt Gui; it runs on the offscreen platform; pupils prints\n"
            "           the list and its summary page, summary the summary page alone)\n") +
        benchExportUsage());
    return 2;
}

int generate(const QString &dir, int places, int pupils, std::uint64_t seed) {
    static const char *const classes[] = {"6",  "7",   "8",   "9",  "10",  "11",
                                          "9ф", "10ф", "11ф", "9Ф", "10c", "11 клас"};
    QList<QByteArray> classList;
    for (const char *klas : classes)
        classList.append(cp1251::lit(klas));

    if (!QDir().mkpath(dir)) {
        err(QStringLiteral("cannot create %1").arg(dir));
        return 1;
    }
    samples::Random random(seed);
    const samples::Names &names = samples::Names::get();

    QList<QByteArray> key;
    if (QString error; !samples::writeRandomKey(random, dir, key, &error)) {
        err(error);
        return 1;
    }

    for (int p = 0; p < places; ++p) {
        const int region = p % contest::RegionCount + 1;
        const int number = p / contest::RegionCount + 1;
        const QByteArray code = contest::PlaceCode(region, number);
        // A place's pupils are of a similar strength; pupils differ within it.
        const int placeSkill = 35 + random.below(40);
        text::TextWriter file;
        file.reserve(static_cast<qsizetype>(pupils) * 260);
        for (int u = 0; u < pupils; ++u) {
            file.line(code.right(3) + contest::ZeroPad3(u + 1).right(3) +
                      QByteArray::number(region % 10) + QByteArray::number(u % 10));
            const samples::Person person = names.person(random);
            file.line(person.surname);
            file.line(person.firstName);
            file.line(person.patronymic);
            const int klas = random.chance(97) ? random.below(9) : 9 + random.below(3);
            file.line(classList[klas]);
            const int classIndex = contest::ClassIndexOf(
                contest::NormalizeClassName(classList[klas]).left(contest::KlasCapacity));
            const int skill = std::min(98, placeSkill + random.below(40) - 15);
            for (int t = 1; t <= contest::TaskCount; ++t) {
                const int roll = random.below(100);
                if (roll < skill - (t - 1))
                    file.line(key[(classIndex - 1) * contest::TaskCount + t - 1]);
                else if (roll < skill - (t - 1) + 15)
                    file.line("00000");
                else
                    file.line(samples::singleMark(random.below(5)));
            }
            file.empty();
        }
        if (text::Status s = fileio::replace(
                fileio::join(dir, QString::fromLatin1(code) + QStringLiteral(".dat")),
                file.bytes());
            !s) {
            err(s.error());
            return 1;
        }
    }
    return 0;
}

// The peak memory of this process so far ("VmHWM" of Linux), or "?".
QString peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return QString::fromLatin1(line.mid(6).simplified());
    return QStringLiteral("?");
}

QString cell(const QByteArray &bytes) {
    return cp1251::decode(bytes);
}

int check(const QString &dir, const QString &settingsPath) {
    QElapsedTimer timer;
    timer.start();

    contest::Limits limits;
    if (!settingsPath.isEmpty() && QFileInfo(settingsPath).isFile()) {
        const settings::IniFile ini(settingsPath);
        if (!ini.loadStatus())
            err(ini.loadStatus().error());
        limits = statsettings::readLimits(ini);
    }

    const QList<QByteArray> places = checking::listAnswerFiles(dir);
    checking::AnswerKey key;
    if (const checking::KeyLoad load = checking::loadCorrectFile(dir, key); !load.ok())
        err(load.message);
    if (places.isEmpty())
        return 0;

    checking::RunResult result = checking::runCheck(dir, places, key, limits);
    if (result.stopped) {
        err(result.stopError);
        return 1;
    }
    bool failed = !result.failedPlaces.isEmpty();
    {
        // What the checking page does with the run's lists.
        stats::ResultStore lists;
        lists.ShkolaList = std::move(result.lists.ShkolaList);
        lists.ZadachiList = std::move(result.lists.ZadachiList);
        lists.BalyList = std::move(result.lists.BalyList);
        lists.VidpovidList = std::move(result.lists.VidpovidList);
        lists.markStale();
        for (const QString &line : lists.LoadShkolaFile(dir).errors) {
            err(line);
            failed = true;
        }
    }
#ifdef __GLIBC__
    // The lists' many small records are freed; their pages go back to the
    // system before the sorted files take the pupils' memory.
    malloc_trim(0);
#endif

    const QStringList summary = checking::summaryLines(result);
    for (const QString &line : summary)
        out(line);
    for (const checking::ErrorRow &row : result.errors)
        out(QStringList{QStringLiteral("error"), QString::number(row.number), cell(row.placeCode),
                        QString::number(row.record), cell(row.pupilCode), cell(row.surname),
                        cell(row.firstName), cell(row.klas)}
                .join(QLatin1Char('\t')));
    for (qsizetype i = 0; i < result.failedPlaces.size(); ++i)
        out(QStringLiteral("failed\t") + QString::fromLatin1(result.failedPlaces[i]) +
            QLatin1Char('\t') + result.failureTexts.value(i));
    err(checking::finalMessageOf(result).text);

    const qint64 runNs = timer.nsecsElapsed();
    const QString runPeak = peakMemory();
    // The pupils tab sorts great.dat into the file it needs on demand; the
    // bench makes both at once.
    for (const QString &line : resultfiles::makeGreatSortedFiles(dir).errors) {
        err(line);
        failed = true;
    }

    const auto seconds = [](qint64 ns) {
        return QString::number(static_cast<double>(ns) / 1e9, 'f', 3);
    };
    err(QStringLiteral("run %1 s (peak %2), sorted files %3 s (peak %4)")
            .arg(seconds(runNs), runPeak, seconds(timer.nsecsElapsed() - runNs), peakMemory()));
    out(QStringLiteral("checked %1 pupils in %2 s")
            .arg(result.pupils)
            .arg(seconds(timer.nsecsElapsed())));
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    fileio::ignoreFileSizeSignal();
    // The printed report and the window draw with Qt Gui, without a screen.
    const bool gui =
        argc > 1 && (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "window") == 0);
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = gui ? std::make_unique<QApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = app->arguments().mid(1);
    if (args.size() < 2)
        return usage();
    const QString command = args[0];
    const QString dir = args[1];

    auto option = [&](const QString &name) -> QString {
        const qsizetype i = args.indexOf(name);
        return i >= 2 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    auto number = [&](const QString &name, std::uint64_t fallback, bool required,
                      bool *ok) -> std::uint64_t {
        const QString text = option(name);
        if (text.isEmpty()) {
            *ok = !required;
            return fallback;
        }
        return text.toULongLong(ok);
    };

    if (command == QStringLiteral("generate")) {
        bool ok1 = false, ok2 = false, ok3 = false;
        const std::uint64_t places = number(QStringLiteral("--places"), 0, true, &ok1);
        const std::uint64_t pupils = number(QStringLiteral("--pupils"), 0, true, &ok2);
        const std::uint64_t seed = number(QStringLiteral("--seed"), 2004, false, &ok3);
        if (!ok1 || !ok2 || !ok3 || places > 25 * 999 || pupils > 100000)
            return usage();
        return generate(dir, static_cast<int>(places), static_cast<int>(pupils), seed);
    }
    if (command == QStringLiteral("check"))
        return check(dir, option(QStringLiteral("--settings")));
    if (command == QStringLiteral("window"))
        return benchWindow(dir);
    if (command == QStringLiteral("growth")) {
        bool ok1 = false, ok2 = false;
        const std::uint64_t pupils = number(QStringLiteral("--pupils"), 250, false, &ok1);
        const std::uint64_t runs = number(QStringLiteral("--runs"), 3, false, &ok2);
        if (!ok1 || !ok2 || pupils < 1 || pupils > 100000 || runs < 1 || runs > 100)
            return usage();
        return benchGrowth(dir, static_cast<int>(pupils), static_cast<int>(runs));
    }
    if (command == QStringLiteral("clipboard")) {
        bool ok = false;
        const int count = dir.toInt(&ok);
        if (!ok || count < 0 || count > 10000000)
            return usage();
        return benchClipboard(count);
    }
    if (command == QStringLiteral("tabs"))
        return benchTabs(dir, option(QStringLiteral("--settings")));
    if (command == QStringLiteral("export"))
        return benchExport(args.mid(1));
    if (command == QStringLiteral("report") && dir == QStringLiteral("forms")) {
        const int status = benchForms(args.mid(2));
        return status == 2 ? usage() : status;
    }
    if (command == QStringLiteral("report") && args.size() >= 3) {
        const int status = benchReport(dir, args[2], args.mid(3));
        return status == 2 ? usage() : status;
    }
    return usage();
}
