#include "PlaceCheck.h"

#include "Scoring.h"
#include "formats/ResultFiles.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Numbers.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <type_traits>

namespace checking {

void Tracker::update(std::int32_t value, QByteArrayView code) {
    if (value == maximum) {
        if (!codes.isEmpty())
            codes.append(", ");
        codes.append(code);
        ++count;
    } else if (value > maximum) {
        maximum = value;
        codes = code.toByteArray();
        count = 1;
    }
}

Scorer::Scorer(const AnswerKey &key, const contest::Limits &limits_) : limits(limits_) {
    for (int c = 1; c <= contest::ClassCount; ++c)
        for (int t = 1; t <= contest::TaskCount; ++t) {
            const QByteArrayView entry = key.entry(c, t);
            for (int k = 0; k < MaskLength; ++k)
                keyMasks[c][t][k] = contest::markAt(entry, k + 1);
            for (std::uint32_t m = 0; m < 32; ++m) {
                char answer[MaskLength];
                for (int k = 0; k < MaskLength; ++k)
                    answer[k] = (m >> k) & 1u ? '1' : '0';
                if (isRightAnswer(QByteArrayView(answer, MaskLength), entry))
                    rightAnswers[c][t] |= 1u << m;
            }
        }
}

RunState::RunState(const AnswerKey &key, const contest::Limits &limits) : scorer(key, limits) {
    for (int slot = 1; slot <= ContestSlot; ++slot) {
        const QByteArray code = slot == ContestSlot ? QByteArray("00") : QByteArray::number(slot);
        regionShkola[slot] = std::make_unique<contest::TShkola>();
        regionShkola[slot]->Code = code;
        regionZadacha[slot] = std::make_unique<contest::TZadacha>();
        regionZadacha[slot]->Code = code;
        regionBaly[slot] = std::make_unique<contest::TBaly>();
        regionBaly[slot]->Code = code;
        regionVidpovid[slot] = std::make_unique<contest::TVidpovid>();
        regionVidpovid[slot]->Code = code;
    }
}

namespace {

// A text of the record held in place until the pupil is done (the reader's
// views last only until its next line).
template <int N> struct Field {
    char bytes[N];
    qsizetype size = 0;
    void set(QByteArrayView v) {
        size = v.size();
        if (size > 0)
            std::memcpy(bytes, v.data(), static_cast<size_t>(size));
    }
    QByteArrayView view() const { return QByteArrayView(bytes, size); }
};

// The class text of the last record and what it gives, so that the usual run
// of equal class lines is normalised once.
struct ClassCache {
    char raw[contest::KlasCapacity];
    qsizetype rawSize = -1;
    QByteArray klas;
    int classIndex = 0;

