#include "store/remarks.h"

#include "store/data_module.h"
#include "core/program_values.h"

namespace {
constexpr auto Default_Clock_Address = "192.168.1.50";

int Whole_Number_Or_Zero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}
}  // namespace

int TRemarks::Get_Sound_Delay()
{
    return Whole_Number_Or_Zero(Data_Module.Get_Query_Value(QStringLiteral("Select config_value as a From config Where id = 1")));
}

void TRemarks::Set_Sound_Delay(const QString& V)
{
    // No value at all (nothing chosen in the settings dialog) is stored as empty text,
    // not as NULL, so that tools reading the column always find text there.
    const QString stored = V.isNull() ? QString(QLatin1String("")) : V;
    Data_Module.Exec_Temp_Query(QStringLiteral("Update config set config_value = ? Where id = 1"), {stored});
    Sound_Delay = Whole_Number_Or_Zero(V);
}

QString TRemarks::Get_IP()
{
    if (!Data_Module.Open_Temp_Query(QStringLiteral("Select config_value From config Where id = 21"))) {
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Insert Into config (id, parent_id, config_name, config_value) Values (21, 0, 'IP', ?)"),
            {QString::fromLatin1(Default_Clock_Address)});
        return QString::fromLatin1(Default_Clock_Address);
    }
    return Data_Module.Query_Temp.Field(0).toString();
}

void TRemarks::Set_IP(const QString& V)
{
    Data_Module.Exec_Temp_Query(QStringLiteral("Update config set config_value = ? Where id = 21"), {V});
}
