#pragma once
// Whether the sound files of a programming run are still those the clock's flash memory
// was given: the prepared folder and the stored sounds are stamped by size and
// modification time (to the nanosecond), which a new preparation or a replaced sound
// always changes, and which costs a look at each file's entry rather than its contents.

#include <QString>
#include <QStringList>

// "size:mtime-ns" of a file or folder; empty when it is not there.
QString File_Stamp(const QString& path);

// The prepared sound folder (Profiles/Sounds/010) of a data folder, and its stored
// sounds' folder (Songs).
QString Prepared_Folder_Path(const QString& data_folder_path);
QString Songs_Folder_Path(const QString& data_folder_path);

struct TPrepared_Files
{
    // The folder's own stamp: a new preparation makes the folder anew.
    QString Folder_Stamp;
    // SHA-256 over every file's name, size and modification time, in name order.
    QString Hash;
    // By file number - 1: the suffix of that number's file ("mp3"), empty when missing.
    QStringList Suffixes;
};

// Looks at the prepared folder of `data_folder_path`; `numbers` files are expected.
TPrepared_Files Look_At_Prepared_Files(const QString& data_folder_path, qsizetype numbers);
