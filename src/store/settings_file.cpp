#include "store/settings_file.h"

#include "store/data_module.h"
#include "store/database_error.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/texts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Older installations wrote the file in the system's 8-bit code page, which on Arabic
// Windows is Windows-1256. Arabic words in that code page are as good as never valid
// UTF-8, so a file that is not valid UTF-8 is read in it (Qt reaches it through ICU).
QString Decode_Config_Text(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder arabic_code_page("windows-1256", QStringConverter::Flag::Stateless);
    if (!arabic_code_page.isValid())
        return text;
    return arabic_code_page.decode(bytes);
}

}  // namespace

QString Config_File_Path()
{
    return Find_Path_Ignoring_Case(Data_Root_Path, QStringLiteral("Config.ini"));
}

QStringList Read_Config_Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = Decode_Config_Text(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A line break at the very end ends the last line; it does not start another.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty() && bytes.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void Write_Config_Lines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile file(path);
    // flush() before commit(): a commit whose buffered bytes fail to reach a full disk
    // reports success and leaves an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw TDatabase_Error(
            Lang_Text(QStringLiteral(u"تعذر حفظ ملف الإعدادات:\n%1\nربما يكون القرص ممتلئاً، أو لا يُسمح للبرنامج "
                                     u"بالكتابة في هذا المجلد."),
                      QStringLiteral("The settings file could not be saved:\n%1\nThe disk may be full, or the program "
                                     "may not be allowed to write in this folder."))
                .arg(QDir::toNativeSeparators(path)),
            file.errorString());
}

TSettings_Choice Choose_Settings(const QStringList& file_lines, const QStringList& folders)
{
    TSettings_Choice choice;
    choice.Lines = file_lines;
    const QString first_folder = folders.value(0);
    if (choice.Lines.size() < 2) {
        choice.Lines << QStringLiteral("en") << first_folder;
        choice.Rewrite = true;
    }
    // Only "ar" exactly means Arabic: "AR" or "ar " mean English.
    choice.Arabic = choice.Lines[0] == QLatin1String("ar");
    for (const QString& folder : folders) {
        if (folder.compare(choice.Lines[1], Qt::CaseInsensitive) == 0) {
            choice.Folder = folder;
            return choice;
        }
    }
    choice.Lines = {choice.Arabic ? QStringLiteral("ar") : QStringLiteral("en"), first_folder};
    choice.Rewrite = true;
    choice.Folder = first_folder;
    return choice;
}

void Load_Settings(TForm_DataModule& data_module, const QStringList& folders)
{
    const QString path = Config_File_Path();
    const TSettings_Choice choice = Choose_Settings(Read_Config_Lines(path), folders);
    if (choice.Rewrite)
        Write_Config_Lines(path, choice.Lines);
    Is_Arabic = choice.Arabic;
    Data_Folder_Name = choice.Folder;
    Data_Folder_Path = Data_Root_Path + choice.Folder;
    data_module.Connect_Database();
}

void Save_Settings(bool arabic)
{
    Is_Arabic = arabic;
    Write_Config_Lines(Config_File_Path(),
                       {arabic ? QStringLiteral("ar") : QStringLiteral("en"), Data_Folder_Name});
}
