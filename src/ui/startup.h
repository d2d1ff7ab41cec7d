#pragma once
// The program's start up to a created main window: a data folder to work in, then the
// window with its connected store. Every failure ends here with a message and an exit
// status, never with a window that has no database behind it.

#include <memory>

class TDesktop;
class TForm_Alarm;
class TForm_DataModule;
class TPrompts;
class TTime_Source;

// Exit status of a start that cannot go on.
constexpr int Startup_Failed = 1;

// Returns 0 with `window` created and its Form_Create done, or Startup_Failed with
// `window` empty after the operator has been told why.
int Run_Startup(TForm_DataModule& data_module, TPrompts& prompts, TDesktop& desktop, const TTime_Source& time_source,
                std::unique_ptr<TForm_Alarm>& window);

// With no data folder under the data root, offers to create an empty one ("Default"
// proposed) until one is created; false when the operator cancels.
bool Ensure_Data_Folder(TPrompts& prompts);
