// The registration tab without its widgets, on a temporary register: payment
// and debt under a pinned locale, the names list, the search text, the next
// free place number, the state of the tab and its change test, every message
// of a save, the vanished row and the taken key, deleting, and failures of the
// register.

#include "contest/Vocabulary.h"
#include "registration/ApplicationTab.h"
#include "registration/Payment.h"
#include "registration/RegisterColumns.h"

#include "support/Register.h"
#include "support/ScriptedPrompts.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using db::ApplicationRow;
using registration::ApplicationTab;
using registration::Field;
using registration::TabFields;

namespace {

// The fields of a stored row as the tab shows them after loading.
TabFields fieldsOf(const ApplicationRow &row) {
    TabFields f;
    // Region codes 1 to 25 map to indexes 0 to 24 and any other code gives -1: region 5 gives
    // index 4, while region 30 or region 0 gives -1.
    f.regionIndex = row.CodeOfRegion >= 1 && row.CodeOfRegion <= 25 ? row.CodeOfRegion - 1 : -1;
    // The shown code is rebuilt from the index, so for a region outside 1 to 25 it is built from
    // 0; deleteTakesTheLoadedKey relies on this, because such fields then name region 0.
    f.regionCode = QString::fromLatin1(contest::ZeroPad2(f.regionIndex + 1));
    f.codeOfPlace = QString::fromLatin1(contest::ZeroPad3(row.CodeOfPlace));
    // The texts are copied unchanged, so a loaded tab starts with exactly the register's texts,
    // including any that the tab could not have typed.
    f.texts = row.texts;
    return f;
}

// A new application of region 5, place 7, with the required fields filled.
TabFields newFields(const QString &place = QStringLiteral("007")) {
    // Built from a stored row of region 5, place 7, so that after a save the register row can be
    // compared with registerRow(5, 7, ...) field by field.
    TabFields f = fieldsOf(registerRow(5, 7, QStringLiteral("Ліцей № 7")));
    f.codeOfPlace = place;
    // A postal code of digits only, so that it passes the digits check that refusedSaves makes
    // fail on purpose.
    f[ApplicationRow::PostIndex] = QStringLiteral("01001");
    return f;
}

// Returns the school names in the list's own order, so a test can check both the sorting and where
// entries moved after an insert or a removal.
QStringList namesOf(const registration::NamesList &list) {
    QStringList out;
    for (const db::ApplicationName &n : list.entries())
        out << n.NameOfSchool;
    return out;
}

} // namespace

// Each test works on a register file of its own: init creates it in a new temporary directory and
// cleanup drops the connection and the directory, so no row carries over from one test to the
// next.
class TestRegistration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void counts_data();
    void counts();
    void amountToPay_data();
    void amountToPay();
    void debt_data();
    void debt();

    void namesListSortedByKey();
    void editTableHoldsEachColumnOnce();
    void searchKey_data();
    void searchKey();
    void nextFreePlace_data();
    void nextFreePlace();
    void snapshotComparesPlaceAsNumber_data();
    void snapshotComparesPlaceAsNumber();

    void firstChangeTestAsksNothing();
    void newApplicationSavedThenUnchanged();
    void loadedThenChanged_data();
    void loadedThenChanged();
    void refusedSaves_data();
    void refusedSaves();
    void updateMovesNameEntry();
    void vanishedRowIsNotSaved();
    void twoTabsOverOneRegister_data();
    void twoTabsOverOneRegister();
    void laterSavesCompareWithWhatWasWritten();
    void takenKeyIsRefused();
    void failureDuringSaveChangesNothing();
    void deleting_data();
    void deleting();
    void deleteFailureKeepsEverything();
    void deleteTakesTheLoadedKey_data();
    void deleteTakesTheLoadedKey();
    void loadNotFound();

private:
    // Only valid between init and cleanup, when m_db holds a connection.
    db::ApplicationsDb &database() { return *m_db; }
    void addRows(const QList<ApplicationRow> &rows);
    int rowCount();

    // Declared before m_db, but cleanup resets both explicitly: the connection first, then the
    // directory holding the register file.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<db::ApplicationsDb> m_db;
};

// Amounts and the debt follow the default locale.
void TestRegistration::initTestCase() {
    // The default locale is pinned for the whole class so that the decimal comma, the no-break
    // group separator and the hryvnia sign in the expected strings are the same on every machine.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
}

void TestRegistration::cleanupTestCase() {
    // Restores the C locale so that later test classes in the same process do not inherit the
    // Ukrainian formats.
    QLocale::setDefault(QLocale::c());
}

void TestRegistration::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("Addresses.mdb"));
    // If the register cannot be made, QVERIFY fails the test and returns from init, so that test
    // body does not run.
    QVERIFY(makeRegister(m_path));
    m_db = std::make_unique<db::ApplicationsDb>(m_path);
}

void TestRegistration::cleanup() {
    // The connection is closed before the directory is deleted, so the register file is no longer
    // held open when it is removed.
    m_db.reset();
    m_dir.reset();
}

void TestRegistration::addRows(const QList<ApplicationRow> &rows) {
    // A failed insert fails the running test, but QVERIFY returns only from this helper, so the
    // caller's later checks still run.
    for (const ApplicationRow &row : rows)
        QVERIFY(database().insert(row).ok());
}

int TestRegistration::rowCount() {
    const auto all = database().allApplications();
    // Gives -1 when reading the register fails, which no real row count can equal, so a broken
    // register never passes for an empty one.
    return all ? int(all->size()) : -1;
}

// --- payment ----------------------------------------------------------------

