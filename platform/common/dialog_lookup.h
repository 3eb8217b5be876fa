// Where both backends find a dialog's control table: a table a test registered
// (RegisterDialogTemplateForTests) wins over res/'s with the same id. Not part of
// the platform API.
#pragma once

#include "platform/win.h"

namespace platform_detail {

// nullptr for an id neither a test nor res/ knows.
const DialogTemplate* LookupDialogTemplate(int id);

}  // namespace platform_detail
