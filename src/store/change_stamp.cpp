#include "store/change_stamp.h"

#include "store/data_module.h"
#include "store/sqlite_statement.h"

#include <sqlite3.h>

QString Database_Change_Stamp(TForm_DataModule& data_module)
{
    if (!data_module.Connection())
        return QString();
    TSqlite_Statement version(data_module, QStringLiteral("pragma data_version"));
    // A failed read gives -1, as in "2:40:-1".
    const qint64 others = version.Step() ? version.Int64(0) : -1;
    return QStringLiteral("%1:%2:%3")
        .arg(data_module.Connection_Number())
        .arg(qint64(sqlite3_total_changes64(data_module.Connection())))
        .arg(others);
}
