// The demo that ./run.sh opens: the generator's data as operators would have
// keyed it, the same bytes on every run, and the launcher when the register in
// the program folder is damaged.

#include "db/ApplicationsDb.h"
#include "entry/PupilCode.h"
#include "formats/AnswerFile.h"
#include "registration/Payment.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"
#include "support/Register.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Demo is the built demo tool, named by a compile-time define; SourceDir is the folder two levels
// above the test data, from which run.sh and db/schema.sql are copied for the launcher test.
const QString Demo = QStringLiteral(SOLVAR_DEMO);
const QString SourceDir = QStringLiteral(SOLVAR_TEST_DATA "/../..");

// exitCode stays -1, and both texts stay empty, when the process timed out or did not exit
// normally, so any comparison against 0 fails.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program with the given environment and, if dir is not empty, in that working
// directory, then waits up to 120 seconds. Output is read only once the process has finished.
Run run(const QString &program, const QStringList &args, const QString &dir = {},
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    Run r;
    // A hung or crashed process returns the default Run rather than a partial one.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The answer files: five digits and ".dat".
QStringList placeFiles(const QString &folder) {
    QStringList out;
    // The wildcard matches any five characters, so "nazvy.dat" matches too; the digit test on the
    // first five characters drops it, while names like "10001.dat" and "26001.dat" stay.
    for (const QString &name : QDir(folder).entryList({u"?????.dat"_qs}, QDir::Files, QDir::Name))
        if (std::all_of(name.begin(), name.begin() + 5, [](QChar ch) { return ch.isDigit(); }))
            out << name;
    return out;
}

} // namespace

class TestDemo : public QObject {
    Q_OBJECT
private slots:
    void pupilCodesCountUpAsProposed();
    void sameBytesEveryRun();
    void readsInEveryLocale_data();
    void readsInEveryLocale();
    void damagedRegister();
    void launcherOpensProgramWithDamagedRegister();
};

// Every next pupil's code is the one the entry program proposes after the
// pupil before: an operator keying the demo sheets never retypes a code.
void TestDemo::pupilCodesCountUpAsProposed() {
    // The demo fails when the register is missing, so an empty one is made in the program folder
    // before the run.
    QTemporaryDir root;
    const QString program = root.filePath(u"bin"_qs);
    QVERIFY(QDir().mkpath(program));
    QVERIFY(makeRegister(QDir(program).filePath(u"Addresses.mdb"_qs)));
    const Run r = run(Demo, {program, root.filePath(u"data"_qs)});
    QCOMPARE(r.exitCode, 0);

    const QStringList files = placeFiles(root.filePath(u"data"_qs));
    // At least 12 rather than an exact count: the demo writes one file per place and may add
    // others, such as the stray region's file.
    QVERIFY(files.size() >= 12);
    for (const QString &name : files) {
        const formats::AnswerFileContent content = formats::readAnswerFile(
            root.filePath(u"data/"_qs + name), formats::AnswerMarks::AsStored);
        QVERIFY(content.complete());
        QVERIFY2(content.records.size() >= 3, qPrintable(name));
        for (qsizetype i = 0; i < content.records.size(); ++i) {
            // A code is the place number and the pupil number, each padded to three digits. For
            // example, place 12's third pupil is "012003", so every file's first record ends in
            // "001".
            const QByteArray code = content.records[i].PupilCode.bytes();
            QVERIFY2(code.size() == 6, qPrintable(name + u' ' + QString::fromLatin1(code)));
            if (i == 0)
                QVERIFY2(code.endsWith("001"), qPrintable(name));
            else
                QCOMPARE(code, entry::NextPupilCode(content.records[i - 1].PupilCode.bytes()));
        }
    }
}

