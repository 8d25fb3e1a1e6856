// The main function of a window test suite: the program's own application
// object (name, Russian Qt texts, error box) on the offscreen platform unless
// another is asked for, and the floating-point state the program starts with.
#pragma once

#include <QTest>
#include <QtGlobal>

#include "core/extended.h"
#include "ui/controls/application.h"

#define KVADRIK_UI_TEST_MAIN(TestObject)                                                                               \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        kvadrik::initFloatingPoint();                                                                                  \
        kvadrik::ui::Application app(argc, argv);                                                                      \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