void TestRegistration::counts_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("total");
    // Cells that are empty or are not integers count as 0: 0 + 0 + 4 gives 4.
    QTest::newRow("empty and text count 0")
        << QStringList{QString(), QStringLiteral("abc"), QStringLiteral("4")}
        << QStringLiteral("Разом : 4");
    QTest::newRow("negative lowers the total")
        << QStringList{QStringLiteral("5"), QStringLiteral("-3")} << QStringLiteral("Разом : 2");
    // An integer with a blank before or after it counts as 0, so only "1" adds anything.
    QTest::newRow("blanks make no integer")
        << QStringList{QStringLiteral(" 5"), QStringLiteral("5 "), QStringLiteral("1")}
        << QStringLiteral("Разом : 1");
    // A leading dollar sign reads the cell as hexadecimal, so "$A" counts as 10.
    QTest::newRow("hexadecimal") << QStringList{QStringLiteral("$A")}
                                 << QStringLiteral("Разом : 10");
    // The two cells sum to 4294967294, more than a 32-bit int holds, so the total must be kept in
    // a wider type.
    QTest::newRow("sum beyond 32 bits")
        << QStringList{QStringLiteral("2147483647"), QStringLiteral("2147483647")}
        << QStringLiteral("Разом : 4294967294");
}

void TestRegistration::counts() {
    QFETCH(QStringList, cells);
    QTEST(registration::totalText(registration::totalOf(cells)), "total");
}

void TestRegistration::amountToPay_data() {
    QTest::addColumn<qint64>("participants");
    QTest::addColumn<float>("price");
    QTest::addColumn<QString>("shown");
    // 10 participants at 12.5 give exactly 125, which is shown without a decimal part.
    QTest::newRow("12,5 x 10") << qint64(10) << 12.5f << QStringLiteral("125");
    QTest::newRow("price 0") << qint64(10) << 0.0f << QStringLiteral("0");
    // The quotient is the half in double precision: rounded to even.
    QTest::newRow("0,375 x 1") << qint64(1) << 0.375f << QStringLiteral("0,38");
    // 3 × 0.125 is 0.375 once more, so it gives 0,38 as in the row above.
    QTest::newRow("0,125 x 3") << qint64(3) << 0.125f << QStringLiteral("0,38");
    // 3 × 0.625 is 1.875, which rounds to 1,88.
    QTest::newRow("0,625 x 3") << qint64(3) << 0.625f << QStringLiteral("1,88");
    // 1250000 is shown without group separators, unlike the debt below, which keeps them.
    QTest::newRow("no group separator") << qint64(100000) << 12.5f << QStringLiteral("1250000");
    // An amount no 64-bit count of hundredths holds has no value.
    QTest::newRow("price 1E30") << qint64(10) << 1e30f << QString();
    QTest::newRow("price -1E30") << qint64(10) << -1e30f << QString();
}

void TestRegistration::amountToPay() {
    QFETCH(qint64, participants);
    QFETCH(float, price);
    const std::optional<double> amount = registration::amountToPay(participants, price);
    // When there is no amount, the expected text is empty, so both rows with a price of magnitude
    // 1E30 expect an empty string.
    QTEST(amount ? registration::amountText(*amount) : QString(), "shown");
}

void TestRegistration::debt_data() {
    QTest::addColumn<QString>("pay");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<bool>("payValid");
    QTest::addColumn<bool>("paidValid");
    QTest::addColumn<QString>("debt");
    // Ukrainian: a no-break space before the hryvnia sign and between groups.
    const auto money = [](const char *digits) {
        // Builds a Ukrainian money text: the blanks inside the digits become no-break spaces,
        // followed by one more no-break space and the hryvnia sign; money("1 234 567,00") is an
        // example.
        return QString::fromUtf8(digits).replace(u' ', QChar(0xA0)) + QChar(0xA0) + QChar(0x20B4);
    };
    // An empty paid field is valid and counts as 0, so the whole 125 is owed.
    QTest::newRow("nothing paid") << "125"
                                  << "" << true << true << money("125,00");
    // Blanks around the amount to pay are accepted: 125,5 − 25,25 = 100,25.
    QTest::newRow("paid in part") << " 125,5 "
                                  << "25,25" << true << true << money("100,25");
    // Overpaying gives a negative debt, with the minus placed before the digits.
    QTest::newRow("paid too much") << "100"
                                   << "150" << true << true << u'-' + money("50,00");
    QTest::newRow("group separator kept") << "1234567"
                                          << "0" << true << true << money("1 234 567,00");
    // Under the pinned locale the decimal separator is a comma, so "12.5" is not a valid amount
    // and no debt is shown.
    QTest::newRow("the other separator") << "12.5"
                                         << "" << false << true << QString();
    QTest::newRow("nothing to pay") << ""
                                    << "10" << false << true << QString();
    // A paid field that is not a number is marked invalid, yet it counts as 0, so the debt is
    // still the full 125,00.
    QTest::newRow("paid is no number") << "125"
                                       << "abc" << true << false << money("125,00");
    QTest::newRow("nan is no number") << "nan"
                                      << "" << false << true << QString();
    // 1e39 exceeds the largest single-precision value, so the amount to pay is refused and no debt
    // is shown.
    QTest::newRow("too large for single precision") << "1e39"
                                                    << "" << false << true << QString();
}

void TestRegistration::debt() {
    QFETCH(QString, pay);
    QFETCH(QString, paid);
    const registration::DebtView view = registration::debtOf(pay, paid);
    QTEST(view.payValid, "payValid");
    QTEST(view.paidValid, "paidValid");
    QTEST(view.debt, "debt");
}

// --- names, search, proposals ------------------------------------------------

