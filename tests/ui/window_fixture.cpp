#include "window_fixture.h"

#include "support/fixtures.h"
#include "core/program_values.h"

#include <stdexcept>

QDateTime Saturday_Morning()
{
    return QDateTime(QDate(2024, 1, 6), QTime(10, 34, 56, 500));
}

void Use_Data_Root(const QString& root)
{
    qputenv("JARAS_DATA_ROOT", root.toUtf8());
    Reset_Program_Values();
}

TWindow_Fixture::TWindow_Fixture(bool arabic, bool show)
{
    if (!Dir.isValid())
        throw std::runtime_error("no temporary folder");
    Root = Make_Data_Root(Dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Default")});
    Write_File(Root + QStringLiteral("Config.ini"), arabic ? "ar\r\nDefault\r\n" : "en\r\nDefault\r\n");
    Use_Data_Root(Root);
    Time.Time = Saturday_Morning();
    Window = std::make_unique<TForm_Alarm>(Data_Module, Prompts, Desktop, Time);
    Window->Form_Create();
    if (show)
        Window->show();
}
