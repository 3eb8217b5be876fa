// The controls of a dialog: building them from their table rows, their notifications,
// and the calls for buttons, drop-down lists and owner-drawn list boxes.
#include <algorithm>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QValidator>
#include <QWheelEvent>

#include "platform/qt/window_internal.h"

using namespace platform_detail;

namespace {

// A closed drop-down list turns its selection with the wheel only while it has the
// focus; otherwise the wheel belongs to the page underneath.
class DropList : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (!hasFocus()) {
      event->ignore();
      return;
    }
    QComboBox::wheelEvent(event);
  }
};

// A digits-only edit: what the user adds must be digits (typed, pasted or composed),
// while deleting is always allowed, even around other characters that the program
// put there.
class DigitsValidator : public QValidator {
 public:
  DigitsValidator(Window* w, QLineEdit* edit) : QValidator(edit), win_(w) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
  }

  State validate(QString& input, int&) const override {
    if (win_->settingText) return Acceptable;   // the program sets what it likes
    // The characters other than digits must be ones that were there before.
    QString before = OtherThanDigits(accepted_), after = OtherThanDigits(input);
    int i = 0;
    for (QChar c : before)
      if (i < after.size() && after[i] == c) ++i;
    return i == after.size() ? Acceptable : Invalid;
  }

 private:
  static QString OtherThanDigits(const QString& text) {
    QString out;
    for (QChar c : text)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) out += c;
    return out;
  }
  Window* win_;
  QString accepted_;
};

// An edit tells its dialog when it loses the keyboard focus (EN_KILLFOCUS).
class FocusLossNotifier : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut)
      if (Window* control = FromWidget(static_cast<QWidget*>(watched))) Notify(control, EN_KILLFOCUS);
    return false;
  }
};

// A push button with the focus is the one Enter presses, as in a Windows dialog;
// elsewhere Enter goes to the dialog, which presses its declared default button.
class DialogButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// A radio button keeps the tab stop its table row gives it. (Qt would leave only the
// focused button of an exclusive group in the tab chain; on Windows every radio button
// with a tab stop is one.)
class RadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QRadioButton::focusInEvent(event);
    if (!group()) return;
    for (QAbstractButton* button : group()->buttons())
      if (Window* w = FromWidget(button))
        button->setFocusPolicy((w->style & CS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  }
};

// A link control: a click reports NM_CLICK, Enter on the focused link NM_RETURN.
// Like a Windows link it is one tab stop: Tab moves on to the next control rather
// than from link to link inside the text, and the focus shows as a dotted frame
// around the text. A disabled link is drawn grey.
class LinkLabel : public QLabel {
 public:
  LinkLabel(Window* w, QWidget* parent) : QLabel(parent), win_(w) {}

  void ShowText() { setText(LinkMarkup(win_->text, isEnabled() ? QColor() : DisabledLinkColor(palette()))); }

 protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
      NotifyHeader(win_, NM_RETURN);
      return;
    }
    QLabel::keyPressEvent(event);
  }

  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) ShowText();
  }

  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    update();
  }

  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QRect text = contentsRect();
    QString plain = ToQ(win_->text).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    QFontMetrics metrics(font());
    text.setWidth(std::min(text.width(), metrics.horizontalAdvance(plain) + 2));
    text.setHeight(std::min(text.height(), metrics.height() + 2));
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = text;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
  }

 private:
  static QColor DisabledLinkColor(const QPalette& palette) {
    return palette.color(QPalette::Disabled, QPalette::WindowText);
  }
  Window* win_;
};