void TestRegistration::namesListSortedByKey() {
    registration::NamesList list;
    // Four entries, two of which differ only in case; they arrive unsorted.
    list.reset({{1, 3, QStringLiteral("ліцей № 1")},
                {2, 3, QStringLiteral("Гімназія")},
                {5, 9, QStringLiteral("Ліцей № 1")},
                {7, 2, QStringLiteral("Аґрарний ліцей")}});
    // Without regard to case; equal names stay separate entries in their order.
    QCOMPARE(namesOf(list),
             (QStringList{QStringLiteral("Аґрарний ліцей"), QStringLiteral("Гімназія"),
                          QStringLiteral("ліцей № 1"), QStringLiteral("Ліцей № 1")}));
    // indexOf takes the two numbers in the reverse order of the entry's first two fields: entry
    // {5, 9} is found with (9, 5) at index 3.
    QCOMPARE(list.indexOf(9, 5), 3);
    // A name equal to two existing ones, ignoring case, goes after both of them, at index 4.
    QCOMPARE(list.insert({4, 4, QStringLiteral("ліцей № 1")}), 4);
    // This name sorts between the first two names, so it goes in at index 1 and pushes each later
    // entry up by one.
    QCOMPARE(list.insert({1, 1, QStringLiteral("Вище училище")}), 1);
    // Entry {1, 3} is now at index 3, and that index is what remove returns; a second removal of
    // the same key finds nothing and gives -1.
    QCOMPARE(list.remove(3, 1), 3);
    QCOMPARE(list.remove(3, 1), -1);
    // Entry {4, 4} moved down from index 5 to index 4 when index 3 was removed.
    QCOMPARE(list.indexOf(4, 4), 4);
    QCOMPARE(list.size(), 5);
}

// The tab's edits come from one table: each text column before the counts
// once, each with its edit name and display name, the payment last.
void TestRegistration::editTableHoldsEachColumnOnce() {
    QList<int> columns;
    for (const registration::EditColumn &e : registration::editColumns()) {
        columns << e.column;
        QVERIFY(QByteArray(e.editName).startsWith('e'));
        QVERIFY(!registration::displayNameOf(e).isEmpty());
    }
    // The number of edit columns equals the number of text columns before the counts; after
    // sorting they must read 0, 1, 2 and so on, so any duplicate or gap fails.
    QCOMPARE(columns.size(), ApplicationRow::FirstCountColumn);
    std::sort(columns.begin(), columns.end());
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(columns[i], i);
    // The debt column is one of those text columns and must come last in the table.
    QCOMPARE(registration::editColumns().back().column, ApplicationRow::Debt);
    QCOMPARE(registration::displayName(Field::PostIndex), QStringLiteral("Індекс"));
}

void TestRegistration::searchKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("place");
    QTest::newRow("blanks around") << " 01005 " << 1 << 5;
    QTest::newRow("control characters around") << "\t01005\r\n" << 1 << 5;
    // The first two characters are the region and the rest is the place: "1005" gives region 10
    // and place "05", that is 5.
    QTest::newRow("four digits") << "1005" << 10 << 5;
    // A place part that is not a number still gives a key, with place 0.
    QTest::newRow("place no number") << "01abc" << 1 << 0;
    // After trimming, only two characters are left, which is too few to make a key.
    QTest::newRow("two characters") << " 12 " << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void TestRegistration::searchKey() {
    QFETCH(QString, text);
    QFETCH(int, region);
    QFETCH(int, place);
    const auto key = registration::searchKey(text);
    // A negative expected region in the data marks a row where no key may come back.
    QCOMPARE(key.has_value(), region >= 0);
    if (key) {
        QCOMPARE(key->first, region);
        QCOMPARE(key->second, place);
    }
}

void TestRegistration::nextFreePlace_data() {
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("region without rows") << QList<int>{} << QStringLiteral("001");
    // The proposal is the greatest place of the region plus one, padded to three digits: 12 + 1
    // gives "013".
    QTest::newRow("after the greatest") << QList<int>{3, 12, 4} << QStringLiteral("013");
    QTest::newRow("998") << QList<int>{998} << QStringLiteral("999");
    // Once the region holds 999, there is no free number after the greatest one, even though
    // numbers below it are free.
    QTest::newRow("999: none") << QList<int>{1, 999} << QString();
    QTest::newRow("beyond 999: none") << QList<int>{1234} << QString();
}

void TestRegistration::nextFreePlace() {
    QFETCH(QList<int>, places);
    for (int place : places)
        addRows({registerRow(5, place, QStringLiteral("Школа"))});
    // A row of region 6 at place 500 checks that only region 5 is looked at; were it counted, the
    // empty region would get "501".
    addRows({registerRow(6, 500, QStringLiteral("Другої області"))});
    ApplicationTab tab(m_db.get());
    const auto proposal = tab.nextFreePlace(5);
    // The outer result reports whether the register was read; the inner optional is empty when no
    // number fits, and value_or turns that case into an empty string.
    QVERIFY(proposal.ok());
    QTEST(proposal->value_or(QString()), "proposal");
}

void TestRegistration::snapshotComparesPlaceAsNumber_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("5 and 005") << "005"
                               << "5" << false;
    QTest::newRow("empty and 000") << ""
                                   << "000" << false;
    // Text that is not a number and an empty field both count as 0, so no change is seen.
    QTest::newRow("text and empty") << "abc"
                                    << "" << false;
    QTest::newRow("5 and 6") << "5"
                             << "6" << true;
}

void TestRegistration::snapshotComparesPlaceAsNumber() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    ApplicationTab tab(m_db.get());
    TabFields f = newFields(before);
    // collectParams takes the snapshot; since only the place is altered afterwards, changed
    // reports on the place comparison alone.
    tab.collectParams(f);
    f.codeOfPlace = after;
    QTEST(tab.changed(f), "changed");
}

