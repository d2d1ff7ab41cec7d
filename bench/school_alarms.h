#pragma once
// The alarms of a real school's table, for the benchmarks that need a full data folder.

class TForm_DataModule;

// Stores `count` alarms in the table with id `profile_id`, every one on every weekday:
// every 16th starts relative to a prayer (every 32nd before it), the four alarm types in
// turn (control on port 8, sound on outputs 1 and 2), every 64th is a lesson alarm. Each
// alarm names the sound file "bell <n>.mp3"; no file is stored.
void Insert_School_Alarms(TForm_DataModule& data_module, int profile_id, int count);
