# Function words: articles, be, have, do and the modals, negation, pronouns, determiners,
# prepositions, conjunctions and question words. Particles are written in the engine's romaji
# (de, ni, kara; Nihon-shiki: sikasi, nituite, niyoQte), the form the generator turns into kana,
# with kanji in braces (no{上}ni). Fixed texts the later passes test: "sono" (the
# definite article, dropped unless articles are shown), "BE" (chosen among the existence
# verbs), "zxj" (no text of its own).
#
# Words read as CONJ, PREP or ART are grammatical-form words by themselves; these have readings
# of their own symbols and are added by name.
@gramform "about" "whether" "that" "so" "when" "as" "after" "before"

# Articles.
the
  ART  t=C_1__
    = sono :DET
a
  ART  t=S_0__
    = zxj :DET
an
  ART  t=S_0__
    = zxj :DET

# be, with every form.
be
  BE  t=P1I0__0000
    cf am t=P1I0__0000
    cf "'m" t=P1I0__0000
    cf are t=P1I0__0000
    cf "'re" t=P1I0__0000
    cf is t=S1____0000
    cf "'s" t=S1____0000
    cf was t=S2____0000
    cf were t=C2____0000
    cf been t=0__D110000
    cf being t=0_G__10000
    = BE :BE

# have: the auxiliary of the perfect, and the verb of possession.
have
  AUX  t=P11_________
    cf has t=S1__________
    cf "'s" t=S1__________
    cf "'ve" t=P1__________
    cf had t=C2__________
    cf "'d" t=C2__________
    = zxj :AUX
  HAVE  t=@trans.
    cf has t=@TRANS_3RD
    cf had t=@TRANS_PPL
    cf having t=@TRANS_GERUND
    = 持つ :VCt
    = ある :VCr  rank=-617

# do: the auxiliary, and the verb.
do
  AUX  t=P1__________
    cf does t=S1__________
    cf did t=C2__________
    = zxj :AUX
  VT01  t=@trans.
    cf does t=@TRANS_3RD
    cf did t=@TRANS_PAST
    cf done t=@TRANS_PPL_ONLY
    cf doing t=@TRANS_GERUND
    = する :Vsu
    = 行う :VCw  rank=-617

# Modals.
will
  AUX  t=P1__________
    cf "'ll" t=P1__________
    = zxj :AuxWill
would
  AUX  t=C2__________
    cf "'d" t=C2__________
    = zxj :AuxWill
shall
  AUX  t=P1__________
    = zxj :AuxWill
can
  AUX  t=P1__________
    = できる :VV
could
  AUX  t=C2__________
    = できる :VV
may
  AUX  t=P1__________
    = zxj :AuxMay
might
  AUX  t=C2__________
    = zxj :AuxMay
must
  AUX  t=P1__________
    = zxj :AuxMust
should
  AUX  t=P1__________
    = zxj :Should

# Negation, and the stems that n't leaves behind.
not
  NEG-ADV
    = zxj :XNOT
no longer
  NEG-ADV
    = もう :ADV
n't
  NEG-ADV
    = zxj :XNOT
# The lookup cuts don't, can't and won't at the apostrophe: don + 't, can + 't, won + 't.
't
  NEG-ADV
    = zxj :XNOT
won
  AUX  t=P1__________
    = zxj :AuxWill
cannot
  AUX  t=P1__________
    = zxj :AuxCant
don
  AUX  t=P1__________
    = zxj :AUX
doesn
  AUX  t=S1__________
    = zxj :AUX
didn
  AUX  t=C2__________
    = zxj :AUX
isn
  BE  t=S1____0000
    = BE :BE
aren
  BE  t=P1I0__0000
    = BE :BE
wasn
  BE  t=S2____0000
    = BE :BE
weren
  BE  t=C2____0000
    = BE :BE
ain
  BE  t=P1I0__0000
    = BE :BE
hasn
  AUX  t=S1__________
    = zxj :AUX
haven
  AUX  t=P1__________
    = zxj :AUX
hadn
  AUX  t=C2__________
    = zxj :AUX
wouldn
  AUX  t=C2__________
    = zxj :AuxWill
