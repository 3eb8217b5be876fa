// The real dialogs behind the modal seam on Windows: the system's message box, colour,
// open-file and folder dialogs, and the file manager's "show this file"
// (common_dialogs.cpp). Owners are the program's windows, which are the system's.
#include "platform/common/seam_backend.h"
#include "platform/win32/common_dialogs.h"

namespace platform_detail {

ModalAnswer RealModal(const ModalRequest& request) {
  ModalAnswer answer;
  void* owner = request.owner;
  switch (request.kind) {
    case ModalKind::MessageBox:
      answer.button = sys::ShowMessageBox(owner, request.text, request.caption, request.type, request.buttons,
                                          request.okText, kFirstExtraButton);
      break;
    case ModalKind::ChooseColor: {
      uint32_t color = request.color;
      if (sys::PickColor(owner, request.caption, &color)) {
        answer.button = IDOK;
        answer.color = color;
      }
      break;
    }
    case ModalKind::OpenFile:
      if (sys::OpenFile(owner, request.caption, request.filter, request.defaultExtension, request.initialPath,
                        &answer.path))
        answer.button = IDOK;
      break;
    case ModalKind::BrowseFolder:
      if (sys::BrowseFolder(owner, request.caption, request.initialPath, &answer.path)) answer.button = IDOK;
      break;
    case ModalKind::Reveal:
      if (sys::Reveal(request.initialPath)) answer.button = IDOK;
      break;
  }
  return answer;
}

}  // namespace platform_detail
