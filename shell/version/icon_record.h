// The icons a module offers to the operation panel: numbered from 0, each the name of one of the
// suite's own icons (platform/ui's icon set) or a resource path. A section of the module's own
// file, read by path like the version record.
#pragma once

// Defines the module's icon list (once per module): ZORV_ICON_RECORD(id, "quorel\0help").
#define ZORV_ICON_RECORD(id, names) \
  extern "C" [[gnu::section(".zorv_icons"), gnu::used]] const char id[] = "ZORVICO1\0" names
