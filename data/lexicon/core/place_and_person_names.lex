# Names of places and languages where the import's first choice is not the one a reader writes:
# the usual spelling of a place (名古屋, not its literary name 中京; 中国, not チャイナ) and of a
# language (英語), and the given names and cities of the development texts that EDICT lacks.

English
  N  t=@sb.
    = 英語 :N  sem="N communication language"
Japanese
  N  t=@sb.
    = 日本語 :N  sem="N communication language"
    = 日本人 :N  rank=-617 sem="N human"
  ADJ  t=@adj.
    = {日本}-no :NAno
Singapore
  N  t=@sb.
    = シンガポール :N  sem="N place"
China
  N  t=@sb.
    = 中国 :N  sem="N place"
Korea
  N  t=@sb.
    = 韓国 :N  sem="N place"
Italy
  N  t=@sb.
    = イタリア :N  sem="N place"
Nagoya
  N  t=@sb.
    = 名古屋 :N  sem="N place"
Busan
  N  t=@sb.
    = 釜山 :N  sem="N place"
Emma
  N  t=@sb.
    = エマ :N  sem="N human"

# Family and given names that are also English words (a title stands before them: Mr. Brown is
# ブラウン氏, not a colour).
Brown
  N  t=@sb.
    = ブラウン :N  sem="N human"
White
  N  t=@sb.
    = ホワイト :N  sem="N human"
John
  N  t=@sb.
    = ジョン :N  sem="N human"

# Countries and continents whose first imported reading is a literary or old name (大和, 東洋).
Japan
  N  t=@sb.
    = 日本 :N  sem="N place"
Asia
  N  t=@sb.
    = アジア :N  sem="N place"
Europe
  N  t=@sb.
    = ヨーロッパ :N  sem="N place"
    = 欧州 :N rank=-617  sem="N place"
America
  N  t=@sb.
    = アメリカ :N  sem="N place"
    = 米国 :N rank=-617  sem="N place"
Africa
  N  t=@sb.
    = アフリカ :N  sem="N place"
