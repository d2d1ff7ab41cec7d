#include "device/clock_record.h"

#include "device/record_file.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>

namespace {

const QByteArray History_Kind = QByteArrayLiteral("Jaras clock jobs");
const QByteArray Programmed_Kind = QByteArrayLiteral("Jaras programmed image");
const QString Time_Format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int History_Fields = 13;

// A field of a history line: tabs, line breaks and backslashes written as escapes, so
// that every job is one line whatever its outcome text holds.
QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> Unescaped(const QString& field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != QLatin1Char('\\')) {
            out += field[i];
            continue;
        }
        if (++i >= field.size())
            return std::nullopt;
        switch (field[i].unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::optional<TJob_Kind> Kind_Of_Word(const QString& word)
{
    for (TJob_Kind kind : {TJob_Kind::Programming, TJob_Kind::Read_Status, TJob_Kind::Send_Date_Time}) {
        if (Job_Kind_Word(kind) == word)
            return kind;
    }
    return std::nullopt;
}

QString Counts_Text(const AlarmsInDay& counts)
{
    QStringList parts;
    for (auto count : counts)
        parts << QString::number(count);
    return parts.join(QLatin1Char(','));
}

bool Read_Counts(const QString& text, AlarmsInDay& counts)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 7)
        return false;
    for (int day = 0; day < 7; ++day) {
        bool number = false;
        const uint value = parts[day].toUInt(&number);
        if (!number || value > 0xFFFF)
            return false;
        counts[day] = std::uint16_t(value);
    }
    return true;
}

QString History_Line(const TJob_Entry& entry)
{
    const bool programming = entry.Kind == TJob_Kind::Programming;
    const QStringList fields{
        entry.When.toString(Time_Format),
        Job_Kind_Word(entry.Kind),
        entry.Wireless ? QStringLiteral("tcp") : QStringLiteral("usb"),
        Escaped(entry.Address),
        Escaped(entry.Folder),
        entry.Succeeded ? QStringLiteral("ok") : QStringLiteral("failed"),
        Escaped(entry.Text),
        programming ? Counts_Text(entry.Counts) : QString(),
        programming ? QString::number(entry.Max_Table_Order) : QString(),
        programming ? QString::number(entry.Sound_Delay) : QString(),
        entry.Image_Hash,
        entry.Sounds_Hash,
        QString(),  // room for later fields without a new format
    };
    return fields.join(QLatin1Char('\t'));
}

std::optional<TJob_Entry> Read_History_Line(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != History_Fields)
        return std::nullopt;
    TJob_Entry entry;
    entry.When = QDateTime::fromString(fields[0], Time_Format);
    const auto kind = Kind_Of_Word(fields[1]);
    const auto address = Unescaped(fields[3]);
    const auto folder = Unescaped(fields[4]);
    const auto text = Unescaped(fields[6]);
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
    if (entry.Kind == TJob_Kind::Programming) {
        bool table_number = false, delay_number = false;
        entry.Max_Table_Order = fields[8].toUInt(&table_number);
        entry.Sound_Delay = fields[9].toInt(&delay_number);
        if (!Read_Counts(fields[7], entry.Counts) || !table_number || !delay_number)
            return std::nullopt;
    }
    entry.Image_Hash = fields[10];
    entry.Sounds_Hash = fields[11];
    return entry;
}

