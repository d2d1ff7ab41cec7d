/*
 * Keeps two files beside the database: a bounded history of clock jobs, one line per job, and the
 * image handed over with a job, stored with the values needed to read it. The object holds only
 * the folder path, so each read and each Add goes to the files again. Add is the one writer: it
 * reads the history, stores the image if there is one, then rewrites the whole history with the
 * new entry. Reading is strict, so one malformed line turns the whole file into a damaged one. A
 * file with the newer state is left untouched.
 */
#include "device/clock_record.h"

#include "device/record_escapes.h"
#include "device/record_file.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// Each kind text goes both to the reader and to the writer of its file, so the two calls have to
// keep using the same constant.
const QByteArray History_Kind = QByteArrayLiteral("Jaras clock jobs");
const QByteArray Programmed_Kind = QByteArrayLiteral("Jaras programmed image");
// Used for writing and for parsing. Times are kept to the second with no zone, so a time read back
// is local and has lost its milliseconds.
const QString Time_Format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Must equal the number of items in History_Line's list, the empty last one included: the reader
// refuses a line with any other count.
constexpr int History_Fields = 13;

// The inverse of Job_Kind_Word, found by trying each kind, so the words stand in one place. A new
// kind has to be added to this list as well, or its lines would read as damaged and take the whole
// history with them.
std::optional<TJob_Kind> Kind_Of_Word(const QString& word)
{
    for (TJob_Kind kind : {TJob_Kind::Programming, TJob_Kind::Read_Status, TJob_Kind::Send_Date_Time}) {
        if (Job_Kind_Word(kind) == word)
            return kind;
    }
    return std::nullopt;
}

// Counts of 3, 0, 0, 5, 0, 0, 0 become "3,0,0,5,0,0,0", the form Read_Counts takes apart.
QString Counts_Text(const AlarmsInDay& counts)
{
    QStringList parts;
    for (auto count : counts)
        parts << QString::number(count);
    return parts.join(QLatin1Char(','));
}

// Fills counts one by one, so a false return can leave the first ones already overwritten; the
// callers drop the whole entry or image then. Empty text splits into one part and is refused.
bool Read_Counts(const QString& text, AlarmsInDay& counts)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 7)
        return false;
    for (int day = 0; day < 7; ++day) {
        bool number = false;
        const uint value = parts[day].toUInt(&number);
        // The limit guards the narrowing below: 65536 would otherwise be stored as 0. A negative
        // number already fails in toUInt.
        if (!number || value > 0xFFFF)
            return false;
        counts[day] = std::uint16_t(value);
    }
    return true;
}

// The reader picks fields by position, so the order here is the format. The free texts are escaped
// because a raw tab would shift the fields and a raw line break would split the entry. The hashes
// go in as they stand and must hold neither, as is true of Hash_Hex's digits.
QString History_Line(const TJob_Entry& entry)
{
    // Other kinds leave the three programming fields blank instead of dropping them, which keeps
    // the later fields in place.
    const bool programming = entry.Kind == TJob_Kind::Programming;
    const QStringList fields{
        entry.When.toString(Time_Format),
        Job_Kind_Word(entry.Kind),
        entry.Wireless ? QStringLiteral("tcp") : QStringLiteral("usb"),
        Record_Escaped(entry.Address),
        Record_Escaped(entry.Folder),
        entry.Succeeded ? QStringLiteral("ok") : QStringLiteral("failed"),
        Record_Escaped(entry.Text),
        programming ? Counts_Text(entry.Counts) : QString(),
        programming ? QString::number(entry.Max_Table_Order) : QString(),
        programming ? QString::number(entry.Sound_Delay) : QString(),
        entry.Image_Hash,
        entry.Sounds_Hash,
        QString(),  // room for later fields without a new format
    };
    return fields.join(QLatin1Char('\t'));
}

