#pragma once

#include "texts/language.h"

namespace lumtar::app {

// The language of the environment: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty decides; German, French, Italian or
// Spanish when it starts with "de", "fr", "it" or "es" (as a language
// code: "de_AT.UTF-8", "es"), English otherwise (and when none is set). The
// desktop program's first start (no lum.ini yet) and the command-line tool
// follow it.
texts::Language LanguageOfEnvironment(const char* lc_all,
                                      const char* lc_messages,
                                      const char* lang);
// The same for this process's environment.
texts::Language LanguageOfEnvironment();

}  // namespace lumtar::app
