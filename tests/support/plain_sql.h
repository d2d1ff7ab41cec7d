#pragma once
// A data folder's database read or changed with plain SQL, as another tool would: without
// the program's own opening, which would repair or refuse what a test looks at.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Rows of a statement on the folder's database, each row's columns joined by "|"; runs a
// change when it has no rows. Throws when the file cannot be opened or the statement fails.
inline QStringList Plain_Sql_Rows(const QString& folder, const QString& statement)
{
    const QString name = QStringLiteral("plain_sql_check");
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder + QStringLiteral("/data/Bell_Periods.mdb"));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        if (!query.exec(statement))
            throw std::runtime_error((statement + QStringLiteral(": ") + query.lastError().text()).toStdString());
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column)
                values << query.value(column).toString();
            rows << values.join(QLatin1Char('|'));
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}
