#include "reports/workbook_export.h"

#include "core/output_file.h"
#include "core/texts.h"
#include "store/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Widths in characters of the default font: room for the longest text, within reason.
constexpr double Min_Width = 6.0;
constexpr double Max_Width = 80.0;

// Characters of the default font that a text takes: bold ones are a little wider.
double Text_Width(qsizetype characters, bool bold)
{
    return double(characters) * (bold ? 1.15 : 1.05) + 2.0;
}

bool Is_Number(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

struct TWorkbook_Closer
{
    void operator()(lxw_workbook* workbook) const
    {
        if (workbook)
            workbook_close(workbook);
    }
};

// Whether the disk that holds `path` has (nearly) no room left: less than a workbook's
// smallest part. The library's failures carry no system error of their own.
bool Disk_Nearly_Full(const QString& path)
{
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) != 0)
        return false;
    return qulonglong(disk.f_bavail) * qulonglong(disk.f_frsize) < 64 * 1024;
}

// Whether the file at `path` ends with a zip's end-of-directory record, as a whole
// workbook does (within the last 64 KiB and 22 bytes, the record's largest comment).
bool Ends_As_Zip(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22)
        return false;
    const qint64 tail = std::min<qint64>(file.size(), 65536 + 22);
    if (!file.seek(file.size() - tail))
        return false;
    const QByteArray end = file.read(tail);
    const qsizetype record = end.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    return record >= 0 && end.size() - record >= 22;
}

// Fills the workbook at `path`; on failure the library's words for it.
TExport_Outcome Write_Workbook(const QString& path, const TQuery& query, int column_count, bool right_to_left)
{
    const int columns = Exported_Columns(column_count, query.Field_Count());
    const int rows = query.Record_Count();
    // The library writes the file only when the workbook is closed; every cell is
    // copied into it before then.
    const QByteArray file_name = QFile::encodeName(path);
    std::unique_ptr<lxw_workbook, TWorkbook_Closer> workbook(workbook_new(file_name.constData()));
    if (!workbook)
        return TExport_Outcome::Not_Written(path, QStringLiteral("libxlsxwriter: out of memory"));
    const QByteArray sheet_name = Lang_Text(QStringLiteral(u"جدول التنبيهات"), QStringLiteral("Alarm Table")).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheet_name.constData());
    lxw_format* bold = workbook_add_format(workbook.get());
    if (!sheet || !bold)
        return TExport_Outcome::Not_Written(path, QStringLiteral("libxlsxwriter: out of memory"));
    format_set_bold(bold);

    lxw_error failure = LXW_NO_ERROR;
    const auto keep_first = [&failure](lxw_error error) {
        if (failure == LXW_NO_ERROR)
            failure = error;
    };
    std::vector<double> widest(std::size_t(columns), Min_Width);
    for (int column = 0; column < columns; ++column) {
        const QString title = query.Field_Name(column);
        widest[std::size_t(column)] = std::max(Min_Width, Text_Width(title.size(), true));
        keep_first(worksheet_write_string(sheet, 0, lxw_col_t(column), title.toUtf8().constData(), bold));
    }
    for (int row = 0; row < rows; ++row) {
        const lxw_row_t sheet_row = lxw_row_t(row) + 1;
        for (int column = 0; column < columns; ++column) {
            const QVariant value = query.Value(row, column);
            if (value.isNull())
                continue;
            double& width = widest[std::size_t(column)];
            if (Is_Number(value)) {
                const double number = value.toDouble();
                keep_first(worksheet_write_number(sheet, sheet_row, lxw_col_t(column), number, nullptr));
                width = std::max(width, Text_Width(value.toString().size(), false));
                continue;
            }
            const QString text = value.toString();
            if (text.isEmpty())
                continue;
            width = std::max(width, Text_Width(text.size(), false));
            keep_first(worksheet_write_string(sheet, sheet_row, lxw_col_t(column), text.toUtf8().constData(), nullptr));
        }
    }
    for (int column = 0; column < columns; ++column)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                             std::min(widest[std::size_t(column)], Max_Width), nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    if (right_to_left)
        worksheet_right_to_left(sheet);

    const lxw_error closed = workbook_close(workbook.release());
    keep_first(closed);
    if (failure != LXW_NO_ERROR)
        return TExport_Outcome::Not_Written(path, QString::fromUtf8(lxw_strerror(failure)));
    return TExport_Outcome::Done();
}

}  // namespace

TExport_Outcome Export_To_Workbook(const QString& path, const TQuery& query, int column_count, bool right_to_left)
{
    // The workbook is made under a work name of its own beside `path` and renamed over it
    // only when whole and synced (core/output_file.h): a full disk or a killed program
    // leaves the old file (or none), never half a workbook; a folder, device or pipe of
    // that name is refused before anything is made.
    TOutput_File file(path);
    if (file.Failed())
        return {false, file.Outcome().Text, file.Outcome().Details};
    const TExport_Outcome made = Write_Workbook(file.Work_Path(), query, column_count, right_to_left);
    const int error = errno;
    if (!made.Written) {
        // The library says only which of its steps failed; the disk says why.
        const bool full = error == ENOSPC || error == EDQUOT || Disk_Nearly_Full(file.Work_Path());
        if (full || error == EROFS || error == EIO || error == EFBIG)
            file.Fail(Output_Failure_Text(path, full ? ENOSPC : error), made.Details);
        else
            file.Fail(Lang_Text(u"تعذرت كتابة الملف \"%1\": تعذر إنشاء جدول البيانات (%2).",
                                u"The file \"%1\" could not be written: the workbook could not be made (%2).")
                          .arg(QDir::toNativeSeparators(path), made.Details),
                      made.Details);
        return {false, file.Outcome().Text, file.Outcome().Details};
    }
    // The library's own writes are not all checked: what it left must end as a zip does.
    if (!Ends_As_Zip(file.Work_Path())) {
        const bool full = Disk_Nearly_Full(file.Work_Path());
        file.Fail(full ? Output_Failure_Text(path, ENOSPC)
                       : Lang_Text(u"تعذرت كتابة الملف \"%1\": جدول البيانات المكتوب ناقص.",
                                   u"The file \"%1\" could not be written: the workbook written is incomplete.")
                             .arg(QDir::toNativeSeparators(path)),
                  QStringLiteral("the work file does not end with a zip directory"));
        return {false, file.Outcome().Text, file.Outcome().Details};
    }
    if (!file.Commit())
        return {false, file.Outcome().Text, file.Outcome().Details};
    return made;
}

TTemporary_Workbook New_Temporary_Workbook(const QString& stem)
{
    const QString name_pattern = QDir::tempPath() + QLatin1Char('/') + stem + QStringLiteral("-XXXXXX.xlsx");
    QTemporaryFile file(name_pattern);
    file.setAutoRemove(false);
    if (!file.open())
        return {{}, TExport_Outcome::Not_Written(name_pattern, file.errorString())};
    return {file.fileName(), TExport_Outcome::Done()};
}
