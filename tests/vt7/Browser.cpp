/*
 * Drives a headless Chromium over two pipes with the DevTools protocol, so tests can run scripts
 * in a page and send it clicks and keys. The constructor forks the browser, creates a page target,
 * attaches a flattened session to it and then polls the page until it has loaded. Call writes each
 * command as NUL-terminated JSON with a rising id, then reads messages through ReadMessage until
 * the answer with that id arrives; other messages are dropped. Evaluate, Click, Key and Type are
 * built on Call with the session, and answers are read by searching for substrings rather than by
 * parsing them as JSON.
 */
#include "Browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace vt7_test {

namespace {

// The limit applies to each poll: if the browser sends no bytes for 60 s, ReadMessage fails and
// Call returns "".
constexpr int kAnswerMilliseconds = 60000;

// The JSON string value that starts at text[at] (its opening quote), with
// its escapes read; at moves past it.
std::string JsonString(const std::string& text, size_t& at) {
  std::string out;
  // Encodes a code point as UTF-8, for example 0xE9 as 0xC3 0xA9.
  auto put = [&](uint32_t c) {
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  };
  // Starts after the opening quote; an escaped quote never ends the loop, because each escape
  // consumes its next character in the body.
  for (++at; at < text.size() && text[at] != '"'; ++at) {
    if (text[at] != '\\') {
      out.push_back(text[at]);
      continue;
    }
    const char e = text[++at];
    switch (e) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'u': {
        uint32_t c = uint32_t(std::stoul(text.substr(at + 1, 4), nullptr, 16));
        at += 4;
        if (c >= 0xD800 && c < 0xDC00 && text.compare(at + 1, 2, "\\u") == 0) {
          const uint32_t low = uint32_t(std::stoul(text.substr(at + 3, 4), nullptr, 16));
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          at += 6;
        }
        put(c);
        break;
      }
      default:
        out.push_back(e);
    }
  }
  ++at;
  return out;
}

// The string after `"name":` in a message, or "".
std::string Field(const std::string& message, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  size_t at = message.find(key);
  if (at == std::string::npos) return "";
  // Steps back onto the key's opening quote of the value, because JsonString expects text[at] to
  // be that quote. Only the first match counts, and only one written with no space after the
  // colon.
  at += key.size() - 1;
  return JsonString(message, at);
}

}  // namespace

std::string FindChromium() {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  // Each name is sought through every PATH folder before the next name is tried.
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
    size_t start = 0;
    // The `<=` makes sure the segment after the last colon is checked too.
    while (start <= dirs.size()) {
      size_t colon = dirs.find(':', start);
      if (colon == std::string::npos) colon = dirs.size();
      const std::string candidate = dirs.substr(start, colon - start) + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      start = colon + 1;
    }
  }
  return "";
}

std::string JsonQuoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

TBrowser::TBrowser(const std::string& url, const std::string& profile_folder, int width,
                   int height) {
  const std::string chromium = FindChromium();
  if (chromium.empty()) {
    problem_ = "chromium cannot be found (scripts/bootstrap installs it)";
    return;
  }
  int commands[2], answers[2];
  if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) {
    problem_ = "no pipes";
    return;
  }
  const std::vector<std::string> args = {
      chromium,
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--hide-scrollbars",
      "--remote-debugging-pipe",
      "--window-size=" + std::to_string(width) + "," + std::to_string(height),
      "--user-data-dir=" + profile_folder,
      "about:blank"};
  pid_ = fork();
  if (pid_ == 0) {
    // The browser reads commands on 3 and answers on 4.
    const int in = dup(commands[0]), out = dup(answers[1]);
    dup2(in, 3);
    dup2(out, 4);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(chromium.c_str(), argv.data());
    // If exec fails, the child exits at once; the parent then reads end-of-file, so the first Call
    // returns "" and the problem becomes "no page: ".
    _exit(127);
  }
  // Closing the child's ends lets a read see end-of-file once the browser exits.
  close(commands[0]);
  close(answers[1]);
  to_browser_ = commands[1];
  from_browser_ = answers[0];
  const std::string target =
      Call("Target.createTarget", "{\"url\":" + JsonQuoted(url) + "}", false);
  const std::string target_id = Field(target, "targetId");
  if (target_id.empty()) {
    problem_ = "no page: " + target;
    return;
  }
  const std::string attached =
      Call("Target.attachToTarget", "{\"targetId\":\"" + target_id + "\",\"flatten\":true}", false);
  session_ = Field(attached, "sessionId");
  if (session_.empty()) {
    problem_ = "not attached: " + attached;
    return;
  }
  // Up to 600 × 50 ms, about 30 s, plus the time the calls take.
  for (int tries = 0; tries < 600; ++tries) {
    // The new page starts as an empty document that is complete at once.
    if (Evaluate("location.href + ' ' + document.readyState") == url + " complete") {
      // One frame laid out and painted.
      Evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(''))))");
      ready_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  problem_ = "the page did not load";
}

