#pragma once
// Realistic contest data for the benchmark and the demo: Ukrainian names,
// localities and institutions from the lists in samples/names, and a random
// sequence that is the same for a seed on every platform. Texts are
// Windows-1251 bytes, as in the files.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace samples {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_state;
};

struct Person {
    QByteArray surname;
    QByteArray firstName;
    QByteArray patronymic;
};

class Names {
public:
    static const Names &get();

    Person person(Random &random) const;
    // The regional centre (or a large town) of a region 1..25.
    QByteArray town(int region) const;
    // The name of an institution with its number.
    QByteArray institution(Random &random, int number) const;

private:
    Names();
    QList<QByteArray> m_surnames, m_maleFirst, m_femaleFirst, m_malePatronymic, m_femalePatronymic;
    QList<QByteArray> m_towns, m_institutions;
};

// A mask with option k (0..4) marked.
QByteArray singleMark(int option);

// An answer key of 270 masks: one right option for most tasks, two for some.
// It is written as correct.dat (one mask a line) into the folder; false with
// *error set when that fails.
bool writeRandomKey(Random &random, const QString &folder, QList<QByteArray> &key, QString *error);

} // namespace samples
