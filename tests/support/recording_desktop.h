#pragma once
// Test desktop: records what the program asked of the desktop and does the file work
// for real inside the test's temporary folder.

#include "core/desktop.h"

#include <QList>
#include <QStringList>

class TPrompts;

class TRecording_Desktop : public TDesktop
{
public:
    QStringList Opened;
    QStringList Started;
    // Set to make the matching operation report failure.
    bool Fail_Open = false;
    bool Fail_Trash = false;
    bool Fail_Delete = false;
    // Makes Delete_Tree report success and leave the folder where it is.
    bool Keep_Deleted = false;
    // One entry per folder copy: its source, and whether a progress indicator followed it.
    QStringList Copied;
    QList<bool> Copy_Progress;
    // The copy asks before it replaces a file, through these prompts when set; without
    // them it replaces.
    TPrompts* Prompts = nullptr;

    bool Open_Path(const QString& path) override;
    bool Start_Program(const QString& program, const QStringList& arguments) override;
    bool Move_To_Trash(const QString& path) override;
    bool Delete_Tree(const QString& path) override;
    TCopy_Outcome Copy_Tree(const QString& source, const QString& destination_parent,
                            TProgress_Indicator* progress = nullptr) override;
};
