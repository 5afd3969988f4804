// scripts/setup.sh on a machine where packages are missing, run by a user who
// is not root: without sudo it names the commands to run as root, with the
// whole list of what is missing, and stops before it tries anything; with
// sudo it installs through it. The system's tools are stood in for by small
// scripts on the PATH.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Script = QStringLiteral(SOLVAR_TEST_DATA "/../../scripts/setup.sh");

// An executable script `name` in `dir`.
bool stub(const QString &dir, const QString &name, const QByteArray &body) {
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    return f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
}

} // namespace

class TestSetupScript : public QObject {
    Q_OBJECT
private slots:
    void notRoot_data();
    void notRoot();
};

void TestSetupScript::notRoot_data() {
    QTest::addColumn<bool>("sudo");
    QTest::addColumn<bool>("localeMissing");
    QTest::newRow("no sudo") << false << false;
    QTest::newRow("no sudo, no Ukrainian locale") << false << true;
    QTest::newRow("sudo") << true << false;
}

void TestSetupScript::notRoot() {
    QFETCH(bool, sudo);
    QFETCH(bool, localeMissing);
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString log = bin.filePath(QStringLiteral("log"));
    // A user, not root; every package missing but poppler-utils.
    QVERIFY(stub(bin.path(), QStringLiteral("id"), "echo 1000"));
    QVERIFY(stub(bin.path(), QStringLiteral("dpkg-query"),
                 "for a; do p=$a; done\n"
                 "[ \"$p\" = poppler-utils ] && echo 'install ok installed' && exit 0\n"
                 "exit 1"));
    QVERIFY(stub(bin.path(), QStringLiteral("locale"),
                 localeMissing ? QByteArray("echo C.utf8") : QByteArray("echo uk_UA.utf8")));
    QVERIFY(stub(bin.path(), QStringLiteral("apt-get"), "echo \"apt-get $*\" >> " + log.toUtf8()));
    if (sudo)
        QVERIFY(stub(bin.path(), QStringLiteral("sudo"),
                     "echo \"sudo $1\" >> " + log.toUtf8() + "\n\"$@\""));
    QVERIFY(QFile::link(QStringLiteral("/bin/grep"), bin.filePath(QStringLiteral("grep"))));

    QProcess p;
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), bin.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/bash"), {Script});
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QFile logFile(log);
    const QString done =
        logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();
    if (sudo) {
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(done.startsWith(QStringLiteral("sudo apt-get\napt-get update")), qPrintable(done));
        return;
    }
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(done, QString()); // nothing tried
    QVERIFY2(!err.contains(QStringLiteral("command not found")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Run as root:\n  apt-get update && apt-get install -y "
                                         "cmake g++ make qt6-base-dev")),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral(" qt6-translations-l10n sqlite3 locales ")),
             qPrintable(err));
    QCOMPARE(err.contains(QStringLiteral("locale-gen")), localeMissing);
    QVERIFY(err.contains(QStringLiteral("then run scripts/setup.sh again.")));
}

QTEST_GUILESS_MAIN(TestSetupScript)
#include "tst_setupscript.moc"
