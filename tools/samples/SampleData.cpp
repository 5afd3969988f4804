/*
 * Builds sample contest data from the bundled name lists and a seeded generator. Names loads every
 * list once into a shared instance and draws people, towns and institutions with the caller's
 * Random. writeRandomKey draws answer masks from the same generator, so one seed repeats the same
 * data.
 */
#include "SampleData.h"

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/TextWriter.h"

#include <QFile>

namespace samples {

std::uint64_t Random::next() {
    // Each call advances the state by a fixed step and scrambles the sum with shifts and
    // multiplications, so output depends only on the seed and call count.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// A missing list stops the program. Blank lines are dropped, and the UTF-8 text becomes
// Windows-1251 bytes.
QList<QByteArray> lines(const char *name) {
    QFile f(QStringLiteral(":/samples/names/%1.txt").arg(QLatin1String(name)));
    QList<QByteArray> out;
    if (!f.open(QIODevice::ReadOnly))
        qFatal("sample list %s is missing", name);
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QByteArray t = line.trimmed();
        if (!t.isEmpty())
            out.append(cp1251::encode(QString::fromUtf8(t)));
    }
    return out;
}

} // namespace

Names::Names()
    : m_surnames(lines("surnames")), m_maleFirst(lines("first_names_male")),
      m_femaleFirst(lines("first_names_female")), m_malePatronymic(lines("patronymics_male")),
      m_femalePatronymic(lines("patronymics_female")), m_institutions(lines("institutions")) {
    // Slot 0 stays unused, so region numbers index directly. Regions outside 1..25 are ignored,
    // and unlisted regions stay empty.
    m_towns.resize(26);
    for (const QByteArray &line : lines("towns")) {
        const int tab = line.indexOf('\t');
        const int region = line.left(tab).toInt();
        if (region >= 1 && region <= 25)
            m_towns[region] = line.mid(tab + 1);
    }
}

const Names &Names::get() {
    static const Names names;
    return names;
}

Person Names::person(Random &random) const {
    auto pick = [&random](const QList<QByteArray> &list) {
        return list[random.below(int(list.size()))];
    };
    // One draw picks the sex, so first name and patronymic always match.
    const bool female = random.chance(50);
    return {pick(m_surnames), pick(female ? m_femaleFirst : m_maleFirst),
            pick(female ? m_femalePatronymic : m_malePatronymic)};
}

QByteArray Names::town(int region) const {
    return region >= 1 && region <= 25 ? m_towns[region] : QByteArray();
}

QByteArray Names::institution(Random &random, int number) const {
    QByteArray pattern = m_institutions[random.below(int(m_institutions.size()))];
    // Every "%1" in the pattern becomes the number, e.g. 7 gives "7".
    return pattern.replace("%1", QByteArray::number(number));
}

QByteArray singleMark(int option) {
    QByteArray mask("00000");
    mask[option] = '1';
    return mask;
}

bool writeRandomKey(Random &random, const QString &folder, QList<QByteArray> &key, QString *error) {
    key.clear();
    text::TextWriter file;
    for (int i = 0; i < contest::ClassCount * contest::TaskCount; ++i) {
        QByteArray mask = singleMark(random.below(5));
        // One task in ten gets a second mark, which can land on the first one and leave a single
        // mark.
        if (random.chance(10))
            mask[random.below(5)] = '1';
        key.append(mask);
        file.line(mask);
    }
    // The key is filled even if writing fails.
    const text::Status s =
        fileio::replace(fileio::join(folder, QStringLiteral("correct.dat")), file.bytes());
    if (!s && error)
        *error = s.error();
    return s.ok();
}

} // namespace samples
