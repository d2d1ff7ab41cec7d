#pragma once
// The record of clock jobs kept in a data folder, beside its database (in files of our
// own, so a folder copied or exported carries it): every programming run, status read and
// date-time set with its outcome as the operator read it, and the image of the last
// successful programming run, so that what changed since can be shown ring by ring.
//
// Each file is written whole under a hidden work name, synced and renamed over the old
// one: a kill leaves the old record or the new, and a work file left behind is ignored.
// Each file starts with a line naming its kind, its format version and a checksum of the
// rest: a damaged or hand-edited file reads as damaged (and counts as no record), and a
// file of a newer format is read as such and never written over.

#include "device/clock_job.h"
#include "device/programmed_alarms.h"
#include "store/programming_run.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a read found.
enum class TRecord_State { None, Read, Damaged, Newer };

// One clock job as the operator saw it end.
struct TJob_Entry
{
    QDateTime When;  // local time, to the second
    TJob_Kind Kind = TJob_Kind::Programming;
    bool Wireless = true;
    // "127.0.0.1:5566" for the wireless link, "USB 3" (the panel number) for the USB one.
    QString Address;
    QString Folder;  // the data folder's name at the time
    bool Succeeded = false;
    QString Text;  // the outcome text, as shown
    // Programming runs only.
    AlarmsInDay Counts{};
    unsigned Max_Table_Order = 0;
    int Sound_Delay = 0;
    QString Image_Hash;
    QString Sounds_Hash;
};

// The image of the last successful programming run and what is needed to read it back:
// the alarm behind each file number, the descriptions and table names of that time, and
// the stamps of the sound files that went with it.
struct TProgrammed_Image
{
    QDateTime When;
    QString Address;
    QString Folder;
    TByte_Buffer Image;
    AlarmsInDay Counts{};
    unsigned Max_Table_Order = 0;
    int Sound_Delay = 0;
    QString Image_Hash;
    QString Sounds_Hash;
    // By file number: the alarm's id, its description, and its stored sound's file name
    // in Songs with that file's stamp (size and modification time).
    TProgrammed_Alarms Alarms;
    QHash<int, QString> Table_Names;  // by table number
    // The prepared sound folder and the stored sounds' folder as they stood.
    QString Prepared_Stamp;
    QString Songs_Stamp;
};

struct TJob_History
{
    TRecord_State State = TRecord_State::None;
    QList<TJob_Entry> Jobs;  // oldest first
};

struct TProgrammed_Record
{
    TRecord_State State = TRecord_State::None;
    std::optional<TProgrammed_Image> Image;
};

// How a write of the record went: the job's own outcome never depends on it.
struct TRecord_Write
{
    bool Written = false;
    TJob_Text Problem;  // why not, for the operator
};

class TClock_Record
{
public:
    // Format 2: a CRC-32 check and the programmed image's own bytes at the end of its
    // file (format 1, an MD5 check and the image in base64, is still read).
    static constexpr int Format_Version = 2;
    static constexpr int Kept_Jobs = 1000;

    // The record of the data folder at `data_folder_path`.
    explicit TClock_Record(const QString& data_folder_path);

    QString History_Path() const;
    QString Programmed_Path() const;

    TJob_History Read_History() const;
    TProgrammed_Record Read_Programmed() const;

    // Adds one job to the history (the last Kept_Jobs stay) and, with `image`, makes it
    // the last programmed image. The image goes first: the history tells what happened,
    // the image what the clock holds, and a kill between the two leaves the clock's
    // image right.
    TRecord_Write Add(const TJob_Entry& entry, const TProgrammed_Image* image = nullptr) const;

    // The operator's sentences for a history or image that could not be used.
    static TJob_Text Damaged_Text(const QString& path);
    static TJob_Text Newer_Text(const QString& path);

private:
    QString Folder;
};

// "program", "status", "set-time": the job's word in the record and in tsv output.
QString Job_Kind_Word(TJob_Kind kind);
// The job's name for the operator.
QString Job_Kind_Text(TJob_Kind kind, bool arabic);
// SHA-256 of the bytes, in hex.
QString Hash_Hex(const QByteArray& bytes);
