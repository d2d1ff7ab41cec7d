#pragma once
// The desktop of the command line: there is no file manager to show a folder in and no
// recycle bin to count on, so folders to open are named on stderr and trees go for good.

#include "core/desktop.h"

class TPrompts;

class TCli_Desktop : public TDesktop
{
public:
    explicit TCli_Desktop(TPrompts& prompts) : Prompts(prompts) {}

    // Names the path for the operator to open; nothing is opened.
    bool Open_Path(const QString& path) override;
    bool Start_Program(const QString& program, const QStringList& arguments) override;
    // Always false, so that callers fall back to Delete_Tree.
    bool Move_To_Trash(const QString& path) override;
    bool Delete_Tree(const QString& path) override;
    // Always false: no command copies folder trees.
    bool Copy_Tree(const QString& source, const QString& destination_parent) override;

private:
    TPrompts& Prompts;
};
