// The applications register on a temporary database made from the shipped
// schema: the statements, the texts stored exactly, the key rules, failures as
// values, no lock left behind, and the place directory rows.

#include "db/ApplicationsDb.h"
#include "db/PlaceDirectory.h"
#include "support/Register.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using db::ApplicationRow;
using db::ApplicationsDb;

namespace {

const char *const kFixture = "fixture";

// Reads the first column of the first row of `sql` through a side connection of its own, so the
// test sees what is stored on disk and not what ApplicationsDb reports. A failed open, a failed
// statement or no row gives an invalid QVariant, which later compares as empty text or 0.
QVariant queryOne(const QString &path, const QString &sql) {
    QVariant value;
    {
        // The handle lives in an inner block so that it is destroyed before removeDatabase runs.
        // Qt warns when a connection is removed while a handle to it is still alive. Because the
        // name is fixed, two calls must not overlap.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kFixture));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        if (query.exec(sql) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(QLatin1String(kFixture));
    return value;
}

// Builds a row that holds the same text in every text column. It serves tests where only the key
// or the handling of one text matters.
ApplicationRow rowWith(int place, int region, const QString &text) {
    ApplicationRow row;
    row.CodeOfPlace = place;
    row.CodeOfRegion = region;
    row.texts.fill(text);
    return row;
}

// Distinct texts, so that a column bound to the wrong place shows.
ApplicationRow distinctRow(int place, int region, const QString &tag) {
    ApplicationRow row;
    row.CodeOfPlace = place;
    row.CodeOfRegion = region;
    for (int i = 0; i < ApplicationRow::TextCount; ++i)
        row.texts[size_t(i)] = tag + ApplicationRow::columnName(i);
    return row;
}

// Results folded into plain values for comparing: a failure shows as -1 or as
// its text, never as a value that could pass.
int value(const db::DbResult<bool> &result) {
    // The failure's text is logged so that the cause shows in the test log beside the -1.
    if (!result.ok())
        qWarning() << result.error().text;
    return result.ok() ? int(*result) : -1;
}

// Lists every text column in index order, for an update that rewrites the whole row.
QList<ApplicationRow::Text> allTexts() {
    QList<ApplicationRow::Text> columns;
    for (int i = 0; i < ApplicationRow::TextCount; ++i)
        columns << ApplicationRow::Text(i);
    return columns;
}

// How an update of `columns` against `expected` ended: "written", "gone",
// "changed" or the failure's text.
QString endOf(const db::DbResult<db::ColumnsUpdate> &result) {
    if (!result.ok())
        return QStringLiteral("<failed: ") + result.error().text + QLatin1Char('>');
    switch (result->end) {
    case db::ColumnsUpdate::End::Written:
        return QStringLiteral("written");
    case db::ColumnsUpdate::End::RowGone:
        return QStringLiteral("gone");
    case db::ColumnsUpdate::End::ChangedElsewhere:
        return QStringLiteral("changed");
    }
    // Reached only for an End value outside the three handled here. The empty string then fails
    // every comparison.
    return {};
}

// Every text of the row rewritten over what the register holds now.
QString updateAll(ApplicationsDb &db, const ApplicationRow &row) {
    // Reads the stored values first so the update is guarded against what the register holds now.
    // For a missing row it passes empty StoredValues, which leaves updateColumns to report the row
    // as gone.
    const auto read = db.storedApplication(row.CodeOfPlace, row.CodeOfRegion);
    if (!read.ok())
        return QStringLiteral("<failed: ") + read.error().text + QLatin1Char('>');
    return endOf(db.updateColumns(row, allTexts(),
                                  read->has_value() ? (*read)->stored : db::StoredValues{}));
}

// Returns the first text column of a read, "<no row>" when the key is absent, or the failure's
// text.
QString firstText(const db::DbResult<std::optional<ApplicationRow>> &result) {
    if (!result.ok())
        return QStringLiteral("<failed: ") + result.error().text + QLatin1Char('>');
    return result->has_value() ? (*result)->texts[0] : QStringLiteral("<no row>");
}

} // namespace

// Each slot runs on a fresh register that init builds from the shipped schema. All slots share one
// temporary directory.
class TestApplicationsDb : public QObject {
    Q_OBJECT

private:
    // The directory lives as long as the test object; m_path is rebuilt inside it before every
    // slot and every data row.
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Addresses.mdb"));
        // Deletes the previous slot's file so the schema is applied to an empty database and does
        // not fail on an existing table.
        QFile::remove(m_path);
        const QStringList schema = schemaStatements();
        // The schema must arrive as exactly one statement; a change in that count fails here
        // before any test runs.
        QCOMPARE(schema.size(), 1);
        QVERIFY(execOnRegister(m_path, schema));
    }

