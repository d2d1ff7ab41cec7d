#pragma once
// The desktop of the command line: there is no file manager to show a folder in and no
// recycle bin to count on, so folders to open are named on stderr trees go for good,
// and copies ask through --yes before they replace a file.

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
    // Asks through the command line's prompts (--yes) before it replaces a file.
    TCopy_Outcome Copy_Tree(const QString& source, const QString& destination_parent,
                            TProgress_Indicator* progress = nullptr) override;

private:
    TPrompts& Prompts;
};
