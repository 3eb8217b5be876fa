// The modal seam: one replaceable handler in front of the backend's real dialogs, the
// scripted handler of the tests, and the message box calls that go through it.
#include "platform/common/seam_backend.h"
#include "platform/seam.h"
#include "platform/test_hooks.h"

namespace {

ModalHandler& CurrentHandler() {
  static ModalHandler handler;
  return handler;
}

}  // namespace

ModalHandler SetModalHandler(ModalHandler handler) {
  ModalHandler old = std::move(CurrentHandler());
  CurrentHandler() = std::move(handler);
  return old;
}

ModalAnswer RunModal(const ModalRequest& request) {
  ModalHandler handler = CurrentHandler();   // a copy: the handler may replace itself
  return handler ? handler(request) : platform_detail::RealModal(request);
}

ScopedModalScript::ScopedModalScript(ModalScript& script) {
  previous_ = SetModalHandler([&script](const ModalRequest& request) {
    script.asked.push_back(request);
    if (script.onAsk) script.onAsk(request);
    ModalAnswer answer;
    if (request.kind == ModalKind::Reveal) {
      answer.button = script.noFileManager ? IDCANCEL : IDOK;
      return answer;
    }
    if (script.answers.empty()) {
      ++script.unexpected;
      answer.button = IDCANCEL;
      return answer;
    }
    answer = script.answers.front();
    script.answers.pop_front();
    return answer;
  });
}

ScopedModalScript::~ScopedModalScript() { SetModalHandler(std::move(previous_)); }

int MessageBoxW(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type) {
  return MessageBoxW(owner, text, caption, type, {});
}

int MessageBoxW(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type,
                const std::vector<std::wstring>& buttons, const std::wstring& okText) {
  ModalRequest request;
  request.kind = ModalKind::MessageBox;
  request.owner = owner;
  request.text = text;
  request.caption = caption;
  request.type = type;
  request.buttons = buttons;
  request.okText = okText;
  return RunModal(request).button;
}
