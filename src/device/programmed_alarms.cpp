#include "device/programmed_alarms.h"

#include "device/record_escapes.h"

#include <limits>

void TProgrammed_Alarms::Append(const QString& id, const QString& description, const QString& sound_file,
                                const QString& sound_stamp)
{
    TLine line;
    const QString fields[Field_Count] = {id, description, sound_file, sound_stamp};
    for (int field = 0; field < Field_Count; ++field) {
        const QByteArray escaped = Record_Escaped(fields[field]).toUtf8();
        line[size_t(field)] = {Bytes.size(), escaped.size()};
        Bytes += escaped;
    }
    Lines.push_back(line);
}

bool TProgrammed_Alarms::Read_Line(const QByteArray& record, qsizetype start, qsizetype end)
{
    if (Lines.empty())
        Bytes = record;
    else if (Bytes.constData() != record.constData())
        return false;
    TLine line;
    const QByteArrayView text(record.constData() + start, end - start);
    qsizetype from = 0;
    for (int field = 0; field < Field_Count; ++field) {
        const qsizetype tab = text.indexOf('\t', from);
        const bool last = field + 1 == Field_Count;
        if ((tab < 0) != last)
            return false;
        const qsizetype to = last ? text.size() : tab;
        const QByteArrayView raw = text.sliced(from, to - from);
        // Most fields hold no escape; one that does is checked here, once.
        if (raw.contains('\\') && !Record_Unescaped_Bytes(raw))
            return false;
        line[size_t(field)] = {start + from, to - from};
        from = to + 1;
    }
    Lines.push_back(line);
    return true;
}

QByteArrayView TProgrammed_Alarms::Raw(qsizetype index, int field) const
{
    const TSpan& span = Lines[size_t(index)][size_t(field)];
    return QByteArrayView(Bytes.constData() + span.Start, span.Size);
}

QString TProgrammed_Alarms::Text(qsizetype index, int field) const
{
    const QByteArrayView raw = Raw(index, field);
    if (!raw.contains('\\'))
        return QString::fromUtf8(raw);
    // Checked when the line was read or made by Append: the escapes are whole.
    return QString::fromUtf8(Record_Unescaped_Bytes(raw).value_or(QByteArray()));
}

std::optional<qint64> TProgrammed_Alarms::Id_Number(qsizetype index) const
{
    // Read digit by digit: made text and spelled again, every id of a large image would
    // cost an allocation at each comparison.
    const QByteArrayView raw = Raw(index, Id_Field);
    const bool negative = raw.startsWith('-');
    const QByteArrayView digits = negative ? raw.sliced(1) : raw;
    // "0" alone; no sign but a leading minus, no leading zero, no "-0".
    if (digits.isEmpty() || digits.size() > 19 || (digits[0] == '0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    quint64 value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + quint64(digit - '0');
    }
    const quint64 largest = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (value > largest)
        return std::nullopt;
    return negative ? qint64(0 - value) : qint64(value);
}

bool TProgrammed_Alarms::Description_Is(qsizetype index, std::string_view utf8) const
{
    const QByteArrayView raw = Raw(index, Description_Field);
    const QByteArrayView other(utf8.data(), qsizetype(utf8.size()));
    if (raw == other)
        return true;
    // Bytes that differ may still be the same text: an escape, or bytes that are not
    // UTF-8 and were kept as the text they read as.
    return Description(index) == QString::fromUtf8(other);
}

QByteArray TProgrammed_Alarms::Record_Lines() const
{
    QByteArray lines;
    lines.reserve(Bytes.size() + Size() * 11);
    for (qsizetype index = 0; index < Size(); ++index) {
        lines += "alarm";
        for (int field = 0; field < Field_Count; ++field) {
            lines += '\t';
            lines.append(Raw(index, field));
        }
        lines += '\n';
    }
    return lines;
}
