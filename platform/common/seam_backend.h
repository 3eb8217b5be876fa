// What each backend gives the modal seam (platform/common/seam.cpp): the real
// dialogs a person answers. Not part of the platform API.
#pragma once

#include "platform/seam.h"

namespace platform_detail {

ModalAnswer RealModal(const ModalRequest& request);

}  // namespace platform_detail
