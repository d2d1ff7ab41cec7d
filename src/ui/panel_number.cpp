/*
 * Defines the one clock number the program shares, initially 0.
 */
#include "ui/panel_number.h"

std::uint8_t Panel_Number = 0;
