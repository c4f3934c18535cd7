# Punctuation, the placeholder words the punctuation pass puts in their place, time words,
# abbreviations and the idioms the sentence-end finder must not cut.
#
# A placeholder whose text is "zxj" produces no Japanese; the others give the full-width mark.
@idiom "e.g." "i.e." "etc." "a.m." "p.m." "U.S." "U.K." "Yahoo!" "Jeopardy!"

.
  PRD
    = 。 :PRD
,
  CMA
    = 、 :PUNCT
;
  SEMICOLON
    = ； :PUNCT
:
  COLON
    = ： :PUNCT
!
  EXMRK
    = ！ :PUNCT
?
  QMARK
    = ？ :QMARK
(
  OPENPAREN
    = （ :PUNCT
)
  CLOSEPAREN
    = ） :PUNCT

# Placeholders.
zxjCR
  CRPERIOD
    = zxj :PUNCT
zxjDOTDOT
  THREEDOTS
    = … :PUNCT
# A run of periods with a period joined to it inside a sentence (the punctuation pass joins a
# period to a run-of-periods word when more words follow).
"zxjDOTDOT."
  THREEDOTS
    = … :PUNCT
zxjPRDor0
  PRD
    = 。 :PRD
zxjQMARKor0
  QMARK
    = ？ :QMARK
zxjEXMRKor0
  EXMRK
    = ！ :PUNCT
zxjQMARKorPRD
  PRD
    = zxj :PRD
zxjEXMRKorPRD
  PRD
    = zxj :PRD
zxjDASH
  DASH
    = ― :PUNCT
zxjOPENQ
  OPENQ
    = 「 :PUNCT
zxjCLOSEQ
  CLOSEQ
    = 」 :PUNCT
zxjBULLET
  BULLET
    = ・ :PUNCT
zxjTAB
  TABTAB
    = zxj :TAB
zxjMINUS
  MinusHyph
    = － :PUNCT
zxjPLUS
  PLUS
    = ＋ :PUNCT
zxjCOLON_NOSPACE
  COLON
    = ： :PUNCT
zxqHYPHEN
  HYPHEN
    = － :HYPHEN

# Time words split off a number (10pm -> 10 p.m).
a.m
  AMPM
    = 午前 :N
p.m
  AMPM
    = 午後 :N
# The same inside a sentence, where the period stays with them (2 p.m. in the room).
a.m.
  AMPM
    = 午前 :N
p.m.
  AMPM
    = 午後 :N

# Abbreviations. Titles stand before a name, so they cannot end a sentence.
Mr.
  TITLE  noend
    = 氏 :N
Mrs.
  TITLE  noend
    = 夫人 :N
Ms.
  TITLE  noend
    = さん :N
Dr.
  TITLE  noend
    = 博士 :N
Prof.
  TITLE  noend
    = 教授 :N
St.
  TITLE  noend
    = 聖 :N
Mt.
  TITLE  noend
    = 山 :N
No.
  N  t=@sb.  noend
    = 番号 :N
vs.
  PREP  t=vs./01101__________  noend
    = 対 :PostP
e.g.
  ADV  t=@adv.  noend
    = 例えば :ADV
i.e.
  ADV  t=@adv.  noend
    = すなわち :ADV
etc.
  ETC
    = nado :PostP
Inc.
  TITLEInc
    = 社 :N
Ltd.
  TITLEInc
    = 社 :N
Co.
  TITLEInc
    = 社 :N
U.S.
  N  t=@sb.
    = 米国 :N  sem="N nationname"
U.K.
  N  t=@sb.
    = 英国 :N  sem="N nationname"
Mr
  TITLE  noend
    = 氏 :N
Mrs
  TITLE  noend
    = 夫人 :N
Ms
  TITLE  noend
    = さん :N
