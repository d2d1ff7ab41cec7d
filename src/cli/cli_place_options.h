#pragma once
// The words of `place` that name more than a number: the per-prayer adjustments, the
// high-latitude rule and the city a place is taken from; and the `cities` command that
// shows the spellings --city knows.

#include "cli/cli_command.h"
#include "schedule/city_list.h"
#include "store/place_value.h"

#include <QList>

#include <array>
#include <optional>

// Minutes per anchor from "fajr=+2,isha=-1"; the anchors not named stay empty. False
// with `error` set for a word that is no anchor or a value that is no whole number.
bool Read_Adjustments(const QString& text, std::array<std::optional<int>, Prayer_Anchor_Count>& minutes,
                      QString& error);

// angle | seventh | middle.
std::optional<THigh_Latitude_Rule> Read_High_Latitude(const QString& text);

// The one city `name` stands for, or nothing after refusing in the operator's language:
// the candidates when several share the name, the closest spellings when none has it.
const TCity* Resolve_City(TCli_Context& context, const QString& name);

QList<TCli_Command> City_Commands();
int Run_Cities(TCli_Context& context, const QStringList& args);
