#pragma once
// What the program asks of the desktop: opening files and folders with the system's
// programs, starting programs, and whole-folder operations.

#include <QString>
#include <QStringList>

class TProgress_Indicator;

// What a folder copy did: everything copied, or the step that failed, the file or folder
// it failed on, the folder it was going into and the system's error number, so that the
// operator can be told which file and why.
struct TCopy_Outcome
{
    enum class TStep { Copy_File, Make_Folder, Write_Out, Rename };
    TStep Step = TStep::Copy_File;
    QString Path;
    QString Target_Folder;
    int Error = 0;

    bool Ok() const { return Error == 0; }
    explicit operator bool() const { return Ok(); }
};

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
    // files; stops at the first file or folder it cannot copy or make, and says which.
    // `progress`, when given, follows the files copied.
    virtual TCopy_Outcome Copy_Tree(const QString& source, const QString& destination_parent,
                                    TProgress_Indicator* progress = nullptr) = 0;
};
