// Headless Chromium driven through the DevTools protocol over a pipe
// (--remote-debugging-pipe: commands on the browser's descriptor 3,
// answers and events on its descriptor 4, each message JSON ending in a
// NUL), for tests that read back what a page shows and act on it as a
// person would: clicks and keys arrive as input events.
#pragma once

#include <string>

namespace vt7_test {

// Chromium from the bootstrap, or "".
std::string FindChromium();

class TBrowser {
 public:
  // Starts the browser with a window width x height and opens url in it;
  // Ready() tells whether that worked (and why not, in Problem()).
  TBrowser(const std::string& url, const std::string& profile_folder, int width = 1200,
           int height = 800);
  ~TBrowser();
  TBrowser(const TBrowser&) = delete;
  TBrowser& operator=(const TBrowser&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Problem() const { return problem_; }

  // The value of a script expression (awaited when a promise) as a string:
  // its text when a string, else its JSON. "error: ..." when it threw.
  std::string Evaluate(const std::string& expression);
  // A left click at a point of the viewport.
  void Click(double x, double y);
  // A key pressed and released: key ("Enter", "ArrowDown", "a"), code
  // ("Enter", "KeyA"), Windows key code; an editing command ("selectAll",
  // "copy", "paste") runs as the key's action when given.
  void Key(const std::string& key, const std::string& code, int key_code,
           const std::string& command = "");
  // Types text into what has the focus.
  void Type(const std::string& text);

 private:
  // Sends a command and waits for its answer (the whole message).
  std::string Call(const std::string& method, const std::string& params, bool in_page = true);
  bool ReadMessage(std::string& message);

  int pid_ = -1;
  int to_browser_ = -1;
  int from_browser_ = -1;
  int next_id_ = 0;
  std::string session_;
  std::string pending_;
  bool ready_ = false;
  std::string problem_;
};

// A JSON string of text (with its quotes).
std::string JsonQuoted(const std::string& text);

}  // namespace vt7_test