    void textsStoredExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe and quote") << QStringLiteral("Школа \"Зоря\" ім. О'Брайєна");
        QTest::newRow("statement-like text") << QStringLiteral("'); DROP TABLE Application1;--");
        QTest::newRow("Cyrillic") << QStringLiteral("Їжаківська ґімназія №1");
        QTest::newRow("blanks kept") << QStringLiteral("  Київ  ");
        QTest::newRow("leading zeros") << QStringLiteral("007");
        QTest::newRow("postal code") << QStringLiteral("01001");
        // The last two rows tell an empty QString apart from a null one. Both are expected to come
        // back as empty text.
        QTest::newRow("empty") << QString(QLatin1String(""));
        QTest::newRow("null text stored as empty") << QString();
    }

    void textsStoredExactly() {
        QFETCH(QString, text);
        ApplicationsDb db(m_path);
        // The row uses key place 7, region 3, with the fetched text in every column.
        QVERIFY(db.insert(rowWith(7, 3, text)).ok());

        auto read = db.application(7, 3);
        QVERIFY(read.ok());
        QVERIFY(read->has_value());
        const ApplicationRow &row = **read;
        QCOMPARE(row.CodeOfPlace, 7);
        QCOMPARE(row.CodeOfRegion, 3);
        for (const QString &value : row.texts)
            QCOMPARE(value, text.isNull() ? QString(QLatin1String("")) : text);
        // Closes the register's connection before the side connection opens the same file.
        db.close();

        // Stored as text, never as NULL or a number.
        QCOMPARE(
            queryOne(m_path, QStringLiteral("SELECT typeof(NameOfSchool) || typeof(PostIndex) || "
                                            "typeof(KlassRusN11S) FROM Application1"))
                .toString(),
            QStringLiteral("texttexttext"));
        // Exactly one row must exist, so the insert wrote no extra rows.
        QCOMPARE(queryOne(m_path, QStringLiteral("SELECT count(*) FROM Application1")).toInt(), 1);
    }

    void columnsKeepTheirPlaces() {
        ApplicationsDb db(m_path);
        // The raw query of a single column shows whether each value was bound to the column of its
        // own name.
        QVERIFY(db.insert(distinctRow(12, 5, QStringLiteral("a-"))).ok());
        QCOMPARE(
            queryOne(m_path, QStringLiteral("SELECT KlassUkrN9S FROM Application1")).toString(),
            QStringLiteral("a-KlassUkrN9S"));
        auto read = db.application(12, 5);
        QVERIFY(read.ok() && read->has_value());
        QCOMPARE(**read, distinctRow(12, 5, QStringLiteral("a-")));

        // Every column's text changes from an "a-" tag to a "b-" tag. The read afterwards must
        // find each new text in its own column.
        QCOMPARE(updateAll(db, distinctRow(12, 5, QStringLiteral("b-"))),
                 QStringLiteral("written"));
        read = db.application(12, 5);
        QVERIFY(read.ok() && read->has_value());
        QCOMPARE(**read, distinctRow(12, 5, QStringLiteral("b-")));
    }

    void nullColumnsReadEmpty() {
        // The row is inserted directly with only its key, so every text column is NULL.
        QVERIFY(execOnRegister(
            m_path, {QStringLiteral(
                        "INSERT INTO Application1 (CodeOfPlace, CodeOfRegion) VALUES (4, 2)")}));
        ApplicationsDb db(m_path);
        auto read = db.application(4, 2);
        QVERIFY(read.ok() && read->has_value());
        for (const QString &value : (*read)->texts)
            QVERIFY(value.isEmpty());

        auto names = db.namesOfSchools();
        QVERIFY(names.ok());
        // The NULL name appears as a null QString in the list of names.
        QCOMPARE(*names, (QList<db::ApplicationName>{{4, 2, QString()}}));
        auto directory = db.placeDirectory();
        QVERIFY(directory.ok());
        // Key region 2, place 4 becomes the code "02004": two digits of region, then three digits
        // of place, zero-padded. The NULL name gives empty bytes.
        const std::vector<contest::TNazva> rows = db::placeDirectoryRows(*directory);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].Code.bytes(), QByteArray("02004"));
        QCOMPARE(rows[0].Name, QByteArray());
    }

    // A row as other programs leave it: a text in Windows-1251 bytes, which
    // reads as U+FFFD marks, and NULL columns. Read with its values as stored.
    void storedValuesKeepBytesAndNull() {
        // NameOfSchool is stored as text made of non-UTF-8 bytes, PostIndex as empty text and
        // Street as a blob. Every other column stays NULL.
        QVERIFY(execOnRegister(
            m_path, {QStringLiteral("INSERT INTO Application1 (CodeOfPlace, CodeOfRegion, "
                                    "NameOfSchool, PostIndex, Street) VALUES (8, 1, "
                                    "CAST(X'CDE0E7E2E0' AS TEXT), '', X'0102')")}));
        ApplicationsDb db(m_path);
        const auto read = db.storedApplication(8, 1);
        QVERIFY(read.ok() && read->has_value());
        const db::StoredApplication &stored = **read;
        // Five stored bytes that are not valid UTF-8 read back as five replacement marks.
        QCOMPARE(stored.row[ApplicationRow::NameOfSchool], QString(5, QChar(0xFFFD)));
        // Renders a stored value as its storage class and its upper-case hex, for example
        // "blob:0102". A NULL renders as "null:" with no bytes.
        const auto value = [&](ApplicationRow::Text column) {
            const db::StoredValue &v = stored.stored[size_t(column)];
            return QString::fromLatin1(v.type + ':' + v.bytes.toHex().toUpper());
        };
        QCOMPARE(value(ApplicationRow::NameOfSchool), QStringLiteral("text:CDE0E7E2E0"));
        QCOMPARE(value(ApplicationRow::PostIndex), QStringLiteral("text:"));
        QCOMPARE(value(ApplicationRow::Street), QStringLiteral("blob:0102"));
        QCOMPARE(value(ApplicationRow::Fax), QStringLiteral("null:"));
        // The plain read gives the same row.
        QCOMPARE(db.application(8, 1)->value(), stored.row);
    }

    // Another program changes the row between the read and the update of one
    // column: the update writes that column only, and only while it holds
    // the value read, compared as stored (storage class and bytes).
    void updateColumnsGuardsItsColumns_data() {
        QTest::addColumn<QString>("other"); // what the other program runs meanwhile
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("end");
        // In the first three rows the guarded column still holds the value that was read, so the
        // update writes. Writing the same value again does not count as a change.
        QTest::newRow("nothing changed") << ""
                                         << "PostIndex"
                                         << "written";
        QTest::newRow("the same value written again")
            << "UPDATE Application1 SET PostIndex = '01001'"
            << "PostIndex"
            << "written";
        QTest::newRow("another column changed") << "UPDATE Application1 SET Fax = '123'"
                                                << "PostIndex"
                                                << "written";
        QTest::newRow("the column changed") << "UPDATE Application1 SET PostIndex = '02002'"
                                            << "PostIndex"
                                            << "changed";
        // The same bytes stored as a blob differ in storage class, so the guard sees a change.
        QTest::newRow("the same bytes as a blob")
            << "UPDATE Application1 SET PostIndex = X'3031303031'"
            << "PostIndex"
            << "changed";
        // Fax was NULL when the row was read, and empty text is a different stored value.
        QTest::newRow("null became empty") << "UPDATE Application1 SET Fax = ''"
                                           << "Fax"
                                           << "changed";
        // The name is rewritten as the text it reads as. The decoded row stays equal, but the
        // stored bytes differ, so the update stops.
        QTest::newRow("other encoding rewritten as it reads")
            << "UPDATE Application1 SET NameOfSchool = "
               "CAST(X'EFBFBDEFBFBDEFBFBDEFBFBDEFBFBD' AS TEXT)"
            << "NameOfSchool"
            << "changed";
        QTest::newRow("row deleted") << "DELETE FROM Application1"
                                     << "PostIndex"
                                     << "gone";
    }

    void updateColumnsGuardsItsColumns() {
        QFETCH(QString, other);
        QFETCH(QString, column);
        // The row mixes non-UTF-8 text, plain text and NULL columns (Fax among them), so each data
        // row can alter a column of a different storage kind.
        QVERIFY(execOnRegister(
            m_path, {QStringLiteral("INSERT INTO Application1 (CodeOfPlace, CodeOfRegion, "
                                    "NameOfSchool, Surname, PostIndex) VALUES (8, 1, "
                                    "CAST(X'CDE0E7E2E0' AS TEXT), 'Іванов', '01001')")}));
        ApplicationsDb db(m_path);
        const auto read = db.storedApplication(8, 1);
        QVERIFY(read.ok() && read->has_value());
        // The other program's statement runs on its own connection, between the read and the
        // update.
        if (!other.isEmpty())
            QVERIFY(execOnRegister(m_path, {other}));
        // Snapshot of the row after the other change. The update may alter only the chosen column,
        // and only when it ends as written.
        QStringList expected = storedHex(m_path, 1, 8);

        // TextCount marks "not found" until the loop finds the column by its name.
        ApplicationRow::Text text = ApplicationRow::TextCount;
        for (ApplicationRow::Text t : allTexts())
            if (ApplicationRow::columnName(t) == column)
                text = t;
        QVERIFY(text != ApplicationRow::TextCount);
        ApplicationRow row = (*read)->row;
        row[text] = QStringLiteral("99999");
        // Only `text` is listed for writing. The guard is the whole stored row as read before the
        // other change.
        const auto updated = db.updateColumns(row, {text}, (*read)->stored);
        QTEST(endOf(updated), "end");
        if (updated.ok() && updated->end == db::ColumnsUpdate::End::Written) {
            // A written update changes just that column, to the new text in storedHex's
            // class-and-hex form.
            expected[text] = QStringLiteral("text:3939393939");
            // What it gives back is the row as stored now.
            QCOMPARE(updated->stored, db.storedApplication(8, 1)->value().stored);
        }
        // On "changed" or "gone" the row must be exactly as the other program left it.
        QCOMPARE(storedHex(m_path, 1, 8), expected);
    }

    // No column changed: nothing is written, and a row that is gone says so.
    void updateOfNoColumn() {
        ApplicationsDb db(m_path);
        QVERIFY(db.insert(rowWith(3, 2, QStringLiteral("x"))).ok());
        const db::StoredValues stored = db.storedApplication(3, 2)->value().stored;
        // Fax changes elsewhere after `stored` was read.
        QVERIFY(execOnRegister(m_path, {QStringLiteral("UPDATE Application1 SET Fax = NULL")}));
        // With no column listed, nothing is written, yet the update still ends as written while
        // the row exists. Fax stays NULL and Town keeps the inserted text rather than "y".
        QCOMPARE(endOf(db.updateColumns(rowWith(3, 2, QStringLiteral("y")), {}, stored)),
                 QStringLiteral("written"));
        QCOMPARE(storedHex(m_path, 2, 3)[ApplicationRow::Fax], QStringLiteral("null"));
        QCOMPARE(storedHex(m_path, 2, 3)[ApplicationRow::Town], QStringLiteral("text:78"));
        QVERIFY(db.remove(3, 2).ok());
        // The same empty update on a removed row reports it gone.
        QCOMPARE(endOf(db.updateColumns(rowWith(3, 2, QStringLiteral("y")), {}, stored)),
                 QStringLiteral("gone"));
    }

    void maxPlaceNumber_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("expected");
        // Region 9 has no rows and gives 0. Region 3 holds places 999 and 1. Region 2 holds 5 and
        // 1, while 999 and 1000 sit in other regions.
        QTest::newRow("no rows") << 9 << 0;
        QTest::newRow("greatest 999") << 3 << 999;
        QTest::newRow("other regions stay out") << 2 << 5;
    }

    void maxPlaceNumber() {
        QFETCH(int, region);
        QFETCH(int, expected);
        ApplicationsDb db(m_path);
        // Five rows spread over regions 2, 3 and 4. Place 1000 in region 4 lies outside every
        // region asked.
        for (auto [place, reg] : {std::pair{999, 3}, {1, 3}, {5, 2}, {1, 2}, {1000, 4}})
            QVERIFY(db.insert(rowWith(place, reg, QStringLiteral("x"))).ok());
        auto max = db.maxPlaceNumber(region);
        QVERIFY(max.ok());
        QCOMPARE(*max, expected);
    }

    void keyRules() {
        ApplicationsDb db(m_path);
        auto found = db.exists(1, 1);
        QVERIFY(found.ok());
        // On an empty register, exists gives false, and false is not an error.
        QVERIFY(!*found);
        QVERIFY(db.insert(rowWith(1, 1, QStringLiteral("first"))).ok());
        found = db.exists(1, 1);
        QVERIFY(found.ok() && *found);

        // The same key again is refused as a clash, and the stored row stays.
        const auto again = db.insert(rowWith(1, 1, QStringLiteral("second")));
        QVERIFY(!again.ok());
        QCOMPARE(again.error().kind, db::DbError::Kind::KeyClash);
        // The error text carries the database's constraint message; it is matched
        // case-insensitively.
        QVERIFY2(again.error().text.contains(QLatin1String("constraint"), Qt::CaseInsensitive),
                 qPrintable(again.error().text));
        QCOMPARE(firstText(db.application(1, 1)), QStringLiteral("first"));

        // Same place number in another region is another key.
        QVERIFY(db.insert(rowWith(1, 2, QStringLiteral("other"))).ok());

        auto removed = db.remove(1, 1);
        QVERIFY(removed.ok());
        // remove returns the number of rows deleted: 1 here, 0 below.
        QCOMPARE(*removed, 1);
        // Gone already: not an error, nothing removed.
        removed = db.remove(1, 1);
        QVERIFY(removed.ok());
        QCOMPARE(*removed, 0);
        // An update of the vanished row touches nothing and says so.
        QCOMPARE(updateAll(db, rowWith(1, 1, QStringLiteral("edited"))), QStringLiteral("gone"));
        // value() folds a failure into -1, so 0 here is a real false.
        QCOMPARE(value(db.exists(1, 1)), 0);
        QCOMPARE(firstText(db.application(1, 1)), QStringLiteral("<no row>"));
        QCOMPARE(firstText(db.application(1, 2)), QStringLiteral("other"));
    }

    void failures_data() {
        // An empty string means no file, "-" means a valid database without the table, and
        // anything else is written raw as the file's content.
        QTest::addColumn<QString>("content"); // "" = no file
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << ""
                                      << "unable to open database file";
        QTest::newRow("not a database")
            << "Standard Jet DB\r\n not an SQLite file at all, padded........"
            << "file is not a database";
        QTest::newRow("no table") << "-"
                                  << "no such table: Application1";
    }

    void failures() {
        QFETCH(QString, content);
        QFETCH(QString, expected);
        // The file sits in a subdirectory of its own, so the check that nothing was created sees
        // only this path.
        const QString path = m_dir.filePath(QStringLiteral("other/Addresses.mdb"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Removes any file left by an earlier data row, since the directory outlives each row.
        QFile::remove(path);
        QByteArray before;
        if (content == QLatin1String("-")) {
            // Creates a real SQLite file that lacks Application1.
            QVERIFY(execOnRegister(path, {QStringLiteral("CREATE TABLE Other (x TEXT)")}));
        } else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // `before` keeps the bytes written, so the file can be checked unchanged after the
            // failed calls.
            before = content.toLatin1().repeated(200);
            file.write(before);
            file.close();
        }

        ApplicationsDb db(path);
        const auto directory = db.placeDirectory();
        QVERIFY(!directory.ok());
        // A failed open arrives as a Failure value carrying the driver's text, returned from the
        // first statement.
        QCOMPARE(directory.error().kind, db::DbError::Kind::Failure);
        QVERIFY2(directory.error().text.contains(expected), qPrintable(directory.error().text));
        // Tried again at the next statement, with the same answer.
        const auto insert = db.insert(rowWith(1, 1, QStringLiteral("x")));
        QVERIFY(!insert.ok());
        QCOMPARE(insert.error().kind, db::DbError::Kind::Failure);
        db.close();

        // With no file, the failed opens must not create it or anything beside it: the directory
        // stays empty.
        if (content.isEmpty()) {
            QVERIFY(!QFile::exists(path));
            QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList());
        } else if (!before.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

    void readOnlyFileReadsButRefusesChanges() {
        {
            ApplicationsDb db(m_path);
            QVERIFY(db.insert(rowWith(1, 1, QStringLiteral("x"))).ok());
        }
        QFile::setPermissions(m_path, QFile::ReadOwner);
        PermissionsBindRoot bind;
        // If the file still opens for writing, the permissions do not bind this user, and the test
        // is skipped rather than failed.
        if (QFile probe(m_path); probe.open(QIODevice::ReadWrite))
            QSKIP("file permissions do not bind this user");
        ApplicationsDb db(m_path);
        QVERIFY(db.exists(1, 1).ok());
        const auto insert = db.insert(rowWith(2, 1, QStringLiteral("y")));
        // Write permission is restored before any check. A failing QVERIFY returns at once and
        // would otherwise leave the file read-only for later slots.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!insert.ok());
        QCOMPARE(insert.error().kind, db::DbError::Kind::Failure);
        QVERIFY(insert.error().text.contains(QLatin1String("readonly")));
    }

    // Two connections share one file. A read that kept its statement open would hold SQLite's
    // shared lock, and the other connection's write would then fail as busy.
    void readsLeaveNoLock() {
        ApplicationsDb first(m_path);
        ApplicationsDb second(m_path);
        for (int place = 1; place <= 3; ++place)
            QVERIFY(first.insert(rowWith(place, 1, QStringLiteral("x"))).ok());

        // Each read on one connection is followed at once by a change on the other.
        QVERIFY(first.application(1, 1).ok());
        QCOMPARE(updateAll(second, rowWith(1, 1, QStringLiteral("y"))), QStringLiteral("written"));
        QVERIFY(first.exists(2, 1).ok());
        QVERIFY(second.remove(2, 1).ok());
        QVERIFY(first.maxPlaceNumber(1).ok());
        QVERIFY(second.insert(rowWith(4, 1, QStringLiteral("z"))).ok());
        QVERIFY(first.applicationsOfRegion(1).ok());
        QVERIFY(second.remove(3, 1).ok());
        QVERIFY(first.namesOfSchools().ok());
        QVERIFY(second.insert(rowWith(5, 1, QStringLiteral("z"))).ok());
        QVERIFY(first.placeDirectory().ok());
        QVERIFY(second.insert(rowWith(6, 1, QStringLiteral("z"))).ok());
        QVERIFY(first.allApplications().ok());
        QVERIFY(second.remove(6, 1).ok());
        // And the other way round.
        QVERIFY(second.application(1, 1).ok());
        QCOMPARE(updateAll(first, rowWith(1, 1, QStringLiteral("w"))), QStringLiteral("written"));
        // The second connection sees the first connection's write.
        QCOMPARE(firstText(second.application(1, 1)), QStringLiteral("w"));
    }

    void rowsReadByColumnName() {
        // A register whose table lists its columns in another order.
        QFile::remove(m_path);
        // The region comes first, the text columns follow in reverse, and the place comes last.
        QStringList columns{QStringLiteral("CodeOfRegion INTEGER NOT NULL")};
        for (int i = ApplicationRow::TextCount - 1; i >= 0; --i)
            columns << ApplicationRow::columnName(i) + QStringLiteral(" TEXT");
        columns << QStringLiteral("CodeOfPlace INTEGER NOT NULL");
        QVERIFY(
            execOnRegister(m_path, {QStringLiteral("CREATE TABLE Application1 (") +
                                    columns.join(QStringLiteral(", ")) +
                                    QStringLiteral(", PRIMARY KEY (CodeOfRegion, CodeOfPlace))")}));

        ApplicationsDb db(m_path);
        QVERIFY(db.insert(distinctRow(8, 6, QStringLiteral("r-"))).ok());
        QVERIFY(db.insert(distinctRow(9, 7, QStringLiteral("s-"))).ok());
        auto all = db.allApplications();
        QVERIFY(all.ok());
        QCOMPARE(all->size(), 2);
        QVERIFY(all->contains(distinctRow(8, 6, QStringLiteral("r-"))));
        QVERIFY(all->contains(distinctRow(9, 7, QStringLiteral("s-"))));
        auto region = db.applicationsOfRegion(7);
        QVERIFY(region.ok());
        QCOMPARE(*region, QList<ApplicationRow>{distinctRow(9, 7, QStringLiteral("s-"))});
        auto names = db.placeDirectory();
        QVERIFY(names.ok());
        // placeDirectory yields name entries holding the NameOfSchool text.
        QVERIFY(names->contains(db::ApplicationName{8, 6, QStringLiteral("r-NameOfSchool")}));
    }

    void placeDirectoryRows_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("name");
        // Codes are five digits: region zero-padded to two, place to three. Place 1000, a negative
        // place and region 100 are left out.
        QTest::addColumn<QByteArray>("code"); // empty: left out
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("padding") << 1 << 5 << QStringLiteral("Ліцей №5") << QByteArray("01005")
                                 << cp1251::lit("Ліцей №5");
        QTest::newRow("full width")
            << 25 << 999 << QStringLiteral("A") << QByteArray("25999") << QByteArray("A");
        QTest::newRow("place 0") << 12 << 0 << QStringLiteral("B") << QByteArray("12000")
                                 << QByteArray("B");
        QTest::newRow("no name") << 3 << 40 << QString() << QByteArray("03040") << QByteArray();
        // A character outside the code page becomes "?".
        QTest::newRow("outside the code page") << 3 << 41 << QStringLiteral("School 名")
                                               << QByteArray("03041") << QByteArray("School ?");
        QTest::newRow("place 1000 left out")
            << 1 << 1000 << QStringLiteral("C") << QByteArray() << QByteArray();
        QTest::newRow("place 1234 left out")
            << 1 << 1234 << QStringLiteral("C") << QByteArray() << QByteArray();
        QTest::newRow("negative place left out")
            << 1 << -1 << QStringLiteral("C") << QByteArray() << QByteArray();
        QTest::newRow("region 100 left out")
            << 100 << 5 << QStringLiteral("C") << QByteArray() << QByteArray();
    }

    void placeDirectoryRows() {
        QFETCH(int, region);
        QFETCH(int, place);
        QFETCH(QString, name);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, bytes);

        // Between two ordinary entries, so that the order is seen to be kept.
        const QList<db::ApplicationName> applications{{1, 2, QStringLiteral("before")},
                                                      {place, region, name},
                                                      {2, 2, QStringLiteral("after")}};
        const std::vector<contest::TNazva> rows = db::placeDirectoryRows(applications);
        // An entry that is left out is dropped, not kept as an empty row.
        QCOMPARE(rows.size(), code.isEmpty() ? size_t(2) : size_t(3));
        QCOMPARE(rows.front().Code.bytes(), QByteArray("02001"));
        QCOMPARE(rows.back().Code.bytes(), QByteArray("02002"));
        if (!code.isEmpty()) {
            QCOMPARE(rows[1].Code.bytes(), code);
            QCOMPARE(rows[1].Name, bytes);
        }
    }
};

QTEST_GUILESS_MAIN(TestApplicationsDb)
#include "tst_applicationsdb.moc"
