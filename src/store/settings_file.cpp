#include "settings_file.h"

#include "data_module.h"
#include "../core/path_case.h"
#include "../core/program_values.h"

#include <QFile>
#include <QSaveFile>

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
    QString text = QString::fromUtf8(bytes);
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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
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
