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

// Writes the dump; returns the operator's sentence for why it could not (naming the
// file), or empty text when it was written.
QString Try_Write(const QString& path, const TByte_Buffer& image)
{
    // What stands there is looked at before its folder is made: a folder, device or pipe
    // of that name leaves nothing behind.
    const TOutput_Target target = Check_Output_File(path);
    if (!target.Ok())
        return target.Refusal;
    // The folder first, so that the operator learns which of the two went wrong.
    if (!QDir().mkpath(QFileInfo(target.Path).absolutePath()))
        return Lang_Text(QStringLiteral(u"تعذر إنشاء المجلد \"%1\""), QStringLiteral("The folder \"%1\" cannot be created"))
            .arg(Shown(QFileInfo(target.Path).absolutePath()));
    return Write_Image_Dump(target.Path, image).Text;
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
    return {{}, {{TMessage_Kind::Error, why}}};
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
                  first_why + QLatin1Char(' ')
                      + Lang_Text(QStringLiteral(u"فكُتب في \"%1\"."), QStringLiteral("It was written to \"%1\" instead."))
                            .arg(Shown(second))}}};
    }
    return {{}, {{TMessage_Kind::Error, first_why}, {TMessage_Kind::Error, second_why}}};
}