    void lookUp(QByteArrayView line) {
        // An empty line (past the end of the file its view has no bytes at
        // all) is compared and kept by its size alone.
        if (rawSize == line.size() &&
            (rawSize == 0 || std::memcmp(raw, line.data(), static_cast<size_t>(rawSize)) == 0))
            return;
        rawSize = line.size();
        if (rawSize > 0)
            std::memcpy(raw, line.data(), static_cast<size_t>(rawSize));
        klas = contest::NormalizeClassName(line);
        classIndex = contest::ClassIndexOf(klas);
    }
};

// Numbered when the place is added to the run.
void addErrorRow(PlaceTally &tally, QByteArrayView placeCode, int record, QByteArrayView pupilCode,
                 QByteArrayView surname, QByteArrayView firstName, QByteArrayView klas) {
    ErrorRow row;
    row.placeCode = placeCode.toByteArray();
    row.record = record;
    row.pupilCode = pupilCode.toByteArray();
    row.surname = surname.toByteArray();
    row.firstName = firstName.toByteArray();
    row.klas = klas.toByteArray();
    tally.errors.append(std::move(row));
}

void skipLines(text::TextReader &reader, int n) {
    for (int i = 0; i < n; ++i)
        reader.skipLine();
}

QString writeError() {
    return msg::fromErrno(errno ? errno : EIO);
}

} // namespace

void scorePlace(const Scorer &scorer, QByteArrayView placeCode, const QByteArray &bytes,
                PlaceTally &tally, int stopAtPupil) {
    const int region = placeCode.size() >= 2 ? (placeCode[0] - '0') * 10 + (placeCode[1] - '0') : 0;
    const bool inRegion = region >= 1 && region <= contest::RegionCount;
    tally.region = inRegion ? region : 0;
    const QByteArrayView code =
        placeCode.first(std::min<qsizetype>(placeCode.size(), contest::CodeCapacity));

    // The four records come together or not at all (the tally then has none).
    auto shkola = std::make_unique<contest::TShkola>();
    auto zadacha = std::make_unique<contest::TZadacha>();
    auto baly = std::make_unique<contest::TBaly>();
    tally.vidpovid = std::make_unique<contest::TVidpovid>();
    tally.shkola = std::move(shkola);
    tally.zadacha = std::move(zadacha);
    tally.baly = std::move(baly);
    contest::TShkola &s = *tally.shkola;
    contest::TZadacha &z = *tally.zadacha;
    contest::TBaly &b = *tally.baly;
    contest::TVidpovid &v = *tally.vidpovid;
    s.Code = code;
    z.Code = code;
    b.Code = code;
    v.Code = code;

    text::TextReader reader(bytes);
    // The records of the place's pupils, one after another.
    text::TextWriter records;
    records.reserve(bytes.size() / 4);
    Field<contest::PupilCodeCapacity> pupilCode;
    Field<contest::NameCapacity> surname;
    Field<contest::NameCapacity> firstName;
    ClassCache klass;
    int recordNumber = 0;
    int scored = 0;

    // Memory that runs out leaves the tally with the records scored so far.
    try {
        while (!reader.atEnd()) {
            ++recordNumber;
            pupilCode.set(reader.readLineView(contest::PupilCodeCapacity));
            surname.set(reader.readLineView(contest::NameCapacity));
            firstName.set(reader.readLineView(contest::NameCapacity));
            reader.skipLine(); // patronymic
            // The class rule works byte by byte, so cutting the line to three bytes
            // first gives the same class text.
            klass.lookUp(reader.readLineView(contest::KlasCapacity));
            const int c = klass.classIndex;

            if (c == 0 || !inRegion) {
                addErrorRow(tally, code, recordNumber, pupilCode.view(), surname.view(),
                            firstName.view(), klass.klas);
                skipLines(reader, contest::TaskCount + 1);
                continue;
            }

            int quarters = StartQuarters;
            int linesLeft = contest::TaskCount;
            for (int t = 1; t <= contest::TaskCount; ++t) {
                const QByteArrayView answer = reader.readLineView(MaskLength);
                --linesLeft;
                if (answer.size() != MaskLength) {
                    addErrorRow(tally, code, recordNumber, pupilCode.view(), surname.view(),
                                firstName.view(), klass.klas);
                    break;
                }
                // The marked options as bits, and whether the answer is made of
                // "0" and "1" only: each byte less '0' is then 0 or 1, and one
                // multiplication gathers the first four into bits 21..24 (no
                // two of its partial products meet, so nothing carries).
                const std::uint32_t first4 =
                    qFromLittleEndian<std::uint32_t>(answer.data()) ^ 0x30303030u;
                const unsigned fifth = static_cast<unsigned char>(answer[4]) ^ 0x30u;
                const bool plain = ((first4 & 0xFEFEFEFEu) | (fifth & 0xFEu)) == 0;
                unsigned marks = 0;
                if (plain) {
                    marks = ((first4 * 0x00204081u) >> 21 & 0xFu) | fifth << 4;
                } else {
                    for (int k = 0; k < MaskLength; ++k)
                        marks |= unsigned(answer[k] == '1') << k;
                }
                const bool right =
                    plain ? ((scorer.rightAnswers[c][t] >> marks) & 1u) != 0
                          : isRightAnswer(answer,
                                          QByteArrayView(scorer.keyMasks[c][t].data(), MaskLength));
                // Right earns the weight, "00000" nothing, anything else costs a
                // quarter of it; chosen without branching, as answers vary at random.
                const int r = right ? 1 : 0;
                quarters += Points.quarters[t][2 * r + ((1 - r) & int(plain && marks == 0))];
                z.Correct[c][t] += r;
                // Every marked option counts, right or not.
                for (; marks; marks &= marks - 1)
                    ++v.Marks[c][t][std::countr_zero(marks) + 1];
            }
            const double score = quarters / 4.0;
            skipLines(reader, linesLeft + 1); // unread answers and the closing line

            if (scored == stopAtPupil)
                break;
            ++scored;
            resultfiles::writeGreatRecord(records, code, pupilCode.view(), surname.view(),
                                          firstName.view(), klass.klas, score);
            tally.recordEnds.push_back(records.bytes().size());

            ++b.Bins[c][scoreBin(score)];
            ++s.Pupils[c];
            s.ScoreSum[c] += score;
            // IsExcellent and IsGood for the class index already known.
            if (score > scorer.limits.excellent[c])
                ++s.Excellent[c];
            else if (score > scorer.limits.good[c])
                ++s.Good[c];
            if (score == MaxScore)
                ++tally.maxResults;
            if (score < StartScore)
                ++tally.minResults;
        }
    } catch (const std::bad_alloc &) {
        tally.great = records.take();
        throw;
    }
    tally.great = records.take();
    tally.complete = stopAtPupil < 0;
}

namespace {

// The records and counts of the pupils scored before the failure stay.
void failTally(PlaceTally &tally, const QString &error) {
    tally.complete = false;
    tally.error = error;
}

} // namespace

std::optional<QByteArray> readPlaceBytes(const ReadFileFn &readFile, const QString &path,
                                         QString *error) {
    QString ignored;
    return readFile ? readFile(path, error ? error : &ignored) : fileio::readAll(path, error);
}

void scorePlaceFile(const Scorer &scorer, const ReadFileFn &readFile, QByteArrayView placeCode,
                    const QString &path, PlaceTally &tally, bool *missing) {
    *missing = false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        *missing = true;
        return;
    }
    if (info.size() > MaxPlaceFileSize) {
        failTally(tally, msg::outOfMemory());
        return;
    }
    try {
        QString readError;
        const std::optional<QByteArray> bytes = readPlaceBytes(readFile, path, &readError);
        if (!bytes)
            return failTally(tally, readError);
        scorePlace(scorer, placeCode, *bytes, tally);
    } catch (const std::bad_alloc &) {
        failTally(tally, msg::outOfMemory());
    } catch (const std::exception &e) {
        failTally(tally, QString::fromLocal8Bit(e.what()));
    }
}

