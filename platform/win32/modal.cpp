// The real dialogs behind the modal seam on Windows: the system's message box. The
// colour, file and folder dialogs and the file manager's "show this file" come with
// the rest of the windowing part; until then they answer Cancel.
#include "platform/common/seam_backend.h"
#include "platform/win32/message_box.h"

namespace platform_detail {

ModalAnswer RealModal(const ModalRequest& request) {
  ModalAnswer answer;
  if (request.kind == ModalKind::MessageBox)
    answer.button = SystemMessageBox(request.text, request.caption, request.type);
  return answer;
}

}  // namespace platform_detail