// Gives the entry only if every checked field is sound; Read_History treats a single refusal as
// damage to the whole file.
std::optional<TJob_Entry> Read_History_Line(const QString& line)
{
    // The split keeps empty parts, which the count relies on: blank programming fields and the
    // blank last field still count.
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != History_Fields)
        return std::nullopt;
    TJob_Entry entry;
    entry.When = QDateTime::fromString(fields[0], Time_Format);
    const auto kind = Kind_Of_Word(fields[1]);
    const auto address = Record_Unescaped(fields[3]);
    const auto folder = Record_Unescaped(fields[4]);
    const auto text = Record_Unescaped(fields[6]);
    // Both words are checked before they become flags. Without this an unknown link would pass as
    // USB and an unknown outcome as a failure.
    const bool link_known = fields[2] == QLatin1String("tcp") || fields[2] == QLatin1String("usb");
    const bool outcome_known = fields[5] == QLatin1String("ok") || fields[5] == QLatin1String("failed");
    if (!entry.When.isValid() || !kind || !link_known || !address || !folder || !outcome_known || !text)
        return std::nullopt;
    entry.Kind = *kind;
    entry.Wireless = fields[2] == QLatin1String("tcp");
    entry.Address = *address;
    entry.Folder = *folder;
    entry.Succeeded = fields[5] == QLatin1String("ok");
    entry.Text = *text;
    // For the other kinds fields 7 to 9 are not looked at and the entry keeps its initial values.
    if (entry.Kind == TJob_Kind::Programming) {
        bool table_number = false, delay_number = false;
        entry.Max_Table_Order = fields[8].toUInt(&table_number);
        entry.Sound_Delay = fields[9].toInt(&delay_number);
        if (!Read_Counts(fields[7], entry.Counts) || !table_number || !delay_number)
            return std::nullopt;
    }
    // The hashes are taken unchecked, and the last field, number 12, is ignored whatever it holds.
    entry.Image_Hash = fields[10];
    entry.Sounds_Hash = fields[11];
    return entry;
}

// The programmed image as lines of "name<TAB>value", one "table" line per table name and
// one "alarm" line per file number, plain to look at; then the image's own bytes, which
// end the file: read back without decoding (the image is read at every comparison).
QByteArray Programmed_Body(const TProgrammed_Image& image)
{
    QStringList lines;
    // Only the value is escaped; the name is a literal from the calls below and must contain no
    // tab.
    const auto line = [&lines](const char* name, const QString& value) {
        lines << QLatin1String(name) + QLatin1Char('\t') + Record_Escaped(value);
    };
    line("when", image.When.toString(Time_Format));
    line("address", image.Address);
    line("folder", image.Folder);
    line("counts", Counts_Text(image.Counts));
    line("max_table", QString::number(image.Max_Table_Order));
    line("sound_delay", QString::number(image.Sound_Delay));
    line("image_hash", image.Image_Hash);
    line("sounds_hash", image.Sounds_Hash);
    line("prepared_stamp", image.Prepared_Stamp);
    line("songs_stamp", image.Songs_Stamp);
    for (auto it = image.Table_Names.cbegin(); it != image.Table_Names.cend(); ++it)
        lines << QStringLiteral("table\t%1\t%2").arg(it.key()).arg(Record_Escaped(it.value()));
    // Turned into bytes before the rest is added, because the image is raw bytes and its size is
    // counted in bytes.
    QByteArray body = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    body += image.Alarms.Record_Lines();
    // A 36-byte image gives "image", a tab, "36" and a line break, then the 36 bytes. Nothing may
    // be appended after them, since the reader demands that the size reach exactly to the end of
    // the body.
    body += "image\t" + QByteArray::number(image.Image.size()) + '\n';
    body += image.Image;
    return body;
}

// The image of a format 2 body, its bytes after the line "image<TAB>size" up to the end.
std::optional<TByte_Buffer> Image_At_The_End(const QByteArray& body, QByteArrayView size_text, qsizetype start)
{
    // `start` is the offset just past the size line. If that line has no line break, start is one
    // beyond the body's size, so this is tested before the subtraction and before sliced, which
    // needs a position within the body. A size of 0 with nothing after it is valid; a shortened
    // body or extra bytes are refused.
    bool number = false;
    const qsizetype size = size_text.toLongLong(&number);
    if (!number || size < 0 || start > body.size() || body.size() - start != size)
        return std::nullopt;
    return body.sliced(start);
}