namespace {

template <class Table> void addTable(Table &into, const Table &from) {
    for (int i = 1; i <= Table::size(); ++i) {
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(from[i])>>)
            into[i] += from[i];
        else
            addTable(into[i], from[i]);
    }
}

// What the place's pupils add to its region and the contest.
void addCounts(RunState &state, const PlaceTally &tally) {
    state.maxResultCount += tally.maxResults;
    state.minResultCount += tally.minResults;
    for (ErrorRow row : tally.errors) {
        row.number = static_cast<int>(state.errors.size()) + 1;
        state.errors.append(std::move(row));
    }
    // Nothing was read, or the place lies outside the regions and scored no pupil.
    if (!tally.shkola || tally.region == 0)
        return;
    for (const int slot : {tally.region, int(RunState::ContestSlot)}) {
        contest::TShkola &s = *state.regionShkola[slot];
        addTable(s.Pupils, tally.shkola->Pupils);
        addTable(s.ScoreSum, tally.shkola->ScoreSum);
        addTable(s.Good, tally.shkola->Good);
        addTable(s.Excellent, tally.shkola->Excellent);
        addTable(state.regionZadacha[slot]->Correct, tally.zadacha->Correct);
        addTable(state.regionBaly[slot]->Bins, tally.baly->Bins);
        addTable(state.regionVidpovid[slot]->Marks, tally.vidpovid->Marks);
    }
}

} // namespace

