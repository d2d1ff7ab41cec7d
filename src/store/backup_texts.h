#pragma once
// The operator's sentences for a refused or failed restore of a data folder's backup,
// in the current language, each naming the archive and what is wrong with it.

#include <QList>
#include <QString>

QString Nothing_Restored_Text();
QString Archive_Unreadable_Text(const QString& archive, const QString& reason);
QString Not_Zip_Text(const QString& archive);
QString Archive_Truncated_Text(const QString& archive);
QString Archive_Damaged_Text(const QString& archive);
QString Not_Backup_Text(const QString& archive);
QString Bad_Manifest_Text(const QString& archive);
QString Unsafe_Member_Text(const QString& archive, const QString& member);
QString Link_Member_Text(const QString& archive, const QString& member);
QString Twice_Member_Text(const QString& archive, const QString& member);
QString Damaged_Member_Text(const QString& archive, const QString& member);

enum class TAltered_Why { Hash, Size, Missing, Not_Listed };
QString Altered_Text(const QString& archive, const QString& member, TAltered_Why why);

// An archive whose layout (the manifest's format) is newer than the one this version reads.
QString Newer_Layout_Text(const QString& archive, int layout, int newest_known);
// An archive whose database has a newer schema version than this version knows.
QString Newer_Schema_Text(const QString& archive, int schema, int newest_known);
QString Too_Large_Member_Text(const QString& archive, const QString& member, qint64 size, qint64 limit);
QString No_Room_Text(const QString& archive, qint64 needed, qint64 free_bytes, const QString& disk);
// A member name as the operator can read it: control characters shown as escapes.
QString Shown_Member_Name(const QString& name);
QString Not_Whole_Text(const QString& archive);
QString Database_In_Archive_Text(const QString& archive);
QString Sounds_Missing_Text(const QString& archive, const QList<int>& alarm_ids);
