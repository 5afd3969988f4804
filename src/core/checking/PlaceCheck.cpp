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
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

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

RunState::RunState(const AnswerKey &key, const contest::Limits &limits_) : limits(limits_) {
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

void addErrorRow(RunState &state, QByteArrayView placeCode, int record, QByteArrayView pupilCode,
                 QByteArrayView surname, QByteArrayView firstName, QByteArrayView klas) {
    ErrorRow row;
    row.number = static_cast<int>(state.errors.size()) + 1;
    row.placeCode = placeCode.toByteArray();
    row.record = record;
    row.pupilCode = pupilCode.toByteArray();
    row.surname = surname.toByteArray();
    row.firstName = firstName.toByteArray();
    row.klas = klas.toByteArray();
    state.errors.append(std::move(row));
}

void skipLines(text::TextReader &reader, int n) {
    for (int i = 0; i < n; ++i)
        reader.skipLine();
}

QString writeError() {
    return msg::fromErrno(errno ? errno : EIO);
}

} // namespace

bool checkPlaceBytes(RunState &state, QByteArrayView placeCode, QByteArray bytes, QIODevice &great,
                     QString *error) {
    const int region = placeCode.size() >= 2 ? (placeCode[0] - '0') * 10 + (placeCode[1] - '0') : 0;
    const bool inRegion = region >= 1 && region <= contest::RegionCount;
    const QByteArrayView code =
        placeCode.first(std::min<qsizetype>(placeCode.size(), contest::CodeCapacity));

    auto shkola = std::make_unique<contest::TShkola>();
    auto zadacha = std::make_unique<contest::TZadacha>();
    auto baly = std::make_unique<contest::TBaly>();
    auto vidpovid = std::make_unique<contest::TVidpovid>();
    shkola->Code = code;
    zadacha->Code = code;
    baly->Code = code;
    vidpovid->Code = code;

    // The three levels every scored pupil counts in: place, region, contest.
    const int slot = inRegion ? region : RunState::ContestSlot;
    contest::TShkola *const s[3] = {shkola.get(), state.regionShkola[slot].get(),
                                    state.regionShkola[RunState::ContestSlot].get()};
    contest::TZadacha *const z[3] = {zadacha.get(), state.regionZadacha[slot].get(),
                                     state.regionZadacha[RunState::ContestSlot].get()};
    contest::TBaly *const b[3] = {baly.get(), state.regionBaly[slot].get(),
                                  state.regionBaly[RunState::ContestSlot].get()};
    contest::TVidpovid *const v[3] = {vidpovid.get(), state.regionVidpovid[slot].get(),
                                      state.regionVidpovid[RunState::ContestSlot].get()};

    text::TextReader reader(bytes);
    // One pupil's great.dat record; the device buffers the writes.
    text::TextWriter record;
    Field<contest::PupilCodeCapacity> pupilCode;
    Field<contest::NameCapacity> surname;
    Field<contest::NameCapacity> firstName;
    ClassCache klass;
    int recordNumber = 0;
    std::int32_t placeMaxResults = 0;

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
            addErrorRow(state, code, recordNumber, pupilCode.view(), surname.view(),
                        firstName.view(), klass.klas);
            skipLines(reader, contest::TaskCount + 1);
            continue;
        }

        double score = StartScore;
        int linesLeft = contest::TaskCount;
        for (int t = 1; t <= contest::TaskCount; ++t) {
            const QByteArrayView answer = reader.readLineView(MaskLength);
            --linesLeft;
            if (answer.size() != MaskLength) {
                addErrorRow(state, code, recordNumber, pupilCode.view(), surname.view(),
                            firstName.view(), klass.klas);
                break;
            }
            // The marked options as bits, and whether the answer is made of
            // "0" and "1" only.
            unsigned marks = 0;
            bool plain = true;
            for (int k = 0; k < MaskLength; ++k) {
                const char ch = answer[k];
                marks |= unsigned(ch == '1') << k;
                plain &= (ch == '0') | (ch == '1');
            }
            const bool right =
                plain ? ((state.rightAnswers[c][t] >> marks) & 1u) != 0
                      : isRightAnswer(answer,
                                      QByteArrayView(state.keyMasks[c][t].data(), MaskLength));
            // Right earns the weight, "00000" nothing, anything else costs a
            // quarter of it; chosen without branching, as answers vary at random.
            const int w = taskWeight(t);
            const double points[3] = {-0.25 * w, 0.0, double(w)};
            const int r = right ? 1 : 0;
            score += points[2 * r + ((1 - r) & int(plain && marks == 0))];
            for (contest::TZadacha *level : z)
                level->Correct[c][t] += r;
            // Every marked option counts, right or not.
            for (; marks; marks &= marks - 1) {
                const int k = std::countr_zero(marks) + 1;
                for (contest::TVidpovid *level : v)
                    ++level->Marks[c][t][k];
            }
        }
        skipLines(reader, linesLeft + 1); // unread answers and the closing line

        record.clear();
        resultfiles::writeGreatRecord(record, code, pupilCode.view(), surname.view(),
                                      firstName.view(), klass.klas, score);
        errno = 0;
        if (great.write(record.bytes()) != record.bytes().size()) {
            if (error)
                *error = writeError();
            return false;
        }

        const int bin = scoreBin(score);
        const bool good = contest::IsGood(klass.klas, score, state.limits);
        const bool excellent = contest::IsExcellent(klass.klas, score, state.limits);
        for (int level = 0; level < 3; ++level) {
            ++b[level]->Bins[c][bin];
            ++s[level]->Pupils[c];
            s[level]->ScoreSum[c] += score;
            if (good)
                ++s[level]->Good[c];
            if (excellent)
                ++s[level]->Excellent[c];
        }
        if (score == MaxScore) {
            ++state.maxResultCount;
            ++placeMaxResults;
        }
        if (score < StartScore)
            ++state.minResultCount;
    }

    // The place's records must reach the disk before the place counts.
    if (auto *file = qobject_cast<QFileDevice *>(&great)) {
        errno = 0;
        if (!file->flush()) {
            if (error)
                *error = writeError();
            return false;
        }
    }

    for (int c = 1; c <= contest::ClassCount; ++c) {
        shkola->PupilsTotal += shkola->Pupils[c];
        shkola->GoodTotal += shkola->Good[c];
        shkola->ExcellentTotal += shkola->Excellent[c];
        shkola->ScoreSumTotal += shkola->ScoreSum[c];
    }
    if (inRegion) {
        for (contest::TShkola *level : {s[1], s[2]}) {
            level->PupilsTotal += shkola->PupilsTotal;
            level->GoodTotal += shkola->GoodTotal;
            level->ExcellentTotal += shkola->ExcellentTotal;
            level->ScoreSumTotal += shkola->ScoreSumTotal;
        }
    }

    const std::int32_t goodTotal = shkola->GoodTotal;
    const std::int32_t excellentTotal = shkola->ExcellentTotal;
    const std::int32_t pupilsTotal = shkola->PupilsTotal;
    state.lists.ShkolaList.add(std::move(shkola));
    state.lists.ZadachiList.add(std::move(zadacha));
    state.lists.BalyList.add(std::move(baly));
    state.lists.VidpovidList.add(std::move(vidpovid));

    state.mostGood.update(goodTotal, code);
    state.mostExcellent.update(excellentTotal, code);
    state.mostMaxResults.update(placeMaxResults, code);
    state.mostPupils.update(pupilsTotal, code);
    return true;
}

namespace {

bool checkPlaceFile(RunState &state, QByteArrayView placeCode, const QString &path,
                    QIODevice &great, QString *error) {
    QString readError;
    if (state.readFile) {
        std::optional<QByteArray> bytes = state.readFile(path, &readError);
        if (!bytes) {
            if (error)
                *error = readError;
            return false;
        }
        return checkPlaceBytes(state, placeCode, std::move(*bytes), great, error);
    }
    // Mapped, not copied: the file is read straight from the file cache.
    const auto file = fileio::FileBytes::open(path, &readError);
    if (!file) {
        if (error)
            *error = readError;
        return false;
    }
    return checkPlaceBytes(state, placeCode, file->bytes(), great, error);
}

} // namespace

bool CheckPlaceFile(RunState &state, QByteArrayView placeCode, const QString &path,
                    QIODevice &great, QString *error, bool *missing) {
    if (missing)
        *missing = false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        if (missing)
            *missing = true;
        return false;
    }
    if (info.size() > MaxPlaceFileSize) {
        if (error)
            *error = msg::outOfMemory();
        return false;
    }
    try {
        return checkPlaceFile(state, placeCode, path, great, error);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = msg::outOfMemory();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    }
    return false;
}

} // namespace checking
