// The yardstick of startup_bench: a Qt Widgets program that shows one dialog.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("皮肤制作工具"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("请选择你要开始的工作:")));
  layout->addWidget(new QPushButton(QStringLiteral("下一步")));
  return dialog.exec();
}
