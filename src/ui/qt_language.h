#pragma once
// What Qt draws itself (file pickers, a box's standard buttons, a line edit's menu, the
// list of a drop-down) in the operator's language and reading order.

// Installs Qt's own Arabic words when `arabic`, removes them otherwise, and turns every
// window that does not choose its own reading order (pickers, menus, pop-ups) to the
// language's. Qt's words come with Qt's translations; where they are missing Qt's
// dialogs keep their English words and the program works all the same.
void Apply_Qt_Language(bool arabic);

// Whether Qt's Arabic words are installed now.
bool Qt_Arabic_Words_Installed();

// Teaches Qt the Arabic words of a message box's details button, which are ours; they
// stay ahead of Qt's own whatever the order of the switches. Needs the application.
void Install_Own_Qt_Words();
