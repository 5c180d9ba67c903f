// The baseline for the whole-program figures: a plain Qt Widgets window with one label that shows the
// time of day, updated once a second. Whatever the program costs beyond this is ours.

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QLabel label;
    label.setWindowTitle("Baseline");
    label.setAlignment(Qt::AlignCenter);
    label.setMinimumSize(240, 60);
    auto showTime = [&label] { label.setText(QTime::currentTime().toString("hh:mm:ss")); };
    showTime();

    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, showTime);
    timer.start();

    label.show();
    return application.exec();
}