// Walks the body by offsets instead of splitting it into lines, because a format 2 image can
// contain line break bytes of its own. The version decides how the image line is read.
std::optional<TProgrammed_Image> Read_Programmed_Body(const QByteArray& bytes, int version)
{
    TProgrammed_Image image;
    // Collects the plain name and value lines, so their order does not matter. A repeated name
    // keeps its last value, and an unknown name is accepted and ignored.
    QHash<QString, QString> values;
    const QByteArrayView image_name("image\t");
    const QByteArrayView alarm_name("alarm\t");
    bool image_read = false;
    for (qsizetype start = 0; start < bytes.size();) {
        // A last line without a line break runs to the end of the body; start then passes the size
        // and the loop ends.
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line_bytes(bytes.constData() + start, end - start);
        // Kept because start moves on to the next line at once, while the alarm reader needs
        // offsets into the whole body.
        const qsizetype line_start = start;
        start = end + 1;
        if (line_bytes.isEmpty())
            continue;
        if (line_bytes.startsWith(image_name)) {
            const QByteArrayView value = line_bytes.sliced(image_name.size());
            // start already stands on the first image byte here. The loop must stop after the
            // image, or its bytes would be parsed as lines.
            if (version >= 2) {
                const auto kept = Image_At_The_End(bytes, value, start);
                if (!kept)
                    return std::nullopt;
                image.Image = *kept;
                image_read = true;
                break;
            }
            // Format 1: in base64, read in place (the line is most of the file).
            image.Image = QByteArray::fromBase64(QByteArray::fromRawData(value.data(), value.size()));
            // Only format 2 insists on this flag. A format 1 body with no image line is left with
            // an empty image, which passes the size test at the end only when all counts are zero.
            image_read = true;
            continue;
        }
        // One line per file number: read as it stands, made text only when asked.
        if (line_bytes.startsWith(alarm_name)) {
            if (!image.Alarms.Read_Line(bytes, line_start + alarm_name.size(), end))
                return std::nullopt;
            continue;
        }
        const QString line = QString::fromUtf8(line_bytes);
        const QList<QStringView> fields = QStringView(line).split(QLatin1Char('\t'));
        if (fields[0] == QLatin1String("alarm")) {
            // "alarm" with no field at all.
            return std::nullopt;
        } else if (fields[0] == QLatin1String("table")) {
            // A table line has exactly three fields, such as "table", "4" and the escaped name;
            // number stays false for any other count, so the line is refused.
            bool number = false;
            const auto name = fields.size() == 3 ? Record_Unescaped(fields[2].toString()) : std::nullopt;
            const int order = fields.size() == 3 ? fields[1].toInt(&number) : 0;
            if (!number || !name)
                return std::nullopt;
            image.Table_Names.insert(order, *name);
        } else {
            const auto value = fields.size() == 2 ? Record_Unescaped(fields[1].toString()) : std::nullopt;
            if (!value)
                return std::nullopt;
            values.insert(fields[0].toString(), *value);
        }
    }
    // A missing name yields empty text. That fails for the time, the two numbers and the counts,
    // but a missing address, folder, hash or stamp simply reads as empty.
    image.When = QDateTime::fromString(values.value(QStringLiteral("when")), Time_Format);
    image.Address = values.value(QStringLiteral("address"));
    image.Folder = values.value(QStringLiteral("folder"));
    bool table_number = false, delay_number = false;
    image.Max_Table_Order = values.value(QStringLiteral("max_table")).toUInt(&table_number);
    image.Sound_Delay = values.value(QStringLiteral("sound_delay")).toInt(&delay_number);
    image.Image_Hash = values.value(QStringLiteral("image_hash"));
    image.Sounds_Hash = values.value(QStringLiteral("sounds_hash"));
    image.Prepared_Stamp = values.value(QStringLiteral("prepared_stamp"));
    image.Songs_Stamp = values.value(QStringLiteral("songs_stamp"));
    if (!image.When.isValid() || !table_number || !delay_number || !Read_Counts(values.value(QStringLiteral("counts")), image.Counts))
        return std::nullopt;
    // Format 2 always writes the image, even an empty one.
    if (version >= 2 && !image_read)
        return std::nullopt;
    // What the image is read with must agree with it: a record that does not is damaged
    // however it came to be, and no comparison is made against it.
    qsizetype records = 0;
    // Each counted alarm takes 12 bytes of the image: counts of 2, 0, 1, 0, 0, 0, 0 make 3
    // records, so the image must be 36 bytes long.
    for (auto count : image.Counts)
        records += count;
    if (image.Image.size() != records * 12)
        return std::nullopt;
    return image;
}

