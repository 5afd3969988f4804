#pragma once
// A register made from the repository's schema, as the set-up scripts make
// it, with rows a test adds through a connection of its own.

#include "db/ApplicationsDb.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Runs the statements on the file through a connection of the test's own.
inline bool execOnRegister(const QString &path, const QStringList &statements) {
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                qWarning() << sql << query.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-fixture"));
    return ok;
}

// The statements of the repository's schema; empty when it cannot be read.
inline QStringList schemaStatements() {
    QFile schema(QStringLiteral(SOLVAR_TEST_DATA "/../../db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    for (const QString &part : QString::fromUtf8(schema.readAll()).split(QLatin1Char(';')))
        if (part.contains(QLatin1String("CREATE")))
            statements << part;
    return statements;
}

// An empty register at `path`, with the rows' statements run after the schema.
inline bool makeRegister(const QString &path, const QStringList &rows = {}) {
    const QStringList schema = schemaStatements();
    return !schema.isEmpty() && execOnRegister(path, schema + rows);
}

// A row with the key and the name; the postal code is digits, the other texts
// say which column they are in, so a column bound to the wrong place shows.
inline db::ApplicationRow registerRow(int region, int place, const QString &name) {
    db::ApplicationRow row;
    row.CodeOfRegion = region;
    row.CodeOfPlace = place;
    for (int i = 0; i < db::ApplicationRow::TextCount; ++i)
        row.texts[size_t(i)] = db::ApplicationRow::columnName(i) + QString::number(place);
    row[db::ApplicationRow::NameOfSchool] = name;
    row[db::ApplicationRow::PostIndex] = QString::number(10000 + place);
    return row;
}
