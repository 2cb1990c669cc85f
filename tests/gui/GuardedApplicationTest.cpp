#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPushButton>

#include <functional>
#include <stdexcept>

#include "panes/EventLoopGuard.h"
#include "receiver/RigError.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// An object whose event handler throws what it is given.
class ThrowingObject : public QObject
{
public:
    explicit ThrowingObject(std::function<void()> raise) : raise_(std::move(raise)) {}

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            raise_();
        }
        return QObject::event(event);
    }

private:
    std::function<void()> raise_;
};

struct ThrowCase
{
    const char* name;
    std::function<void()> raise;
    int receiverErrors; // how often the receiver-error answer runs
};

// Whatever a handler throws stays out of Qt, both at the event dispatch and in a control's
// handler connected the one way; a receiver error goes to the view's answer, the rest is logged.
TEST(GuardedApplicationTest, NoErrorLeavesAnEventOrAControlsHandler)
{
    GuiTestApp();
    const ThrowCase cases[] = {
        {"a receiver error", [] { throw RigError{RIGERR_LINK_LOST}; }, 1},
        {"a standard error", [] { throw std::runtime_error("out of range"); }, 0},
        {"anything else", [] { throw 7; }, 0},
    };
    int answered = 0;
    ReceiverErrorAnswer() = [&] { ++answered; };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        answered = 0;
        ThrowingObject target(c.raise);
        QEvent event(QEvent::User);
        EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &event));
        EXPECT_EQ(answered, c.receiverErrors);

        answered = 0;
        QPushButton button;
        bool checkedGiven = false;
        ConnectGuarded(&button, &QPushButton::clicked, &button, [&](bool checked) {
            checkedGiven = !checked;
            c.raise();
        });
        EXPECT_NO_THROW(button.click());
        EXPECT_TRUE(checkedGiven);
        EXPECT_EQ(answered, c.receiverErrors);
    }
    ReceiverErrorAnswer() = nullptr;
}

} // namespace
