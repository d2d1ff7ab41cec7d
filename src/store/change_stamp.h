#pragma once
// A stamp that moves whenever a data folder's database may have changed since it was
// taken: the connection's own changes and the commits of other connections (another
// program on the same folder). What is worked out from the tables can be kept while it
// stands.

#include <QString>

class TForm_DataModule;

QString Database_Change_Stamp(TForm_DataModule& data_module);