wo
  AUX  t=P1__________
    = zxj :AuxWill
couldn
  AUX  t=C2__________
    = できる :VV
shouldn
  AUX  t=P1__________
    = zxj :Should
mustn
  AUX  t=P1__________
    = zxj :AuxMust
needn
  AUX  t=P1__________
    = 必要がある :VCr
oughtn
  AUX  t=P1__________
    = zxj :Should

# Personal pronouns.
I
  PRN
    = 私 :N  sem="N personal_pron1"
me
  PRN
    = 私 :N  sem="N personal_pron1"
my
  DET
    = 私の :DET
mine
  PRN
    = 私のもの :N
myself
  PRN
    = 自分 :N  sem="N reflex"
you
  PRN
    = あなた :N  sem="N personal_pron2"
your
  DET
    = あなたの :DET
yours
  PRN
    = あなたのもの :N
yourself
  PRN
    = 自分 :N  sem="N reflex"
he
  PRN
    = 彼 :N  sem="N personal_pron3human"
him
  PRN
    = 彼 :N  sem="N personal_pron3human"
his
  DET
    = 彼の :DET
  PRN
    = 彼のもの :N
himself
  PRN
    = 彼自身 :N  sem="N reflex"
she
  PRN
    = 彼女 :N  sem="N personal_pron3human"
her
  PRN
    = 彼女 :N  sem="N personal_pron3human"
  DET
    = 彼女の :DET
hers
  PRN
    = 彼女のもの :N
herself
  PRN
    = 彼女自身 :N  sem="N reflex"
it
  PRN
    = それ :N  sem="N personal_pron3nonhuman"
its
  DET
    = その :DET
itself
  PRN
    = それ自体 :N  sem="N reflex"
we
  PRN
    = 私たち :N  sem="N personal_pron1"
us
  PRN
    = 私たち :N  sem="N personal_pron1"
our
  DET
    = 私たちの :DET
ours
  PRN
    = 私たちのもの :N
ourselves
  PRN
    = 私たち自身 :N  sem="N reflex"
they
  PRN
    = 彼ら :N  sem="N personal_pron3human"
    = それら :N  variant=nonhuman  rank=-617
them
  PRN
    = 彼ら :N  sem="N personal_pron3human"
    = それら :N  variant=nonhuman  rank=-617
their
  DET
    = 彼らの :DET
theirs
  PRN
    = 彼らのもの :N
themselves
  PRN
    = 彼ら自身 :N  sem="N reflex"

# Indefinite pronouns.
someone
  PRN
    = 誰か :N  sem="N human"
somebody
  PRN
    = 誰か :N  sem="N human"
anyone
  PRN
    = 誰でも :N  sem="N human"
    = 誰か :N  rank=-617
anybody
  PRN
    = 誰でも :N  sem="N human"
everyone
  PRN
    = 皆 :N  sem="N human"
everybody
  PRN
    = 皆 :N  sem="N human"
nobody
  NEG-PRN
    = 誰も :N  sem="N human"
something
  PRN
    = 何か :N
anything
  PRN
    = 何でも :N
    = 何か :N  rank=-617
nothing
  NEG-PRN
    = 何も :N
everything
  PRN
    = すべて :N
one
  PRN
    = もの :N  rank=-617

# Determiners.
this
  DET
    = この :DET
  PRN
    = これ :N
that
  DET
    = その :DET
    = あの :DET  rank=-617
  PRN
    = それ :N
  CONJthat
    = to :CONJ
  RelPron
    = zxj :N
these
  DET
    = この :DET
    = これらの :DET  rank=-617
  PRN
    = これら :N
those
  DET
    = それらの :DET
  PRN
    = それら :N
some
  DET
    = いくつかの :DET
    = 一部の :DET  rank=-617
any
  DET
    = どんな :DET
    = いずれかの :DET  rank=-617
no
  NEG-DET
    = zxj :DET
  INTERJ
    = いいえ :INTERJ
yes
  INTERJ
    = はい :INTERJ
every
  DET
    = すべての :DET
each
  DET
    = 各 :DET
    = それぞれの :DET  rank=-617
