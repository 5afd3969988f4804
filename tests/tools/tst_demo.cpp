// The demo that ./run.sh opens: the generator's data as operators would have
// keyed it, the same bytes on every run, and the launcher when the register in
// the program folder is damaged.

#include "entry/PupilCode.h"
#include "formats/AnswerFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QString Demo = QStringLiteral(SOLVAR_DEMO);
const QString SourceDir = QStringLiteral(SOLVAR_TEST_DATA "/../..");

// An empty register made from the repository's schema, as the set-up does.
bool makeRegister(const QString &path) {
    QFile schema(SourceDir + QStringLiteral("/db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), u"demo"_qs);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : QString::fromUtf8(schema.readAll()).split(u';'))
            if (sql.contains(u"CREATE"_qs))
                ok = QSqlQuery(db).exec(sql) && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(u"demo"_qs);
    return ok;
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &args, const QString &dir = {},
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    Run r;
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
};

// Every next pupil's code is the one the entry program proposes after the
// pupil before: an operator keying the demo sheets never retypes a code.
void TestDemo::pupilCodesCountUpAsProposed() {
    QTemporaryDir root;
    const QString program = root.filePath(u"bin"_qs);
    QVERIFY(QDir().mkpath(program));
    QVERIFY(makeRegister(QDir(program).filePath(u"Addresses.mdb"_qs)));
    const Run r = run(Demo, {program, root.filePath(u"data"_qs)});
    QCOMPARE(r.exitCode, 0);

    const QStringList files = placeFiles(root.filePath(u"data"_qs));
    QVERIFY(files.size() >= 12);
    for (const QString &name : files) {
        const AnswerFileContent content =
            ReadAnswerFile(root.filePath(u"data/"_qs + name), AnswerMarks::AsStored);
        QVERIFY(content.complete());
        QVERIFY2(content.records.size() >= 3, qPrintable(name));
        for (qsizetype i = 0; i < content.records.size(); ++i) {
            const QByteArray code = content.records[i].PupilCode.bytes();
            QVERIFY2(code.size() == 6, qPrintable(name + u' ' + QString::fromLatin1(code)));
            if (i == 0)
                QVERIFY2(code.endsWith("001"), qPrintable(name));
            else
                QCOMPARE(code, NextPupilCode(content.records[i - 1].PupilCode.bytes()));
        }
    }
}

void TestDemo::sameBytesEveryRun() {
    QTemporaryDir root;
    for (const char *bin : {"bin1", "bin2"}) {
        QVERIFY(QDir(root.path()).mkdir(QLatin1String(bin)));
        QVERIFY(makeRegister(root.filePath(QLatin1String(bin) + u"/Addresses.mdb"_qs)));
    }
    QCOMPARE(run(Demo, {root.filePath(u"bin1"_qs), root.filePath(u"data1"_qs)}).exitCode, 0);
    QCOMPARE(run(Demo, {root.filePath(u"bin2"_qs), root.filePath(u"data2"_qs)}).exitCode, 0);
    const QStringList files = QDir(root.filePath(u"data1"_qs)).entryList(QDir::Files, QDir::Name);
    QCOMPARE(QDir(root.filePath(u"data2"_qs)).entryList(QDir::Files, QDir::Name), files);
    for (const QString &name : files)
        QVERIFY2(fileBytes(root.filePath(u"data1/"_qs + name)) ==
                     fileBytes(root.filePath(u"data2/"_qs + name)),
                 qPrintable(name));
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
