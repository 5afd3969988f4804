// solvar-bench check as a contest office's script runs it: its exit status
// says whether every place was checked and every file it writes was written
// whole; error rows of the sheets are results, not failures. A file-size
// limit fails the writes instead of ending the program.

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

namespace {

const QString Bench = QStringLiteral(SOLVAR_BENCH);
const QString RunInput = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/input");

} // namespace

class TestBenchCheck : public QObject {
    Q_OBJECT
private slots:
    void exitStatus_data();
    void exitStatus();
};

void TestBenchCheck::exitStatus_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // on standard error
    QTest::newRow("error rows only") << QString() << 0 << QStringLiteral("Кількість помилок: ");
    // A sparse file: too large to be read, and it takes no disk space.
    QTest::newRow("a place cannot be read") << QStringLiteral("02001.dat over 1 GiB") << 1
                                            << QStringLiteral("Не вдалося перевірити: 02001");
    QTest::newRow("great1.dat cannot be written")
        << QStringLiteral("great1.dat a folder") << 1 << QStringLiteral("File access denied");
    QTest::newRow("a file-size limit")
        << QStringLiteral("ulimit -f 1") << 1 << QStringLiteral("Disk full");
}

void TestBenchCheck::exitStatus() {
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir dir;
    for (const QString &name : QDir(RunInput).entryList(QDir::Files))
        QVERIFY(QFile::copy(RunInput + u'/' + name, dir.filePath(name)));
    QProcess bench;
    if (fault == QLatin1String("02001.dat over 1 GiB")) {
        QFile file(dir.filePath(QStringLiteral("02001.dat")));
        QVERIFY(file.resize((qint64(1) << 30) + 1));
    } else if (fault == QLatin1String("great1.dat a folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("great1.dat")));
    } else if (fault == QLatin1String("ulimit -f 1")) {
        bench.setChildProcessModifier([] {
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    bench.start(Bench, {QStringLiteral("check"), dir.path()});
    QVERIFY(bench.waitForFinished(120000));
    QCOMPARE(bench.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromUtf8(bench.readAllStandardError());
    QVERIFY2(errors.contains(said), qPrintable(errors));
    QCOMPARE(bench.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(TestBenchCheck)
#include "tst_benchcheck.moc"