all
  DET-ALL
    = すべての :DET
  PRN
    = すべて :N
both
  DET
    = 両方の :DET
either
  DET
    = どちらかの :DET
neither
  NEG-DET
    = どちらの :DET
another
  DET
    = 別の :DET
    = もう一つの :DET  rank=-617
other
  DET
    = 他の :DET
such
  DET
    = そのような :DET
many
  DET
    = 多くの :DET
much
  DET
    = 多くの :DET
  ADV
    = ずっと :ADV
so much
  DET
    = そんなにたくさんの :DET
so many
  DET
    = そんなに多くの :DET
too much
  DET
    = あまりに多くの :DET
too many
  DET
    = あまりに多くの :DET
more
  DET
    = もっと多くの :DET
  ADV
    = もっと :ADV
most
  DET
    = ほとんどの :DET
  ADV
    = 最も :ADV
few
  DET
    = 少数の :DET
several
  DET
    = いくつかの :DET
own
  DET
    = 自身の :DET
same
  DET
    = 同じ :DET
  SAMEAS
    = 同じ :DET
enough
  DET
    = 十分な :DET

# Question words.
who
  WHQ
    = 誰 :N  sem="N human"
  RelPron
    = zxj :N
whom
  WHQ
    = 誰 :N  sem="N human"
  RelPron
    = zxj :N
whose
  WHOSE
    = 誰の :DET
what
  WHAT
    = 何 :N
which
  WHQ
    = どれ :N
    = どちら :N  rank=-617
  RelPron
    = zxj :N
what time
  WHQADV
    = 何時に :ADV
how long
  WHQADV
    = どのくらい :ADV
# How many asks a number: いくつ, before a noun a counter (何人の兄弟, 何回) by the tree rules.
how many
  WHQ
    = いくつ :N
how much
  WHQADV
    = いくら :ADV
where
  WHQADV
    = どこ :ADV
  RelAdv
    = zxj :ADV
when
  WHQADV
    = いつ :ADV
  CONJwhen
    = toki :CONJ
why
  WHY
    = なぜ :ADV
how
  HOW
    = どのように :ADV
    = どう :ADV  rank=-617

# there: the existential subject, and the place.
there
  THERE
    = zxj :THERE
  ADV
    = そこ :ADV
    = そこに :ADV  rank=-617

# Prepositions. Form string 1 is the preposition itself; the particle comes out in romaji.
# About a subject (talk about the plan, worried about the future) is について; the grammar has
# no lines of its own for it, so it is a preposition like the others.
about
  PREP  t=about/01101__________
    = nituite :PostP
above
  PREP  t=above/01101__________
    = no{上}ni :PostP
across
  PREP  t=across/01101__________
    = wo{横切}Qte :PostP
after
  PREP  t=after/01101__________
    = no{後}de :PostP
  CONJafter
    = {後}de :CONJ
against
  PREP  t=against/01101__________
    = ni{反}site :PostP
along
  PREP  t=along/01101__________
    = ni{沿}Qte :PostP
among
  PREP  t=among/01101__________
    = no{中}de :PostP
around
  PREP  t=around/01101__________
    = no{周}rini :PostP
as
  PREP  t=as/01101__________
    = tosite :PostP
  CONJas
    = youni :CONJ
at
  PREP  t=at/01101__________
    = de :PostP  sem="OBJ1 place"
    = ni :PostP  sem="OBJ1 time"  rank=-617
before
  PREP  t=before/01101__________
    = no{前}ni :PostP
  CONJbefore
    = {前}ni :CONJ
behind
  PREP  t=behind/01101__________
    = no{後}roni :PostP
below
  PREP  t=below/01101__________
    = no{下}ni :PostP
beneath
  PREP  t=beneath/01101__________
    = no{下}ni :PostP
between
  PREP  t=between/01101__________
    = no{間}ni :PostP
beyond
  PREP  t=beyond/01101__________
    = wo{越}ete :PostP
by
  PREP  t=by/01101__________
    = niyoQte :PostP
    = de :PostP  rank=-617
despite
  PREP  t=despite/01101__________
    = nimokakawarazu :PostP
