// Declares SGMLFlexLexer, the flex scanner class of the SGML tokenizer. The generated scanner
// declares the class itself and defines QUOREL_SGML_SCANNER before including us.
#pragma once

#ifndef QUOREL_SGML_SCANNER
#undef yyFlexLexer
#define yyFlexLexer SGMLFlexLexer
#include <FlexLexer.h>
#undef yyFlexLexer
#endif
