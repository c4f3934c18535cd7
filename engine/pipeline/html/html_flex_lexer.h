// Declares HTMLFlexLexer, the flex scanner class of the HTML tokenizer. The generated scanner
// declares the class itself and defines QUOREL_HTML_SCANNER before including us.
#pragma once

#ifndef QUOREL_HTML_SCANNER
#undef yyFlexLexer
#define yyFlexLexer HTMLFlexLexer
#include <FlexLexer.h>
#undef yyFlexLexer
#endif
