#pragma once
// The bytes that travel to the clock, and the size of the pieces an image is cut into.
// Both the store, which compiles the image, and the links, which send it, need them.

#include <QByteArray>

// A growable run of bytes: frames, replies and the schedule image.
using TByte_Buffer = QByteArray;

// Image bytes per data frame.
constexpr int Data_Frame_Payload = 128;
