#pragma once
// Russian texts for what Qt draws itself: the buttons of message boxes ("Да", "Нет",
// "Отмена", "ОК"), the file, print and print-preview dialogs, the menus of text fields and
// MDI frames; and the Russian locale for the names in calendars. Called once, right after
// the application object is made, before any window.

namespace lumo::gui {

// False when the compiled texts are missing from the resources (a broken build).
bool installStandardTexts();

}  // namespace lumo::gui
