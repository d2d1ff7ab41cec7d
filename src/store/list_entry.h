#pragma once

#include <QString>

// One entry of a list or drop-down box: its text and the integer it carries.
struct TList_Entry
{
    QString Text;
    int Id = 0;
    bool operator==(const TList_Entry&) const = default;
};
