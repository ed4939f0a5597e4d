// Next Question / Answer in the native window of answerbook.exe, clicked
// from outside the program as the student's click reaches it, under Wine on
// the benchmark's own display (make bench runs it, see wine_figures.cpp):
//
//   win32_question_clicks <answerbook.exe> <clicks>
//
// For each text, 1 MiB as one paragraph and 1 MiB in lines, it starts the
// program twice, answers the start-up boxes of both (home user, a student
// of its own, assignment 1), puts the text into the question box of one
// and clicks Next Question / Answer in both, turn and turn about: the full
// box keeps its text and grows by a line a click, as it does for a
// student; the other box is emptied before each click. A click is timed
// from the button's WM_COMMAND until its handler has returned and the
// window has repainted what the click changed. The exam has eight lines, so
// no more than seven clicks. Prints one line per text:
//
//   <text> <median ms, full box> <median ms, empty box> <clicks>
//
// and exits with 1, saying why, when it could not measure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT kWaitMs = 60000;
constexpr int kMostClicks = 7;
constexpr std::size_t kMiB = 1024 * 1024;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// A message to a window of the program that returns once the program has
// handled it, or fails when the program does not within the time.
LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kWaitMs, &result) == 0) {
    const DWORD error = GetLastError();
    throw Failure(error == ERROR_TIMEOUT
                      ? "answerbook.exe did not handle message " + std::to_string(message) + " within a minute"
                      : "message " + std::to_string(message) + " did not reach answerbook.exe: error " +
                            std::to_string(error));
  }
  return static_cast<LRESULT>(result);
}

std::wstring textOf(HWND window) {
  const auto length = static_cast<std::size_t>(send(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  send(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return text;
}

std::wstring classOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return lower(name);
}

std::vector<HWND> visibleWindowsOf(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{process, {}};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s.process && IsWindowVisible(window)) s.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> childrenOf(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM context) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// What a click on a button delivers to the window that holds it.
void click(HWND button) {
  send(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Has the window paint now whatever the last message left to repaint.
void repaint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

double nowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / ticksPerMs;
}

// The program, started and ended by this run.
class Program {
 public:
  explicit Program(const std::wstring& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info_)) {
      throw Failure("cannot start " + narrow(path));
    }
  }
  ~Program() {
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, kWaitMs);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  DWORD id() const { return info_.dwProcessId; }
  bool ended() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }

  // Every window the program shows besides `main`: a message box in the
  // middle of the clicks means that they measured the wrong thing.
  void checkNothingBut(HWND main) const {
    for (HWND window : visibleWindowsOf(id())) {
      if (window == main) continue;
      std::wstring texts;
      for (HWND child : childrenOf(window)) texts += L" \"" + textOf(child) + L"\"";
      throw Failure("answerbook.exe showed a box:" + narrow(texts));
    }
  }

 private:
  PROCESS_INFORMATION info_{};
};

struct StartUpAnswer {
  const wchar_t* promptStart;
  std::wstring answer;
};

// The answers of one student: home user, assignment 1.
std::vector<StartUpAnswer> answersOf(const std::wstring& name, const std::wstring& initials) {
  return {
      {L"Enter 1 for home user", L"1"},
      {L"Your full name", name},
      {L"Your initials", initials},
      {L"Assignment Number", L"1"},
  };
}

// An input box on the screen: its prompt's answer, its text field and its
// OK button; false when `window` is none.
bool readInputBox(HWND window, const std::vector<StartUpAnswer>& answers, const StartUpAnswer*& answer, HWND& edit,
                  HWND& ok) {
  answer = nullptr;
  edit = ok = nullptr;
  for (HWND child : childrenOf(window)) {
    const std::wstring kind = classOf(child);
    const std::wstring text = textOf(child);
    if (kind.find(L"edit") != std::wstring::npos) edit = child;
    if (kind == L"button" && text == L"OK") ok = child;
    for (const StartUpAnswer& a : answers) {
      if (text.rfind(a.promptStart, 0) == 0) answer = &a;
    }
  }
  return answer != nullptr && edit != nullptr && ok != nullptr;
}

// Answers the start-up boxes as they come; the main window once it shows.
HWND answerStartUp(const Program& program, const std::vector<StartUpAnswer>& answers) {
  const double deadline = nowMs() + kWaitMs;
  while (nowMs() < deadline) {
    if (program.ended()) throw Failure("answerbook.exe ended during its start-up");
    for (HWND window : visibleWindowsOf(program.id())) {
      if (textOf(window) == L"Form1") return window;
      const StartUpAnswer* answer;
      HWND edit, ok;
      if (!readInputBox(window, answers, answer, edit, ok)) continue;
      send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer->answer.c_str()));
      click(ok);
      // The same box still asking the same question would be answered twice.
      const StartUpAnswer* next = answer;
      while (IsWindow(window) && IsWindowVisible(window) && readInputBox(window, answers, next, edit, ok) &&
             next == answer) {
        if (nowMs() > deadline) throw Failure("the box asking \"" + narrow(answer->promptStart) + "\" stayed");
        Sleep(5);
      }
    }
    Sleep(5);
  }
  throw Failure("answerbook.exe showed no window Form1 within a minute");
}