during
  PREP  t=during/01101__________
    = no{間} :PostP
except
  PREP  t=except/01101__________
    = wo{除}ite :PostP
for
  PREP  t=for/01101__________
    = notameni :PostP
    = no :PostP  rank=-617
from
  PREP  t=from/01101__________
    = kara :PostP
in
  PREP  t=in/01101__________
    = de :PostP  sem="OBJ1 place"
    = ni :PostP  sem="OBJ1 time"  rank=-617
inside
  PREP  t=inside/01101__________
    = no{中}ni :PostP
into
  PREP  t=into/01101__________
    = no{中}he :PostP
like
  PREP  t=like/01101__________
    = noyouna :PostP
near
  PREP  t=near/01101__________
    = no{近}kuni :PostP
of
  PREP  t=of/01110__________
    = no :PostP
's
  POS1
    = no :PostP
off
  PREP  t=off/01101__________
    = kara :PostP
on
  PREP  t=on/01101__________
    = no{上}ni :PostP  sem="OBJ1 place"
    = ni :PostP  sem="OBJ1 time"  rank=-617
out
  PREP  t=out/01101__________
    = no{外}ni :PostP
outside
  PREP  t=outside/01101__________
    = no{外}ni :PostP
over
  PREP  t=over/01101__________
    = no{上}ni :PostP
since
  PREP  t=since/01101__________
    = {以来} :PostP
  CONJ
    = node :CONJ
through
  PREP  t=through/01101__________
    = wo{通}site :PostP
to
  PREP  t=to/01101__________
    = ni :PostP
    = he :PostP  rank=-617
  TO
    = tameni :PostP
toward
  PREP  t=toward/01101__________
    = no{方}he :PostP
towards
  PREP  t=towards/01101__________
    = no{方}he :PostP
under
  PREP  t=under/01101__________
    = no{下}ni :PostP
until
  PREP  t=until/01101__________
    = made :PostP
  CONJ
    = made :CONJ
up
  PREP  t=up/01101__________
    = no{上}ni :PostP
upon
  PREP  t=upon/01101__________
    = no{上}ni :PostP
with
  PREP  t=with/01101__________
    = to :PostP  sem="OBJ1 human"
    = de :PostP  rank=-617
within
  PREP  t=within/01101__________
    = {以内}ni :PostP
without
  PREP  t=without/01101__________
    = naside :PostP

# Conjunctions.
and
  CONJ
    = to :CONJ
    = sosite :CONJ  rank=-617
or
  CONJ
    = ka :CONJ
    = mataha :CONJ  rank=-617
but
  CONJ
    = sikasi :CONJ
    = ga :CONJ  rank=-617
because
  CONJ
    = node :CONJ
    = kara :CONJ  rank=-617
so that
  CONJ
    = youni :CONJ
if
  CONJ
    = nara :CONJ
    = mosi :CONJ  rank=-617
# If after know, ask, see or wonder asks whether: 開いているかどうか知っていますか (the grammar
# takes this reading only after a verb marked for it).
if
  CONJWHETHER  p=0.5
    = kadouka :CONJ
while
  CONJ
    = {間} :CONJ
although
  CONJ
    = keredomo :CONJ
even though
  CONJ
    = keredomo :CONJ
# As soon as it happens: the clause takes its plain present before とすぐに (会うとすぐに).
as soon as
  CONJ
    = tosuguni :CONJ
as soon as possible
  ADV  t=@adv.
    = できるだけ早く :ADV
though
  CONJ
    = keredomo :CONJ
unless
  CONJ
    = nai{限}ri :CONJ
or later
  ORLATER  class=fixed
    = 以降 :N

so
  CONJso
    = node :CONJ
than
  CONJ
    = yori :CONJ
  PREP  t=than/01101__________
    = yori :PostP
whether
  CONJWHETHER
    = kadouka :CONJ
nor
  CONJ
    = mo :CONJ
once
  CONJ
    = iQtaN :CONJ
  ADV
    = 一度 :ADV

# Words of contracts and manuals that the bulk import does not give.
else
  ADV
    = 他に :ADV
whatever
  PRN
    = 何でも :N
