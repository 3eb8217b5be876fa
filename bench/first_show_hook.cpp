// Preloaded into a Qt program by startup_bench: ends the process with code 42 the
// moment its first top-level window is shown, so that the process's lifetime is its
// time from start to first dialog. With CORVID_FIRST_SHOW_REPORT set to a file, the
// window's class and title are written there first.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class FirstShow : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
      if (const char* report = std::getenv("CORVID_FIRST_SHOW_REPORT")) {
        if (FILE* out = std::fopen(report, "w")) {
          std::fprintf(out, "%s %s", object->metaObject()->className(),
                       qPrintable(static_cast<QWidget*>(object)->windowTitle()));
          std::fclose(out);
        }
      }
      std::fflush(nullptr);
      _exit(42);
    }
    return false;
  }
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstShow(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
