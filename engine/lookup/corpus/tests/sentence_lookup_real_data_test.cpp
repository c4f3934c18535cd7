// Whole sentences over the built system dictionary: the English sentences of the development
// corpus and 2,000 sentences of the machine's documentation, tokenised by the English scanner,
// through the punctuation pass and the sentence lookup.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/analysis/punctuation/punctuation_pass.h"
#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/corpus/development_sentences.h"
#include "engine/lookup/corpus/english_prose.h"
#include "engine/lookup/sentence/sentence_lookup.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"
#include "engine/pipeline/scanners/lex_tokenizer.h"
#include "engine/pipeline/tokens/testing/scripted_producer.h"

namespace ej {
namespace {

// Totals over all the sentences of one test: Run and Note add to them, Report prints them.
struct Figures {
  std::map<std::uint16_t, std::size_t> statuses;
  std::size_t words = 0;
  std::size_t unknown = 0;
  std::set<std::string> placeholders;
  std::map<std::string, std::size_t> unknownWords;
};

// Handed to LookUpSentence as its callback, with the Figures as data. It counts calls, so a word
// reported twice adds 2 to unknown but has one entry in unknownWords.
void Note(const char* text, std::uint16_t, void* data) {
  auto& f = *static_cast<Figures*>(data);
  ++f.unknown;
  ++f.unknownWords[text];
}

class SentencesOverTheSystemDictionary : public ::testing::Test {
 protected:
  // Nothing is added to the user dictionary, which is there only to complete the stack. system_ is
  // kept beside stack_ so that Report can look placeholders up in the system dictionary alone.
  void SetUp() override {
    system_ = OpenCompiledDictionary(::open(QUOREL_SYSTEM_DICTIONARY, O_RDONLY | O_CLOEXEC));
    Dictionary_EX user = CreateTemporaryDictionary();
    user.SetKindCode(kUserDictionaryKindCode);
    stack_ = MakeRewritingDictionaryStack({system_, user});
  }

  // Takes one sentence from text to status. The tokenizer, store and context are made anew each
  // time, so the dictionaries and the figures are what sentences share.
  void Run(const std::string& sentence, Figures& figures) {
    TokenFactory factory;
    TokenTextStore store;
    testing::ScriptedProducer source{factory};
    LexTokenizer tokenizer;
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenFactory(&factory);
    tokenizer.SetTextStore(&store);
    source.Text(sentence);
    std::vector<Token> tokens;
    for (Token t = tokenizer.NextToken(); TokenKindOf(t) != tk::EndOfText; t = tokenizer.NextToken()) {
      tokens.push_back(t);
    }
    // The loop stops at EndOfText without storing it; the list is closed with an end-of-sentence
    // token instead.
    tokens.push_back(factory.NewToken(tk::EndOfSentence));
    // Held until Run returns, so it spans both the punctuation pass and the sentence lookup.
    TranslationCoreGuard guard;
    std::vector<SentenceWord> words;
    std::vector<WordSpan> spans;
    std::vector<PlaceholderNote> notes;
    PunctuationPass pass(factory);
    pass.SetTextStore(&store);
    pass.SetDictionary(stack_);
    pass.Run(words, spans, notes, tokens);
    for (const SentenceWord& w : words) {
      // Placeholders are gathered from two places, the words with these prefixes and the notes of
      // the pass; the set keeps each text once.
      if (w.text.rfind("zxj", 0) == 0 || w.text.rfind("zxq", 0) == 0) figures.placeholders.insert(w.text);
    }
    for (const PlaceholderNote& n : notes) figures.placeholders.insert(n.text);
    // Filled only after the pass has run, since words, spans and notes are its results. The
    // context shares the text store that the tokenizer and the pass used.
    SentenceContext context{DictionaryPreferenceWeights()};
    context.textStore = &store;
    context.tokens = tokens;
    context.AssignWords(words, spans, notes, false);
    figures.words += words.size();
    // The pointer passed here is what Note casts back, so it must point to a Figures.
    ++figures.statuses[LookUpSentence(context, &Note, &figures, 0, stack_)];
  }

  void Report(const char* name, const Figures& f) {
    std::cout << name << ": statuses";
    for (const auto& [status, n] : f.statuses) std::cout << " " << status << ":" << n;
    std::cout << "; " << f.words << " words, " << f.unknown << " unknown ("
              << 100.0 * static_cast<double>(f.unknown) /
                     static_cast<double>(std::max<std::size_t>(f.words, 1))
              << "%)\n  placeholders:";
    for (const std::string& p : f.placeholders) std::cout << " " << p;
    std::vector<std::pair<std::size_t, std::string>> unknown;
    for (const auto& [w, n] : f.unknownWords) unknown.push_back({n, w});
    // With the count first in each pair, the reverse sort puts the most frequent word first; equal
    // counts come in reverse order of the words.
    std::sort(unknown.rbegin(), unknown.rend());
    std::cout << "\n  most frequent unknown:";
    for (std::size_t i = 0; i < std::min<std::size_t>(30, unknown.size()); ++i) {
      std::cout << " " << unknown[i].second << "(" << unknown[i].first << ")";
    }
    std::cout << std::endl;
    // Every placeholder the punctuation pass emits is a word the dictionary knows.
    for (const std::string& p : f.placeholders) EXPECT_FALSE(system_.Lookup(p).AtEnd()) << p;
  }

  Dictionary_EX system_;
  Dictionary_EX stack_;
};

TEST_F(SentencesOverTheSystemDictionary, DevelopmentCorpus) {
  std::ifstream in(QUOREL_CORPUS_DIR "/ej-dev.tsv");
  if (!in) GTEST_SKIP() << "no development corpus at " QUOREL_CORPUS_DIR;
  Figures f;
  for (const std::string& english : prose::DevelopmentSentences(in)) Run(english, f);
  Report("ej-dev.tsv", f);
  // operator[] adds a zero entry for a status that never came up, so this passes in that case too.
  EXPECT_EQ(f.statuses[kStatusMostWordsUnknown], 0u);
  // Multiplying avoids a division: 3 unknown of 151 words pass (150 < 151), 3 of 150 fail. A table
  // that yields no words fails as well, as 0 is not below 0.
  EXPECT_LT(f.unknown * 50, f.words);  // under 2% of the words unknown
}

TEST_F(SentencesOverTheSystemDictionary, DocumentationProse) {
  std::vector<std::string> sentences;
  for (const std::string& text : prose::MachineEnglishTexts(400)) {
    for (std::string& s : prose::ProseSentences(text, 6)) {
      // Together with the minimum of 6 above, this keeps sentences of 6 to 60 words.
      if (prose::RunningWords(s).size() <= 60) sentences.push_back(std::move(s));
    }
  }
  // Stops the test when there are too few: the even spread below would repeat sentences, and with
  // none it would index an empty vector.
  ASSERT_GE(sentences.size(), 2000u);
  Figures f;
  // Spreads the 2,000 picks over all texts: of 5,000 sentences it takes 0, 2, 5, 7 and so on.
  for (std::size_t i = 0; i < 2000; ++i) Run(sentences[i * sentences.size() / 2000], f);
  Report("documentation", f);
  // Fewer than 100 of 2,000, so under 5% of the sentences, may have this status, where the
  // development corpus allows none.
  EXPECT_LT(f.statuses[kStatusMostWordsUnknown], 100u);
}

}  // namespace
}  // namespace ej