whoever
  PRN
    = 誰でも :N  sem="N human"
wherever
  ADV
    = どこでも :ADV
whereas
  CONJ
    = {一方} :CONJ
hereby
  ADV
    = これにより :ADV
herein
  ADV
    = ここに :ADV
hereof
  ADV
    = これの :ADV
hereunder
  ADV
    = 以下に :ADV
thereof
  ADV
    = その :ADV
therein
  ADV
    = そこに :ADV
thereafter
  ADV
    = その後 :ADV
whatsoever
  ADV
    = 一切 :ADV
via
  PREP  t=via/01101__________
    = wo{経由}site :PostP
onto
  PREP  t=onto/01101__________
    = no{上}ni :PostP
# Prepositions of several words: 雨のおかげで, 駅の隣に.
thanks to
  PREP  t=thanks/01101__________  class=fixed
    = nookagede :PostP
because of
  PREP  t=because/01101__________  class=fixed
    = notame :PostP
due to
  PREP  t=due/01101__________  class=fixed
    = notame :PostP
next to
  PREP  t=next/01101__________  class=fixed
    = no{隣}ni :PostP
according to
  PREP  t=according/01101__________  class=fixed
    = niyoreba :PostP
pursuant to
  PREP  t=pursuant/01101__________  class=fixed
    = ni{従}Qte :PostP
regardless of
  PREP  t=regardless/01101__________  class=fixed
    = nikakawarazu :PostP
notwithstanding
  PREP  t=notwithstanding/01101__________
    = nimokakawarazu :PostP
# Round numbers of things: 数百の, 数千の; people counted are 数百人の住民 (a rule adds 人).
hundreds of
  DET
    = 数百の :DET
thousands of
  DET
    = 数千の :DET
millions of
  DET
    = 数百万の :DET
dozens of
  DET
    = 数十の :DET
tens of thousands of
  DET
    = 数万の :DET
less
  DET
    = より少ない :DET
  ADV
    = より少なく :ADV
fewer
  DET
    = より少ない :DET

# The rest of the most common English words.
last
  DET
    = 最後の :DET
    = この前の :DET  rank=-617
former
  DET
    = 前の :DET
    = 以前の :DET  rank=-617
next
  DET
    = 次の :DET
certain
  DET
    = ある :DET
  ADJ  t=@adj.
    = 確か :NAna
down
  PREP  t=down/01101__________
    = wo{下}rite :PostP
  ADV  t=@adv.
    = 下へ :ADV
far
  ADV  t=@adv.
    = 遠く :ADV
  ADJ  t=@adj.
    = 遠い :ADJ
half
  N  t=@sb.
    cf halves t=@PL_N
    = 半分 :N  sem="N quantity"
miss
  VT01  t=@trans.
    cf misses t=@TRANS_3RD
    cf missed t=@TRANS_PPL
    cf missing t=@TRANS_GERUND
    = 逃す :VCs
    = 恋しがる :VCr  rank=-617
none
  NEG-PRN
    = 何も :N
    = 誰も :N  rank=-617
anywhere
  ADV
    = どこでも :ADV
anyplace
  ADV
    = どこでも :ADV
somewhere
  ADV
    = どこか :ADV
someplace
  ADV
    = どこか :ADV
nowhere
  NEG-ADV
    = どこにも :ADV
anyhow
  ADV
    = とにかく :ADV

# More prepositions.
including
  PREP  t=including/01101__________
    = wo{含}mete :PostP
    = wo{含}mu :PostP  rank=-617
per
  PREP  t=per/01101__________
    = {当}tari :PostP
    = goto :PostP  rank=-617
throughout
  PREP  t=throughout/01101__________
    = {中} :PostP
    = no{至}ru{所}de :PostP  rank=-617
unlike
  PREP  t=unlike/01101__________
    = to{違}Qte :PostP
    = to{異}naQte :PostP  rank=-617
plus
  PREP  t=plus/01101__________
    = ni{加}ete :PostP
    = tasu :PostP  rank=-617
past
  PREP  t=past/01101__________
    = wo{過}gite :PostP
    = wo{通}ri{過}gite :PostP  rank=-617
