#pragma once
// The alarm behind each file number of a programmed image, as its record keeps them: one
// line a number — "alarm", the alarm's id, its description, its stored sound's file name
// in Songs and that file's stamp, separated by tabs, each field escaped. Kept as those
// bytes and made text field by field when asked: "diff" reads the record at every
// comparison and needs the ids and descriptions only, the sounds only when one changed.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

class TProgrammed_Alarms
{
public:
    // The next file number's alarm.
    void Append(const QString& id, const QString& description, const QString& sound_file, const QString& sound_stamp);
    // The fields of one record line of `record` (from `start` to `end`, after "alarm" and
    // its tab, without the line break), as the next file number's alarm. The record's
    // bytes are kept, not copied: every line read must come from the same record. False
    // when the line does not hold four fields or a backslash begins no escape.
    bool Read_Line(const QByteArray& record, qsizetype start, qsizetype end);

    qsizetype Size() const { return qsizetype(Lines.size()); }
    // By index, the file number - 1.
    QString Id(qsizetype index) const { return Text(index, Id_Field); }
    // The id as the whole number it spells exactly ("21", not "021" or "+21"), as the
    // preparation names a file after an id; nothing for any other id.
    std::optional<qint64> Id_Number(qsizetype index) const;
    QString Description(qsizetype index) const { return Text(index, Description_Field); }
    // Whether the description is the text of these UTF-8 bytes; compared on the bytes
    // themselves where they agree, which is every alarm whose description did not change.
    bool Description_Is(qsizetype index, std::string_view utf8) const;
    QString Sound_File(qsizetype index) const { return Text(index, Sound_File_Field); }
    QString Sound_Stamp(qsizetype index) const { return Text(index, Sound_Stamp_Field); }

    // The record's lines, "alarm<TAB>…" each, ending in a line break.
    QByteArray Record_Lines() const;

private:
    enum { Id_Field, Description_Field, Sound_File_Field, Sound_Stamp_Field, Field_Count };
    struct TSpan
    {
        qsizetype Start = 0;
        qsizetype Size = 0;
    };
    using TLine = std::array<TSpan, Field_Count>;

    QByteArrayView Raw(qsizetype index, int field) const;
    QString Text(qsizetype index, int field) const;

    // The escaped fields, where the spans of Lines point.
    QByteArray Bytes;
    std::vector<TLine> Lines;
};