// A group box drawn as Windows draws one: an etched frame whose top line runs through
// the middle of the title, the title on the dialog's background, nothing filled.
class GroupFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette& colors = palette();
    QFontMetrics metrics(font());
    const int top = std::max(0, metrics.height() / 2 - 1);
    QRect frame = rect().adjusted(0, top, 0, 0);
    const QColor shadow = colors.color(QPalette::Dark), light = colors.color(QPalette::Light);
    if (frame.width() >= 2 && frame.height() >= 2) {
      // Etched: a shadow line with a light line inside and below it.
      QRect outer = frame.adjusted(0, 0, -1, -1), inner = frame.adjusted(1, 1, 0, 0);
      painter.setPen(light);
      painter.drawRect(inner.adjusted(0, 0, -1, -1));
      painter.setPen(shadow);
      painter.drawRect(outer.adjusted(0, 0, -1, -1));
    }
    const QString text = title();
    if (text.isEmpty()) return;
    QRect label(7, 0, std::max(0, width() - 14), metrics.height());
    QRect used = metrics.boundingRect(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    used = used.intersected(label);
    painter.fillRect(used.adjusted(-2, 0, 2, 0), colors.color(QPalette::Window));
    style()->drawItemText(&painter, label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, colors,
                          isEnabled(), text, QPalette::WindowText);
  }
};

// Owner-drawn list items: the dialog procedure measures (once) and draws them.
class OwnerDrawDelegate : public QAbstractItemDelegate {
 public:
  OwnerDrawDelegate(Window* w, QObject* parent) : QAbstractItemDelegate(parent), win_(w) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(std::max(1, option.rect.width()), std::max(1, win_->itemHeight));
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!win_->alive) return;
    Painter dc;
    dc.p = painter;
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<unsigned>(win_->id);
    item.itemID = static_cast<unsigned>(index.row());
    item.itemAction = 1;   // ODA_DRAWENTIRE
    if (option.state & QStyle::State_Selected) item.itemState |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) item.itemState |= ODS_FOCUS;
    item.hwndItem = Handle(win_);
    item.hDC = &dc;
    // Items span the list's client width, whatever width the view laid them out at.
    QRect r = option.rect;
    if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
      r = QRect(0, r.top(), view->viewport()->width(), r.height());
    item.rcItem = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    painter->save();
    painter->setFont(option.font);
    INT_PTR drawn = Deliver(win_->parent, WM_DRAWITEM, static_cast<WPARAM>(win_->id),
                            reinterpret_cast<LPARAM>(&item));
    painter->restore();
    if (drawn) return;
    // A procedure that draws nothing gets plain text rows.
    bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(r, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
  }

 private:
  Window* win_;
};

Qt::Alignment StaticAlignment(unsigned style) {
  Qt::Alignment h = Qt::AlignLeft;
  if (style & SS_CENTER) h = Qt::AlignHCenter;
  if (style & SS_RIGHT) h = Qt::AlignRight;
  return h | Qt::AlignTop;
}

QComboBox* Combo(HWND dialog, int id) {
  Window* c = Control(dialog, id);
  return c && c->kind == ControlKind::DropDownList ? static_cast<QComboBox*>(c->widget.data()) : nullptr;
}

Window* List(HWND dialog, int id) {
  Window* c = Control(dialog, id);
  return c && c->kind == ControlKind::ListBox && c->widget ? c : nullptr;
}

QListWidget* ListWidget(Window* c) { return static_cast<QListWidget*>(c->widget.data()); }

}  // namespace

