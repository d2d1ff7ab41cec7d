#pragma once
// What the day view shows beside the image's numbers: the store reads it from the same
// rows it compiles the image from (TRemarks::Generate_Image), the day view puts it on
// the rings.

#include <QHash>
#include <QString>

// What the store knows of the alarms that the image names only by numbers.
struct TRing_Labels
{
    struct TAlarm_Label
    {
        QString Description;
        QString Task_Name;
        int Sound_Seconds = 0;
    };
    QHash<int, TAlarm_Label> By_File_Number;
    QHash<int, QString> Table_Names;   // by sort_id
    QHash<int, int> Table_Order_By_Id;  // sort_id by the table's id
};
