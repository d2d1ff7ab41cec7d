#pragma once
// The statements of the store were first written for an Access database. These
// functions, registered on every connection, give SQLite the same results for what
// the statements rely on: Round (halves to even), Hour, Minute, Second, TimeValue and
// Format with the time patterns. iif, is null, Max and Count are SQLite's own; the last
// n characters of a text are substr(text, -n), since RIGHT is a keyword in SQLite.

struct sqlite3;

// Registers them on a connection. Throws TDatabase_Error when the engine refuses one.
void Register_Jet_Functions(sqlite3* handle);

// Rounds halves to even, as the store does for sound lengths.
double Jet_Round(double value, int digits = 0);
