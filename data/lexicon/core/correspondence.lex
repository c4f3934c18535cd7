# The set phrases of letters and business mail, as one word each: the tree rules give them the
# polite forms the register asks for.

many thanks
  VT01  t=@trans.
    = 感謝する :Vsu

let us know
  VT01  t=@trans.
    cf letting us know VT01 t=@TRANS_GERUND
    = 知らせる :VV
let me know
  VT01  t=@trans.
    cf letting me know VT01 t=@TRANS_GERUND
    = 知らせる :VV

take a look
  VI01  t=@intr.
    cf takes a look VI01 t=@TRANS_3RD
    cf took a look VI01 t=@TRANS_PAST
    cf taking a look VI01 t=@TRANS_GERUND
    = 見る :VV
take a look at
  VT01  t=@trans.
    cf takes a look at VT01 t=@TRANS_3RD
    cf took a look at VT01 t=@TRANS_PAST
    cf taking a look at VT01 t=@TRANS_GERUND
    = 見る :VV

as requested
  ADV  t=@adv.
    = ご依頼のとおり :ADV
as discussed
  ADV  t=@adv.
    = お話ししたとおり :ADV
when you have a moment
  ADV  t=@adv.
    = お手すきの際に :ADV
when you have time
  ADV  t=@adv.
    = お時間のあるときに :ADV

get back to
  VT01  t=@trans.
    cf gets back to VT01 t=@TRANS_3RD
    cf got back to VT01 t=@TRANS_PAST
    cf getting back to VT01 t=@TRANS_GERUND
    = 返信する :Vsu

feel free to
  AUX  t=P1__________
    = zxjfree :XNOT

# The closings of a letter: a Japanese business letter ends asking for the reader's goodwill
# (よろしくお願いいたします), a formal one with 敬具.
best regards
  N  t=@sb.
    = よろしくお願いいたします :N
kind regards
  N  t=@sb.
    = よろしくお願いいたします :N
warm regards
  N  t=@sb.
    = よろしくお願いいたします :N
yours sincerely
  N  t=@sb.
    = 敬具 :N
sincerely yours
  N  t=@sb.
    = 敬具 :N
