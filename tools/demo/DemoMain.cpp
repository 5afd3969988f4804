// solvar-demo PROGRAM_FOLDER DATA_FOLDER
//
// Prepares the demo that ./run.sh opens: a data folder with the answer files of
// a dozen places in several regions (a few faulty sheets among them, so the
// error tab has rows), the answer key and nazvy.dat; and in the program folder
// the settings of the workstation and the entry program and demo applications
// in the register. Everything comes from a fixed seed, so every machine gets the
// same bytes. A file that already exists is left as it is; the register must
// exist (the set-up scripts make it from db/schema.sql).
//
// Pupil codes have six characters, as operators key them: the place's number
// within its region, then the pupil's number counted from 001, so the entry
// program's proposal for the next sheet is always the next pupil's code.

#include "samples/SampleData.h"

#include "contest/Vocabulary.h"
#include "db/ApplicationsDb.h"
#include "formats/NazvyFile.h"
#include "registration/Payment.h"
#include "settings/IniFile.h"
#include "settings/StatSettings.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/TextWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using db::ApplicationRow;
using text::Status;

namespace {

struct DemoPlace {
    int region;
    int place;
    int pupils;
};

const DemoPlace kPlaces[] = {
    {10, 1, 28},  {10, 2, 24}, {10, 5, 19}, {13, 3, 30}, {13, 7, 22}, {20, 1, 27},
    {20, 12, 25}, {15, 4, 26}, {1, 2, 18},  {25, 9, 21}, {7, 1, 23},  {9, 3, 20},
};

// Institutions in the register only (no answer files): several to a region, so
// the next free place number has something to count, and a region whose place
// numbers reach 999, where none is proposed.
const DemoPlace kRegisterOnly[] = {
    {10, 3, 0}, {10, 4, 0}, {10, 8, 0}, {13, 1, 0},  {13, 2, 0}, {20, 2, 0},
    {20, 5, 0}, {5, 1, 0},  {5, 2, 0},  {5, 999, 0}, {14, 1, 0}, {14, 6, 0},
};

// GENERAL / Price of the demo settings. The programs read the price and the
// amounts with the decimal separator of the locale they run in: a whole price
// (and so whole amounts, half of which is whole too) reads in every locale,
// whichever locale made the demo.
constexpr float kPrice = 12.0f;

int fail(const QString &text) {
    std::fprintf(stderr, "solvar-demo: %s\n", text.toUtf8().constData());
    return 1;
}

QByteArray u(const char *utf8) {
    return cp1251::lit(utf8);
}

// The institution of a place, the same in nazvy.dat and in the register.
QByteArray institutionOf(const DemoPlace &p) {
    samples::Random random(std::uint64_t(p.region) * 1000 + std::uint64_t(p.place));
    return samples::Names::get().institution(random, p.place);
}

// The code of the n-th pupil (from 1) of a place.
QByteArray pupilCode(int place, int n) {
    return contest::ZeroPad3(place) + contest::ZeroPad3(n);
}

bool exists(const QString &path) {
    return QFileInfo::exists(path);
}

// One pupil's 36 lines. Most pupils answer like their class's key with some
// misses; the strength varies from place to place.
void writePupil(text::TextWriter &file, samples::Random &random, const QByteArray &pupilCode,
                const QByteArray &klas, const QList<QByteArray> &key, int skill) {
    const samples::Person person = samples::Names::get().person(random);
    file.line(pupilCode);
    file.line(person.surname);
    file.line(person.firstName);
    file.line(person.patronymic);
    file.line(klas);
    const int classIndex =
        contest::ClassIndexOf(contest::NormalizeClassName(klas).left(contest::KlasCapacity));
    for (int t = 1; t <= contest::TaskCount; ++t) {
        const int roll = random.below(100);
        if (classIndex > 0 && roll < skill - t)
            file.line(key[(classIndex - 1) * contest::TaskCount + t - 1]);
        else if (roll < skill - t + 20)
            file.line("00000");
        else
            file.line(samples::singleMark(random.below(5)));
    }
    file.empty();
}

int makeDataFolder(const QString &dataDir) {
    if (!QDir().mkpath(dataDir))
        return fail(QStringLiteral("cannot create %1").arg(dataDir));
    samples::Random random(2004);
    const samples::Names &names = samples::Names::get();

    QList<QByteArray> key;
    if (QString error; !samples::writeRandomKey(random, dataDir, key, &error))
        return fail(error);

    const char *classes[] = {"6", "7", "8", "9", "10", "11", "9ф", "10ф", "11ф"};
    QList<formats::NazvyEntry> nazvy;
    for (const DemoPlace &p : kPlaces) {
        const QByteArray code = contest::PlaceCode(p.region, p.place);
        const int skill = 45 + random.below(40);
        text::TextWriter file;
        for (int n = 1; n <= p.pupils; ++n) {
            QByteArray klas = u(classes[random.below(9)]);
            if (code == "13007" && n == 5)
                klas.clear(); // a sheet without a class
            if (code == "20001" && n == 3)
                klas = u("9 клас"); // typed in full; reads as 9ф
            writePupil(file, random, pupilCode(p.place, n), klas, key, skill);
        }
        QByteArray bytes = file.take();
        if (code == "20012") {
            // One more sheet whose 7th task was typed with four marks only.
            text::TextWriter shortSheet;
            writePupil(shortSheet, random, pupilCode(p.place, p.pupils + 1), u("8"), key, skill);
            QByteArray sheet = shortSheet.take();
            const QList<QByteArray> lines = sheet.split('\n');
            QByteArray patched;
            for (int i = 0; i < lines.size() - 1; ++i)
                patched += (i == 11 ? QByteArray("0100\r") : lines[i]) + '\n';
            bytes += patched;
        }
        if (Status s = fileio::replace(
                fileio::join(dataDir, QString::fromLatin1(code) + QStringLiteral(".dat")), bytes);
            !s)
            return fail(s.error());
        const samples::Person coordinator = names.person(random);
        nazvy.append(
            {code, institutionOf(p), u("м. ") + names.town(p.region),
             coordinator.surname + ' ' + coordinator.firstName + ' ' + coordinator.patronymic});
    }

    // A file of a region that does not exist: its pupils cannot be scored.
    text::TextWriter stray;
    for (int n = 1; n <= 3; ++n)
        writePupil(stray, random, pupilCode(1, n), u("10"), key, 60);
    if (Status s =
            fileio::replace(fileio::join(dataDir, QStringLiteral("26001.dat")), stray.bytes());
        !s)
        return fail(s.error());

    if (Status s =
            formats::NazvyFile::write(fileio::join(dataDir, formats::NazvyFile::fileName()), nazvy);
        !s)
        return fail(s.error());
    return 0;
}

int makeSettings(const QString &programDir, const QString &dataDir) {
    const QString statPath = fileio::join(programDir, statsettings::fileName());
    if (!exists(statPath)) {
        settings::IniFile ini(statPath);
        ini.writeString(statsettings::General, statsettings::YearKey, "2004");
        ini.writeString(statsettings::General, statsettings::PriceKey,
                        cp1251::encode(registration::amountText(kPrice)));
        statsettings::writeDataDir(ini, dataDir);
        ini.writeString(statsettings::YearSection, statsettings::YearKey, "2004");
        if (Status s = ini.save(); !s)
            return fail(s.error());
    }
    const QString entryPath = fileio::join(programDir, QStringLiteral("SolvarAnswer2004.ini"));
    if (!exists(entryPath)) {
        settings::IniFile ini(entryPath);
        ini.writeString("DIRECTORY", "Dir", cp1251::encode(dataDir));
        if (Status s = ini.save(); !s)
            return fail(s.error());
    }
    return 0;
}

int fillRegister(const QString &programDir) {
    const QString path = fileio::join(programDir, db::ApplicationsDb::fileName());
    if (!exists(path))
        return fail(
            QStringLiteral("%1 is missing; make it with: sqlite3 %1 < db/schema.sql").arg(path));
    // A damaged register is the operator's to remove: it may hold real
    // applications. The programs start without it and report it.
    const auto damaged = [&path](const QString &error) {
        return fail(QStringLiteral("%1: %2\nThe demo applications were not added. To get the "
                                   "demo register back, delete %1 and run ./run.sh again.")
                        .arg(path, error));
    };
    db::ApplicationsDb db(path);
    const auto names = db.namesOfSchools();
    if (!names)
        return damaged(names.error().text);
    if (!names->isEmpty())
        return 0;

    samples::Random random(1990);
    const samples::Names &sample = samples::Names::get();
    QList<DemoPlace> places(std::begin(kPlaces), std::end(kPlaces));
    places.append(QList<DemoPlace>(std::begin(kRegisterOnly), std::end(kRegisterOnly)));
    for (const DemoPlace &p : places) {
        ApplicationRow row;
        row.CodeOfRegion = p.region;
        row.CodeOfPlace = p.place;
        const samples::Person person = sample.person(random);
        row[ApplicationRow::NameOfSchool] = cp1251::decode(institutionOf(p));
        row[ApplicationRow::Surname] = cp1251::decode(person.surname);
        row[ApplicationRow::FirstName] = cp1251::decode(person.firstName);
        row[ApplicationRow::MidName] = cp1251::decode(person.patronymic);
        row[ApplicationRow::Town] = cp1251::decode(sample.town(p.region));
        row[ApplicationRow::PostIndex] = QString::number(10000 + random.below(89999));
        row[ApplicationRow::WorkPhone] = QStringLiteral("(0%1) %2-%3-%4")
                                             .arg(44 + p.region)
                                             .arg(200 + random.below(700))
                                             .arg(10 + random.below(89))
                                             .arg(10 + random.below(89));
        QStringList counts;
        for (int c = 0; c < registration::CountCells; ++c) {
            // Mostly Ukrainian classes; a few Russian ones.
            const int chance = c < registration::ClassColumns ? 60 : 10;
            const int n = random.chance(chance) ? random.below(6) : 0;
            counts << QString::number(n);
            row.texts[size_t(ApplicationRow::FirstCountColumn + c)] = counts.last();
        }
        // Paid in full, not at all, or in part; the debt as the tab shows it.
        const double pay =
            registration::amountToPay(registration::totalOf(counts), kPrice).value_or(0);
        const int paidShare = random.below(10);
        const double paid = paidShare < 6 ? pay : paidShare < 8 ? 0 : pay / 2;
        row[ApplicationRow::Pay] = registration::amountText(pay);
        row[ApplicationRow::Paid] = registration::amountText(paid);
        row[ApplicationRow::Debt] =
            registration::debtOf(row[ApplicationRow::Pay], row[ApplicationRow::Paid]).debt;
        if (const auto s = db.insert(row); !s)
            return damaged(s.error().text);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: solvar-demo PROGRAM_FOLDER DATA_FOLDER\n");
        return 2;
    }
    const QString programDir = QFileInfo(args[1]).absoluteFilePath();
    const QString dataDir = QFileInfo(args[2]).absoluteFilePath();
    if (!exists(dataDir))
        if (int rc = makeDataFolder(dataDir))
            return rc;
    if (int rc = makeSettings(programDir, dataDir))
        return rc;
    return fillRegister(programDir);
}
