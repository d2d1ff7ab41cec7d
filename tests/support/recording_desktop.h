#pragma once
// Test desktop: records what the program asked of the desktop and does the file work
// for real inside the test's temporary folder.

#include "core/desktop.h"

#include <QStringList>

class TRecording_Desktop : public TDesktop
{
public:
    QStringList Opened;
    QStringList Started;
    // Set to make the matching operation report failure.
    bool Fail_Trash = false;
    bool Fail_Delete = false;

    bool Open_Path(const QString& path) override;
    bool Start_Program(const QString& program, const QStringList& arguments) override;
    bool Move_To_Trash(const QString& path) override;
    bool Delete_Tree(const QString& path) override;
    bool Copy_Tree(const QString& source, const QString& destination_parent) override;
};
