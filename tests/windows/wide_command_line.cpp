// Runs the Windows front end with UTF-16 command lines, as Windows hands them
// to a program: non-ASCII words, and words holding a lone surrogate, which
// no UTF-8 text can hold. Its output into a pipe must be the bytes the Linux
// front end writes.
//
//   wide_command_line VESK_EXE
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// What one run of the program left behind: its exit status and the raw bytes of both streams, with
// 999 as the status when it could not be started.
struct Outcome {
  DWORD status = 0;
  std::string out;
  std::string err;
};

// Reads until ReadFile fails or gives nothing, which happens once every write handle to the pipe
// is closed. The caller must therefore close its own write ends first, or this waits forever.
// Bytes are appended by count, so none is translated or cut at a null.
std::string read_all(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) text.append(buffer, got);
  return text;
}

// Standard error is read after standard output; both are small.
Outcome run(const std::wstring& program, const std::wstring& arguments) {
  // TRUE makes all four pipe handles inheritable; the read ends are then taken back, so that the
  // child receives only the write ends.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
  ::CreatePipe(&out_read, &out_write, &inherit, 0);
  ::CreatePipe(&err_read, &err_write, &inherit, 0);
  ::SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  // The quotes keep a program path with spaces as one word. The arguments follow as they are, so a
  // row must do its own quoting. CreateProcessW may write into this buffer, hence a mutable
  // string.
  std::wstring command_line = L"\"" + program + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  Outcome outcome;
  if (::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process) == 0) {
    outcome.status = 999;
    return outcome;
  }
  ::CloseHandle(out_write);
  ::CloseHandle(err_write);
  // Both pipes are drained before the wait, because a child blocked on a full pipe would not exit.
  outcome.out = read_all(out_read);
  outcome.err = read_all(err_read);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::GetExitCodeProcess(process.hProcess, &outcome.status);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  ::CloseHandle(out_read);
  ::CloseHandle(err_read);
  return outcome;
}

struct Case {
  const wchar_t* arguments;
  const wchar_t* complete;  // VESK_COMPLETE, read from the wide environment; null for unset
  DWORD status;
  std::string_view out;  // exactly
  std::string_view err;  // contained
  const char* what;
};

// The pair D83D DE00 is U+1F600, four bytes F0 9F 98 80. A lone D800 is encoded by itself as ED A0
// 80, which is not valid UTF-8 and so appears escaped.
const Case cases[] = {
    {L"send h\u00e9llo \u65e5\u672c", nullptr, 0,
     "Send { target: \"h\xC3\xA9llo\", from: Some(\"\xE6\x97\xA5\xE6\x9C\xAC\"), reply_to: None, deferred: false }\n",
     "", "non-ASCII words become UTF-8 text"},
    {L"send \xD83D\xDE00", nullptr, 0,
     "Send { target: \"\xF0\x9F\x98\x80\", from: None, reply_to: None, deferred: false }\n", "",
     "a surrogate pair is one character"},
    {L"setup caf\u00e9\xD800", nullptr, 2, "",
     "error: invalid UTF-8 in value 'caf\xC3\xA9\\xed\\xa0\\x80' for '<ID>'\n\nUsage: vesk setup <ID> [MODE]\n",
     "a lone surrogate where text is expected is refused as on Linux, and usage names the program vesk"},
    {L"new-alarm me 5m --message-file caf\u00e9\xDC00", nullptr, 0,
     "NewAlarm { self_id: \"me\", time_spec: \"5m\", message_file: Some(\"caf\xC3\xA9\\xed\\xb0\\x80\"), message: [] "
     "}\n",
     "", "a lone surrogate in a path is kept, and rendered escaped as bytes that are not text"},
    {L"--version", nullptr, 0, "vesk 1.11.19\n", "", "the version, into a pipe byte for byte"},
    {L"--version", L"", 0, "vesk 1.11.19\n", "", "VESK_COMPLETE set to nothing is unset: the line is parsed"},
    {L"new-alarm --message-file=ca", L"fish", 0, "files\t--message-file=\n", "", "VESK_COMPLETE asks for completions"},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: wide_command_line VESK_EXE\n", stderr);
    return 2;
  }
  int failures = 0;
  // A null `complete` deletes the variable, so one row's setting does not reach the next.
  for (const Case& c : cases) {
    ::SetEnvironmentVariableW(L"VESK_COMPLETE", c.complete);  // inherited by the program run
    const Outcome outcome = run(argv[1], c.arguments);
    // An empty `err` is found in any text, so such a row puts no condition on standard error.
    const bool passed =
        outcome.status == c.status && outcome.out == c.out && outcome.err.find(c.err) != std::string::npos;
    std::printf("%s %s\n", passed ? "ok  " : "FAIL", c.what);
    if (!passed) {
      std::printf("  status %lu (expected %lu)\n  stdout: [%s]\n  stderr: [%s]\n", outcome.status, c.status,
                  outcome.out.c_str(), outcome.err.c_str());
      ++failures;
    }
  }
  // 1 means at least one row failed; 2 is kept for wrong usage.
  return failures == 0 ? 0 : 1;
}
