#pragma once
// Play length of a sound file, as stored with each alarm and shown in the editor.

#include <QString>

// Milliseconds of play of an MP3 or WMA file; 0 when the file cannot be read as sound.
int Measure_Sound_Length_Ms(const QString& path);
