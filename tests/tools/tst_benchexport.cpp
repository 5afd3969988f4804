// solvar-bench export as a contest office's script runs it: a table whose
// shkola.dat fails to read part way is not written, the older export stays,
// and the command fails with the read error.

#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Bench = QStringLiteral(SOLVAR_BENCH);

} // namespace

class TestBenchExport : public QObject {
    Q_OBJECT
private slots:
    void failedReadWritesNothing_data();
    void failedReadWritesNothing();
};

void TestBenchExport::failedReadWritesNothing_data() {
    QTest::addColumn<QStringList>("args"); // after DIR
    QTest::addColumn<QString>("file");
    QTest::newRow("classes") << QStringList{"classes"} << QStringLiteral("klasy.txt");
    QTest::newRow("classes by pupils")
        << QStringList{"classes", "--order", "pupils"} << QStringLiteral("klasy.txt");
    QTest::newRow("schools") << QStringList{"schools"} << QStringLiteral("shkoly.txt");
}

void TestBenchExport::failedReadWritesNothing() {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QTemporaryDir dir;
    QVERIFY(copyRunResults(dir.path()));
    // The first record whole, then a damaged number.
    const QString shkola = dir.filePath(QStringLiteral("shkola.dat"));
    const QByteArray good = fileBytes(shkola);
    QVERIFY(writeFile(shkola, good.left(good.indexOf("\r\n\r\n") + 4) + "01006\r\n2O\r\n"));
    QVERIFY(writeFile(dir.filePath(file), "older table\r\n"));

    QProcess bench;
    bench.start(Bench, QStringList{QStringLiteral("export"), dir.path()} + args);
    QVERIFY(bench.waitForFinished(60000));
    QCOMPARE(bench.exitStatus(), QProcess::NormalExit);
    QCOMPARE(bench.exitCode(), 1);
    QVERIFY(QString::fromUtf8(bench.readAllStandardError()).contains(u"Invalid numeric input"));
    QCOMPARE(fileBytes(dir.filePath(file)), QByteArray("older table\r\n"));
}

QTEST_GUILESS_MAIN(TestBenchExport)
#include "tst_benchexport.moc"