QJsonArray Json_Strings(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

QStringList Strings_Of(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

QByteArray Programmed_Body(const TProgrammed_Image& image)
{
    QJsonObject tables;
    for (auto it = image.Table_Names.cbegin(); it != image.Table_Names.cend(); ++it)
        tables.insert(QString::number(it.key()), it.value());
    QJsonArray counts;
    for (auto count : image.Counts)
        counts.append(int(count));
    const QJsonObject body{
        {QStringLiteral("when"), image.When.toString(Time_Format)},
        {QStringLiteral("address"), image.Address},
        {QStringLiteral("folder"), image.Folder},
        {QStringLiteral("image"), QString::fromLatin1(image.Image.toBase64())},
        {QStringLiteral("counts"), counts},
        {QStringLiteral("max_table"), int(image.Max_Table_Order)},
        {QStringLiteral("sound_delay"), image.Sound_Delay},
        {QStringLiteral("image_hash"), image.Image_Hash},
        {QStringLiteral("sounds_hash"), image.Sounds_Hash},
        {QStringLiteral("alarm_ids"), Json_Strings(image.Alarm_Ids)},
        {QStringLiteral("descriptions"), Json_Strings(image.Descriptions)},
        {QStringLiteral("sound_files"), Json_Strings(image.Sound_Files)},
        {QStringLiteral("sound_stamps"), Json_Strings(image.Sound_Stamps)},
        {QStringLiteral("tables"), tables},
        {QStringLiteral("prepared_stamp"), image.Prepared_Stamp},
        {QStringLiteral("songs_stamp"), image.Songs_Stamp},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

std::optional<TProgrammed_Image> Read_Programmed_Body(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject body = document.object();
    TProgrammed_Image image;
    image.When = QDateTime::fromString(body.value(QStringLiteral("when")).toString(), Time_Format);
    image.Address = body.value(QStringLiteral("address")).toString();
    image.Folder = body.value(QStringLiteral("folder")).toString();
    image.Image = QByteArray::fromBase64(body.value(QStringLiteral("image")).toString().toLatin1());
    const QJsonArray counts = body.value(QStringLiteral("counts")).toArray();
    qsizetype records = 0;
    if (counts.size() != 7)
        return std::nullopt;
    for (int day = 0; day < 7; ++day) {
        const int count = counts[day].toInt(-1);
        if (count < 0 || count > 0xFFFF)
            return std::nullopt;
        image.Counts[day] = std::uint16_t(count);
        records += count;
    }
    image.Max_Table_Order = unsigned(body.value(QStringLiteral("max_table")).toInt());
    image.Sound_Delay = body.value(QStringLiteral("sound_delay")).toInt();
    image.Image_Hash = body.value(QStringLiteral("image_hash")).toString();
    image.Sounds_Hash = body.value(QStringLiteral("sounds_hash")).toString();
    image.Alarm_Ids = Strings_Of(body.value(QStringLiteral("alarm_ids")));
    image.Descriptions = Strings_Of(body.value(QStringLiteral("descriptions")));
    image.Sound_Files = Strings_Of(body.value(QStringLiteral("sound_files")));
    image.Sound_Stamps = Strings_Of(body.value(QStringLiteral("sound_stamps")));
    const QJsonObject tables = body.value(QStringLiteral("tables")).toObject();
    for (auto it = tables.begin(); it != tables.end(); ++it)
        image.Table_Names.insert(it.key().toInt(), it.value().toString());
    image.Prepared_Stamp = body.value(QStringLiteral("prepared_stamp")).toString();
    image.Songs_Stamp = body.value(QStringLiteral("songs_stamp")).toString();
    // What the image is read with must agree with it: a record that does not is damaged
    // however it came to be, and no comparison is made against it.
    const qsizetype alarms = image.Alarm_Ids.size();
    if (!image.When.isValid() || image.Image.size() != records * 12 || Hash_Hex(image.Image) != image.Image_Hash
        || image.Descriptions.size() != alarms || image.Sound_Files.size() != alarms
        || image.Sound_Stamps.size() != alarms)
        return std::nullopt;
    return image;
}

TJob_Text Write_Problem(int error, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    if (error == ENOSPC || error == EDQUOT)
        return {QStringLiteral(u"تعذرت كتابة سجل أعمال الساعة لأن القرص ممتلئ، فلم يسجل هذا العمل:\r") + file,
                QStringLiteral("The record of clock jobs could not be written because the disk is full; this job is not recorded:\r")
                    + file};
    if (error == EROFS || error == EACCES || error == EPERM)
        return {QStringLiteral(u"تعذرت كتابة سجل أعمال الساعة لأن المجلد للقراءة فقط، فلم يسجل هذا العمل:\r") + file,
                QStringLiteral("The record of clock jobs could not be written because the folder is read-only; this job is not recorded:\r")
                    + file};
    return {QStringLiteral(u"تعذرت كتابة سجل أعمال الساعة، فلم يسجل هذا العمل:\r") + file + QStringLiteral("\r")
                + QString::fromLocal8Bit(std::strerror(error)),
            QStringLiteral("The record of clock jobs could not be written; this job is not recorded:\r") + file
                + QStringLiteral("\r") + QString::fromLocal8Bit(std::strerror(error))};
}

}  // namespace

QString Job_Kind_Word(TJob_Kind kind)
{
    switch (kind) {
    case TJob_Kind::Programming: return QStringLiteral("program");
    case TJob_Kind::Read_Status: return QStringLiteral("status");
    case TJob_Kind::Send_Date_Time: return QStringLiteral("set-time");
    }
    return QString();
}

QString Job_Kind_Text(TJob_Kind kind, bool arabic)
{
    switch (kind) {
    case TJob_Kind::Programming: return arabic ? QStringLiteral(u"برمجة الساعة") : QStringLiteral("Programming");
    case TJob_Kind::Read_Status: return arabic ? QStringLiteral(u"قراءة حالة الساعة") : QStringLiteral("Status read");
    case TJob_Kind::Send_Date_Time: return arabic ? QStringLiteral(u"ضبط الوقت والتاريخ") : QStringLiteral("Date and time set");
    }
    return QString();
}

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
    for (const QString& line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const std::optional<TJob_Entry> entry = Read_History_Line(line);
        if (!entry) {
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
    record.Image = Read_Programmed_Body(read.Body);
    record.State = record.Image ? TRecord_State::Read : TRecord_State::Damaged;
    return record;
}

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
        if (Read_Programmed().State == TRecord_State::Newer) {
            outcome.Problem = Newer_Text(Programmed_Path());
            return outcome;
        }
        if (const int error = Write_Record_File(Programmed_Path(), Programmed_Kind, Format_Version, Programmed_Body(*image))) {
            outcome.Problem = Write_Problem(error, Programmed_Path());
            return outcome;
        }
    }
    // A damaged history is kept aside for whoever wants to look at it, and a new one begun.
    if (history.State == TRecord_State::Damaged) {
        const QString aside = History_Path() + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(History_Path(), aside);
    }
    QList<TJob_Entry> jobs = history.Jobs;
    jobs.append(entry);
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

TJob_Text TClock_Record::Damaged_Text(const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    return {QStringLiteral(u"سجل أعمال الساعة تالف أو عدل باليد، فلا يعتد به:\r") + file,
            QStringLiteral("The record of clock jobs is damaged or was edited by hand; it is treated as no record:\r") + file};
}

TJob_Text TClock_Record::Newer_Text(const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    return {QStringLiteral(u"سجل أعمال الساعة كتبه إصدار أحدث من جرس، فترك كما هو:\r") + file,
            QStringLiteral("The record of clock jobs was written by a newer Jaras and is left as it is:\r") + file};
}
