#pragma once
// The stored files of the rows a delete removes. Each is moved aside under its
// ".deleted" work name before its row goes, and removed only once the delete has
// committed; a delete that does not commit puts them back. A kill in between leaves the
// work names, which the next writer sorts out (back when the row is still there, else
// removed), so a row and its file always go together.

#include "store/stored_files.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class TFiles_Aside
{
public:
    // `moved` runs after each file that was moved.
    explicit TFiles_Aside(std::function<void()> moved = {});

    // Moves `file` aside when it is there; the outcome of the move (Ok when there was
    // no file to move).
    TFile_Outcome Move_Aside(const QString& file);
    // The delete did not commit: every moved file goes back under its own name.
    void Put_Back();
    // The delete committed: the moved files are removed; the work names that stay.
    QStringList Remove();

private:
    struct TMoved
    {
        QString File;
        QString Aside;
    };
    QVector<TMoved> Moved;
    std::function<void()> On_Moved;
};

// What the operator reads when a delete stops at a stored file that could not be moved
// aside (open in another program, a read-only folder ...), with the system's error number.
QString File_Not_Moved_Text(const TFile_Outcome& outcome);
