// Reading the inputs of a run, on the calling thread or with plain texts
// read ahead on a second one.
#include <pthread.h>

#include <condition_variable>
#include <csignal>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "Corpus_input.h"
#include "environment/Mykpsmall.h"

namespace vt7 {

namespace {

bool Stopping() { return Mykpsmall::panic_mode.load() != Mykpsmall::panic_no_panic; }

// Reports what became of a text; whether it was read.
bool Report(const TInputFile& input, bool read, bool skipped, const std::u16string& problem,
            const std::u16string& warning, const TProblemSink& problems) {
  if (!warning.empty()) problems.warning(input.name + u": " + warning);
  if (read) return true;
  if (skipped)
    problems.warning(input.name + u": " + problem);
  else
    problems.error(input.name + u": " + problem);
  return false;
}

// Reads input i on this thread.
bool ReadHere(const std::vector<TInputFile>& inputs, size_t i, TTextReader& reader,
              const TChunkHandler& handle, const TProblemSink& problems,
              const TAroundText& around) {
  const TInputFile& input = inputs[i];
  if (around) around(input, reader, true);
  std::u16string problem;
  bool skipped = false;
  const bool read = reader.Read(input, int32_t(i), handle, problem, skipped);
  Report(input, read, skipped, problem, reader.warning(), problems);
  if (around) around(input, reader, false);
  return read;
}

// What the reading thread tells the taking one, in order.
struct TReadEvent {
  enum class TKind : uint8_t {
    kStart,     // a text begins
    kChunk,     // one of its chunks
    kEnd,       // it ended; read, or the problem
    kHandOver,  // a text for the taking thread to read, while this one waits
    kFailure,   // an exception on the reading thread
    kDone,
  } kind = TKind::kDone;
  size_t input = 0;
  TTextChunk chunk;
  std::unique_ptr<TSegmentedText> text;
  bool read = false;
  bool skipped = false;
  std::u16string problem;
  std::u16string warning;
  std::exception_ptr failure;
};

// Plain texts read, decoded and segmented on a thread of its own, at most
// kBuffers chunks ahead of the thread that takes them. Stop signals go to
// the reading thread while it runs, so that a read or open waiting on a
// pipe ends with the stop request.
class TReadAhead final : public TChunkQueue {
 public:
  static constexpr int kBuffers = 3;

  TReadAhead(const std::vector<TInputFile>& inputs, const TCorpusOptions& options)
      : inputs_(inputs), reader_(options) {
    reader_.SendTo(this);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, &saved_mask_);
    thread_ = std::thread([this, stops] {
      pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
      Run();
    });
  }

  ~TReadAhead() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
      cancelled_flag_.store(true);
    }
    changed_.notify_all();
    thread_.join();
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
  }

  // The next event; waits for it.
  TReadEvent Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !events_.empty(); });
    TReadEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
  }
  // A chunk's buffer, done with.
  void Recycle(std::unique_ptr<TSegmentedText> text) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      free_.push_back(std::move(text));
    }
    changed_.notify_all();
  }
  // After a text handed over was read.
  void Resume() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      resumed_ = true;
    }
    changed_.notify_all();
  }
  const TTextReader& reader() const { return reader_; }

  std::unique_ptr<TSegmentedText> Spare() override {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !free_.empty() || created_ < kBuffers || cancelled_; });
    if (free_.empty()) {
      ++created_;
      return std::make_unique<TSegmentedText>();
    }
    std::unique_ptr<TSegmentedText> text = std::move(free_.back());
    free_.pop_back();
    return text;
  }
  void Push(const TTextChunk& chunk, std::unique_ptr<TSegmentedText> text) override {
    TReadEvent event;
    event.kind = TReadEvent::TKind::kChunk;
    event.chunk = chunk;
    event.text = std::move(text);
    Post(std::move(event));
  }
  bool Cancelled() const override { return cancelled_flag_.load(); }

 private:
  void Run() {
    try {
      for (size_t i = 0; i < inputs_.size() && !reader_.Halted(); ++i) {
        TReadEvent start;
        start.input = i;
        if (inputs_[i].kind != TTextKind::kPlain) {
          start.kind = TReadEvent::TKind::kHandOver;
          Post(std::move(start));
          std::unique_lock<std::mutex> lock(mutex_);
          changed_.wait(lock, [&] { return resumed_ || cancelled_; });
          resumed_ = false;
          continue;
        }
        start.kind = TReadEvent::TKind::kStart;
        Post(std::move(start));
        TReadEvent end;
        end.kind = TReadEvent::TKind::kEnd;
        end.input = i;
        end.read = reader_.Read(inputs_[i], int32_t(i), nowhere_, end.problem, end.skipped);
        end.warning = reader_.warning();
        Post(std::move(end));
      }
    } catch (...) {
      TReadEvent failure;
      failure.kind = TReadEvent::TKind::kFailure;
      failure.failure = std::current_exception();
      Post(std::move(failure));
    }
    Post(TReadEvent{});
  }

  void Post(TReadEvent event) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      events_.push_back(std::move(event));
    }
    changed_.notify_all();
  }

  const std::vector<TInputFile>& inputs_;
  TTextReader reader_;
  const TChunkHandler nowhere_;  // chunks go to the queue
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TReadEvent> events_;
  std::vector<std::unique_ptr<TSegmentedText>> free_;
  int created_ = 0;
  bool resumed_ = false;
  bool cancelled_ = false;
  std::atomic<bool> cancelled_flag_{false};
  sigset_t saved_mask_{};
  std::thread thread_;  // last: started once the rest is built
};

int64_t ReadAhead(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                  const TChunkHandler& handle, const TProblemSink& problems,
                  const TAroundText& around) {
  TTextReader here(options);  // for the texts handed over
  TReadAhead ahead(inputs, options);
  int64_t read = 0;
  for (;;) {
    TReadEvent event = ahead.Next();
    const TInputFile& input = inputs[event.input];
    switch (event.kind) {
      case TReadEvent::TKind::kStart:
        if (Stopping()) return read;
        if (around) around(input, ahead.reader(), true);
        break;
      case TReadEvent::TKind::kChunk:
        if (!Stopping()) handle(event.chunk);
        ahead.Recycle(std::move(event.text));
        Mykpsmall::MyYieldProcess();
        break;
      case TReadEvent::TKind::kEnd:
        read += Report(input, event.read, event.skipped, event.problem, event.warning, problems);
        if (around) around(input, ahead.reader(), false);
        break;
      case TReadEvent::TKind::kHandOver:
        if (Stopping()) return read;
        read += ReadHere(inputs, event.input, here, handle, problems, around);
        ahead.Resume();
        break;
      case TReadEvent::TKind::kFailure:
        std::rethrow_exception(event.failure);
      case TReadEvent::TKind::kDone:
        return read;
    }
  }
}

}  // namespace

int64_t ReadInputs(const std::vector<TInputFile>& inputs, const TCorpusOptions& options,
                   const TChunkHandler& handle, const TProblemSink& problems,
                   const TAroundText& around) {
  if (options.jobs > 1 && !inputs.empty())
    return ReadAhead(inputs, options, handle, problems, around);
  TTextReader reader(options);
  int64_t read = 0;
  for (size_t i = 0; i < inputs.size() && !Stopping(); ++i)
    read += ReadHere(inputs, i, reader, handle, problems, around);
  return read;
}

}  // namespace vt7