// Each run gets its own program and data folders, so the second run cannot reuse the first run's
// files. Only the data folders are compared: the settings hold each run's own data path.
void TestDemo::sameBytesEveryRun() {
    QTemporaryDir root;
    for (const char *bin : {"bin1", "bin2"}) {
        QVERIFY(QDir(root.path()).mkdir(QLatin1String(bin)));
        QVERIFY(makeRegister(root.filePath(QLatin1String(bin) + u"/Addresses.mdb"_qs)));
    }
    QCOMPARE(run(Demo, {root.filePath(u"bin1"_qs), root.filePath(u"data1"_qs)}).exitCode, 0);
    QCOMPARE(run(Demo, {root.filePath(u"bin2"_qs), root.filePath(u"data2"_qs)}).exitCode, 0);
    // Comparing the name lists first makes a file missing from one run fail as a list mismatch
    // before the bytes are compared.
    const QStringList files = QDir(root.filePath(u"data1"_qs)).entryList(QDir::Files, QDir::Name);
    QCOMPARE(QDir(root.filePath(u"data2"_qs)).entryList(QDir::Files, QDir::Name), files);
    for (const QString &name : files)
        QVERIFY2(fileBytes(root.filePath(u"data1/"_qs + name)) ==
                     fileBytes(root.filePath(u"data2/"_qs + name)),
                 qPrintable(name));
}

// The demo made in one locale opens in the other: its price reads (no error
// at start-up) and the register's amounts are numbers (no red field).
void TestDemo::readsInEveryLocale_data() {
    // made is the locale string given to the demo process through its environment; read is the
    // QLocale set as this process's default while the result is read back.
    QTest::addColumn<QString>("made");
    QTest::addColumn<QLocale>("read");
    const QLocale c = QLocale::c();
    const QLocale uk(QLocale::Ukrainian, QLocale::Ukraine);
    QTest::newRow("made under C, read under uk_UA") << u"C.UTF-8"_qs << uk;
    QTest::newRow("made under uk_UA, read under C") << u"uk_UA.UTF-8"_qs << c;
    QTest::newRow("made under uk_UA, read under uk_UA") << u"uk_UA.UTF-8"_qs << uk;
}

