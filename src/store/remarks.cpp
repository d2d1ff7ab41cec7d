#include "store/remarks.h"

#include "store/data_module.h"

TRemarks::TRemarks(TForm_DataModule& data_module, TPrompts& prompts, TDesktop* desktop)
    : Query_Time(&data_module.Query_Time), Data_Module(data_module), Prompts(prompts), Desktop(desktop)
{
    // Opened empty at the connection when it is not open yet; the list refresh fills it.
    if (!Query_Time->Active()) {
        Query_Time->Set_SQL(TForm_DataModule::Empty_List_Statement());
        Query_Time->Open();
    }
    // A change killed halfway in an earlier run is finished or undone before anything
    // reads Songs/.
    Recover_Stored_Files();
}

TRemarks::~TRemarks() = default;