// --- state and change test ---------------------------------------------------

void TestRegistration::firstChangeTestAsksNothing() {
    ApplicationTab tab(m_db.get());
    ScriptedPrompts prompts;
    QVERIFY(tab.noRecord());
    // Whatever the tab shows, the first test answers true without asking.
    QVERIFY(tab.dataStored(newFields(), prompts, [] { return false; }));
    QVERIFY(!tab.noRecord());
    QVERIFY(prompts.shown.isEmpty());
    const registration::EnabledStates stored = tab.enabledStates();
    // In the stored state the region and place are locked, while delete, print and save are
    // enabled.
    QVERIFY(!stored.region && !stored.place && stored.remove && stored.print && stored.save);
}

void TestRegistration::newApplicationSavedThenUnchanged() {
    ApplicationTab tab(m_db.get());
    ScriptedPrompts prompts;
    QVERIFY(tab.dataStored(TabFields(), prompts, [] { return false; }));
    tab.setNewApplication(true);
    tab.collectParams(TabFields());
    registration::EnabledStates states = tab.enabledStates();
    // A new application unlocks the region and place and disables delete, because nothing has been
    // stored yet to delete.
    QVERIFY(states.region && states.place && !states.remove && states.save && states.print);

    // Texts go in exactly as typed.
    TabFields f = newFields();
    f[ApplicationRow::NameOfSchool] = QStringLiteral("  Школа \"Зоря\" ім. О'Брайєна");
    QVERIFY(tab.changed(f));
    // The single Yes answers the changed question, which makes dataStored call the save callback.
    prompts.answers = {msg::Prompts::Yes};
    bool saved = false;
    QVERIFY(tab.dataStored(f, prompts, [&] {
        saved = tab.save(f).saved;
        return saved;
    }));
    QVERIFY(saved);
    QCOMPARE(prompts.texts(), QStringList{registration::changedQuestion()});
    QCOMPARE(prompts.shown.first().kind, msg::Prompts::Kind::Question);

    // application takes the place first and the region second: place 7, region 5.
    const auto stored = database().application(7, 5);
    QVERIFY(stored.ok() && stored->has_value());
    ApplicationRow expected = registerRow(5, 7, f[ApplicationRow::NameOfSchool]);
    expected.texts = f.texts;
    QCOMPARE(**stored, expected);
    QVERIFY(!tab.newApplication());
    // After the save, the current index points at the entry just added to the names list.
    QCOMPARE(tab.curNazvaIndex(), tab.names().indexOf(5, 7));
    QVERIFY(tab.enabledStates().remove);
    // The snapshot is the saved application: the next test asks nothing.
    prompts.shown.clear();
    QVERIFY(tab.dataStored(f, prompts, [] { return false; }));
    QVERIFY(prompts.shown.isEmpty());
}

void TestRegistration::loadedThenChanged_data() {
    QTest::addColumn<int>("column"); // -1: the region, -2: the place number
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("name, No") << int(ApplicationRow::NameOfSchool) << "Інша"
                              << int(msg::Prompts::No) << true;
    // A change of letter case alone still counts as a change.
    QTest::newRow("case only, Cancel")
        << int(ApplicationRow::Surname) << "SURNAME3" << int(msg::Prompts::Cancel) << false;
    QTest::newRow("blank added, Cancel")
        << int(ApplicationRow::Email) << "Email3 " << int(msg::Prompts::Cancel) << false;
    QTest::newRow("last cell, No")
        << int(ApplicationRow::KlassRusN11S) << "9" << int(msg::Prompts::No) << true;
    QTest::newRow("debt, Cancel") << int(ApplicationRow::Debt) << "1" << int(msg::Prompts::Cancel)
                                  << false;
    QTest::newRow("region, No") << -1 << "" << int(msg::Prompts::No) << true;
    QTest::newRow("place number, Cancel") << -2 << "4" << int(msg::Prompts::Cancel) << false;
}

void TestRegistration::loadedThenChanged() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, answer);
    addRows({registerRow(2, 3, QStringLiteral("Ліцей"))});
    ApplicationTab tab(m_db.get());
    ScriptedPrompts prompts;
    // This first call only leaves the initial state, which asks nothing; the change test under
    // examination comes later.
    QVERIFY(tab.dataStored(TabFields(), prompts, [] { return false; }));
    const auto row = tab.load(3, 2);
    QVERIFY(row.ok());
    TabFields f = fieldsOf(*row);
    tab.collectParams(f);
    QVERIFY(!tab.changed(f));
    if (column == -1)
        f.regionIndex = 4;
    else if (column == -2)
        f.codeOfPlace = text;
    else
        f.texts[size_t(column)] = text;
    prompts.answers = {msg::Prompts::Button(answer)};
    bool saveCalled = false;
    QTEST(tab.dataStored(f, prompts,
                         [&] {
                             saveCalled = true;
                             return true;
                         }),
          "stored");
    // Neither No nor Cancel saves: No gives true and leaves the edits unsaved, while Cancel gives
    // false so that the caller stays on the tab.
    QVERIFY(!saveCalled);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().buttons,
             msg::Prompts::Yes | msg::Prompts::No | msg::Prompts::Cancel);
    // The register is untouched.
    QCOMPARE(database().application(3, 2)->value(), *row);
}

// --- saving ------------------------------------------------------------------

