// The help topics of the user word editor: the word list window's menu items (F1 while one is
// highlighted) and the registration dialogs.
#pragma once

namespace classic {

// The window's own topic (F1 in the window, and its help command 178 brings help on help).
inline constexpr int kWordListTopic = 400;

// The topic of a menu item; 0 for help on help, -1 for none (pop-ups, unknown items).
int WordListMenuTopic(int command);
// The topic of a registration dialog: its word class, whether the サ変 kind is chosen (the noun's
// box, the verb's conjugation), the adjective class of a continuative adverb (0: none), and the
// noun defaults of the CSV import.
int RegistrationTopic(int wordClass, bool sahen, int continuativeOf, bool defaults);

}  // namespace classic
