// Preloaded into a Qt program by startup_bench: ends the process with code 42 the
// moment its first top-level window is shown, so that the process's lifetime is its
// time from start to first dialog.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

class FirstShow : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
      std::fflush(nullptr);
      _exit(42);
    }
    return false;
  }
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstShow(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