// `error` is what Write_Record_File returned: its own Record_Not_A_File or a system error number.
// The file's path is put into both languages.
TJob_Text Write_Problem(int error, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    if (error == Record_Not_A_File)
        return {QStringLiteral(u"تعذرت كتابة سجل أعمال الساعة لأن ما يحمل اسمه ليس ملفاً عادياً (مجلد أو جهاز أو أنبوب أو "
                               u"رابط)، فترك كما هو ولم يسجل هذا العمل:\r")
                    + file,
                QStringLiteral("The record of clock jobs could not be written because what stands under its name is not a "
                               "regular file (a folder, device, pipe or link); it is left as it is and this job is not "
                               "recorded:\r")
                    + file};
    // A used-up disk quota is reported as a full disk.
    if (error == ENOSPC || error == EDQUOT)
        return {QStringLiteral(u"تعذرت كتابة سجل أعمال الساعة لأن القرص ممتلئ، فلم يسجل هذا العمل:\r") + file,
                QStringLiteral("The record of clock jobs could not be written because the disk is full; this job is not recorded:\r")
                    + file};
    if (error == EROFS || error == EACCES || error == EPERM)
        return {QStringLiteral(u"تعذرت كتابة سجل أعمال الساعة لأن المجلد للقراءة فقط، فلم يسجل هذا العمل:\r") + file,
                QStringLiteral("The record of clock jobs could not be written because the folder is read-only; this job is not recorded:\r")
                    + file};
    // Any other error adds the system's own description, the same in both languages; it comes in
    // the local 8-bit encoding, hence the conversion.
    return {QStringLiteral(u"تعذرت كتابة سجل أعمال الساعة، فلم يسجل هذا العمل:\r") + file + QStringLiteral("\r")
                + QString::fromLocal8Bit(std::strerror(error)),
            QStringLiteral("The record of clock jobs could not be written; this job is not recorded:\r") + file
                + QStringLiteral("\r") + QString::fromLocal8Bit(std::strerror(error))};
}

}  // namespace

// These words are stored in the history file. Changing one would make lines already written
// unreadable, and so the whole history damaged.
QString Job_Kind_Word(TJob_Kind kind)
{
    switch (kind) {
    case TJob_Kind::Programming: return QStringLiteral("program");
    case TJob_Kind::Read_Status: return QStringLiteral("status");
    case TJob_Kind::Send_Date_Time: return QStringLiteral("set-time");
    }
    return QString();
}

// Wording for people, not stored in either file, so unlike Job_Kind_Word it can be reworded
// without touching existing records.
QString Job_Kind_Text(TJob_Kind kind, bool arabic)
{
    switch (kind) {
    case TJob_Kind::Programming: return arabic ? QStringLiteral(u"برمجة الساعة") : QStringLiteral("Programming");
    case TJob_Kind::Read_Status: return arabic ? QStringLiteral(u"قراءة حالة الساعة") : QStringLiteral("Status read");
    case TJob_Kind::Send_Date_Time: return arabic ? QStringLiteral(u"ضبط الوقت والتاريخ") : QStringLiteral("Date and time set");
    }
    return QString();
}

// SHA-256 as 64 lowercase hexadecimal digits; empty input gives a full-length hash too.
QString Hash_Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

TClock_Record::TClock_Record(const QString& data_folder_path) : Folder(data_folder_path) {}

QString TClock_Record::History_Path() const
{
    // Beside the database, in its folder: a copy of the folder carries the record.
    return QFileInfo(Database_File_Path(Folder)).path() + QStringLiteral("/Clock_Jobs.txt");
}

QString TClock_Record::Programmed_Path() const
{
    return QFileInfo(Database_File_Path(Folder)).path() + QStringLiteral("/Clock_Programmed.txt");
}

// Returns the jobs oldest first, as Add appends them. A missing file gives the history as
// constructed, with no jobs.
TJob_History TClock_Record::Read_History() const
{
    TJob_History history;
    const TRecord_File_Read read = Read_Record_File(History_Path(), History_Kind, Format_Version);
    switch (read.State) {
    case TRecord_File_Read::Missing: return history;
    case TRecord_File_Read::Damaged: history.State = TRecord_State::Damaged; return history;
    case TRecord_File_Read::Newer: history.State = TRecord_State::Newer; return history;
    case TRecord_File_Read::Read: break;
    }
    const QString body = QString::fromUtf8(read.Body);
    // Each entry ends in a line break, so the split leaves an empty last part; it is skipped
    // because it would otherwise count as a malformed line.
    for (const QString& line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const std::optional<TJob_Entry> entry = Read_History_Line(line);
        if (!entry) {
            // Entries already read are dropped, so a damaged history carries no partial list and
            // Add starts from an empty one.
            history.Jobs.clear();
            history.State = TRecord_State::Damaged;
            return history;
        }
        history.Jobs.append(*entry);
    }
    history.State = TRecord_State::Read;
    return history;
}