struct MainWindow {
  HWND window;
  HWND questionBox;
  HWND nextQuestion;
};

// The question box is the larger of the two multi-line boxes on the left.
MainWindow findControls(HWND window) {
  MainWindow found{window, nullptr, nullptr};
  long bestArea = 0, bestLeft = 0;
  for (HWND child : childrenOf(window)) {
    const std::wstring kind = classOf(child);
    if (kind == L"button" && textOf(child) == L"Next Question / Answer") found.nextQuestion = child;
    if (kind.find(L"edit") == std::wstring::npos || (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) == 0) continue;
    RECT r;
    GetWindowRect(child, &r);
    const long area = (r.right - r.left) * (r.bottom - r.top);
    if (area > bestArea * 11 / 10 || (area * 11 / 10 >= bestArea && r.left < bestLeft)) {
      bestArea = area;
      bestLeft = r.left;
      found.questionBox = child;
    }
  }
  if (found.questionBox == nullptr) throw Failure("Form1 has no multi-line box");
  if (found.nextQuestion == nullptr) throw Failure("Form1 has no button \"Next Question / Answer\"");
  return found;
}

std::wstring repeated(const std::wstring& unit, std::size_t size) {
  std::wstring text;
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

// Puts `text` into the box as the program's own commands do, bypassing what
// the window does to typed and pasted text. In parts of 1 KiB, each
// appended to the last, with the box's drawing off meanwhile: Wine carries
// no more than a few hundred kilobytes in one message to another process,
// and its EDIT control lays out a long paragraph inserted at once in a time
// that grows faster than its length (64 KiB, 8 s).
void setText(HWND box, const std::wstring& text) {
  constexpr std::size_t kPart = 1024;
  send(box, WM_SETREDRAW, FALSE, 0);
  send(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  for (std::size_t at = 0; at < text.size(); at += kPart) {
    const std::wstring part = text.substr(at, kPart);
    send(box, EM_SETSEL, at, at);
    send(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(part.c_str()));
  }
  send(box, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(box, nullptr, TRUE);
  const auto length = static_cast<std::size_t>(send(box, WM_GETTEXTLENGTH, 0, 0));
  if (length < text.size()) {
    throw Failure("the question box took " + std::to_string(length) + " of " + std::to_string(text.size()) +
                  " characters");
  }
}

// One click of Next Question / Answer, timed; the box must have grown.
double clickOnce(const Program& program, const MainWindow& form) {
  repaint(form.window);
  const auto before = static_cast<std::size_t>(send(form.questionBox, WM_GETTEXTLENGTH, 0, 0));
  const double start = nowMs();
  click(form.nextQuestion);
  repaint(form.window);
  const double ms = nowMs() - start;
  program.checkNothingBut(form.window);
  if (static_cast<std::size_t>(send(form.questionBox, WM_GETTEXTLENGTH, 0, 0)) <= before) {
    throw Failure("Next Question / Answer added nothing to the question box");
  }
  return ms;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 3) {
    std::fprintf(stderr, "usage: win32_question_clicks <answerbook.exe> <clicks>\n");
    return 2;
  }
  const std::wstring program = argv[1];
  const int clicks = std::clamp(_wtoi(argv[2]), 1, kMostClicks);

  // An exam line as the script has them, one long line that ends in two
  // blanks, and a response of a few lines, as the Linux figures use.
  const std::wstring examLine =
      L"Copy problem C3 from the test site into the answer box, solve it, and record your answer with "
      L"Enter Response before you go on to the next problem.  ";
  const std::wstring response =
      L"I copied the problem and worked it on paper; the graph is in my notebook.\r\n"
      L"The slope is 3/4, so the line through (2, 5) is y = 0.75 x + 3.5.\r\n"
      L"I first forgot to divide by the change in x and corrected it when the units did not match.\r\n";
  const std::pair<const char*, std::wstring> texts[] = {
      {"paragraph", repeated(examLine, kMiB)},
      {"lines", repeated(response, kMiB)},
  };

  try {
    for (const auto& [name, text] : texts) {
      Program full(program), empty(program);
      const MainWindow fullForm = findControls(answerStartUp(full, answersOf(L"Full Box", L"FBX")));
      const MainWindow emptyForm = findControls(answerStartUp(empty, answersOf(L"Empty Box", L"EBX")));
      setText(fullForm.questionBox, text);
      std::vector<double> fullMs, emptyMs;
      for (int i = 0; i < clicks; ++i) {
        fullMs.push_back(clickOnce(full, fullForm));
        setText(emptyForm.questionBox, L"");
        emptyMs.push_back(clickOnce(empty, emptyForm));
      }
      std::printf("%s %.3f %.3f %d\n", name, median(fullMs), median(emptyMs), clicks);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "win32_question_clicks: %s\n", e.what());
    return 1;
  }
  return 0;
}