void TestRegistration::refusedSaves_data() {
    QTest::addColumn<QString>("field"); // column name, "place" or "region"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    const QString notSaved = QStringLiteral(" Дані не збережені.");
    // Every refusal ends with the same " Дані не збережені." suffix, added to the field-specific
    // sentence.
    const auto required = [&](const char *name) {
        return QStringLiteral("Поле \"%1\" обов'язкове для заповнення.")
                   .arg(QString::fromUtf8(name)) +
               notSaved;
    };
    const auto digits = [&](const char *name) {
        return QStringLiteral("Поле \"%1\" може містити лише цифри.").arg(QString::fromUtf8(name)) +
               notSaved;
    };
    const QString range =
        QStringLiteral("Поле \"Код місця проведення\" має містити число від 1 до 999.") + notSaved;
    QTest::newRow("empty place number")
        << "place"
        << "" << required("Код місця проведення") << int(Field::CodeOfPlace);
    QTest::newRow("empty name") << "NameOfSchool"
                                << "" << required("Назва закладу") << int(Field::NameOfSchool);
    QTest::newRow("empty surname") << "Surname"
                                   << "" << required("Прізвище") << int(Field::Surname);
    QTest::newRow("empty first name") << "FirstName"
                                      << "" << required("Ім'я") << int(Field::FirstName);
    QTest::newRow("place with a letter")
        << "place"
        << "7a" << digits("Код місця проведення") << int(Field::CodeOfPlace);
    // Characters that Unicode counts as digits but that are not 0 to 9 are refused.
    QTest::newRow("place with Arabic-Indic digits")
        << "place" << QStringLiteral("\u0661\u0662") << digits("Код місця проведення")
        << int(Field::CodeOfPlace);
    QTest::newRow("postal code, leading blank")
        << "PostIndex"
        << " 123" << digits("Індекс") << int(Field::PostIndex);
    QTest::newRow("postal code, minus") << "PostIndex"
                                        << "-1" << digits("Індекс") << int(Field::PostIndex);
    QTest::newRow("postal code, letter") << "PostIndex"
                                         << "12a" << digits("Індекс") << int(Field::PostIndex);
    // A place made of digits but outside 1 to 999 gets the range message instead of the digits
    // message, even when it is too long for 32 bits.
    QTest::newRow("place 0") << "place"
                             << "000" << range << int(Field::CodeOfPlace);
    QTest::newRow("place 1000") << "place"
                                << "1000" << range << int(Field::CodeOfPlace);
    QTest::newRow("place beyond 32 bits") << "place"
                                          << "12345678901" << range << int(Field::CodeOfPlace);
    // Without a region there is no field to move the focus to, so focus is None.
    QTest::newRow("no region") << "region"
                               << "" << QStringLiteral("Виберіть область та код.") + notSaved
                               << int(Field::None);
}

void TestRegistration::refusedSaves() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    ApplicationTab tab(m_db.get());
    tab.setNewApplication(true);
    TabFields f = newFields();
    if (field == u"place")
        f.codeOfPlace = text;
    else if (field == u"region")
        f.regionIndex = -1;
    else
        for (int i = 0; i < ApplicationRow::TextCount; ++i)
            if (ApplicationRow::columnName(i) == field)
                f.texts[size_t(i)] = text;
    const registration::Snapshot before = tab.snapshot();
    const ApplicationTab::SaveOutcome outcome = tab.save(f);
    QVERIFY(!outcome.saved);
    QTEST(outcome.message, "message");
    QTEST(int(outcome.focus), "focus");
    // After a refusal the register is still empty, the tab is still a new application, no name
    // entry was added and the snapshot is unchanged.
    QCOMPARE(rowCount(), 0);
    QVERIFY(tab.newApplication());
    QCOMPARE(tab.names().size(), 0);
    QCOMPARE(tab.snapshot().texts, before.texts);
}

void TestRegistration::updateMovesNameEntry() {
    addRows({registerRow(1, 1, QStringLiteral("Арка")),
             registerRow(1, 2, QStringLiteral("Борисів")),
             registerRow(1, 3, QStringLiteral("Вишня"))});
    ApplicationTab tab(m_db.get());
    QVERIFY(tab.loadNames().ok());
    TabFields f = fieldsOf(*tab.load(1, 1));
    // A name of blanks only is filled.
    f[ApplicationRow::NameOfSchool] = QStringLiteral("Яблуня");
    const ApplicationTab::SaveOutcome outcome = tab.save(f);
    QVERIFY2(outcome.saved, qPrintable(outcome.message));
    QCOMPARE(outcome.message, QStringLiteral("Запис збережено."));
    // The old name was at index 0 and is removed first; "Яблуня" then sorts after the two
    // remaining names, at index 2.
    QCOMPARE(outcome.removedIndex, 0);
    QCOMPARE(outcome.insertedIndex, 2);
    QCOMPARE(namesOf(tab.names()), (QStringList{QStringLiteral("Борисів"), QStringLiteral("Вишня"),
                                                QStringLiteral("Яблуня")}));
    QCOMPARE(tab.curNazvaIndex(), 2);
    QCOMPARE(database().application(1, 1)->value()[ApplicationRow::NameOfSchool],
             QStringLiteral("Яблуня"));

    f[ApplicationRow::NameOfSchool] = QStringLiteral("   ");
    // A name of blanks only is still saved, and the name entry is kept, still found at the current
    // index.
    QVERIFY(tab.save(f).saved);
    QCOMPARE(tab.names().size(), 3);
    QCOMPARE(tab.names().indexOf(1, 1), tab.curNazvaIndex());
}

