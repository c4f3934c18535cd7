// The four roles of a pull pipeline stage.
//
// A chain runs from a source producer through filters to a terminal consumer. Each pull asks
// the upstream producer for exactly one token; the end of the text travels down as a token of
// kind EOF, and every stage answers each pull after the end with another EOF. No role owns the
// stage it is connected to: the translator that builds a chain owns every stage and the token
// factory, and the roles hold plain pointers.
#pragma once

#include <stdexcept>

#include "engine/pipeline/tokens/token.h"

namespace ej {

class TokenFactory;

/// Something that hands out tokens.
class Producer {
 public:
  virtual ~Producer() = default;
  /// The factory that stamps the tokens this producer creates (not owned).
  virtual void SetTokenFactory(TokenFactory* factory) { factory_ = factory; }
  /// Exactly one token per call.
  virtual Token NextToken() = 0;

 protected:
  TokenFactory* factory() const { return factory_; }

 private:
  TokenFactory* factory_ = nullptr;
};

/// Something that pulls tokens from an upstream producer.
class Consumer {
 public:
  virtual ~Consumer() = default;
  virtual Producer* GetProducer() const { return upstream_; }
  virtual void SetProducer(Producer* upstream) { upstream_ = upstream; }

 protected:
  /// One token from upstream; a stage pulled before it was wired is a programming error.
  Token PullFromUpstream() {
    if (upstream_ == nullptr) throw std::logic_error("pipeline stage pulled before wiring");
    return upstream_->NextToken();
  }

 private:
  Producer* upstream_ = nullptr;
};

/// A consumer and a producer in one stage. Downstream stages are wired to its Producer part.
class Filter : public Consumer, public Producer {};

/// The stage that ends a chain.
class TerminalConsumer : public Consumer {
 public:
  /// Stored only; the terminal consumers of the pipeline never read it.
  virtual void SetContext(void* context) { context_ = context; }
  /// Pulls and handles tokens; true while the translator must call it again.
  virtual bool Step() = 0;

 protected:
  void* context() const { return context_; }

 private:
  void* context_ = nullptr;
};

}  // namespace ej
