// The hourglass for the length of a run, only where there is a screen (a
// run without the program's window, such as a test's, shows nothing).
#pragma once

#include <QApplication>

namespace zorv {

class Ampulheta {
public:
    Ampulheta() : ativa_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (ativa_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ampulheta() {
        if (ativa_) QApplication::restoreOverrideCursor();
    }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

private:
    bool ativa_;
};

}  // namespace zorv
