/*
 * Speaks queued texts on a single worker thread. EspeakSpeech hands its calls to one worker shared
 * by the process: starting and stopping the engine are commands the caller waits for, while Speak
 * only queues a text and returns. The worker splits each text into Japanese and English runs,
 * synthesises them in order, and either plays them or gathers samples in Collect for a WAV file.
 * Speak is refused until Initialize has succeeded. Settings are stored in the registry, with a
 * copy in the worker for the next text.
 */
#include "platform/desktop/speech/espeak_speech.h"

#include <espeak-ng/espeak_ng.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/speech/kana_reading.h"
#include "platform/desktop/speech/speech_text.h"
#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"

namespace platform::desktop {
namespace {

namespace reg = platform::registry;

constexpr const char* kEnglishVoice = "en-us";
constexpr const char* kJapaneseVoice = "ja";

// Lowest byte first: 0x1234 in two bytes is written as 0x34, 0x12.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool WriteWav(const std::string& path, const std::vector<short>& samples, int rate) {
  std::string wav = "RIFF";
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  // The size leaves out the first 8 bytes of the 44-byte header: 1000 samples are 2000 data bytes,
  // so 2036 is written.
  PutLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // mono
  PutLittleEndian(wav, static_cast<uint32_t>(rate), 4);
  PutLittleEndian(wav, static_cast<uint32_t>(rate * 2), 4);
  PutLittleEndian(wav, 2, 2);
  PutLittleEndian(wav, 16, 2);
  wav += "data";
  PutLittleEndian(wav, dataBytes, 4);
  for (short s : samples) PutLittleEndian(wav, static_cast<uint16_t>(s), 2);
  // Written beside the target and renamed when complete, so a program reading `path` does not see
  // half a file.
  std::string temp = path + ".part";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < wav.size()) {
    ssize_t n = ::write(fd, wav.data() + done, wav.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    // write may take fewer bytes than asked; the loop goes on from where it stopped.
    done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0 && std::rename(temp.c_str(), path.c_str()) == 0;
}

SpeechSettings LoadSettings() {
  SpeechSettings settings;
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, kSpeechSettingsKey, 0, 0, &key) != reg::ERROR_SUCCESS)
    return settings;
  reg::DWORD value = 0;
  if (reg::RegGetDword(key, "Rate", &value) == reg::ERROR_SUCCESS) settings.rate = static_cast<int>(value);
  if (reg::RegGetDword(key, "Pitch", &value) == reg::ERROR_SUCCESS) settings.pitch = static_cast<int>(value);
  if (reg::RegGetDword(key, "Volume", &value) == reg::ERROR_SUCCESS)
    settings.volume = static_cast<int>(value);
  reg::RegCloseKey(key);
  // A missing value keeps its default, and a stored one may be out of range: 4294967295 is read as
  // -1, which gives a rate of 80.
  return ClampSpeechSettings(settings);
}

bool SaveSettings(const SpeechSettings& settings) {
  reg::HKEY key = nullptr;
  if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kSpeechSettingsKey, &key, nullptr) != reg::ERROR_SUCCESS)
    return false;
  bool ok = reg::RegSetDword(key, "Rate", static_cast<reg::DWORD>(settings.rate)) == reg::ERROR_SUCCESS &&
            reg::RegSetDword(key, "Pitch", static_cast<reg::DWORD>(settings.pitch)) == reg::ERROR_SUCCESS &&
            reg::RegSetDword(key, "Volume", static_cast<reg::DWORD>(settings.volume)) == reg::ERROR_SUCCESS;
  reg::RegCloseKey(key);
  return ok;
}

}  // namespace

// The one thread that talks to espeak-ng: it starts and stops the engine and speaks the queued
// texts one after another.
class EspeakWorker {
 public:
  // One for the process, for its whole life: espeak-ng cannot be started again once stopped
  // (its own threads hang in a second espeak_ng_Terminate), so the library is started once and
  // only let go at exit.
  static std::shared_ptr<EspeakWorker> Shared() {
    static std::shared_ptr<EspeakWorker> worker(new EspeakWorker);
    return worker;
  }

