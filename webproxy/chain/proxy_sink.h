// The body of the proxy's translation sinks. The engine pushes a page's translation into it in
// pieces; an output thread of the sink's own reads it back as tokens, runs them through the
// proxy's HTML chain (tokenizer, the stages a subclass puts behind it, start-of-body filter) and
// writes the result to the browser as it comes, so that the browser shows the page while the
// engine still translates. The engine's messages, when there are any, follow the page behind a
// list of closing tags, so that they show in the body whatever the page left open.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "webproxy/chain/mutex_string_producer.h"
#include "webproxy/net/buffered_writer.h"

namespace webgate {

// Ends a title, heading, list, form, preformatted text or table that a page left open.
inline constexpr std::string_view kClosingTagList =
    "\n</title></head></a></address></blockquote></center></h1></h2></h3></h4></h5></h6></dl></ol></ul></"
    "form>"
    "</dir></menu></pre></table>";
// Output leaves in pieces of this size at least, as soon as the chain makes them.
inline constexpr uint32_t kSinkFlushThreshold = 128;

class ProxySinkWithFilterChain {
 public:
  ProxySinkWithFilterChain();
  // Waits for the output thread, which must not outlive the sink (it is told NoMore first).
  virtual ~ProxySinkWithFilterChain();
  ProxySinkWithFilterChain(const ProxySinkWithFilterChain&) = delete;
  ProxySinkWithFilterChain& operator=(const ProxySinkWithFilterChain&) = delete;

  // A piece of the translation (Shift-JIS). False once the output has failed (the browser has
  // gone), so that the engine can end the job.
  bool WriteCharacters(std::string_view text);
  // Where the page goes; the sink owns the writer and sends through it from its output thread,
  // which starts now (or once a subclass has what it waits for).
  void SetOutput(std::unique_ptr<AbstractBufferedWriteSocketWrapper> writer);
  // The settings of the start-of-body filter; read once, when the output thread starts.
  void SetTextToInsertInHeader(std::string text) { header_ = std::move(text); }
  void SetBaseURL(std::string url) { baseURL_ = std::move(url); }
  void SetThisPageURL(std::string url) { thisPageURL_ = std::move(url); }
  void SetFramePrefix(std::string text) { framePrefix_ = std::move(text); }
  void SetFrameTranslationPrefix(std::string text) { frameTranslationPrefix_ = std::move(text); }
  // No more text will come: the output thread drains what there is, writes the messages and ends.
  void NoMore() { producer_.NoMore(); }
  // Returns when the output thread has ended (at once when none was started); the sink then lets
  // go of its output.
  void WaitUntilDone();
  // The engine's messages, shown after the page; set before NoMore.
  void ShowErrors(std::string text) { errors_ = std::move(text); }
  // Whether sending to the browser failed.
  bool OutputFailed() const { return failed_.load(); }

 protected:
  // The stages behind the tokenizer; the base puts none.
  virtual ej::Producer* WrapChain(ej::Producer* p, ej::TokenFactory* factory, ej::TokenTextStore* store);
  // Starts the output thread once the output is known; a subclass may wait for more.
  virtual void StartOutputThread();
  // First thing on the output thread.
  virtual void OnOutputThreadStart() {}
  // For StartOutputThread: starts the thread when there is output and none runs yet.
  void StartThreadIfReady();

  ej::TokenFactory factory_;
  ej::TokenTextStore store_;

 private:
  void OutputThreadMain();
  void RunChain(AbstractBufferedWriteSocketWrapper& writer);

  std::string header_, baseURL_, thisPageURL_, framePrefix_, frameTranslationPrefix_;
  std::string errors_;
  std::unique_ptr<AbstractBufferedWriteSocketWrapper> writer_;
  MutexStringProducer producer_;
  std::mutex threadLock_;
  std::thread thread_;
  bool outputGiven_ = false;
  bool started_ = false;
  std::atomic<bool> failed_{false};
};

}  // namespace webgate