namespace platform_detail {

QString LinkMarkup(const std::wstring& text, const QColor& color) {
  QString source = ToQ(text), out;
  int pos = 0, links = 0;
  for (;;) {
    int open = source.indexOf(QStringLiteral("<a"), pos, Qt::CaseInsensitive);
    if (open < 0) break;
    int tagEnd = source.indexOf(QLatin1Char('>'), open);
    if (tagEnd < 0) break;
    int close = source.indexOf(QStringLiteral("</a>"), tagEnd, Qt::CaseInsensitive);
    if (close < 0) break;
    out += source.mid(pos, open - pos).toHtmlEscaped();
    if (color.isValid())
      out += QStringLiteral("<a href=\"link%1\" style=\"color:%2\">").arg(links++).arg(color.name());
    else
      out += QStringLiteral("<a href=\"link%1\">").arg(links++);
    out += source.mid(tagEnd + 1, close - tagEnd - 1).toHtmlEscaped();
    out += QStringLiteral("</a>");
    pos = close + 4;
  }
  out += source.mid(pos).toHtmlEscaped();
  return out;
}

void ApplyControlText(Window* c, const std::wstring& text) {
  QWidget* q = c->widget;
  if (!q) return;
  c->text = text;
  switch (c->kind) {
    case ControlKind::GroupBox: static_cast<QGroupBox*>(q)->setTitle(ToQ(text)); break;
    case ControlKind::Static:
      if (auto* label = qobject_cast<QLabel*>(q)) label->setText(ToQ(text));
      break;
    case ControlKind::SysLink: static_cast<LinkLabel*>(q)->ShowText(); break;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: static_cast<QAbstractButton*>(q)->setText(ToQ(text)); break;
    case ControlKind::Edit:
      c->settingText = true;
      static_cast<QLineEdit*>(q)->setText(ToQ(text));
      c->settingText = false;
      break;
    case ControlKind::DropDownList:
    case ControlKind::ListBox: break;
  }
}

QWidget* BuildControl(Window* dialog, const ControlTemplate& row, QWidget* parent, Window* c) {
  QString text = ToQ(row.text ? row.text : L"");
  c->text = row.text ? row.text : L"";
  const Qt::FocusPolicy focus = (row.style & CS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
  QWidget* q = nullptr;
  switch (row.kind) {
    case ControlKind::GroupBox: {
      auto* box = new GroupFrame(text, parent);
      box->setFocusPolicy(Qt::NoFocus);
      // Clicks pass through a group box to what lies under it, as on Windows.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      q = box;
      break;
    }
    case ControlKind::Static: {
      if (row.style & (SS_GRAYFRAME | SS_SUNKEN_DIVIDER)) {
        auto* frame = new QFrame(parent);
        if (row.style & SS_GRAYFRAME) {
          frame->setFrameStyle(QFrame::Box | QFrame::Plain);
          QPalette palette = frame->palette();
          palette.setColor(QPalette::WindowText, palette.color(QPalette::Mid));
          frame->setPalette(palette);
        } else {
          frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
        frame->setLineWidth(1);
        q = frame;
      } else {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setWordWrap(true);
        label->setAlignment(StaticAlignment(row.style));
        q = label;
      }
      q->setFocusPolicy(Qt::NoFocus);
      // A static text or frame takes no clicks: they go to what lies under it, or to
      // the dialog.
      q->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
    }
    case ControlKind::RadioButton: {
      auto* radio = new RadioButton(text, parent);
      // All radio buttons of a dialog are one exclusive choice.
      if (!dialog->radios) {
        dialog->radios = new QButtonGroup(parent);
        dialog->radios->setExclusive(true);
      }
      dialog->radios->addButton(radio);
      QObject::connect(radio, &QAbstractButton::clicked, radio, [c] { Notify(c, BN_CLICKED); });
      q = radio;
      q->setFocusPolicy(focus);
      break;
    }
    case ControlKind::CheckBox: {
      auto* check = new QCheckBox(text, parent);
      QObject::connect(check, &QAbstractButton::clicked, check, [c] { Notify(c, BN_CLICKED); });
      q = check;
      q->setFocusPolicy(focus);
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new DialogButton(text, parent);
      // Enter presses the declared default button and no other.
      button->setAutoDefault(false);
      button->setDefault(row.kind == ControlKind::DefPushButton);
      QObject::connect(button, &QAbstractButton::clicked, button, [c] { Notify(c, BN_CLICKED); });
      q = button;
      q->setFocusPolicy(focus);
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(parent);
      // Showing a value never cuts it (Qt's own limit is 32,767 characters).
      edit->setMaxLength(kWholeText);
      if (row.style & ES_NUMBER) edit->setValidator(new DigitsValidator(c, edit));
      c->settingText = true;
      edit->setText(text);
      c->settingText = false;
      QObject::connect(edit, &QLineEdit::textChanged, edit, [c] {
        if (!c->settingText) Notify(c, EN_CHANGE);
      });
      edit->installEventFilter(new FocusLossNotifier(edit));
      q = edit;
      q->setFocusPolicy(focus);
      break;
    }
    case ControlKind::DropDownList: {
      auto* combo = new DropList(parent);
      QObject::connect(combo, &QComboBox::activated, combo, [c] { Notify(c, CBN_SELENDOK); });
      q = combo;
      q->setFocusPolicy(focus);
      break;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setItemDelegate(new OwnerDrawDelegate(c, list));
      list->setUniformItemSizes(true);
      list->setFrameShape(QFrame::NoFrame);   // the list box has no border style
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setVerticalScrollBarPolicy((row.style & LBS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
      QObject::connect(list, &QListWidget::itemSelectionChanged, list, [c] {
        if (!c->programSelect) Notify(c, LBN_SELCHANGE);
      });
      q = list;
      q->setFocusPolicy(focus);
      break;
    }
    case ControlKind::SysLink: {
      auto* link = new LinkLabel(c, parent);
      link->setTextFormat(Qt::RichText);
      link->ShowText();
      link->setWordWrap(true);
      link->setAlignment(Qt::AlignLeft | Qt::AlignTop);   // a link's text starts at its top left
      link->setOpenExternalLinks(false);
      bool tab = row.style & CS_TABSTOP;
      link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
      link->setFocusPolicy(tab ? Qt::StrongFocus : Qt::NoFocus);
      QObject::connect(link, &QLabel::linkActivated, link, [c] { NotifyHeader(c, NM_CLICK); });
      q = link;
      break;
    }
  }
  int x = MulDiv(row.x, dialog->baseX, 4), y = MulDiv(row.y, dialog->baseY, 8);
  int width = MulDiv(row.cx, dialog->baseX, 4), height = MulDiv(row.cy, dialog->baseY, 8);
  if (row.kind == ControlKind::DropDownList) height = q->sizeHint().height();
  if (row.style & SS_SUNKEN_DIVIDER) height = std::max(height, 2);
  q->setGeometry(x, y, width, height);
  if (row.style & CS_HIDDEN) q->hide();
  if (row.style & CS_DISABLED) q->setEnabled(false);
  return q;
}

void MeasureListItems(Window* c) {
  QListWidget* list = ListWidget(c);
  MEASUREITEMSTRUCT measure;
  measure.CtlType = ODT_LISTBOX;
  measure.CtlID = static_cast<unsigned>(c->id);
  measure.itemID = 0;
  measure.itemWidth = static_cast<unsigned>(list->viewport()->width());
  measure.itemHeight = static_cast<unsigned>(QFontMetrics(list->font()).height());
  Deliver(c->parent, WM_MEASUREITEM, static_cast<WPARAM>(c->id), reinterpret_cast<LPARAM>(&measure));
  c->itemHeight = std::clamp(static_cast<int>(measure.itemHeight), 1, 255);
  list->doItemsLayout();
}

}  // namespace platform_detail

// ---- buttons --------------------------------------------------------------------

bool CheckDlgButton(HWND dialog, int id, unsigned state) {
  Window* c = Control(dialog, id);
  if (!c || !c->widget) return false;
  auto* button = qobject_cast<QAbstractButton*>(c->widget.data());
  if (!button || !button->isCheckable()) return false;
  bool checked = state == BST_CHECKED;
  QButtonGroup* group = button->group();
  // An exclusive group refuses to clear its checked button; the program may.
  bool exclusive = group && group->exclusive();
  if (exclusive && !checked) group->setExclusive(false);
  button->setChecked(checked);
  if (exclusive && !checked) group->setExclusive(true);
  return true;
}

unsigned IsDlgButtonChecked(HWND dialog, int id) {
  Window* c = Control(dialog, id);
  if (!c || !c->widget) return BST_UNCHECKED;
  auto* button = qobject_cast<QAbstractButton*>(c->widget.data());
  return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// ---- drop-down lists ------------------------------------------------------------

int ComboAddString(HWND dialog, int id, const std::wstring& text) {
  QComboBox* combo = Combo(dialog, id);
  if (!combo) return -1;
  int before = combo->currentIndex();
  combo->addItem(ToQ(text));
  // Adding an item selects nothing (Qt would select the first one).
  if (before < 0) combo->setCurrentIndex(-1);
  return combo->count() - 1;
}

int ComboSetCurSel(HWND dialog, int id, int index) {
  QComboBox* combo = Combo(dialog, id);
  if (!combo) return -1;
  if (index < 0 || index >= combo->count()) {
    combo->setCurrentIndex(-1);
    return -1;
  }
  combo->setCurrentIndex(index);
  return index;
}

int ComboGetCurSel(HWND dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  return combo ? combo->currentIndex() : -1;
}

int ComboGetCount(HWND dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  return combo ? combo->count() : -1;
}

int ComboResetContent(HWND dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  if (!combo) return -1;
  QSignalBlocker quiet(combo);
  combo->clear();
  return 0;
}

std::wstring ComboGetLBText(HWND dialog, int id, int index) {
  QComboBox* combo = Combo(dialog, id);
  if (!combo || index < 0 || index >= combo->count()) return {};
  return FromQ(combo->itemText(index));
}

// ---- list boxes -----------------------------------------------------------------

int ListInsertString(HWND dialog, int id, int index, const std::wstring& text) {
  Window* c = List(dialog, id);
  if (!c) return -1;
  QListWidget* list = ListWidget(c);
  int count = list->count();
  if (index < -1 || index > count) return -1;
  int row = index == -1 ? count : index;
  c->programSelect = true;
  list->insertItem(row, ToQ(text));
  c->programSelect = false;
  return row;
}

int ListSetCurSel(HWND dialog, int id, int index) {
  Window* c = List(dialog, id);
  if (!c) return -1;
  QListWidget* list = ListWidget(c);
  c->programSelect = true;
  bool valid = index >= 0 && index < list->count();
  if (valid) {
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    list->clearSelection();
    list->setCurrentRow(-1);
  }
  c->programSelect = false;
  return valid ? index : -1;
}

int ListGetCurSel(HWND dialog, int id) {
  Window* c = List(dialog, id);
  if (!c) return -1;
  QListWidget* list = ListWidget(c);
  auto selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

int ListGetCount(HWND dialog, int id) {
  Window* c = List(dialog, id);
  return c ? ListWidget(c)->count() : -1;
}

std::wstring ListGetText(HWND dialog, int id, int index) {
  Window* c = List(dialog, id);
  if (!c) return {};
  QListWidgetItem* item = ListWidget(c)->item(index);
  return item ? FromQ(item->text()) : std::wstring();
}

int ListGetItemHeight(HWND dialog, int id) {
  Window* c = List(dialog, id);
  return c ? c->itemHeight : -1;
}

// ---- marked fields -------------------------------------------------------------

namespace {
// A red frame the width of the field's own, drawn by the style sheet in its place.
constexpr char kMarkedFieldStyle[] = "QLineEdit { border: 2px solid #d93025; }";
}  // namespace

bool SetFieldMark(HWND dialog, int id, const std::wstring& reason) {
  Window* c = Control(dialog, id);
  if (!c || !c->widget || c->kind != ControlKind::Edit) return false;
  if (c->mark == reason) return true;
  c->mark = reason;
  c->widget->setStyleSheet(reason.empty() ? QString() : QString::fromLatin1(kMarkedFieldStyle));
  c->widget->setToolTip(ToQ(reason));
  return true;
}

std::wstring GetFieldMark(HWND dialog, int id) {
  Window* c = Control(dialog, id);
  return c ? c->mark : std::wstring();
}