  ~EspeakWorker() {
    RunOnWorker([this] {
      StopEngine();
      if (libraryUp_) espeak_ng_Terminate();
    });
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  int Start(const std::string& wavPath) {
    int status = 0;
    // `status` may be captured by reference because RunOnWorker returns only after the command has
    // run.
    RunOnWorker([&] { status = StartEngine(wavPath); });
    return status;
  }
  void Shutdown() {
    // Cancels the current text first; otherwise the command would wait until it had been spoken.
    Stop();
    RunOnWorker([this] { StopEngine(); });
  }

  bool Queue(std::u16string text) {
    {
      std::lock_guard lock(mutex_);
      if (!engineUp_) return false;
      texts_.push_back(std::move(text));
      // Set here and not by the worker, so that Speaking is true as soon as the text is queued.
      speaking_ = true;
    }
    wake_.notify_all();
    return true;
  }
  bool Speaking() {
    std::lock_guard lock(mutex_);
    return speaking_;
  }
  void Stop() {
    std::lock_guard lock(mutex_);
    texts_.clear();
    // The worker may be in the middle of a text; Collect sees this flag and ends the synthesis.
    cancel_ = true;
    speaking_ = false;
  }
  void SetSettings(const SpeechSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
  }

 private:
  EspeakWorker() : thread_([this] { Run(); }) {}

  // Runs a command on the worker thread and waits for it, which also keeps the captured references
  // alive. Do not call it from the worker, which would wait for itself, or with mutex_ held, which
  // it locks.
  void RunOnWorker(const std::function<void()>& command) {
    std::promise<void> done;
    {
      std::lock_guard lock(mutex_);
      commands_.push_back([&] {
        command();
        done.set_value();
      });
    }
    wake_.notify_all();
    done.get_future().wait();
  }

  void Run() {
    for (;;) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return quit_ || !commands_.empty() || !texts_.empty(); });
      // Commands go before texts, so a start or stop does not wait for the whole queue, just for
      // the text being spoken.
      if (!commands_.empty()) {
        std::function<void()> command = std::move(commands_.front());
        commands_.pop_front();
        // Commands run unlocked because StartEngine and StopEngine take mutex_ themselves.
        lock.unlock();
        command();
        continue;
      }
      // Checked after the commands and before the texts: pending commands are finished, while
      // queued texts are dropped.
      if (quit_) return;
      std::u16string text = std::move(texts_.front());
      texts_.pop_front();
      // Clears a Stop meant for an earlier text. It happens under the lock that took this text, so
      // a later Stop still applies to it.
      cancel_ = false;
      SpeechSettings settings = settings_;
      lock.unlock();
      SpeakNow(text, settings);
      lock.lock();
      // A text queued meanwhile, even after a Stop, keeps speaking_ true.
      if (texts_.empty()) speaking_ = false;
    }
  }

  // Called by espeak-ng with each block of samples during synthesis; a result of 1 ends it.
  // Samples are kept only when a WAV file is wanted.
  static int Collect(short* wav, int count, espeak_EVENT*) {
    EspeakWorker* self = current_;
    if (!self) return 1;
    if (wav && count > 0 && !self->wavPath_.empty())
      self->samples_.insert(self->samples_.end(), wav, wav + count);
    return self->cancel_ ? 1 : 0;
  }

  int StartEngine(const std::string& wavPath) {
    // The library comes up once; later starts reuse it and go straight to the output.
    if (!libraryUp_) {
      espeak_ng_InitializePath(nullptr);
      espeak_ng_ERROR_CONTEXT context = nullptr;
      if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        return 0;
      }
      libraryUp_ = true;
      current_ = this;
      espeak_SetSynthCallback(&EspeakWorker::Collect);
    }
    bool audio = wavPath.empty();
    // Output is set up again only when it failed before or when switching between sound and WAV. A
    // new setup also forgets the device test, so the device is tried again.
    if (!outputReady_ || audio != audio_) {
      int mode = ENOUTPUT_MODE_SYNCHRONOUS | (audio ? ENOUTPUT_MODE_SPEAK_AUDIO : 0);
      outputReady_ =
          espeak_ng_InitializeOutput(static_cast<espeak_ng_OUTPUT_MODE>(mode), 0, nullptr) == ENS_OK;
      audio_ = audio;
      deviceWorks_ = false;
      if (!outputReady_) return 0;
    }
    wavPath_ = wavPath;
    if (espeak_ng_SetVoiceByName(kEnglishVoice) != ENS_OK) return 0;
    if (audio && !deviceWorks_) {
      // The sound device opens only when something is spoken: a silent word tells whether it can.
      espeak_ng_SetParameter(espeakVOLUME, 0, 0);
      const char probe[] = "a";
      // The size counts the terminating zero, as in SpeakNow. The zero volume does not last, since
      // SpeakNow sets the volume for each run.
      deviceWorks_ = espeak_ng_Synthesize(probe, sizeof probe, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                                          nullptr) == ENS_OK;
      if (!deviceWorks_) return 0;
    }
    if (!kana_) kana_ = std::make_unique<KanaReader>();
    // Queue accepts texts only from here on, so the worker has a voice, an output and kana_ before
    // it speaks.
    std::lock_guard lock(mutex_);
    engineUp_ = true;
    return kSpeechReady;
  }

  void StopEngine() {
    std::lock_guard lock(mutex_);
    engineUp_ = false;
  }

  void SpeakNow(const std::u16string& text, const SpeechSettings& settings) {
    samples_.clear();
    bool cancelled = false;
    for (const SpeechRun& run : SplitSpeechRuns(text)) {
      std::string utf8 = platform::text::Utf16ToUtf8(run.japanese ? kana_->Read(run.text) : run.text);
      // Set for every run, since neighbouring runs may differ in language.
      espeak_ng_SetVoiceByName(run.japanese ? kJapaneseVoice : kEnglishVoice);
      espeak_ng_SetParameter(espeakRATE, settings.rate, 0);
      espeak_ng_SetParameter(espeakPITCH, settings.pitch, 0);
      espeak_ng_SetParameter(espeakVOLUME, settings.volume, 0);
      espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                           nullptr);
      // A stopped text skips its remaining runs and leaves the WAV file untouched.
      if (cancel_) {
        cancelled = true;
        break;
      }
    }
    if (!wavPath_.empty() && !cancelled) WriteWav(wavPath_, samples_, espeak_ng_GetSampleRate());
    samples_.clear();
  }

  // Collect is a static callback without a context of ours, so it finds the worker through this.
  static inline EspeakWorker* current_ = nullptr;

  // Guards the queues, speaking_, quit_, engineUp_ and settings_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> commands_;
  std::deque<std::u16string> texts_;
  bool speaking_ = false;
  bool quit_ = false;
  bool engineUp_ = false;
  // Atomic because Collect and SpeakNow read it without the lock.
  std::atomic<bool> cancel_{false};
  SpeechSettings settings_;
  // The worker's own.
  bool libraryUp_ = false;
  bool outputReady_ = false;
  bool audio_ = false;
  bool deviceWorks_ = false;
  std::string wavPath_;
  std::vector<short> samples_;
  std::unique_ptr<KanaReader> kana_;
  // Declared last, so that the members above are ready before Run starts using them.
  std::thread thread_;
};