// An update of a row deleted meanwhile (by another workstation) is refused:
// the edits stay on the tab and keep counting as changes.
void TestRegistration::vanishedRowIsNotSaved() {
    addRows({registerRow(4, 12, QStringLiteral("Ліцей"))});
    ApplicationTab tab(m_db.get());
    QVERIFY(tab.loadNames().ok());
    TabFields f = fieldsOf(*tab.load(12, 4));
    tab.collectParams(f);
    // The row is removed through the register directly, the way another workstation would do it,
    // after the tab has taken its snapshot.
    QVERIFY(database().remove(12, 4).ok());
    f[ApplicationRow::Town] = QStringLiteral("Ірпінь");
    const ApplicationTab::SaveOutcome outcome = tab.save(f);
    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.message,
             QStringLiteral("Запису з кодом \"12\" не знайдено. Дані не збережені."));
    // The refused update leaves the snapshot as it was, so the edits still count as changes and
    // the name entry stays.
    QVERIFY(tab.changed(f));
    QCOMPARE(rowCount(), 0);
    QCOMPARE(tab.names().size(), 1);
}

// Two workstations hold the application 01008, read before either saved: B
// saves a change (or deletes the row), then A saves its own. A writes only
// what its user changed, and only where the register still holds what A read
// (compared as stored: a NULL, and a name in Windows-1251 bytes that reads as
// U+FFFD marks, are kept as they are).
void TestRegistration::twoTabsOverOneRegister_data() {
    QTest::addColumn<QString>("there"); // what B changes: a column, "" or "delete"
    QTest::addColumn<QString>("here");  // what A changes: a column or ""
    QTest::addColumn<QString>("message");
    const QString saved = QStringLiteral("Запис збережено.");
    const QString elsewhere = QStringLiteral("Заявку змінено в іншій програмі. Дані не збережені.");
    const QString gone = QStringLiteral("Запису з кодом \"8\" не знайдено. Дані не збережені.");
    QTest::newRow("index there, fax here") << "PostIndex"
                                           << "Fax" << saved;
    QTest::newRow("nothing there, fax here") << ""
                                             << "Fax" << saved;
    QTest::newRow("count there, another count here") << "KlassRusN11S"
                                                     << "KlassUkrN7" << saved;
    QTest::newRow("index there, nothing here") << "PostIndex"
                                               << "" << saved;
    QTest::newRow("index there, index here") << "PostIndex"
                                             << "PostIndex" << elsewhere;
    QTest::newRow("fax (null) there, fax here") << "Fax"
                                                << "Fax" << elsewhere;
    QTest::newRow("name (Windows-1251) there, name here") << "NameOfSchool"
                                                          << "NameOfSchool" << elsewhere;
    QTest::newRow("deleted there, fax here") << "delete"
                                             << "Fax" << gone;
    QTest::newRow("deleted there, nothing here") << "delete"
                                                 << "" << gone;
}

void TestRegistration::twoTabsOverOneRegister() {
    QFETCH(QString, there);
    QFETCH(QString, here);
    QFETCH(QString, message);
    const auto columnOf = [](const QString &name) {
        for (int i = 0; i < ApplicationRow::TextCount; ++i)
            if (ApplicationRow::columnName(i) == name)
                return ApplicationRow::Text(i);
        return ApplicationRow::TextCount;
    };
    addRows({registerRow(1, 8, QStringLiteral("Ліцей"))});
    // The update has no WHERE clause, so it applies to every row, which here is only the one row
    // added above; it stores the name as raw bytes and sets the fax to NULL.
    QVERIFY(execOnRegister(m_path, {QStringLiteral("UPDATE Application1 SET NameOfSchool = "
                                                   "CAST(X'CDE0E7E2E0' AS TEXT), Fax = NULL")}));
    // A second connection to the same file plays the other workstation.
    db::ApplicationsDb otherDb(m_path);
    ApplicationTab a(m_db.get());
    ApplicationTab b(&otherDb);
    TabFields fa;
    TabFields fb;
    // Both tabs load and take their snapshots before either one saves, so both compare against the
    // same register contents.
    for (auto [tab, fields] : {std::pair{&a, &fa}, {&b, &fb}}) {
        QVERIFY(tab->loadNames().ok());
        const auto row = tab->load(8, 1);
        QVERIFY(row.ok());
        *fields = fieldsOf(*row);
        tab->collectParams(*fields);
    }
    QCOMPARE(fa[ApplicationRow::NameOfSchool], QString(5, QChar(0xFFFD)));

    if (there == u"delete") {
        QVERIFY(otherDb.remove(8, 1).ok());
    } else {
        if (!there.isEmpty())
            fb[columnOf(there)] = QStringLiteral("99999");
        const ApplicationTab::SaveOutcome other = b.save(fb);
        QVERIFY2(other.saved, qPrintable(other.message));
    }
    // What A's save must leave behind: the register as B left it, with A's own column added only
    // when A's save succeeds.
    QStringList expected = storedHex(m_path, 1, 8);
    if (there != u"delete") {
        QCOMPARE(expected.size(), int(ApplicationRow::TextCount));
        // The raw name and the NULL fax survive B's save unless B changed that very column, which
        // shows that a save writes only its changed columns.
        QCOMPARE(expected[ApplicationRow::NameOfSchool], there == u"NameOfSchool"
                                                             ? QStringLiteral("text:3939393939")
                                                             : QStringLiteral("text:CDE0E7E2E0"));
        QCOMPARE(expected[ApplicationRow::Fax],
                 there == u"Fax" ? QStringLiteral("text:3939393939") : QStringLiteral("null"));
    }

    if (!here.isEmpty())
        fa[columnOf(here)] = QStringLiteral("12345");
    const registration::Snapshot before = a.snapshot();
    // A's save succeeds when it changed only columns B left alone; it is refused when both changed
    // the same column, and it reports a missing row when B deleted it.
    const ApplicationTab::SaveOutcome outcome = a.save(fa);
    QCOMPARE(outcome.message, message);
    if (outcome.saved) {
        QCOMPARE(outcome.kind, msg::Prompts::Kind::Plain);
        if (!here.isEmpty())
            expected[columnOf(here)] = QStringLiteral("text:3132333435");
        QVERIFY(!a.changed(fa));
    } else {
        // The tab keeps its content, its state and its snapshot.
        QCOMPARE(outcome.kind,
                 there == u"delete" ? msg::Prompts::Kind::Plain : msg::Prompts::Kind::Error);
        QCOMPARE(a.snapshot().texts, before.texts);
        // A refused save keeps the snapshot, so the tab counts as changed exactly when A edited a
        // column.
        QCOMPARE(a.changed(fa), !here.isEmpty());
        QVERIFY(!a.newApplication());
        QCOMPARE(a.names().size(), 1);
    }
    QCOMPARE(storedHex(m_path, 1, 8), expected);
}