beside
  PREP  t=beside/01101__________
    = no{横}ni :PostP
    = no{側}ni :PostP  rank=-617
besides
  PREP  t=besides/01101__________
    = no{他}ni :PostP
    = ni{加}ete :PostP  rank=-617
regarding
  PREP  t=regarding/01101__________
    = ni{関}site :PostP
    = nituite :PostP  rank=-617
till
  PREP  t=till/01101__________
    = made :PostP

# More conjunctions.
whenever
  CONJ
    = itudemo :CONJ
    = tabini :CONJ  rank=-617
wherever
  CONJ
    = dokodemo :CONJ
    = dokoni{行}Qtemo :CONJ  rank=-617
yet
  CONJ
    = sikasi :CONJ
    = keredomo :CONJ  rank=-617
like
  CONJ
    = youni :CONJ
    = kanoyouni :CONJ  rank=-617
but
  PREP  t=but/01101__________
    = wo{除}ite :PostP
    = {以外} :PostP  rank=-617
ought
  AUX  t=P1__________
    = zxj :Should
about
  ADV  t=@adv.
    = {約} :ADV
    = oyoso :ADV  rank=-617
# Words that go with a number: about 60 dollars is 約60ドル, minus 5 degrees マイナス5度; more
# than (over) and less than (under) follow the number with its unit (5万人を超えるランナー,
# 10ドル未満).
about
  NUMBERapprox
    = {約} :ADV
around
  NUMBERapprox
    = {約} :ADV
approximately
  NUMBERapprox
    = {約} :ADV
more than
  NUMBERapprox
    = 以上 :ADV
less than
  NUMBERapprox
    = 未満 :ADV
over
  NUMBERapprox
    = 以上 :ADV
under
  NUMBERapprox
    = 未満 :ADV
minus
  NUMBERapprox
    = マイナス :ADV
well
  ADJ  t=@adj.
    = {元気} :NAna

# Pronoun readings of determiners: "some of them", "each of us".
some
  PRN
    = {一部} :N
    = {何}ka :N  rank=-617
any
  PRN
    = {何}demo :N
    = doreka :N  rank=-617
most
  PRN
    = {大部分} :N
    = {大半} :N  rank=-617
other
  PRN
    = {他}nomono :N
    = {他}no{人} :N  rank=-617
both
  PRN
    = {両方} :N
each
  PRN
    = sorezore :N
    = {各自} :N  rank=-617
much
  PRN
    = {多}ku :N

# Interjections and greetings.
okay
  INTERJ
    = wakaQta :INTERJ
    = {オーケー} :INTERJ  rank=-617
ok
  INTERJ
    = wakaQta :INTERJ
    = {オーケー} :INTERJ  rank=-617
thanks
  INTERJ
    = arigatou :INTERJ
oh
  INTERJ
    = aa :INTERJ
    = oo :INTERJ  rank=-617
yeah
  INTERJ
    = uN :INTERJ
    = ee :INTERJ  rank=-617
well
  INTERJ
    = eeto :INTERJ
    = sate :INTERJ  rank=-617
    = maa :INTERJ  rank=-977
hello
  INTERJ
    = koNnitiha :INTERJ
    = mosimosi :INTERJ  rank=-617
hi
  INTERJ
    = yaa :INTERJ
    = koNnitiha :INTERJ  rank=-617
sorry
  INTERJ
    = gomeNnasai :INTERJ
    = sumimaseN :INTERJ  rank=-617
ah
  INTERJ
    = aa :INTERJ
goodbye
  INTERJ
    = sayounara :INTERJ
bye
  INTERJ
    = zyaane :INTERJ
    = baibai :INTERJ  rank=-617
welcome
  INTERJ
    = youkoso :INTERJ
wow
  INTERJ
    = waa :INTERJ
    = sugoi :INTERJ  rank=-617

# Let's (let us) invites: the verb after it takes the volitional form (行きましょう, 行こう).
let's
  LetUs
    = zxj :DUMMY

# Quantifiers of amount said as one word: たくさんの.
a lot of
  DET
    = たくさんの :DET
lots of
  DET
    = たくさんの :DET