EspeakSpeech::EspeakSpeech(std::string wavPath)
    : worker_(EspeakWorker::Shared()), wavPath_(std::move(wavPath)) {}

EspeakSpeech::~EspeakSpeech() {
  if (started_) Terminate();
}

int EspeakSpeech::Initialize() {
  // Loaded before the start, so that the first text already uses the stored settings.
  worker_->SetSettings(LoadSettings());
  int status = worker_->Start(wavPath_);
  started_ = status == kSpeechReady;
  return status;
}

bool EspeakSpeech::Speak(std::u16string_view text) {
  return started_ && worker_->Queue(std::u16string(text));
}

bool EspeakSpeech::IsSpeaking() { return worker_->Speaking(); }

bool EspeakSpeech::Stop() {
  worker_->Stop();
  return true;
}

bool EspeakSpeech::Terminate() {
  worker_->Shutdown();
  started_ = false;
  return true;
}

// Read from the registry each time, so it also shows what was stored from elsewhere.
SpeechSettings EspeakSpeech::Settings() { return LoadSettings(); }

bool EspeakSpeech::SetSettings(const SpeechSettings& settings) {
  SpeechSettings clamped = ClampSpeechSettings(settings);
  // The worker takes the settings even if storing them fails; the result tells only whether they
  // were stored.
  worker_->SetSettings(clamped);
  return SaveSettings(clamped);
}

}  // namespace platform::desktop
