// A record with a file version and no description.
extern "C" [[gnu::section(".zorv_version"), gnu::used]] const char fixtureNoDescription[] =
    "ZORVVER1\0"
    "\\VarFileInfo\\Translation\0"
    "040904b0\0"
    "\\StringFileInfo\\040904b0\\FileVersion\0"
    "2, 3, 0, 0\0";
