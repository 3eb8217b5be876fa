// Inside the windowing layer: what a window handle stands for, and the helpers the
// layer's files share. Only platform/*.cpp include this.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/win.h"

class QButtonGroup;
class QPainter;
class QScrollBar;
class QTimer;

// The platform layer's record of a window, freed once its widget is gone. Outside
// the layer a window is known only by its `handle`.
struct Window {
  HWND handle = nullptr;
  QPointer<QWidget> widget;    // a dialog's outer widget, or the control itself
  QWidget* client = nullptr;   // dialogs: the widget that holds the controls
  bool isDialog = false;
  bool alive = true;
  int id = 0;                  // controls: the template id
  ControlKind kind = ControlKind::Static;
  unsigned style = 0;          // controls: CS_*; dialogs: DS_*
  Window* parent = nullptr;    // controls: their dialog; dialogs: parent or owner
  std::vector<Window*> controls;   // dialogs: in template order
  std::vector<Window*> children;   // dialogs: child dialogs (pages)

  // dialogs
  DLGPROC proc = nullptr;
  const DialogTemplate* tmpl = nullptr;
  int baseX = 1, baseY = 1;    // dialog base units in pixels
  bool inExec = false, ended = false;
  INT_PTR result = 0;
  QButtonGroup* radios = nullptr;
  QScrollBar* vbar = nullptr;
  int scrollMin = 0, scrollMax = 100, scrollPos = 0, trackPos = 0;
  unsigned scrollPage = 0;
  std::map<UINT_PTR, QTimer*> timers;
  std::vector<ACCEL> accelerators;   // top-level dialogs: AddWindowAccelerators

  // controls
  std::wstring text;           // statics and links: the text as the program set it
  bool settingText = false;    // an edit's text is being set by program
  std::wstring mark;           // edits: why the field is marked (SetFieldMark), or empty
  bool programSelect = false;  // a list's selection is being changed by program
  int itemHeight = 0;          // owner-drawn list: the measured item height
};

struct Painter {
  QPainter* p = nullptr;
  COLORREF textColor = 0;
  int bkMode = 2;              // OPAQUE
  COLORREF bkColor = 0xFFFFFF;
};

struct Icon {
  QIcon icon;
};

namespace platform_detail {

Window* NewWindow(QWidget* widget, bool isDialog);
// Makes `window` (built by the caller) the live window of `widget`.
Window* Adopt(Window* window, QWidget* widget);
void MapWidget(QWidget* widget, Window* window);
// The window when `handle` still stands for a live one, else nullptr.
Window* Live(HWND handle);
inline HWND Handle(const Window* window) { return window ? window->handle : nullptr; }
Window* FromWidget(const QWidget* widget);
// Marks a window and everything inside it dead: no message reaches it afterwards.
void Kill(Window* window);

// Calls the dialog procedure; 0 when the dialog is gone or has none.
INT_PTR Deliver(Window* dialog, unsigned message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND from a control to its dialog.
void Notify(Window* control, unsigned code);
// WM_NOTIFY from a control to its dialog.
void NotifyHeader(Window* control, unsigned code);

Window* Control(HWND dialog, int id);
QString ToQ(const std::wstring& text);
std::wstring FromQ(const QString& text);
int MulDiv(int number, int numerator, int denominator);
LPARAM MakeLParam(int lo, int hi);

// Dialog surfaces: lay out the client and the scroll bar after a size change.
void LayoutDialog(Window* dialog);
QSize ClientSize(Window* window);

// Controls: applies a text set by program (no notifications).
void ApplyControlText(Window* control, const std::wstring& text);
// A link's text as rich text; `color`, when valid, overrides the link colour.
QString LinkMarkup(const std::wstring& text, const QColor& color = QColor());
QWidget* BuildControl(Window* dialog, const ControlTemplate& row, QWidget* parent, Window* control);
// Builds a control of the dialog from its row and adds it after the dialog's others:
// last in the tab order, lying under the controls before it.
Window* AddControl(Window* dialog, const ControlTemplate& row);
void MeasureListItems(Window* list);

}  // namespace platform_detail
