#include "remarks.h"

#include "data_module.h"

TRemarks::TRemarks(TForm_DataModule& data_module, TPrompts& prompts, TDesktop* desktop)
    : Query_Time(&data_module.Query_Time), Data_Module(data_module), Prompts(prompts), Desktop(desktop)
{
    Query_Time->Open();
}

TRemarks::~TRemarks() = default;
