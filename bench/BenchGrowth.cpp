#include "BenchGrowth.h"

#include "BenchOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Runs this program with the arguments; its standard output, or nothing when
// it failed.
std::optional<QByteArray> runSelf(const QStringList &args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QCoreApplication::applicationFilePath(), args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        err(QString::fromUtf8(process.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

bool makeFolder(const QString &folder, int places, int pupils) {
    if (QFileInfo(QDir(folder).filePath(QStringLiteral("correct.dat"))).isFile())
        return true;
    return runSelf({QStringLiteral("generate"), folder, QStringLiteral("--places"),
                    QString::number(places), QStringLiteral("--pupils"), QString::number(pupils)})
        .has_value();
}

// The same answer files named "NNNNN.DAT".
bool makeUpperCaseCopy(const QString &from, const QString &to) {
    if (QFileInfo(QDir(to).filePath(QStringLiteral("correct.dat"))).isFile())
        return true;
    if (!QDir().mkpath(to))
        return false;
    const QStringList names = QDir(from).entryList({QStringLiteral("?????.dat")}, QDir::Files);
    for (const QString &name : names)
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name.left(5) + ".DAT")))
            return false;
    return QFile::copy(QDir(from).filePath(QStringLiteral("correct.dat")),
                       QDir(to).filePath(QStringLiteral("correct.dat")));
}

// The median time of `check` on the folder, from its "checked N pupils in S s".
std::optional<double> timeCheck(const QString &folder, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const std::optional<QByteArray> output = runSelf({QStringLiteral("check"), folder});
        if (!output)
            return std::nullopt;
        const QList<QByteArray> words = output->trimmed().split('\n').last().split(' ');
        bool ok = false;
        const double seconds = words.size() >= 2 ? words[words.size() - 2].toDouble(&ok) : 0;
        if (!ok)
            return std::nullopt;
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void print(const QString &line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

} // namespace

int benchGrowth(const QString &dir, int pupils, int runs) {
    const QString small = QDir(dir).filePath(QStringLiteral("places500-%1").arg(pupils));
    const QString large = QDir(dir).filePath(QStringLiteral("places4000-%1").arg(pupils));
    const QString upper = large + QStringLiteral("-upper");
    if (!makeFolder(small, 500, pupils) || !makeFolder(large, 4000, pupils) ||
        !makeUpperCaseCopy(large, upper)) {
        err(QStringLiteral("cannot make the folders in %1").arg(dir));
        return 1;
    }
    const std::optional<double> tSmall = timeCheck(small, runs);
    const std::optional<double> tLarge = timeCheck(large, runs);
    const std::optional<double> tUpper = timeCheck(upper, runs);
    if (!tSmall || !tLarge || !tUpper)
        return 1;
    const auto s = [](double v) { return QString::number(v, 'f', 3); };
    print(QStringLiteral("check, 500 places\t%1 s").arg(s(*tSmall)));
    print(QStringLiteral("check, 4000 places\t%1 s").arg(s(*tLarge)));
    print(QStringLiteral("check, 4000 places *.DAT\t%1 s").arg(s(*tUpper)));
    print(QStringLiteral("4000 / 500 places\t%1\t(in step with the places: 8)")
              .arg(s(*tLarge / *tSmall)));
    print(QStringLiteral("*.DAT / *.dat\t%1\t(the same: 1)").arg(s(*tUpper / *tLarge)));
    return 0;
}
