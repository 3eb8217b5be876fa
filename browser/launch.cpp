#include "browser/launch.h"

#include <vector>

#include "browser/host.h"

#include "platform/system.h"
#include "platform/win.h"
#include "theme/globals.h"

bool IsQuotableOnCommandLine(const std::wstring& path) {
  if (path.find(L'"') != std::wstring::npos) return false;
  return path.empty() || path.back() != L'\\';
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring BrowserCommandLine(const std::wstring& arguments) {
  return Quoted(BrowserExePath) + L" " + arguments;
}

bool StartBrowser(const std::wstring& commandLine, size_t buffer, const wchar_t* tooLong,
                  const wchar_t* failure, WatchedProcess* watched) {
  if (Utf16Length(commandLine) >= buffer) {
    MessageBoxW(nullptr, tooLong, kToolCaption, MB_OK);
    return false;
  }
  const bool started = watched ? (*watched = StartWatchedProcess(commandLine)) != 0
                               : CreateProcessW(commandLine);
  if (!started) {
    ReportSystemError(failure);
    return false;
  }
  return true;
}

std::wstring BrowserEndText(WatchedProcess process, int status) {
  std::wstring text;
  if (status != 0) text += L"\r\n浏览器的退出状态：" + std::to_wstring(status) + L"。";
  const std::wstring message = BrowserMessage(ProcessOutputTail(process));
  if (!message.empty()) text += L"\r\n\r\n浏览器的消息：\r\n" + message;
  return text;
}

std::wstring BrowserMessage(const std::string& output, size_t count) {
  std::vector<std::string> all, own;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    all.push_back(line);
    // Chromium's log lines: "[pid:tid:time:ERROR:file.cc(line)] message". Its zygote's
    // complaints about a closed pipe follow every failure and say nothing.
    const size_t close = line.find("] ");
    if (line[0] == '[' && close != std::string::npos && line.find(":ERROR:") < close) {
      if (line.find("zygote") > close) own.push_back(line.substr(close + 2));
    } else if (line.rfind("Corvid:", 0) == 0) {
      own.push_back(line);
    }
  }
  const std::vector<std::string>& chosen = own.empty() ? all : own;
  std::wstring text;
  for (size_t i = chosen.size() > count ? chosen.size() - count : 0; i < chosen.size(); ++i) {
    if (!text.empty()) text += L"\r\n";
    text += Utf8ToWide(chosen[i].size() > 300 ? chosen[i].substr(0, 300) + "…" : chosen[i]);
  }
  return text;
}
