#pragma once
// What the program asks of the desktop: opening files and folders with the system's
// programs, starting programs, and whole-folder operations.

#include <QString>
#include <QStringList>

class TProgress_Indicator;

class TDesktop
{
public:
    virtual ~TDesktop() = default;

    // Opens a file or folder with the system's program for it (a folder in the file manager).
    virtual bool Open_Path(const QString& path) = 0;
    virtual bool Start_Program(const QString& program, const QStringList& arguments) = 0;
    // Moves a file or folder tree to the trash, silently.
    virtual bool Move_To_Trash(const QString& path) = 0;
    // Deletes a folder tree for good, silently.
    virtual bool Delete_Tree(const QString& path) = 0;
    // Copies `source` into `destination_parent` under its own name, asking before it replaces
    // files. `progress`, when given, follows the files copied.
    virtual bool Copy_Tree(const QString& source, const QString& destination_parent,
                           TProgress_Indicator* progress = nullptr) = 0;
};