void TestDemo::readsInEveryLocale() {
    QFETCH(QString, made);
    QFETCH(QLocale, read);
    QTemporaryDir root;
    const QString program = root.filePath(u"bin"_qs);
    QVERIFY(QDir().mkpath(program));
    const QString mdb = QDir(program).filePath(u"Addresses.mdb"_qs);
    QVERIFY(makeRegister(mdb));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four variables are set, so whichever one the demo's locale lookup consults, it finds
    // made.
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"})
        env.insert(QLatin1String(name), made);
    QCOMPARE(run(Demo, {program, root.filePath(u"data"_qs)}, {}, env).exitCode, 0);

    // The previous default is kept so that it can be restored. Faults are collected rather than
    // checked one by one, so the restore below runs even when the checks fail.
    const QLocale before;
    QLocale::setDefault(read);
    const settings::IniFile ini(QDir(program).filePath(statsettings::fileName()));
    const statsettings::PriceSetting price = statsettings::readPrice(ini);
    db::ApplicationsDb db(mdb, true);
    const auto names = db.namesOfSchools();
    QStringList faults;
    if (!price.status.ok())
        faults << price.status.error();
    if (!names || names->isEmpty())
        faults << u"no register rows"_qs;
    // When the register could not be read, the loop runs over an empty list; the fault has already
    // been recorded above.
    for (const db::ApplicationName &name : names ? *names : QList<db::ApplicationName>()) {
        const auto row = db.application(name.CodeOfPlace, name.CodeOfRegion);
        // A missing or empty row is reported by its school's name.
        if (!row || !*row) {
            faults << name.NameOfSchool;
            continue;
        }
        // Both the amount to pay and the amount paid must parse under the read locale. The demo
        // keeps them whole, since its price is 12, so no decimal separator is involved.
        const registration::DebtView view = registration::debtOf((**row)[db::ApplicationRow::Pay],
                                                                 (**row)[db::ApplicationRow::Paid]);
        if (!view.payValid || !view.paidValid)
            faults << (**row)[db::ApplicationRow::Pay] + u" / "_qs +
                          (**row)[db::ApplicationRow::Paid];
    }
    // The default locale is restored before the verdict, so a failing row does not leave the read
    // locale in place for later tests.
    QLocale::setDefault(before);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A register that is no database is left alone; the data and the settings are
// made all the same, and the message says how to get the demo register back.
void TestDemo::damagedRegister() {
    QTemporaryDir root;
    const QString program = root.filePath(u"bin"_qs);
    const QString mdb = QDir(program).filePath(u"Addresses.mdb"_qs);
    QVERIFY(QDir().mkpath(program));
    // The register is 1400 bytes of plain text, which the database layer rejects as not being a
    // database.
    const QByteArray damaged = QByteArray("not a register").repeated(100);
    QVERIFY(writeFile(mdb, damaged));
    const Run r = run(Demo, {program, root.filePath(u"data"_qs)});
    QVERIFY(r.exitCode > 0);
    QVERIFY2(r.err.contains(u"file is not a database"_qs), qPrintable(r.err));
    QVERIFY2(r.err.contains(u"delete "_qs + mdb), qPrintable(r.err));
    // The damaged register must come back byte for byte: the demo reports the problem but never
    // removes or overwrites the file.
    QCOMPARE(fileBytes(mdb), damaged);
    // The settings and the data are still made, because the demo writes them before it opens the
    // register.
    QVERIFY(QFile::exists(QDir(program).filePath(u"SolvarStat.ini"_qs)));
    QVERIFY(QFile::exists(QDir(program).filePath(u"SolvarAnswer2004.ini"_qs)));
    QVERIFY(placeFiles(root.filePath(u"data"_qs)).size() >= 12);
}

// ./run.sh in a copy of the tree whose set-up and build do nothing and whose
// workstation only says that it started, and where: a damaged register does
// not stop the launcher before the program opens, and the program starts in
// the program folder with the blank application form beside it.
void TestDemo::launcherOpensProgramWithDamagedRegister() {
    QTemporaryDir tree;
    // Turns a path relative to the copied tree into an absolute one.
    const auto path = [&tree](const char *relative) {
        return tree.filePath(QString::fromLatin1(relative));
    };
    for (const char *dir : {"scripts", "db", "build/bin", "build/tools", "build/forms"})
        QVERIFY(QDir().mkpath(path(dir)));
    QVERIFY(QFile::copy(SourceDir + u"/run.sh"_qs, path("run.sh")));
    QVERIFY(QFile::copy(SourceDir + u"/db/schema.sql"_qs, path("db/schema.sql")));
    QVERIFY(QFile::copy(Demo, path("build/tools/solvar-demo")));
    // The set-up and build stubs just exit 0, so the launcher goes on to the demo step without
    // installing or compiling anything.
    const QByteArray nothing = "#!/usr/bin/env bash\nexit 0\n";
    QVERIFY(writeFile(path("scripts/setup.sh"), nothing));
    QVERIFY(writeFile(path("scripts/build.sh"), nothing));
    // The workstation stub prints a marker and then its working directory, resolved through links
    // by -P; the check below compares that against the canonical path for the same reason.
    QVERIFY(writeFile(path("build/bin/SolvarStat2004"),
                      "#!/usr/bin/env bash\necho \"workstation started\"\npwd -P\n"));
    const QByteArray blank = "BM the blank form";
    QVERIFY(writeFile(path("build/forms/zaja.bmp"), blank));
    // The stubs are written without the execute bit, and the copies may lack it too, so it is
    // added for the owner on each.
    for (const char *exe : {"run.sh", "scripts/setup.sh", "scripts/build.sh",
                            "build/bin/SolvarStat2004", "build/tools/solvar-demo"})
        QVERIFY(QFile::setPermissions(path(exe),
                                      QFile::permissions(path(exe)) | QFileDevice::ExeOwner));
    QVERIFY(writeFile(path("build/bin/Addresses.mdb"), QByteArray("damaged").repeated(200)));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_qs, u":99"_qs);
    const Run r = run(u"bash"_qs, {path("run.sh")}, tree.path(), env);
    QCOMPARE(r.exitCode, 0);
    // The output must be exactly the marker and build/bin. This shows that the program ran, and
    // ran inside the program folder, even though the register was damaged.
    QCOMPARE(r.out.trimmed(),
             u"workstation started\n"_qs + QDir(path("build/bin")).canonicalPath());
    // The blank form must have been copied from build/forms next to the program unchanged.
    QCOMPARE(fileBytes(path("build/bin/zaja.bmp")), blank);
    QVERIFY2(r.err.contains(u"file is not a database"_qs), qPrintable(r.err));
    QVERIFY2(r.err.contains(u"delete "_qs + path("build/bin/Addresses.mdb")), qPrintable(r.err));
    QVERIFY2(r.err.contains(u"opening SolvarStat2004 anyway"_qs), qPrintable(r.err));
}

// The tests run under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
