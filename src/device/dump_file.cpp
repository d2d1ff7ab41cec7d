#include "device/dump_file.h"

#include "device/image_dump.h"
#include "core/path_case.h"
#include "core/texts.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Writes the dump; returns why it could not, or empty text when it was written.
QString Try_Write(const QString& path, const TByte_Buffer& image)
{
    // The folder first, so that the operator learns which of the two went wrong.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Lang_Text(QStringLiteral(u"تعذر إنشاء المجلد \"%1\""), QStringLiteral("the folder \"%1\" cannot be created"))
            .arg(Shown(QFileInfo(path).absolutePath()));
    return Write_Image_Dump(path, image);
}

QString Cannot_Write(const QString& path, const QString& why)
{
    return Lang_Text(QStringLiteral(u"تعذرت كتابة الملف \"%1\": %2"), QStringLiteral("Cannot write the file \"%1\": %2"))
        .arg(Shown(path), why);
}

QString Dump_Path_In(const QString& folder)
{
    return QFileInfo(Find_Path_Ignoring_Case(folder, QStringLiteral("Profiles/Data.txt"))).absoluteFilePath();
}

}  // namespace

TDump_Written Write_Dump_File(const QString& path, const TByte_Buffer& image)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString why = Try_Write(absolute, image);
    if (why.isEmpty())
        return {Shown(absolute)};
    return {{}, {{TMessage_Kind::Error, Cannot_Write(absolute, why)}}};
}

TDump_Written Write_Dump_To_Default_Place(const TByte_Buffer& image, const QString& program_folder,
                                          const QString& data_root)
{
    const QString first = Dump_Path_In(program_folder);
    const QString first_why = Try_Write(first, image);
    if (first_why.isEmpty())
        return {Shown(first)};

    // An installed program's folder is often not the operator's to write; the data root is.
    const QString second = Dump_Path_In(data_root);
    const QString second_why = Try_Write(second, image);
    if (second_why.isEmpty()) {
        return {Shown(second),
                {{TMessage_Kind::Warning,
                  Lang_Text(QStringLiteral(u"تعذرت كتابة الملف \"%1\" (%2)، فكُتب في \"%3\""),
                            QStringLiteral("Cannot write the file \"%1\" (%2); it was written to \"%3\" instead"))
                      .arg(Shown(first), first_why, Shown(second))}}};
    }
    return {{},
            {{TMessage_Kind::Error, Cannot_Write(first, first_why)},
             {TMessage_Kind::Error, Cannot_Write(second, second_why)}}};
}
