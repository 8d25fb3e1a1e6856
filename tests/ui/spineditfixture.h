// The order box as its suites start from: the box in a top-level window
// between two line edits, its range 2 to 18 and its value 3, the decimal
// comma in force, with what the box did recorded (its changes, its beeps,
// the keys it let through). Shared by the box's suites, which are split as
// its sources are: text and value, keys and focus, the arrow buttons.
#pragma once

#include <memory>

#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "core/decimalseparator.h"
#include "ui/controls/spinedit.h"

namespace kvadrik::testing {

// A top-level window with the box between two other controls, so that the
// focus has somewhere to come from and to go to. It records the keys that
// reach it, that is, the keys the box did not keep.
class SpinEditHost : public QWidget {
public:
    SpinEditHost()
    {
        auto* layout = new QVBoxLayout(this);
        before = new QLineEdit(this);
        box = new ui::SpinEdit(this);
        after = new QLineEdit(this);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        box->setMinValue(2);
        box->setMaxValue(18);
        box->setValue(3);
        box->setFixedSize(49, 22);
        box->onChange = [this] { changes << box->text(); };
        box->onRefuse = [this] { ++beeps; };
    }

    QLineEdit* edit() const { return box->lineEdit(); }

    QLineEdit* before;
    ui::SpinEdit* box;
    QLineEdit* after;
    QStringList changes; // the box's text at each onChange
    int beeps = 0;
    QList<int> keysReceived;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keysReceived << event->key();
        event->accept();
    }
};

class SpinEditFixture : public QObject {
protected:
    std::unique_ptr<SpinEditHost> host;

    void showHost()
    {
        host->show();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
    }

    void showHostWithFocusInTheBox()
    {
        showHost();
        host->box->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(host->edit()->hasFocus());
    }

    // For each suite's init and cleanup.
    void makeHost()
    {
        kvadrik::setDecimalSeparator(",");
        host = std::make_unique<SpinEditHost>();
    }

    void dropHost()
    {
        host.reset();
        kvadrik::setDecimalSeparator(".");
    }
};

} // namespace kvadrik::testing
