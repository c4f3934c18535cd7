// The temporary dictionary as a dictionary: kind, order, lookups, iteration and its services.
#include "engine/dictionary/model/temporary_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ej {
namespace {

// Returns addresses, so tests can tell apart entries with equal headwords. The iterator comes by
// value, so walking it does not move the caller's handle. The pointers hold nothing: something
// else must keep the entries alive.
std::vector<const EntryRep_EX*> Reps(ForwardIterator<Entry_EX> it) {
  std::vector<const EntryRep_EX*> reps;
  for (; !it.AtEnd(); it.Advance()) {
    reps.push_back(it.Current().Rep());
  }
  return reps;
}

// Gives texts in iteration order, for tests in which the order of the headwords matters and not
// which entry carries them.
std::vector<std::string> Headwords(ForwardIterator<Entry_EX> it) {
  std::vector<std::string> words;
  for (; !it.AtEnd(); it.Advance()) {
    words.push_back(it.Current().Headword());
  }
  return words;
}

class CallbackSpy : public MaybeAnyLongerCallback {
 public:
  void MaybeAnyLonger() override { ++calls; }
  int calls = 0;
};

TEST(TemporaryDictionary, StartsEmptyWritableWithItsKindCode) {
  Dictionary_EX d = CreateTemporaryDictionary();
  EXPECT_EQ(d.KindCode(), kTemporaryKindCode);
  EXPECT_TRUE(d.Stamp().IsZero());
  EXPECT_TRUE(d.IsWritable());
  EXPECT_TRUE(d.Lookup("anything").AtEnd());
  // An empty prefix matches every headword, so an end here means there are no entries at all.
  EXPECT_TRUE(d.LookupPrefix("").AtEnd());
  EXPECT_TRUE(d.Begin() == d.End());

  // Kind code and stamp can be changed after creation, unlike the stamp of a read-only dictionary,
  // which refuses.
  d.SetKindCode(30002);
  d.SetStamp({0x5, 0x3FFFFFF});
  EXPECT_EQ(d.KindCode(), 30002);
  EXPECT_EQ(d.Stamp(), (DictionaryStamp{0x5, 0x3FFFFFF}));
}

TEST(TemporaryDictionary, EqualHeadwordsAreAllFoundInTheOrderAdded) {
  Dictionary_EX d = CreateTemporaryDictionary();
  const Entry_EX first = d.AddEntry("run");
  d.AddEntry("running");
  const Entry_EX second = d.AddEntry("run");
  d.AddEntry("rum");
  const Entry_EX third = d.AddEntry("Run");

  // Case is ignored, so all three match and come in the order added, although "running" and "rum"
  // were added in between.
  EXPECT_EQ(Reps(d.Lookup("RUN")), (std::vector<const EntryRep_EX*>{first.Rep(), second.Rep(), third.Rep()}));
  EXPECT_EQ(Reps(d.Lookup("rum")).size(), 1u);
  // Lookup wants the whole headword; "ru" is only the beginning of some.
  EXPECT_TRUE(d.Lookup("ru").AtEnd());
  EXPECT_EQ(Headwords(d.Lookup("running")), (std::vector<std::string>{"running"}));
}

TEST(TemporaryDictionary, LookupPrefixGivesMatchingHeadwordsInHeadwordOrder) {
  Dictionary_EX d = CreateTemporaryDictionary();
  d.AddEntry("stop");
  d.AddEntry("apple");
  d.AddEntry("Stand");
  EXPECT_EQ(Headwords(d.LookupPrefix("st")), (std::vector<std::string>{"Stand", "stop"}));
  EXPECT_EQ(Headwords(d.LookupPrefix("ST")), (std::vector<std::string>{"Stand", "stop"}));
  // The order ignores case too: plain byte order would put "Stand" before "apple", as 'S' is 0x53
  // and 'a' is 0x61.
  EXPECT_EQ(Headwords(d.LookupPrefix("")), (std::vector<std::string>{"apple", "Stand", "stop"}));
  // A key longer than the headword is no prefix of it, even though "stop" begins the key.
  EXPECT_TRUE(d.LookupPrefix("stops").AtEnd());
}

TEST(TemporaryDictionary, CallbackIsToldAndLongKeysAreCut) {
  Dictionary_EX d = CreateTemporaryDictionary();
  CallbackSpy spy;
  d.Lookup("nothing", &spy);
  EXPECT_EQ(spy.calls, 1) << "told before anything else, even when nothing is found";

  // The rep compares at most 1,023 bytes of a key.
  const std::string headword(1023, 'k');
  d.AddEntry(headword);
  const std::string longKey = headword + "extra";
  // Goes straight to the rep, because the handle would stop this key. Its 1,028 bytes are cut to
  // 1,023, which leaves exactly the stored headword.
  auto found = d.GetRep()->Lookup(longKey.data(), longKey.size(), nullptr);
  ASSERT_FALSE(found.AtEnd());
  EXPECT_EQ(found.Current().Headword(), headword);
  // Through the handle a key over 255 bytes is never looked up.
  EXPECT_TRUE(d.Lookup(headword).AtEnd());
}

TEST(TemporaryDictionary, BidirectionalIterationFindAndRemove) {
  Dictionary_EX d = CreateTemporaryDictionary();
  const Entry_EX b = d.AddEntry("b");
  const Entry_EX a = d.AddEntry("a");
  const Entry_EX c = d.AddEntry("c");

  // Iteration follows headword order, so "a" comes first although "b" was added before it.
  auto it = d.Begin();
  EXPECT_TRUE(it.AtBegin());
  EXPECT_EQ(it.Current().Rep(), a.Rep());
  it.Advance();
  auto kept = it;  // copy-on-write: the copy stays at "b"
  it.Advance();
  EXPECT_EQ(it.Current().Rep(), c.Rep());
  EXPECT_EQ(kept.Current().Rep(), b.Rep());
  it.Advance();
  EXPECT_TRUE(it == d.End());
  // Stepping back from the end gives the last entry, so the end position must still know its
  // dictionary's order.
  it.Retreat();
  EXPECT_EQ(it.Current().Rep(), c.Rep());

  EXPECT_EQ(d.Find(b).Current().Rep(), b.Rep());
  EXPECT_TRUE(d.Find(Entry_EX()) == d.End());
  Dictionary_EX other = CreateTemporaryDictionary();
  const Entry_EX foreign = other.AddEntry("b");
  // The foreign entry has the headword "b" too, so Find goes by the entry itself and not by its
  // text.
  EXPECT_TRUE(d.Find(foreign) == d.End());

  d.RemoveEntry(foreign);  // not held: nothing happens
  EXPECT_EQ(Headwords(d.LookupPrefix("")).size(), 3u);
  d.RemoveEntry(b);
  EXPECT_EQ(Headwords(d.LookupPrefix("")), (std::vector<std::string>{"a", "c"}));
  // b still holds its entry, but the dictionary no longer does, so Find gives the end.
  EXPECT_TRUE(d.Find(b) == d.End());
  EXPECT_EQ(b.Headword(), "b") << "a removed entry lives on while handles hold it";
}

TEST(TemporaryDictionary, LearningServiceIsMadeOnceAndOnlyByItsFullName) {
  Dictionary_EX d = CreateTemporaryDictionary();
  DictionaryLearningInterface_EX* learning = d.GetLearningInterface();
  ASSERT_NE(learning, nullptr);
  // The same object comes back, so values learned through one call are there for the next.
  EXPECT_EQ(d.GetLearningInterface(), learning);
  // Three near misses, one letter too long, in the wrong case and too short, show that the name is
  // compared whole and with case.
  EXPECT_EQ(d.GetInterface("DictionaryLearningInterfaceX"), nullptr);
  EXPECT_EQ(d.GetInterface("dictionarylearninginterface"), nullptr);
  EXPECT_EQ(d.GetInterface("DictionaryLearning"), nullptr);
  EXPECT_EQ(d.GetLockingInterface(), nullptr);
  EXPECT_EQ(d.GetInterface(kAlmightyIdiomInterfaceName), nullptr);
}

TEST(TemporaryDictionary, EntryHeldAfterItsDictionaryFindsNoDictionary) {
  Entry_EX survivor;
  {
    // Both handles to the dictionary, d and the inner owner, end with this block. The entry's link
    // back to its dictionary does not keep it alive.
    Dictionary_EX d = CreateTemporaryDictionary();
    survivor = d.AddEntry("left");
    Dictionary_EX owner;
    survivor.GetDictionary(owner);
    EXPECT_TRUE(owner == d);
  }
  Dictionary_EX owner;
  survivor.GetDictionary(owner);
  // The link must have been cut when the dictionary went, or this would give a handle to freed
  // memory.
  EXPECT_TRUE(owner.IsNull());
  EXPECT_EQ(survivor.Headword(), "left");
}

TEST(TemporaryDictionary, HeadwordOrderDecidesTrailBytesExactly) {
  Dictionary_EX d = CreateTemporaryDictionary();
  d.AddEntry("\x83\x41");  // ア: its trail byte is 'A'
  EXPECT_FALSE(d.Lookup("\x83\x41").AtEnd());
  // 0x41 and 0x61 differ as 'A' and 'a' do, but behind the lead byte 0x83 they are halves of two
  // different characters, so folding must skip them.
  EXPECT_TRUE(d.Lookup("\x83\x61").AtEnd()) << "a trail byte is never folded";
}

}  // namespace
}  // namespace ej
