// Declares TSEJFlexLexer, the flex scanner class of the English word tokenizer. The generated
// scanner declares the class itself and defines QUOREL_TSEJ_SCANNER before including us.
#pragma once

#ifndef QUOREL_TSEJ_SCANNER
#undef yyFlexLexer
#define yyFlexLexer TSEJFlexLexer
#include <FlexLexer.h>
#undef yyFlexLexer
#endif