bool addPlace(RunState &state, QByteArrayView placeCode, const PlaceTally &tally, QIODevice &great,
              const BytesAgainFn &bytesAgain, QString *error) {
    if (!state.stopError.isEmpty()) {
        if (error)
            *error = state.stopError;
        return false;
    }
    // great.dat takes the records pupil by pupil: the first pupil whose record
    // it could not take whole, if any. A file takes them in one write, and
    // what it took tells the pupil.
    const std::vector<qsizetype> &ends = tally.recordEnds;
    size_t failedAt = ends.size();
    QString writeFailure;
    if (auto *file = qobject_cast<QFileDevice *>(&great)) {
        const qint64 start = file->pos();
        const qsizetype size = ends.empty() ? 0 : ends.back();
        errno = 0;
        if (const qint64 taken = size > 0 ? file->write(tally.great.constData(), size) : 0;
            taken != size) {
            writeFailure = writeError();
            failedAt = static_cast<size_t>(
                std::upper_bound(ends.begin(), ends.end(), std::max<qint64>(taken, 0)) -
                ends.begin());
            // The file keeps whole records only: the bytes of the pupil it
            // took in part go, and what comes next follows the last whole one.
            const qint64 whole = start + (failedAt > 0 ? ends[failedAt - 1] : 0);
            errno = 0;
            if (!file->resize(whole) || !file->seek(whole)) {
                state.stopError = writeError();
                if (error)
                    *error = state.stopError;
                return false;
            }
        }
    } else {
        qsizetype start = 0;
        for (size_t k = 0; k < ends.size(); ++k) {
            errno = 0;
            if (great.write(tally.great.constData() + start, ends[k] - start) != ends[k] - start) {
                writeFailure = writeError();
                failedAt = k;
                break;
            }
            start = ends[k];
        }
    }
    if (failedAt < ends.size()) {
        if (error)
            *error = writeFailure;
        // The place counts up to that pupil.
        if (std::optional<QByteArray> bytes = bytesAgain ? bytesAgain() : std::nullopt) {
            PlaceTally partial;
            scorePlace(state.scorer, placeCode, *bytes, partial, static_cast<int>(failedAt));
            addCounts(state, partial);
        } else {
            addCounts(state, tally);
        }
        return false;
    }
    addCounts(state, tally);
    if (!tally.complete) {
        if (error)
            *error = tally.error;
        return false;
    }

    // A buffered device hands its buffer on here (the run's great.dat is
    // unbuffered: its records went to the file in the write above).
    if (!(great.openMode() & QIODevice::Unbuffered)) {
        errno = 0;
        if (auto *file = qobject_cast<QFileDevice *>(&great); file && !file->flush()) {
            if (error)
                *error = writeError();
            return false;
        }
    }

    // The lists' own copies.
    auto kept = std::make_unique<contest::TShkola>(*tally.shkola);
    auto zadacha = std::make_unique<contest::TZadacha>(*tally.zadacha);
    auto baly = std::make_unique<contest::TBaly>(*tally.baly);
    auto vidpovid = std::make_unique<contest::TVidpovid>(*tally.vidpovid);
    contest::TShkola &shkola = *kept;
    for (int c = 1; c <= contest::ClassCount; ++c) {
        shkola.PupilsTotal += shkola.Pupils[c];
        shkola.GoodTotal += shkola.Good[c];
        shkola.ExcellentTotal += shkola.Excellent[c];
        shkola.ScoreSumTotal += shkola.ScoreSum[c];
    }
    if (tally.region != 0) {
        for (const int slot : {tally.region, int(RunState::ContestSlot)}) {
            contest::TShkola &level = *state.regionShkola[slot];
            level.PupilsTotal += shkola.PupilsTotal;
            level.GoodTotal += shkola.GoodTotal;
            level.ExcellentTotal += shkola.ExcellentTotal;
            level.ScoreSumTotal += shkola.ScoreSumTotal;
        }
    }

    const QByteArrayView code =
        placeCode.first(std::min<qsizetype>(placeCode.size(), contest::CodeCapacity));
    state.mostGood.update(shkola.GoodTotal, code);
    state.mostExcellent.update(shkola.ExcellentTotal, code);
    state.mostMaxResults.update(tally.maxResults, code);
    state.mostPupils.update(shkola.PupilsTotal, code);
    state.lists.ShkolaList.add(std::move(kept));
    state.lists.ZadachiList.add(std::move(zadacha));
    state.lists.BalyList.add(std::move(baly));
    state.lists.VidpovidList.add(std::move(vidpovid));
    return true;
}

bool checkPlaceBytes(RunState &state, QByteArrayView placeCode, QByteArray bytes, QIODevice &great,
                     QString *error) {
    try {
        PlaceTally tally;
        try {
            scorePlace(state.scorer, placeCode, bytes, tally);
        } catch (const std::bad_alloc &) {
            failTally(tally, msg::outOfMemory());
        }
        return addPlace(
            state, placeCode, tally, great, [&] { return std::optional(bytes); }, error);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = msg::outOfMemory();
    }
    return false;
}

bool CheckPlaceFile(RunState &state, QByteArrayView placeCode, const QString &path,
                    QIODevice &great, QString *error, bool *missing) {
    bool isMissing = false;
    if (missing)
        *missing = false;
    try {
        PlaceTally tally;
        scorePlaceFile(state.scorer, state.readFile, placeCode, path, tally, &isMissing);
        if (isMissing) {
            if (missing)
                *missing = true;
            return false;
        }
        return addPlace(
            state, placeCode, tally, great, [&] { return readPlaceBytes(state.readFile, path); },
            error);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = msg::outOfMemory();
    }
    return false;
}

} // namespace checking
