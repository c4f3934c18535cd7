// Fuzz target of the user dictionary: any bytes, opened as the engine opens a user dictionary
// (read-only) and as the editor does (writable), then looked up, walked entry by entry and
// group by group, its usage counters read, raised and reset, and changed through the group
// facility, must either work or raise the
// dictionary's errors (file errors, statuses, the structure errors), never crash or hang.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/dictionary/user/user_dictionary.h"
#include "engine/dictionary/user/user_groups.h"
#include "fuzz/driver/memory_file.h"

namespace {

constexpr int kMaxSteps = 64;

void Exercise(const ej::Dictionary_EX& dictionary, bool writable) {
  for (const char* key : {"take", "Tokyo", "dog", "U.S.A.", "e-mail", "a"}) {
    try {
      for (auto entries = dictionary.Lookup(key); !entries.AtEnd(); entries.Advance()) {
        ej::Entry_EX entry = entries.Current();
        for (auto readings = entry.FinePOSes(); !readings.AtEnd(); readings.Advance()) {
          ej::FinePOS_EX reading = readings.Current();
          reading.BaseFinePOS();
          for (auto cfs = reading.CFs(); !cfs.AtEnd(); cfs.Advance()) {
          }
          ej::FormStringSet forms;
          entry.Rep()->FormStrings(forms, reading.Position());
          entry.Rep()->ParaphraseText(reading.Position());
          entry.Rep()->ParaphraseSecondText(reading.Position());
          if (auto* learning = dictionary.GetLearningInterface()) {
            learning->GetFinePOSMark(reading);
            learning->IncrementFinePOSCount(reading);
          }
        }
      }
    } catch (const ej::FileException&) {
    } catch (ej::UDStatus) {
    } catch (const ej::LockAttemptFailed&) {
    }
  }
  try {
    int steps = 0;
    for (auto it = dictionary.Begin(); !it.AtEnd() && steps < kMaxSteps; it.Advance(), ++steps) {
      it.Current().Headword();
    }
    dictionary.LookupPrefix("t");
  } catch (const ej::FileException&) {
  } catch (ej::UDStatus) {
  } catch (const ej::LockAttemptFailed&) {
  }
  if (!writable) {
    return;
  }
  try {
    if (auto* learning = dictionary.GetLearningInterface()) learning->ClearAll();
  } catch (const ej::FileException&) {
  } catch (ej::UDStatus) {
  } catch (const ej::LockAttemptFailed&) {
  }
  try {
    auto& groups = *dictionary.GetInterfaceAs<ej::UDEntryGroupInterface_EX_>(ej::kUDEntryGroupInterfaceName);
    int steps = 0;
    for (auto it = groups.Begin(); !it.AtEnd() && steps < kMaxSteps; it.Advance(), ++steps) {
      it.Current();
    }
    ej::UDEntryGroupInfo_EX noun;
    noun.kind = 3;
    noun.forms[0] = "dog";
    noun.forms[1] = "dogs";
    noun.japanese = "\x8c\xa2";  // 犬
    auto added = groups.AddGroup(noun, true);
    groups.RemoveGroup(groups.FindGroup("take"));
    groups.RemoveGroup(groups.FindSameGroup(noun));
  } catch (const ej::FileException&) {
  } catch (ej::UDStatus) {
  } catch (const ej::LockAttemptFailed&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = fuzz_support::MemoryFileWithBytes("ud-fuzz", data, size);
  if (fd < 0) {
    return 0;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (bool writable : {false, true}) {
    const int handle = ::open(self.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    try {
      ej::Dictionary_EX dictionary = ej::OpenUserDictionary(handle, writable);
      Exercise(dictionary, writable);
    } catch (const ej::FileException&) {
    } catch (ej::UDStatus) {
    } catch (const ej::LockAttemptFailed&) {
    }
  }
  ::close(fd);
  return 0;
}
