// The version record every module carries: the file version and description that
// IZorvVersion::GetVersion reports. It is a section of the module's own file, so the reader can
// take it from any module by path, loaded or not.
#pragma once

// Defines the record of the module it is compiled into (once per module). `translation` is the
// language and code page as eight lower-case hexadecimal digits ("041103a4": Japanese, code
// page 932); the texts are UTF-8.
#define ZORV_VERSION_RECORD(id, translation, fileVersion, description, originalFilename) \
  extern "C" [[gnu::section(".zorv_version"), gnu::used]] const char id[] =              \
      "ZORVVER1\0"                                                                       \
      "\\VarFileInfo\\Translation\0" translation                                         \
      "\0"                                                                               \
      "\\StringFileInfo\\" translation "\\FileVersion\0" fileVersion                     \
      "\0"                                                                               \
      "\\StringFileInfo\\" translation "\\FileDescription\0" description                 \
      "\0"                                                                               \
      "\\StringFileInfo\\" translation "\\OriginalFilename\0" originalFilename "\0"
