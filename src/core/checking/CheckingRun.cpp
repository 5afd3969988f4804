#include "CheckingRun.h"

#include "AnswerFiles.h"
#include "formats/ResultFiles.h"
#include "formats/VidpovidFile.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"

#include <QFile>
#include <cerrno>
#include <new>

namespace checking {

namespace {

void removeIfExists(const QString &path) {
    if (QFile::exists(path))
        QFile::remove(path);
}

QString trackerLine(const QString &prefix, const Tracker &tracker) {
    QString line = prefix + QString::number(tracker.maximum);
    if (tracker.maximum > 0) {
        if (tracker.count == 1)
            line += QStringLiteral(" (") + QString::fromLatin1(tracker.codes) + QStringLiteral(")");
        else
            line += QStringLiteral(" (") + QString::number(tracker.count) +
                    cp1251::decode(contest::SchoolCountSuffix(tracker.count)) + QStringLiteral(")");
    }
    return line;
}

} // namespace

QString checkingStatus() {
    return QStringLiteral("Перевірка: ");
}

QString placeStatus(QByteArrayView code) {
    return QStringLiteral("Код місця проведення: ") + QString::fromLatin1(code);
}

namespace {

RunResult runUnguarded(const QString &folder, const QList<QByteArray> &places, const AnswerKey &key,
                       const contest::Limits &limits, const RunHooks &hooks) {
    RunResult result;
    result.placesChosen = static_cast<int>(places.size());
    if (folder.isEmpty()) {
        result.stopped = true;
        return result;
    }

    QFile great(fileio::join(folder, QString::fromLatin1(resultfiles::GreatFile)));
    errno = 0;
    if (!great.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.stopped = true;
        result.stopError = msg::openFailed(errno);
        return result;
    }

    result.started = true;
    RunState state(key, limits);
    DataLists &lists = state.lists;
    if (hooks.readFile)
        state.readFile = hooks.readFile;

    removeIfExists(fileio::join(folder, QString::fromLatin1(resultfiles::Great1File)));
    removeIfExists(fileio::join(folder, QString::fromLatin1(resultfiles::Great2File)));

    // The folder is listed once for the whole run.
    const AnswerFileIndex answerFiles(folder);
    for (int position = 0; position < places.size(); ++position) {
        if (hooks.beforePlace)
            hooks.beforePlace(position);
        const QByteArray &code = places[position];
        const QString path = answerFiles.find(code);
        if (path.isEmpty())
            continue;
        if (hooks.placeFound)
            hooks.placeFound(code);
        bool missing = false;
        QString error;
        if (!CheckPlaceFile(state, code, path, great, &error, &missing) && !missing) {
            result.failedPlaces.append(code);
            result.failureTexts.append(error);
        }
    }
    great.close();

    const contest::TShkola &total = *state.regionShkola[RunState::ContestSlot];
    result.pupils = total.PupilsTotal;
    result.excellent = total.ExcellentTotal;
    result.good = total.GoodTotal;
    for (int slot = 1; slot <= RunState::ContestSlot; ++slot) {
        if (state.regionShkola[slot]->PupilsTotal <= 0)
            continue;
        if (slot != RunState::ContestSlot)
            ++result.regions;
        lists.ShkolaList.add(std::move(state.regionShkola[slot]));
        lists.ZadachiList.add(std::move(state.regionZadacha[slot]));
        lists.BalyList.add(std::move(state.regionBaly[slot]));
        lists.VidpovidList.add(std::move(state.regionVidpovid[slot]));
    }
    result.maxResultCount = state.maxResultCount;
    result.minResultCount = state.minResultCount;
    result.mostPupils = state.mostPupils;
    result.mostMaxResults = state.mostMaxResults;
    result.mostExcellent = state.mostExcellent;
    result.mostGood = state.mostGood;
    result.errors = std::move(state.errors);
    result.lists = std::move(state.lists);

    if (hooks.beforeWriting)
        hooks.beforeWriting();

    const DataLists &written = result.lists;
    text::Status status = resultfiles::SaveShkolaFile(folder, written.ShkolaList);
    if (status)
        status = resultfiles::SaveZadachiFile(folder, written.ZadachiList);
    if (status)
        status = resultfiles::SaveBalyFile(folder, written.BalyList);
    if (status)
        status = resultfiles::SaveVidpovidFile(folder, written.VidpovidList);
    if (!status) {
        result.stopped = true;
        result.stopError = status.error();
    }
    return result;
}

} // namespace

RunResult runCheck(const QString &folder, const QList<QByteArray> &places, const AnswerKey &key,
                   const contest::Limits &limits, const RunHooks &hooks) {
    // A place that fails is caught by its own check; what is left stops the run.
    try {
        return runUnguarded(folder, places, key, limits, hooks);
    } catch (const std::bad_alloc &) {
        RunResult result;
        result.placesChosen = static_cast<int>(places.size());
        result.stopped = true;
        result.stopError = msg::outOfMemory();
        return result;
    }
}

QStringList summaryLines(const RunResult &r) {
    return {
        QStringLiteral("Місць проведення: ") + QString::number(r.placesChosen),
        QStringLiteral("Учасників конкурсу: ") + QString::number(r.pupils),
        QStringLiteral("Областей: ") + QString::number(r.regions),
        QStringLiteral("Максимальних результатів: ") + QString::number(r.maxResultCount),
        QStringLiteral("Відмінних результатів: ") + QString::number(r.excellent),
        QStringLiteral("Добрих результатів: ") + QString::number(r.good),
        QStringLiteral("Мінімальних результатів: ") + QString::number(r.minResultCount),
        trackerLine(QStringLiteral("Найбільше учасників: "), r.mostPupils),
        trackerLine(QStringLiteral("Найбільше макс. рез.: "), r.mostMaxResults),
        trackerLine(QStringLiteral("Найбільше відм. рез.: "), r.mostExcellent),
        trackerLine(QStringLiteral("Найбільше добрих рез.: "), r.mostGood),
    };
}

QString failedPlacesLine(const RunResult &r) {
    if (r.failedPlaces.isEmpty())
        return {};
    QStringList codes;
    for (const QByteArray &code : r.failedPlaces)
        codes.append(QString::fromLatin1(code));
    return QStringLiteral("Не вдалося перевірити: ") + codes.join(QStringLiteral(", "));
}

QString memoText(const RunResult &r) {
    QStringList lines;
    for (const QString &line : summaryLines(r)) {
        lines.append(line);
        lines.append(QString());
    }
    if (!r.failedPlaces.isEmpty())
        lines.append(failedPlacesLine(r));
    return lines.join(QLatin1Char('\n'));
}

FinalMessage finalMessageOf(const RunResult &r) {
    FinalMessage m;
    if (r.errorsFound()) {
        m.isError = true;
        m.text = QStringLiteral("При перевірці виявлено помилки!\n\rКількість помилок: ") +
                 QString::number(r.errors.size()) + QStringLiteral(".");
    }
    if (!r.failedPlaces.isEmpty()) {
        m.isError = true;
        m.text += QStringLiteral("\n\r") + failedPlacesLine(r);
    }
    if (!m.isError)
        m.text = QStringLiteral("\n\rПеревірка проведена успішно!");
    return m;
}

} // namespace checking
