/*
 * Turns a finished clock job into a history entry and, after a successful programming run, also
 * into the programmed image. Record_Clock_Job fills the entry in stages and leaves early: other
 * jobs stop at the common fields, failed programming runs after the counts and hashes.
 * Programmed_Image copies from the entry, which must be complete by then, so that both records
 * carry the same time, address and hashes.
 */
#include "device/job_recording.h"

#include "device/clock_address.h"
#include "device/sound_stamps.h"

QString Job_Address_Text(const TClock_Job_Input& input)
{
    if (!input.Wireless)
        return QStringLiteral("USB %1").arg(input.Panel_Number);
    // An empty address is recorded as the fallback one, so the entry names a host and not just a
    // port.
    const QString host = input.Address.isEmpty() ? Fallback_Clock_Address() : input.Address;
    return QStringLiteral("%1:%2").arg(host).arg(input.Port);
}

namespace {

TProgrammed_Image Programmed_Image(const QString& data_folder_path, const TJob_Entry& entry, const TProgramming_Run& run,
                                    const TPrepared_Files& prepared)
{
    TProgrammed_Image image;
    image.When = entry.When;
    image.Address = entry.Address;
    image.Folder = entry.Folder;
    image.Image = run.Alarm_Array;
    image.Counts = run.Counts;
    image.Max_Table_Order = run.Max_Table_Order;
    image.Sound_Delay = run.Sound_Delay;
    image.Image_Hash = entry.Image_Hash;
    image.Sounds_Hash = entry.Sounds_Hash;
    image.Table_Names = run.Labels.Table_Names;
    image.Prepared_Stamp = prepared.Folder_Stamp;
    const QString songs = Songs_Folder_Path(data_folder_path);
    image.Songs_Stamp = File_Stamp(songs);
    // Entry i belongs to file number i + 1. Suffixes is indexed unchecked and must be as long as
    // File_Names, whose size was given to Look_At_Prepared_Files. A file without a suffix is still
    // appended, with empty name and stamp, so that later entries keep their numbers.
    for (qsizetype i = 0; i < run.File_Names.size(); ++i) {
        const QString& suffix = prepared.Suffixes[i];
        const QString name = suffix.isEmpty() ? QString() : run.File_Names[i] + QLatin1Char('.') + suffix;
        image.Alarms.Append(run.File_Names[i], run.Labels.By_File_Number.value(int(i + 1)).Description, name,
                            name.isEmpty() ? QString() : File_Stamp(songs + QLatin1Char('/') + name));
    }
    return image;
}

}  // namespace

TRecord_Write Record_Clock_Job(const QString& data_folder_path, const TClock_Job_Input& input,
                               const TClock_Job_Outcome& outcome, const QString& shown_text, const QDateTime& when)
{
    TJob_Entry entry;
    // To the second: the record says when, not how long.
    entry.When = when.addMSecs(-when.time().msec());
    entry.Kind = input.Pro_Type;
    entry.Wireless = input.Wireless;
    entry.Address = Job_Address_Text(input);
    entry.Folder = input.Data_Folder_Name;
    entry.Succeeded = outcome.Succeeded;
    entry.Text = shown_text;
    const TClock_Record record(data_folder_path);
    if (input.Pro_Type != TJob_Kind::Programming)
        return record.Add(entry);
    const TProgramming_Run& run = input.Programming;
    entry.Counts = run.Counts;
    entry.Max_Table_Order = run.Max_Table_Order;
    entry.Sound_Delay = run.Sound_Delay;
    entry.Image_Hash = Hash_Hex(run.Alarm_Array);
    const TPrepared_Files prepared = Look_At_Prepared_Files(data_folder_path, run.File_Names.size());
    entry.Sounds_Hash = prepared.Hash;
    if (!outcome.Succeeded)
        return record.Add(entry);
    const TProgrammed_Image image = Programmed_Image(data_folder_path, entry, run, prepared);
    return record.Add(entry, &image);
}
