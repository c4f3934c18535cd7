/*
 * Builds an EngineConfig from a client's preferences. BuildEngineConfig first has ListDictionaries
 * collect the dictionary tags, sort archives from dictionaries by extension and take the
 * dictionaries from the pool, then reads the remaining options. OpenDictionaryByName is what the
 * pool calls when it has no fitting idle dictionary. A lease made before any dictionary is taken
 * records what must go back to the pool, also when a later step throws.
 */
#include "engine/server/job/engine_config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/base/file_path.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/user/user_dictionary.h"
#include "engine/server/config/preference_tags.h"
#include "engine/server/errors/engine_messages.h"
#include "platform/files/buffered_file.h"
#include "platform/files/native_path.h"
#include "platform/text/ascii.h"

namespace ej {

namespace {

std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\:");
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder name: "C:\a.b\Gone" has no extension,
  // while "C:\a.b\Gone.VLZu" gives ".VLZu", dot included.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

bool Is(const std::string& ext, const char* wanted) { return platform::text::SameAsciiNoCase(ext, wanted); }

int OpenReadOnly(const std::string& path) {
  const auto native = platform::files::NativePath(path);
  const int fd = native ? platform::files::OpenRegularFile(native->c_str(), O_RDONLY) : -1;
  if (fd < 0) throw FileException(path.c_str(), 0);
  return fd;
}

// The statistics file of a dictionary: the learning folder and the dictionary's file name with
// ".sta" in place of its extension.
std::string StatisticsPathOf(const std::string& path, const std::string& folder) {
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
  // name. "C:\dict\Sys.VLZs" becomes "Sys" and then "Sys.sta".
  std::string name = path.substr(path.find_last_of("/\\:") + 1);
  name = name.substr(0, name.rfind('.')) + ".sta";
  return FilePath::Join(folder.c_str(), name.c_str()).c_str();
}

}  // namespace

Dictionary_EX OpenDictionaryByName(const std::string& path,
                                   const std::optional<std::string>& learningFolder) {
  const std::string ext = ExtensionOf(path);
  try {
    if (Is(ext, ".VLZu") || Is(ext, ".DIC")) return OpenUserDictionary(OpenReadOnly(path), false);
    if (Is(ext, ".VLZs") || Is(ext, ".VLZo")) {
      const int fd = OpenReadOnly(path);
      Dictionary_EX d;
      // Until OpenCompiledDictionary succeeds the descriptor has no other owner on this path, so a
      // failure closes it here before passing the exception on.
      try {
        d = OpenCompiledDictionary(fd);
      } catch (...) {
        ::close(fd);
        throw;
      }
      if (learningFolder) {
        // Statistics are optional: the dictionary is used without them when they do not open.
        try {
          const auto native = platform::files::NativePath(StatisticsPathOf(path, *learningFolder));
          if (std::FILE* f = native ? std::fopen(native->c_str(), "rb") : nullptr) d.AttachStatisticsFile(f);
        } catch (...) {
        }
      }
      return d;
    }
  } catch (CorruptDictionary& e) {
    // The name is put into the exception because ReportFailure shows it to the client as the
    // message's argument. Catching by reference and rethrowing with a bare throw keeps both the
    // change and the original type.
    e.SetFileName(path.c_str());
    throw;
  } catch (FileException& e) {
    e.SetFileName(path.c_str());
    throw;
  }
  throw FileException(path.c_str(), 0);
}

void ListDictionaries(const PreferenceReader& reader, std::vector<Dictionary_EX>* dictionaries,
                      std::vector<ArchiveSpec>* archives, DictionaryLease* lease) {
  std::optional<std::string> learningFolder;
  if (reader.IsTrue("UseLearning")) {
    std::string folder = PathOfFileUrl(reader.Get("LearningDirectory"));
    // An empty folder counts as no learning at all, so no statistics are looked for.
    if (!folder.empty()) learningFolder = folder;
  }
  std::vector<std::string> paths;
  for (int n = 0;; ++n) {
    const std::string value = reader.Get(DictionaryTag(n));
    // The first empty tag ends the list, so a gap in the numbering hides every tag after it.
    if (value.empty()) break;
    // Only a "file:///" that is there is taken off: a plain path stays whole.
    paths.push_back(PathOfFileUrl(value));
  }
  int systemCount = 0;
  for (size_t n = 0; n < paths.size(); ++n) {
    const std::string ext = ExtensionOf(paths[n]);
    if (Is(ext, ".TMA")) {
      // The position counts all listed paths, not just archives: an archive in the second tag gets
      // 1001 even when it is the only one.
      archives->push_back({paths[n], static_cast<uint16_t>(1000 + n)});
      continue;
    }
    std::optional<std::string> statistics;
    if (learningFolder && (Is(ext, ".VLZs") || Is(ext, ".VLZo"))) {
      statistics = StatisticsPathOf(paths[n], *learningFolder);
    }
    // The statistics path goes along so that a changed statistics file also makes an idle
    // dictionary unfit. The lambda may capture by reference because Take calls it, if at all,
    // before returning.
    LeasedDictionary leased = DictionaryPool::Instance().Take(
        paths[n], learningFolder, statistics, [&] { return OpenDictionaryByName(paths[n], learningFolder); });
    dictionaries->push_back(leased.dictionary);
    if (lease) lease->Add(std::move(leased));
    // Only ".VLZs" counts as a system dictionary; ".VLZo" opens the same way but does not satisfy
    // the check below.
    if (Is(ext, ".VLZs")) ++systemCount;
  }
  // The count is checked after the whole list is opened, so a dictionary that fails to open is
  // reported ahead of a missing or surplus system dictionary.
  if (systemCount == 0) throw NoSystemDictionarySpecified();
  if (systemCount > 1) throw TooManySystemDictionariesSpecified();
}

EngineConfig BuildEngineConfig(const PreferenceReader& reader) {
  EngineConfig c;
  c.lease = std::make_shared<DictionaryLease>();
  ListDictionaries(reader, &c.dictionaries, &c.archives, c.lease.get());
  c.speed = NamedValueOf(reader.Get("TranslationSpeed"), kSpeedNames, c.speed);
  c.showArts = reader.IsTrue("ShowArts");
  c.dialog = reader.IsTrue("TransDialog");
  c.politeness = NamedValueOf(reader.Get("Politeness"), kPolitenessNames, c.politeness);
  c.domain = NamedValueOf(reader.Get("InputTextDomainType"), kDomainNames, c.domain);
  c.learningStrength =
      NamedValueOf(reader.Get("LearningStrength"), kLearningStrengthNames, c.learningStrength);
  c.they = NamedValueOf(reader.Get("TheyTransType"), kTheyNames, c.they);
  c.digits = NamedValueOf(reader.Get("DigitTranslation"), kDigitNames, c.digits);
  c.translationOfYou =
      NamedValueOf(reader.Get("TranslationOfYou"), kTranslationOfYouNames, c.translationOfYou);
  // The tag's answer replaces the default of true. memoryMatchLevel, by contrast, is not read here
  // and stays at 85.
  c.showGLOMs = reader.IsTrue("ShowGLOMs");
  c.properNouns = NamedValueOf(reader.Get("ProperNouns"), kProperNounNames, c.properNouns);
  // One tag drives both priority flags, so they are equal in a configuration built here.
  c.honourPriorityA = reader.IsTrue("HonorPriority");
  c.honourPriorityB = reader.IsTrue("HonorPriority");
  return c;
}

}  // namespace ej