// What a tab wrote is what its next save compares with; what it did not write
// stays compared with what it read.
void TestRegistration::laterSavesCompareWithWhatWasWritten() {
    db::ApplicationsDb otherDb(m_path);
    ApplicationTab a(m_db.get());
    ApplicationTab b(&otherDb);
    // A new application goes in with all its texts.
    a.setNewApplication(true);
    TabFields fa = newFields();
    QVERIFY(a.save(fa).saved);
    // A new application writes every text, including MidName, which the tab never edited.
    QCOMPARE(storedHex(m_path, 5, 7)[ApplicationRow::MidName],
             QStringLiteral("text:") +
                 QString::fromLatin1(QByteArray("MidName7").toHex().toUpper()));
    // B reads the row after A's first save, before A changes the fax.
    TabFields fb = fieldsOf(*b.load(7, 5));
    b.collectParams(fb);

    fa[ApplicationRow::Fax] = QStringLiteral("1");
    QVERIFY(a.save(fa).saved);
    fa[ApplicationRow::Fax] = QStringLiteral("2");
    // The second save compares the fax with "1", which is what A itself wrote, not with what A
    // first read, so it goes through.
    QVERIFY(a.save(fa).saved);
    // B read the fax before A wrote it: refused; with the fax as B read it
    // and another field changed: written.
    const QString readFax = fb[ApplicationRow::Fax];
    fb[ApplicationRow::Fax] = QStringLiteral("3");
    // B read the original fax, but the register now holds "2", so B's change to the fax is
    // refused.
    QCOMPARE(b.save(fb).message, registration::changedElsewhereMessage());
    fb[ApplicationRow::Fax] = readFax;
    fb[ApplicationRow::Town] = QStringLiteral("Ірпінь");
    // With the fax back as B read it, only the town is compared and written, and the save goes
    // through.
    QVERIFY(b.save(fb).saved);
    // Now A's town is older than the register's.
    fa[ApplicationRow::Town] = QStringLiteral("Буча");
    // A's town snapshot still holds the value from before B's write, so A's change to the town is
    // refused.
    QCOMPARE(a.save(fa).message, registration::changedElsewhereMessage());
    const auto stored = database().application(7, 5);
    QCOMPARE(stored->value()[ApplicationRow::Fax], QStringLiteral("2"));
    QCOMPARE(stored->value()[ApplicationRow::Town], QStringLiteral("Ірпінь"));
}

void TestRegistration::takenKeyIsRefused() {
    addRows({registerRow(5, 7, QStringLiteral("Вже є"))});
    ApplicationTab tab(m_db.get());
    tab.setNewApplication(true);
    // "7" names the same key as the stored "007", so the new application is refused.
    const ApplicationTab::SaveOutcome outcome = tab.save(newFields(QStringLiteral("7")));
    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.message,
             QStringLiteral("Область з таким кодом вже існує. Дані не збережені."));
    QCOMPARE(rowCount(), 1);
    // The existing row keeps its name, and the tab stays a new application so that the user can
    // pick another key.
    QCOMPARE(database().application(7, 5)->value()[ApplicationRow::NameOfSchool],
             QStringLiteral("Вже є"));
    QVERIFY(tab.newApplication());
}

// The register without its table: the save reports SQLite's text and changes
// neither the state nor the snapshot.
void TestRegistration::failureDuringSaveChangesNothing() {
    addRows({registerRow(2, 3, QStringLiteral("Ліцей"))});
    ApplicationTab tab(m_db.get());
    QVERIFY(tab.loadNames().ok());
    TabFields f = fieldsOf(*tab.load(3, 2));
    tab.collectParams(f);
    // The connection is closed so that the table can be dropped through another connection; the
    // save that follows then fails inside SQLite.
    m_db->close();
    QVERIFY(execOnRegister(m_path, {QStringLiteral("DROP TABLE Application1")}));
    f[ApplicationRow::Surname] = QStringLiteral("Нове");
    const ApplicationTab::SaveOutcome outcome = tab.save(f);
    QVERIFY(!outcome.saved);
    // The message carries SQLite's own text, which names the missing table.
    QVERIFY2(outcome.message.contains(QStringLiteral("Application1")), qPrintable(outcome.message));
    QVERIFY(tab.changed(f));
    QCOMPARE(tab.names().size(), 1);
    // After the failed save the current names index is -1 while the entry itself is kept.
    QCOMPARE(tab.curNazvaIndex(), -1);
}

void TestRegistration::deleting_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes") << int(msg::Prompts::Yes) << true;
    QTest::newRow("no") << int(msg::Prompts::No) << false;
    // Closing the box reads as Cancel and deletes nothing, just like No.
    QTest::newRow("box closed") << int(msg::Prompts::Cancel) << false;
}

