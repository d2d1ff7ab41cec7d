#pragma once
// A data root of the test's own with one data folder, "School", on which jaras-cli command
// lines run in-process; the database is read back with plain SQL, as another tool would.

#include "cli_run_helper.h"
#include "support/fixtures.h"
#include "support/plain_sql.h"
#include "support/store_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    QStringList Rows(const QString& statement) const { return Plain_Sql_Rows(Folder(), statement); }
    QString Value(const QString& statement) const { return Rows(statement).value(0); }

    static bool Same_Bytes(const QString& a, const QString& b)
    {
        QFile first(a);
        QFile second(b);
        return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) && first.readAll() == second.readAll();
    }
};
