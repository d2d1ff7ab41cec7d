#pragma once
// The desktop as the window program reaches it: the system's programs for files and
// folders, the trash, and folder copies that ask before they replace a file.

#include "core/desktop.h"

class TPrompts;

class TQt_Desktop : public TDesktop
{
public:
    explicit TQt_Desktop(TPrompts& prompts) : Prompts(prompts) {}

    bool Open_Path(const QString& path) override;
    bool Start_Program(const QString& program, const QStringList& arguments) override;
    bool Move_To_Trash(const QString& path) override;
    bool Delete_Tree(const QString& path) override;
    // Files that already exist in the destination are replaced only when the operator
    // says Yes; a No keeps the existing file and is not a failure.
    TCopy_Outcome Copy_Tree(const QString& source, const QString& destination_parent,
                            TProgress_Indicator* progress = nullptr) override;

private:
    TPrompts& Prompts;
};