TBrowser::~TBrowser() {
  if (to_browser_ >= 0) close(to_browser_);  // the browser ends when its pipe closes
  if (from_browser_ >= 0) close(from_browser_);
  if (pid_ > 0) {
    // Allows 100 × 50 ms, about 5 s, for the browser to exit by itself before it is killed and
    // reaped.
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool TBrowser::ReadMessage(std::string& message) {
  for (;;) {
    // pending_ may hold several messages or part of one; only the earliest complete message is
    // taken, and the rest stays for later calls.
    const size_t end = pending_.find('\0');
    if (end != std::string::npos) {
      message = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    pollfd p{from_browser_, POLLIN, 0};
    if (poll(&p, 1, kAnswerMilliseconds) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(from_browser_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, size_t(n));
  }
}

std::string TBrowser::Call(const std::string& method, const std::string& params, bool in_page) {
  if (to_browser_ < 0) return "";
  // Ids start at 1 and rise with each call.
  const int id = ++next_id_;
  std::string command =
      "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
  // The session is added only once one exists, so the constructor's first two calls go without
  // one.
  if (in_page && !session_.empty()) command += ",\"sessionId\":\"" + session_ + "\"";
  command += "}";
  command.push_back('\0');
  // Repeats until every byte, including the NUL, is written, since a write may be partial.
  for (size_t done = 0; done < command.size();) {
    const ssize_t n = write(to_browser_, command.data() + done, command.size() - done);
    if (n <= 0) return "";
    done += size_t(n);
  }
  // The trailing comma keeps id 7 from matching 70. This relies on the browser writing "id" first
  // with no spaces; events have no id and are skipped.
  const std::string answer = "{\"id\":" + std::to_string(id) + ",";
  std::string message;
  while (ReadMessage(message))
    if (message.rfind(answer, 0) == 0) return message;
  return "";
}

std::string TBrowser::Evaluate(const std::string& expression) {
  const std::string answer =
      Call("Runtime.evaluate", "{\"expression\":" + JsonQuoted(expression) +
                                   ",\"awaitPromise\":true,\"returnByValue\":true,"
                                   "\"userGesture\":true}");
  if (answer.find("\"exceptionDetails\"") != std::string::npos)
    return "error: " + Field(answer, "description");
  // A string result is decoded from the "value" that follows its type.
  const size_t type = answer.find("\"type\":\"string\"");
  if (type != std::string::npos) return Field(answer.substr(type), "value");
  const size_t value = answer.find("\"value\":");
  if (value == std::string::npos) return "";
  const size_t end = answer.find_first_of(",}", value);
  // Skips the 8 characters of `"value":` and returns the text up to the next comma or closing
  // brace; for a number result of 42 this gives "42".
  return answer.substr(value + 8, end - value - 8);
}

void TBrowser::Click(double x, double y) {
  const std::string at = "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                         ",\"button\":\"left\",\"clickCount\":1";
  // The pointer is moved before the press and release at the same point.
  Call("Input.dispatchMouseEvent", "{\"type\":\"mouseMoved\"," + at + "}");
  Call("Input.dispatchMouseEvent", "{\"type\":\"mousePressed\"," + at + "}");
  Call("Input.dispatchMouseEvent", "{\"type\":\"mouseReleased\"," + at + "}");
}

void TBrowser::Key(const std::string& key, const std::string& code, int key_code,
                   const std::string& command) {
  std::string event = "\"key\":" + JsonQuoted(key) + ",\"code\":" + JsonQuoted(code) +
                      ",\"windowsVirtualKeyCode\":" + std::to_string(key_code);
  // A command becomes the key's action; otherwise a single character carries text so that it is
  // typed.
  if (!command.empty())
    event += ",\"commands\":[" + JsonQuoted(command) + "]";
  else if (key.size() == 1)
    event += ",\"text\":" + JsonQuoted(key);
  else if (key == "Enter")
    event += ",\"text\":\"\\r\"";  // buttons act on the character Enter brings
  Call("Input.dispatchKeyEvent", "{\"type\":\"keyDown\"," + event + "}");
  Call("Input.dispatchKeyEvent", "{\"type\":\"keyUp\"," + event + "}");
}

void TBrowser::Type(const std::string& text) {
  // Inserts the text directly, with no key events.
  Call("Input.insertText", "{\"text\":" + JsonQuoted(text) + "}");
}

}  // namespace vt7_test
