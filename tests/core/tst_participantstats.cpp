// The participant statistics on a temporary register: the sums of one region
// and of every region, free-text counts that are no integer, sums beyond 32
// bits, an empty region, and a register that cannot be read.

#include "registration/ParticipantStats.h"

#include "support/Register.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using db::ApplicationRow;
using registration::ParticipantStatsView;

namespace {

// A row whose 16 counts are `ukr` and `rus` (classes 7 .. 11ф).
ApplicationRow countsRow(int region, int place, const QStringList &ukr, const QStringList &rus) {
    ApplicationRow row = registerRow(region, place, QStringLiteral("Заклад"));
    for (int c = 0; c < 8; ++c) {
        row.texts[size_t(ApplicationRow::KlassUkrN7 + c)] = ukr.value(c);
        row.texts[size_t(ApplicationRow::KlassRusN7 + c)] = rus.value(c);
    }
    return row;
}

QStringList cells(const QString &spaced) {
    return spaced.split(QLatin1Char('|'));
}

} // namespace

class TestParticipantStats : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sums_data();
    void sums();
    void unreadableRegister();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestParticipantStats::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_path = QDir(m_dir.path()).filePath(db::ApplicationsDb::fileName());
    QVERIFY(makeRegister(m_path));
    db::ApplicationsDb db(m_path);
    const QString big = QStringLiteral("2147483647");
    for (const ApplicationRow &row :
         {// Region 5: text, blanks and an empty cell count 0; "$A" is 10, "-1"
          // lowers the sum.
          countsRow(5, 1, cells(u"10||3|x||||"_qs), cells(u"||||2|||"_qs)),
          countsRow(5, 2, cells(u"5|||1||||-1"_qs), cells(u"|||||| 7|$A"_qs)),
          // Region 7: sums beyond 32 bits, and Russian only with blanks.
          countsRow(7, 1, cells(big + u"|||||||"_qs), cells(u"|||||||"_qs)),
          countsRow(7, 2, cells(big + u"|||||||"_qs), cells(u" 4|4 ||||||"_qs)),
          // A row outside the 25 regions counts for all regions only.
          countsRow(30, 2, cells(u"1|||||||"_qs), cells(u"|||||||"_qs))})
        QVERIFY(db.insert(row).ok());
}

void TestParticipantStats::sums_data() {
    QTest::addColumn<int>("region"); // -1 for every region
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("ukr");
    QTest::addColumn<QStringList>("rus");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QString>("grand");
    QTest::newRow("one region") << 5 << "Донецька"
                                << "Статистика по : Донецька" << cells(u"15||3|1||||-1"_qs)
                                << cells(u"||||2|||10"_qs) << cells(u"15|0|3|1|2|0|0|9"_qs)
                                << "Разом : 30";
    QTest::newRow("beyond 32 bits, one language only")
        << 7 << "Житомирська"
        << "Статистика по : Житомирська" << cells(u"4294967294|||||||"_qs) << cells(u"|||||||"_qs)
        << cells(u"4294967294|0|0|0|0|0|0|0"_qs) << "Разом : 4294967294";
    QTest::newRow("region without applications")
        << 3 << "Волинська"
        << "Статистика по : Волинська" << cells(u"|||||||"_qs) << cells(u"|||||||"_qs)
        << cells(u"0|0|0|0|0|0|0|0"_qs) << "Разом : 0";
    QTest::newRow("every region") << -1 << ""
                                  << "Статистика усіх областях"
                                  << cells(u"4294967310||3|1||||-1"_qs) << cells(u"||||2|||10"_qs)
                                  << cells(u"4294967310|0|3|1|2|0|0|9"_qs) << "Разом : 4294967325";
}

void TestParticipantStats::sums() {
    QFETCH(int, region);
    QFETCH(QString, name);
    db::ApplicationsDb db(m_path);
    const auto sums = registration::readParticipantSums(
        db, region < 0 ? std::nullopt : std::optional<int>(region));
    QVERIFY(sums.ok());
    const ParticipantStatsView view = registration::participantStatsView(name, *sums);
    QTEST(view.caption, "caption");
    QTEST(view.cells[0], "ukr");
    QTEST(view.cells[1], "rus");
    QTEST(view.classTotals, "totals");
    QTEST(view.grandTotal, "grand");
}

// A register without its table: the read fails with SQLite's own text.
void TestParticipantStats::unreadableRegister() {
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("broken.mdb"));
    QVERIFY(execOnRegister(path, {QStringLiteral("CREATE TABLE Other (x INTEGER)")}));
    db::ApplicationsDb db(path);
    for (std::optional<int> region : {std::optional<int>(), std::optional<int>(5)}) {
        const auto sums = registration::readParticipantSums(db, region);
        QVERIFY(!sums.ok());
        QVERIFY2(sums.error().text.contains(QStringLiteral("Application1")),
                 qPrintable(sums.error().text));
    }
}

QTEST_GUILESS_MAIN(TestParticipantStats)
#include "tst_participantstats.moc"