void TestRegistration::deleting() {
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    addRows({registerRow(2, 3, QStringLiteral("Ліцей")),
             registerRow(2, 4, QStringLiteral("Гімназія"))});
    ApplicationTab tab(m_db.get());
    ScriptedPrompts prompts;
    QVERIFY(tab.loadNames().ok());
    QVERIFY(tab.dataStored(TabFields(), prompts, [] { return false; }));
    TabFields f = fieldsOf(*tab.load(3, 2));
    tab.collectParams(f);
    // Unsaved edits do not stop a deletion.
    f[ApplicationRow::Street] = QStringLiteral("змінено");
    prompts.answers = {msg::Prompts::Button(answer)};
    const ApplicationTab::DeleteOutcome outcome = tab.remove(f, prompts);
    // Exactly one question is asked, with Yes and No only, even though the edits were not saved.
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Ви дійсно бажаєте видалити цей запис?")});
    QCOMPARE(prompts.shown.first().buttons, msg::Prompts::Yes | msg::Prompts::No);
    QCOMPARE(outcome.deleted, deleted);
    QVERIFY(outcome.error.isEmpty());
    QCOMPARE(rowCount(), deleted ? 1 : 2);
    QCOMPARE(tab.names().indexOf(2, 3) < 0, deleted);
    // A deletion returns the tab to the no-record state, so the next change test answers true
    // without asking; without a deletion, the Cancel answer makes it return false.
    QCOMPARE(tab.noRecord(), deleted);
    // After a deletion the next change test asks nothing.
    prompts.shown.clear();
    prompts.answers = {msg::Prompts::Cancel};
    QCOMPARE(tab.dataStored(f, prompts, [] { return false; }), deleted);
    QCOMPARE(prompts.shown.isEmpty(), deleted);
}

void TestRegistration::deleteFailureKeepsEverything() {
    addRows({registerRow(2, 3, QStringLiteral("Ліцей"))});
    ApplicationTab tab(m_db.get());
    ScriptedPrompts prompts;
    QVERIFY(tab.loadNames().ok());
    QVERIFY(tab.dataStored(TabFields(), prompts, [] { return false; }));
    const TabFields f = fieldsOf(*tab.load(3, 2));
    m_db->close();
    QVERIFY(execOnRegister(m_path, {QStringLiteral("DROP TABLE Application1")}));
    prompts.answers = {msg::Prompts::Yes};
    const ApplicationTab::DeleteOutcome outcome = tab.remove(f, prompts);
    QVERIFY(!outcome.deleted);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(tab.names().size(), 1);
    QVERIFY(!tab.noRecord());

    // An empty tab in the stored state has no key to delete.
    ApplicationTab fresh(m_db.get());
    QVERIFY(fresh.dataStored(TabFields(), prompts, [] { return false; }));
    prompts.answers = {msg::Prompts::Yes};
    // An empty tab has no loaded key, and the conversion of the empty place text fails with the
    // error text expected below.
    const ApplicationTab::DeleteOutcome empty = fresh.remove(TabFields(), prompts);
    QVERIFY(!empty.deleted);
    QCOMPARE(empty.error, QStringLiteral("'' is not a valid integer value"));
}

void TestRegistration::deleteTakesTheLoadedKey_data() {
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("saveFirst");
    // Another program stored a region no list holds: the tab shows "00".
    QTest::newRow("region outside the list, loaded") << 30 << false;
    QTest::newRow("region in the list, loaded") << 2 << false;
    QTest::newRow("region in the list, saved after loading") << 2 << true;
}

// The deletion removes the row the tab shows, never another row the tab's
// fields happen to name.
void TestRegistration::deleteTakesTheLoadedKey() {
    QFETCH(int, region);
    QFETCH(bool, saveFirst);
    // The region 0 row with the same place is the row a deletion by the fields' key would wrongly
    // hit.
    addRows({registerRow(region, 3, QStringLiteral("Ліцей")),
             registerRow(0, 3, QStringLiteral("Ліцей нульової області"))});
    ApplicationTab tab(m_db.get());
    ScriptedPrompts prompts;
    QVERIFY(tab.loadNames().ok());
    QVERIFY(tab.dataStored(TabFields(), prompts, [] { return false; }));
    const TabFields f = fieldsOf(*tab.load(3, region));
    // Marks the tab as holding a stored row, so that the save before the deletion is an update.
    tab.setNewApplication(false);
    if (saveFirst)
        QVERIFY(tab.save(f).saved);
    prompts.answers = {msg::Prompts::Yes};
    const ApplicationTab::DeleteOutcome outcome = tab.remove(f, prompts);
    QVERIFY(outcome.error.isEmpty());
    QVERIFY(outcome.deleted);
    QCOMPARE(rowCount(), 1);
    // Only the loaded row is gone; the region 0 row and its name entry remain.
    QVERIFY(!database().application(3, region)->has_value());
    QVERIFY(database().application(3, 0)->has_value());
    QCOMPARE(namesOf(tab.names()), QStringList{QStringLiteral("Ліцей нульової області")});
}

void TestRegistration::loadNotFound() {
    addRows({registerRow(1, 5, QStringLiteral("Ліцей"))});
    ApplicationTab tab(m_db.get());
    QVERIFY(tab.load(5, 1).ok());
    // Place 0 of region 1 does not exist, and the error names the place that was asked for.
    const auto missing = tab.load(0, 1);
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error().text, QStringLiteral("Запису з кодом \"0\" не знайдено."));
}

// The tests create no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestRegistration)
#include "tst_registration.moc"
