/*
 * Compares a schedule's figures with the most the clock can take, and words the refusal in Arabic
 * or English. The check returns the figures together with its verdict, so the message is built
 * from that one result without counting again. Both halves use the same constants, so the maximum
 * the operator reads is the one that was tested.
 */
#include "store/image_limits.h"

#include "core/texts.h"

#include <QStringList>

#include <algorithm>

TImage_Limits Check_Image_Limits(const std::array<int, 7>& day_counts, int table_order, int file_count)
{
    TImage_Limits limits;
    limits.Day_Counts = day_counts;
    limits.Table_Order = table_order;
    limits.File_Count = file_count;
    // A figure equal to its limit still fits: 5461 records of 12 bytes make 65532, while 5462 make
    // 65544, past 16 bits. Only the first broken limit is kept, so with 5462 alarms on a day and
    // table number 300 the table is not reported until the day fits.
    if (std::any_of(day_counts.begin(), day_counts.end(), [](int count) { return count > Most_Alarms_Per_Day; }))
        limits.Broken = TImage_Limit::Day_Too_Full;
    else if (table_order > Most_Table_Order)
        limits.Broken = TImage_Limit::Table_Order_Too_High;
    else if (file_count > Most_File_Number)
        limits.Broken = TImage_Limit::Too_Many_Files;
    return limits;
}

QString Weekday_Name(int day_index, bool arabic)
{
    static const char16_t* const arabic_names[7] = {u"السبت",    u"الأحد",   u"الاثنين", u"الثلاثاء",
                                                    u"الأربعاء", u"الخميس", u"الجمعة"};
    static const char* const english_names[7] = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                                 "Wednesday", "Thursday", "Friday"};
    // Any other index gives empty text instead of reading outside the tables.
    if (day_index < 0 || day_index > 6)
        return {};
    return arabic ? QString::fromUtf16(arabic_names[day_index]) : QString::fromLatin1(english_names[day_index]);
}

QString Image_Limits_Message(const TImage_Limits& limits, bool arabic)
{
    switch (limits.Broken) {
    case TImage_Limit::Fits:
        return {};
    case TImage_Limit::Day_Too_Full: {
        QStringList days;
        for (int day = 0; day < 7; ++day) {
            // The same comparison as in the check, so each overfull day is named: counts of 6000
            // at index 0 and 5500 at index 2 list Saturday and Monday.
            if (limits.Day_Counts[day] > Most_Alarms_Per_Day)
                days << Lang_Text(arabic, u"يوم %1 فيه %2 تنبيهاً", u"%1 holds %2 alarms")
                            .arg(Weekday_Name(day, arabic))
                            .arg(limits.Day_Counts[day]);
        }
        return Lang_Text(arabic, u"لا تتسع الساعة لهذه التنبيهات: %1، وأقصى ما تأخذه الساعة %2 تنبيهاً في اليوم "
                                 u"من كل الجداول معاً. احذف بعضها أو انقلها إلى يوم أقل ازدحاماً.",
                         u"The clock cannot take these alarms: %1, and the clock takes at most %2 alarms a day, of "
                         u"all tables together. Delete some of them or move them to a less "
                         u"crowded day.")
            .arg(days.join(Lang_Text(arabic, u"، و", u", ")))
            .arg(Most_Alarms_Per_Day);
    }
    case TImage_Limit::Table_Order_Too_High:
        return Lang_Text(arabic, u"لا تتسع الساعة لهذه التنبيهات: فيها تنبيهات في الجدول رقم %1، وأقصى ما تأخذه "
                                 u"الساعة %2 جدولاً. احذف بعض الجداول أو ادمجها.",
                         u"The clock cannot take these alarms: alarm table number %1 has alarms, and the clock "
                         u"takes at most %2 alarm tables. Delete or merge some tables.")
            .arg(limits.Table_Order)
            .arg(Most_Table_Order);
    case TImage_Limit::Too_Many_Files:
        return Lang_Text(arabic, u"لا تتسع الساعة لهذه التنبيهات: تحتاج %1 ملفاً صوتياً، وأقصى ما تأخذه الساعة %2 "
                                 u"ملفاً. احذف بعض التنبيهات.",
                         u"The clock cannot take these alarms: they need %1 sound files, and the clock takes at "
                         u"most %2. Delete some alarms.")
            .arg(limits.File_Count)
            .arg(Most_File_Number);
    }
    // Each enumerator returns above; this covers a value outside the enum.
    return {};
}
