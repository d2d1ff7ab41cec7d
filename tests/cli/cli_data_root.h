#pragma once
// A data root of the test's own with one data folder, "School", on which jaras-cli command
// lines run in-process; the database is read back with plain SQL, as another tool would.

#include "cli_run_helper.h"
#include "support/fixtures.h"
#include "support/store_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <stdexcept>

class TCli_Data_Root
{
public:
    TCli_Data_Root() { Root = Make_Data_Root(Dir.path() + QStringLiteral("/root"), {QStringLiteral("School")}); }

    QTemporaryDir Dir;
    QString Root;

    QString Folder() const { return Root + QStringLiteral("School"); }
    QString Songs_File(const QString& id, const QString& extension) const
    {
        return Folder() + QStringLiteral("/Songs/%1.%2").arg(id, extension);
    }
    static QString Sound(const QString& name) { return TStore_Fixture::Fixture_File(name); }

    // Runs `jaras-cli --root <root> args...`.
    TCli_Result Run(const QStringList& args, const TCli_Seams& seams = {}) const
    {
        return Run_Command_Line(QStringList{QStringLiteral("--root"), Root} + args, seams);
    }

    // Rows of a statement, each row's columns joined by "|"; runs a change when it has no rows.
    QStringList Rows(const QString& statement) const
    {
        const QString name = QStringLiteral("cli_data_root_check");
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(Folder() + QStringLiteral("/data/Bell_Periods.mdb"));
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
    QString Value(const QString& statement) const { return Rows(statement).value(0); }

    static bool Same_Bytes(const QString& a, const QString& b)
    {
        QFile first(a);
        QFile second(b);
        return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) && first.readAll() == second.readAll();
    }
};
