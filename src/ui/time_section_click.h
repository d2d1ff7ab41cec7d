#pragma once
// A click into a time or date box picks the section under the pointer (the hour, the
// minute, the day), so that digits typed next replace it. Left to itself the box only
// places the text cursor there, and typed digits do nothing until Tab or a double-click
// selects a section.

class QDateTimeEdit;

// Installs the rule on `box` for as long as the box lives.
void Select_Section_On_Click(QDateTimeEdit* box);
