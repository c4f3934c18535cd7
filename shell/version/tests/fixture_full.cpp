/*
 * Gives the test module a full version record and an icon record of three names.
 */
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(fixtureFullVersion, "041103a4", "1, 0, 0, 1", "英和翻訳エンジン 辞書引きモジュール",
                    "fixture.dll");

#include "shell/version/icon_record.h"

ZORV_ICON_RECORD(fixtureFullIcons, "quorel\0help\0:/quorel/icons/find.svg");
