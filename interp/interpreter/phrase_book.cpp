/*
 * Holds the two phrase menus as constant tables and finds a phrase by its menu command id. Each
 * pair owns two consecutive ids, Japanese first and English second, so a category stores just its
 * first id and the others follow by arithmetic. A command is resolved in two steps:
 * PhraseMenuOfCommand finds the menu whose range holds the id, then PhraseText walks that menu's
 * categories, picks the pair and the language, and converts the UTF-8 literal to code page 932.
 * The order of the pairs and the first ids in the category tables must therefore stay in step.
 */
#include "interp/interpreter/phrase_book.h"

#include "platform/text/cp932.h"

namespace interp {

namespace {

// QuickReply (menu 132).
constexpr PhrasePair kReplies[] = {
    {"どういたしまして。", "You are welcome."},
    {"いいんですよ。", "That's all right."},
    {"気にしないでください。", "Please don't worry about it."},
    {"まあまあです。", "So-so."},
    {"それはいいことを聞いたよ。", "I'm glad to hear that."},
    {"大げさだな。", "You're exaggerating."},
    {"それはお気の毒に。", "I'm sorry to hear that."},
    {"やりましたね！", "You did it!"},
};
// Three pairs take six ids, 32795 to 32800, and kYes begins at 32801. A fourth pair here would
// need 32801 and 32802 and collide with it unless the later ids are moved as well.
constexpr PhrasePair kAgreeing[] = {
    {"かまいませんよ。", "Sure."},
    {"もちろん", "Of course."},
    {"どうぞご遠慮なく。", "Please feel free."},
};
// The note in 【】 tells this 私もです from the one in kNo, which has another translation. It is part of
// the string, and PhraseText returns it with the rest.
constexpr PhrasePair kYes[] = {
    {"その通りです。", "That's right."},
    {"そう思います。", "I think so."},
    {"私もです。【肯定の時】", "Me too."},
    {"それはいいですね。", "That sounds good."},
    {"同感です。", "I agree."},
};
constexpr PhrasePair kNo[] = {
    {"私もです。【否定の時】", "Me neither."},
    {"そうは思いません。", "I don't think so."},
    {"いいえ、結構です。", "No, thank you."},
};
constexpr PhrasePair kSurprise[] = {
    {"うそ、本当？", "Really?"},
    {"うそでしょ!", "You're kidding!"},
    {"それは驚きだ。", "That's a surprise."},
    {"えー！【驚いた】", "What!"},
    {"まさか！", "No way!"},
};
constexpr PhrasePair kReplyApologies[] = {
    {"失礼しました。", "Excuse me."},
    {"すみません。", "I'm sorry."},
};
constexpr PhrasePair kAskingAgain[] = {
    {"え、今なんて言ったの？", "Pardon?"},
    {"もう少しゆっくり話して。", "Please speak a little more slowly."},
    {"もう一度言ってください。", "Please say that again."},
};
// A pair's place in the array fixes its ids. ところで has index 10, so its Japanese is 32838 + 20 =
// 32858 and its English 32859; moving a line renumbers it and the lines it passes.
constexpr PhrasePair kFillers[] = {
    {"ですから", "So"},
    {"つまり", "I mean"},
    {"とにかく", "Anyway"},
    {"～と言えば", "Speaking of ..."},
    {"でも", "But"},
    {"そのうえ", "Besides"},
    {"残念ながら", "Unfortunately"},
    {"さて", "Well"},
    {"したがって", "Therefore"},
    {"えーっと", "Let me see."},
    {"ところで", "By the way"},
};
constexpr PhrasePair kNotUnderstood[] = {
    {"わかりません。", "I don't understand."},
    {"英語は話せません。", "I can't speak English."},
    {"知りません。", "I don't know."},
};
// Six pairs from 32866 end at 32877, the last id of QuickReply. The next id already opens
// QuickReference, so this table cannot grow without renumbering.
constexpr PhrasePair kOthers[] = {
    {"お先にどうぞ。", "After you, please."},
    {"もう行かなくちゃ。", "I have to go now."},
    {"ちょっと待ってください！", "Wait a moment, please!"},
    {"はい、どうぞ。", "Here you are."},
    {"準備はできましたか？", "Are you ready?"},
    {"私の番です。", "It's my turn."},
};

// QuickReference (menu 133).
constexpr PhrasePair kAirport[] = {
    {"何の目的で来ましたか？", "What's the purpose of your visit?"},
    {"観光です。", "Sightseeing."},
    {"乗り継ぎをするだけです。", "I'm just changing planes."},
    {"どのくらいこの国に滞在しますか？", "How long will you stay in this country?"},
    {"１週間です。", "For a week."},
    {"～ホテルに滞在します。", "I will stay at ～ Hotel."},
    {"なにか申告するものはありますか？", "Do you have anything to declare?"},
    {"ありません。", "No, nothing."},
    {"手荷物の受け取りはどこですか。", "Where is the baggage claim?"},
};
// Thirteen pairs fill 32896 to 32921, right up to the first id of kRestaurant.
constexpr PhrasePair kHotel[] = {
    {"この辺でホテルを探しています。", "I'm looking for a hotel near here."},
    {"バス付きの部屋をお願いします。", "I'd like a room with a bath."},
    {"部屋は空いてますか？", "Do you have a room available?"},
    {"１泊いくらですか。", "How much is it per night?"},
    {"３泊お願いします。", "Three nights, please."},
    {"チェックアウトは何時ですか？", "What time is check-out?"},
    {"モーニングコールをお願いします。", "I'd like a wake-up call, please."},
    {"貴重品を預かっていただけますか。", "Could you keep my valuables?"},
    {"朝食は何時ですか。", "What time is breakfast?"},
    {"お部屋を掃除してください。", "Please clean my room."},
    {"空調がきいていません。", "The air conditioning isn't working."},
    {"お湯がでません。", "There is no hot water."},
    {"タオルが欲しいのですが。", "I'd like some towels."},
};
constexpr PhrasePair kRestaurant[] = {
    {"明日の夜８時に６人で予約をしてください。",
     "I'd like to reserve a table for six at eight tomorrow night."},
    {"メニューを見せて下さい。", "May I see the menu, please?"},
    {"水をください。", "Water, please."},
    {"ビールをもう1杯ください。", "Another beer, please."},
    {"何か飲み物が欲しいのですが。", "I'd like something to drink."},
    {"どんな種類の飲み物がありますか。", "What kinds of drinks do you have?"},
    {"お勘定してください。", "Check, please."},
    {"４人席ありますか？", "Do you have a table for four?"},
    {"お奨めの料理は？", "What do you recommend?"},
    {"塩を取ってください。", "Please pass me the salt."},
    {"注文したものではありません。", "This is not what I ordered."},
    {"料理がまだ来ません。", "My order hasn't come yet."},
};
// The ～ and "..." mark places for the user's own words. They are ordinary characters to the
// lookup, which does not fill them in.
constexpr PhrasePair kReservations[] = {
    {"ここで予約ができますか。", "Can I make a reservation here?"},
    {"今晩のホテルの予約をお願いします。", "I'd like to book a hotel room for tonight."},
    {"～行きの列車の予約をお願いします。", "I'd like to reserve a seat on a train to ..."},
    {"明晩の席はまだ空いてますか。", "Are there any seats left for tomorrow night?"},
    {"予約が必要ですか。", "Do I need a reservation?"},
    {"予約を取り消してください。", "Please cancel my reservation."},
    {"予約を変更したいのですが。", "I'd like to change my reservation."},
    {"予約してある～です。", "I have a reservation. My name is ..."},
    {"航空予約を再確認したいのですが。", "I'd like to reconfirm my flight."},
};
constexpr PhrasePair kShopping[] = {
    {"靴を探しています。", "I'm looking for shoes."},
    {"見ているだけです。", "I'm just looking."},
    {"これを見せてください。", "Please show me this."},
    {"これの色違いはありますか。", "Do you have this in another color?"},
    {"もっと小さいサイズはありますか。", "Do you have a smaller size?"},
    {"他にありますか？", "Do you have any others?"},
    {"試着していいですか。", "May I try it on?"},
    {"サイズが合いません。", "It doesn't fit me."},
    {"これが欲しいのですが。", "I'd like this one."},
    {"別々に包装してもらえますか。", "Could you wrap them separately?"},
    {"高すぎます。", "It's too expensive."},
    {"もう少し安くしてくれませんか。", "Could you make it a little cheaper?"},
    {"返品してください。", "I'd like to return this."},
};
constexpr PhrasePair kPaying[] = {
    {"いくらですか？", "How much is it?"},
    {"１人いくらですか？", "How much is it per person?"},
    {"１日いくらですか？", "How much is it per day?"},
    {"いくらくらいかかりますか？", "About how much will it cost?"},
    {"【乗り物の】料金はいくらですか？", "What is the fare?"},
    {"その他にいくらかかりますか？", "How much extra does it cost?"},
    {"前金を払う必要がありますか？", "Do I have to pay in advance?"},
    {"空港に行くにはいくらかかりますか？", "How much does it cost to get to the airport?"},
    {"為替レートはいくらですか？", "What is the exchange rate?"},
    {"おつりが違っています。", "You gave me the wrong change."},
    {"トラベラーズチェックは使えますか？", "Do you accept traveler's checks?"},
    {"クレジットカードで支払ってもいいですか？", "Can I pay by credit card?"},
    {"日本円で支払ってもいいですか？", "Can I pay in Japanese yen?"},
    {"【換金時など】小銭を混ぜてください。", "Please include some small change."},
    {"おつりをもらえますか？", "May I have my change?"},
    {"領収書をいただけませんか？", "Could I have a receipt?"},
};
constexpr PhrasePair kSightseeing[] = {
    {"チケットは、どこで売っていますか？", "Where do I get the ticket?"},
    {"いつ切符売場は開きますか？", "When does the ticket office open?"},
    {"切符を３枚ください。", "Three tickets, please."},
    {"駅までの道を教えてください。", "Could you tell me the way to the station?"},
    {"着いたら教えてください。", "Please tell me when we get there."},
    {"このバスは空港まで行きますか？", "Does this bus go to the airport?"},
    {"そこにはどのようにして行けばよいですか？", "How can I get there?"},
    {"この席は空いてますか？", "Is this seat free?"},
    {"タクシーを呼んでください。", "Please call a taxi."},
    {"駅に行きたいのです。", "I want to go to the station."},
    {"近くに一時預かり所はありますか？", "Is there a cloakroom near here?"},
    {"写真を撮ってもいいですか？", "May I take pictures?"},
    {"写真を撮っていただけますか？", "Would you take a picture for me?"},
    {"あの古い建物は何ですか？", "What is that old building?"},
    {"この行列は何ですか？", "What is this line for?"},
};
constexpr PhrasePair kAskingTheTime[] = {
    {"今何時ですか？", "What time is it now?"},
    {"出発は何時ですか？", "What time do we leave?"},
    {"開演は何時ですか？", "What time does the show start?"},
    {"時間がかかりますか？", "Does it take long?"},
    {"どのくらい時間がかかりますか？", "How long does it take?"},
    {"空港までタクシーで何分ですか？", "How many minutes is it to the airport by taxi?"},
    {"その店は何時に開きますか？", "What time does the store open?"},
    {"都合がいいのはいつですか？", "When is convenient for you?"},
};
constexpr PhrasePair kGreetings[] = {
    {"ご機嫌いかがですか？", "How are you?"},
    {"久しぶりですね！", "Long time no see!"},
    {"元気です。", "I'm fine."},
    {"元気そうですね。", "You look well."},
    {"あなたはいかがですか？", "And how about you?"},
    {"お会いできて光栄です。", "It's an honor to meet you."},
    {"お名前を教えてください。", "May I have your name, please?"},
    {"私の名前は～です。", "My name is ..."},
    {"この方は～です。", "This is ..."},
    {"じゃ、またね。", "See you later."},
    {"気をつけて。", "Take care."},
    {"良い１日を。", "Have a nice day."},
    {"楽しい旅行を。", "Have a nice trip."},
};
constexpr PhrasePair kThanks[] = {
    {"お世話になりました。", "Thank you for your help."},
    {"待っていてくれてありがとう。", "Thank you for waiting."},
    {"ありがとう。", "Thank you."},
    {"ご多忙中、ありがとうございます。", "Thank you for your time when you are so busy."},
    {"どういたしまして。", "You're welcome."},
};
// Its title, お詫び, is also used in the QuickReply menu. That causes no mix-up, because titles play
// no part in finding a phrase.
constexpr PhrasePair kApologies[] = {
    {"遅れてすみません。", "I'm sorry I'm late."},
    {"お待たせしてすみません。", "I'm sorry to have kept you waiting."},
    {"失礼しました。", "I beg your pardon."},
    {"気にしないで。", "Never mind."},
};
constexpr PhrasePair kTrouble[] = {
    {"助けてください。", "Please help me."},
    {"どうしましたか？", "What's the matter?"},
    {"荷物が見つかりません。", "I can't find my baggage."},
    {"パスポートをなくしました。", "I lost my passport."},
    {"財布をとられました。", "My wallet was stolen."},
    {"急いでいます。", "I'm in a hurry."},
    {"道に迷っています。", "I'm lost."},
    {"日本語を話せる人はいますか？", "Is there anyone who speaks Japanese?"},
    {"至急調べてください。", "Please check it right away."},
    {"何か方法はないですか？", "Isn't there anything you can do?"},
    {"タクシーに忘れ物をしました。", "I left something in a taxi."},
    {"列車に乗り遅れてしまいました。", "I missed my train."},
};
constexpr PhrasePair kIllness[] = {
    {"具合が悪いです。", "I feel sick."},
    {"お腹が痛いです。", "I have a stomachache."},
    {"めまいがします。", "I feel dizzy."},
    {"風邪を引きました。", "I have caught a cold."},
    {"薬をいただけますか？", "May I have some medicine?"},
    {"医者を呼んでください。", "Please call a doctor."},
    {"近くに病院はありますか？", "Is there a hospital near here?"},
    {"歯痛の薬はありますか？", "Do you have any medicine for a toothache?"},
    {"よくなりました。", "I feel better now."},
};
constexpr PhrasePair kRequests[] = {
    {"窓を開けても良いですか？", "Would you open the window?"},
    {"ここに書いてください。", "Please write it here."},
    {"私と一緒に来てください。", "Please come with me."},
    {"荷物を預かってください。", "Please keep my baggage."},
    {"これを日本に送ってください。", "Please send this to Japan."},
    {"少しお待ちください。", "Please wait a moment."},
    {"至急お願いします。", "Please hurry."},
    {"お願いがあります。", "May I ask you a favor?"},
    {"パンフレットをください。", "May I have a brochure?"},
};
constexpr PhrasePair kPermission[] = {
    {"タバコを吸ってもいいですか？", "May I smoke?"},
    {"ここに座ってもいいですか？", "May I sit here?"},
    {"窓を開けてもいいですか？", "May I open the window?"},
    {"このファックスを使っていいですか？", "May I use this fax machine?"},
    {"これ、もらってもいいですか？", "May I have this?"},
    {"途中下車してもいいですか？", "May I stop over on the way?"},
};
// Nine pairs from 33184 end at 33201, the last id of QuickReference. A pair added here also needs
// a higher last id in kQuickReference, or PhraseMenuOfCommand will not recognise its commands.
constexpr PhrasePair kWhereIs[] = {
    {"トイレはどこですか？", "Where is the rest room?"},
    {"どこで入手できますか？", "Where can I get it?"},
    {"私の席はどこですか？", "Where is my seat?"},
    {"～航空のカウンターはどこですか？", "Where is the ... Airlines counter?"},
    {"どこからいらっしゃいましたか？", "Where are you from?"},
    {"このバスはどこ行きですか？", "Where does this bus go?"},
    {"どこで乗り換えをするのですか？", "Where do I change?"},
    {"次の駅はどこですか？", "What is the next station?"},
    {"ここから一番近い駅はどこですか？", "Where is the nearest station from here?"},
};

// The ranges must not overlap, because PhraseText takes the first category that holds the id. Gaps
// are allowed: kReplies has eight pairs and ends at 32787, while the next category starts at
// 32795, and 32827 lies unused between kSurprise and kReplyApologies.
constexpr PhraseCategory kReplyCategories[] = {
    {"返答", 32772, kReplies},
    {"了解・承知", 32795, kAgreeing},
    {"肯定", 32801, kYes},
    {"否定", 32811, kNo},
    {"驚き", 32817, kSurprise},
    {"お詫び", 32828, kReplyApologies},
    {"聞き直す", 32832, kAskingAgain},
    {"つなぎ言葉", 32838, kFillers},
    {"わかりません", 32860, kNotUnderstood},
    {"その他", 32866, kOthers},
};
// There are no gaps in this menu: each first id is the previous one plus twice the number of its
// pairs, as in 32878 + 2 * 9 = 32896 for the hotel. A pair added in the middle of the menu shifts
// every category after it.
constexpr PhraseCategory kReferenceCategories[] = {
    {"空港", 32878, kAirport},
    {"ホテル", 32896, kHotel},
    {"レストラン", 32922, kRestaurant},
    {"予約", 32946, kReservations},
    {"買い物", 32964, kShopping},
    {"支払い", 32990, kPaying},
    {"観光", 33022, kSightseeing},
    {"時間を尋ねる", 33052, kAskingTheTime},
    {"挨拶", 33068, kGreetings},
    {"感謝", 33094, kThanks},
    {"お詫び", 33104, kApologies},
    {"トラブル", 33112, kTrouble},
    {"病気", 33136, kIllness},
    {"～してください", 33154, kRequests},
    {"～してもいいですか", 33172, kPermission},
    {"～はどこですか", 33184, kWhereIs},
};

// The two numbers are the first and last command id of the whole menu, both inclusive. They are
// written out by hand and have to match the first category's start and the last category's end.
constexpr PhraseMenu kQuickReply{kQuickReplyMenu, "QuickReply", 32772, 32877, kReplyCategories};
constexpr PhraseMenu kQuickReference{kQuickReferenceMenu, "QuickReference", 32878, 33201,
                                     kReferenceCategories};

}  // namespace

// Both accessors return references to constant tables that live as long as the program, so callers
// may keep them.
const PhraseMenu& QuickReplyMenu() { return kQuickReply; }
const PhraseMenu& QuickReferenceMenu() { return kQuickReference; }

// Returns null for any resource other than the two menus, and PhraseText depends on that to reject
// one. The caller does not own the result.
const PhraseMenu* PhraseMenuOf(int resource) {
  if (resource == kQuickReplyMenu) return &kQuickReply;
  if (resource == kQuickReferenceMenu) return &kQuickReference;
  return nullptr;
}

// Gives the resource to pass to PhraseText along with the id: 32877 still belongs to QuickReply,
// 32878 to QuickReference, and an id outside both ranges gives 0. An id in a gap such as 32790
// still gets its menu, although no phrase stands behind it.
int PhraseMenuOfCommand(int id) {
  for (const PhraseMenu* menu : {&kQuickReply, &kQuickReference})
    if (id >= menu->firstId && id <= menu->lastId) return menu->resource;
  return 0;
}

// The id is searched only in the menu named by `resource`, so a QuickReference id asked of
// QuickReply finds nothing. No value also comes back for an unknown resource, and callers must
// check for it before using the text.
std::optional<std::string> PhraseText(int resource, int id) {
  const PhraseMenu* menu = PhraseMenuOf(resource);
  if (!menu) return std::nullopt;
  for (const PhraseCategory& category : menu->categories) {
    // Both ends count as inside. This test also keeps the index below from going negative.
    if (id < category.firstId || id > category.LastId()) continue;
    // Two ids share one pair, so the offset is halved. For 32804 the category is kYes from 32801:
    // offset 3 gives index 1, そう思います。
    const PhrasePair& pair = category.pairs[(id - category.firstId) / 2];
    std::string text =
        platform::text::Utf8ToCp932((id - category.firstId) % 2 == 0 ? pair.japanese : pair.english);
    // A menu item's text comes back through a buffer of 256 bytes.
    if (text.size() > 255) text.resize(255);
    // The loop ends at the first matching category; later ones are not looked at.
    return text;
  }
  return std::nullopt;
}

}  // namespace interp
