#pragma once
// The clock's number on a USB line of several clocks: the address byte of every USB
// frame. It stays 0 until the operator picks a number in the main window's device box.

#include <cstdint>

extern std::uint8_t Panel_Number;