TProgrammed_Record TClock_Record::Read_Programmed() const
{
    TProgrammed_Record record;
    const TRecord_File_Read read = Read_Record_File(Programmed_Path(), Programmed_Kind, Format_Version);
    switch (read.State) {
    case TRecord_File_Read::Missing: return record;
    case TRecord_File_Read::Damaged: record.State = TRecord_State::Damaged; return record;
    case TRecord_File_Read::Newer: record.State = TRecord_State::Newer; return record;
    case TRecord_File_Read::Read: break;
    }
    // The version found in the file is passed on, since format 1 and format 2 keep the image
    // differently. No image back means a damaged record.
    record.Image = Read_Programmed_Body(read.Body, read.Version);
    record.State = record.Image ? TRecord_State::Read : TRecord_State::Damaged;
    return record;
}

// The image goes first, so a failure there leaves the history without this job. If the history
// fails afterwards, the new image stays on disk although Written is false. Calls must not overlap:
// each one rewrites the history from what it read, and an entry added in between would be lost.
TRecord_Write TClock_Record::Add(const TJob_Entry& entry, const TProgrammed_Image* image) const
{
    TRecord_Write outcome;
    const TJob_History history = Read_History();
    // A newer program's record is left as it is: this one cannot know what it would lose.
    if (history.State == TRecord_State::Newer) {
        outcome.Problem = Newer_Text(History_Path());
        return outcome;
    }
    if (image) {
        // Only a newer record stops the write; over a missing or damaged one the new image is
        // written.
        if (Read_Programmed().State == TRecord_State::Newer) {
            outcome.Problem = Newer_Text(Programmed_Path());
            return outcome;
        }
        // Zero means written; anything else is the error that Write_Problem puts into words.
        if (const int error = Write_Record_File(Programmed_Path(), Programmed_Kind, Format_Version, Programmed_Body(*image))) {
            outcome.Problem = Write_Problem(error, Programmed_Path());
            return outcome;
        }
    }
    // A damaged history is kept aside for whoever wants to look at it, and a new one begun.
    // Only a regular file is moved: anything else under the name is left to the writer,
    // which refuses to replace it.
    if (history.State == TRecord_State::Damaged && QFileInfo(History_Path()).isFile()
        && !QFileInfo(History_Path()).isSymLink()) {
        // One damaged copy is kept. The previous one is removed first because QFile::rename does
        // not replace an existing file.
        const QString aside = History_Path() + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(History_Path(), aside);
    }
    // Empty when the history was missing or damaged, so this entry becomes its first.
    QList<TJob_Entry> jobs = history.Jobs;
    jobs.append(entry);
    // Drops from the front, where the oldest jobs are: with one job over Kept_Jobs, the first is
    // removed.
    if (jobs.size() > Kept_Jobs)
        jobs.remove(0, jobs.size() - Kept_Jobs);
    QString body;
    for (const TJob_Entry& job : jobs)
        body += History_Line(job) + QLatin1Char('\n');
    if (const int error = Write_Record_File(History_Path(), History_Kind, Format_Version, body.toUtf8())) {
        outcome.Problem = Write_Problem(error, History_Path());
        return outcome;
    }
    outcome.Written = true;
    return outcome;
}

// Add carries on past damage without handing out this text; a caller learns of the damage from the
// State of a read.
TJob_Text TClock_Record::Damaged_Text(const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    return {QStringLiteral(u"سجل أعمال الساعة تالف أو عدل باليد أو ليس ملفاً عادياً، فلا يعتد به:\r") + file,
            QStringLiteral("The record of clock jobs is damaged or was edited by hand, or is not a regular file; it is "
                           "treated as no record:\r")
                + file};
}

// Add returns this as its Problem for either file; path says which one was left alone.
TJob_Text TClock_Record::Newer_Text(const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    return {QStringLiteral(u"سجل أعمال الساعة كتبه إصدار أحدث من جرس، فترك كما هو:\r") + file,
            QStringLiteral("The record of clock jobs was written by a newer Jaras and is left as it is:\r") + file};
}
