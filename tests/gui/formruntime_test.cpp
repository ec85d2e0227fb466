// The form runtime's own contract: what it queues and delivers, and how it reports a programming
// error.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "globals.h"
#include "program.h"
#include "sjis.h"
#include "testaccess.h"

namespace {

// Delivers what waits and says how many events that was.
int deliverWaiting()
{
    // The queue is asked again after each delivery, so an event that a procedure queues while it
    // runs is delivered and counted too.
    int delivered = 0;
    for (; fr::eventWaiting(); ++delivered) fr::deliverEvent();
    return delivered;
}

void turnWheel(QWidget* over)
{
    // The pixel delta is empty and the angle delta is -120, one notch of an ordinary wheel turned
    // towards the user.
    QWheelEvent wheel(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    // sendEvent has the event handled before it returns, so the event may live on the stack.
    QApplication::sendEvent(over, &wheel);
}

// A misuse that the runtime must report at the line of its call, whichever compiler built it.
constexpr int misuseLine = __LINE__ + 3;
void misuseAControlName(fr::Form& form)
{
    fr::control(form, "NOSUCH");
}

// The search goes through the form's whole object tree by object name. It gives null for an
// unknown name, and the callers trigger the result unchecked, so the name must exist.
QAction* menuItem(fr::Form& form, const char* name)
{
    return fr::widgetOf(form)->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

class EventQueueTest : public ProgramTest {
protected:
    // A press only queues its event; its procedure runs once the test delivers it.
    void click(const char* button)
    {
        QTest::mouseClick(fr::widgetOf(control(button)), Qt::LeftButton);
    }

    // The About form opened by its menu item; `inside` runs once it is shown, while it is open,
    // and answers how many events it saw waiting. The form is then closed by its button.
    int withAboutOpen(const std::function<int(fr::Form&)>& inside)
    {
        // Stays -1 if the form is never shown, so a case that expects 0 cannot pass without having
        // opened it.
        int seen = -1;
        user.onModalShown = [&] {
            fr::Form& about = fr::form("FORM9");
            seen = inside(about);
            fr::processWindowMessages();
            QTest::mouseClick(fr::widgetOf(fr::control(about, "BUTTON6")), Qt::LeftButton);
        };
        // The trigger only queues the menu event. Delivering it opens the form and returns after
        // the form has closed, by which time the handler has set the count.
        menuItem(mainForm(), "MENUVER")->trigger();
        fr::deliverEvent();
        return seen;
    }
};

// The cases share one program and run in order. Those that deliver BUTTON1 come before the one
// that loads rows, because the closing count expects each such press to find no list: 64 messages
// from the first case and one from the wheel case.
TEST_F(EventQueueTest, WhatWaitsAndWhatIsDelivered)
{
    struct Case {
        const char* what;
        std::function<int()> run;  // the number of events that waited
        int expected;
    };
    const std::vector<Case> cases = {
        {"at most 64 events wait",
         [&] {
             for (int i = 0; i < 70; ++i) click("BUTTON1");
             return deliverWaiting();
         },
         64},
        {"a resize waiting is not queued again",
         [&] {
             // The sizes are 410 x 360, 420 x 370 and 430 x 380. Each differs from the last and is
             // processed before the next is set, so three resizes arise while the first still
             // waits.
             for (int step = 1; step <= 3; ++step) {
                 fr::setOuterSize(mainForm(), 400 + 10 * step, 350 + 10 * step);
                 fr::processWindowMessages();
             }
             return deliverWaiting();
         },
         1},
        {"a wheel turn waiting is not queued again, other events are",
         [&] {
             fr::focusForm(mainForm());
             // The press stands between the turns, so a waiting wheel event is found even when it
             // is not the newest. Of the four events, the first turn and the press remain.
             turnWheel(fr::clientOf(mainForm()));
             click("BUTTON1");
             turnWheel(fr::clientOf(mainForm()));
             turnWheel(fr::clientOf(mainForm()));
             return deliverWaiting();
         },
         2},
        {"an event without a procedure is not queued (the About form's wheel)",
         [&] {
             return withAboutOpen([](fr::Form& about) {
                 fr::focusForm(about);
                 for (int i = 0; i < 3; ++i) turnWheel(fr::clientOf(about));
                 return deliverWaiting();
             });
         },
         0},
        {"changes the program makes raise no CHANGE",
         [&] {
             loadRows({"00:00:00 a", "00:03:00 b", "00:06:00 c"});
             for (const char* list : {"LIST1", "LIST2"}) {
                 fr::appendRow(control(list), "00:09:00 d");
                 fr::setRowSelected(control(list), 1, true);
                 fr::setTopRow(control(list), 1);
                 fr::setCurrentRow(control(list), 2);
             }
             fr::setCurrentRow(control("COMBO1"), 5);
             fr::clearRows(control("LIST1"));
             // Anything the calls above left with the window system is handled first, so that a
             // late CHANGE would be counted.
             fr::processWindowMessages();
             return deliverWaiting();
         },
         0},
        {"main-window events waiting when a form opens never run",
         [&] {
             // Three events wait, and only the first is delivered below. The press and the second
             // menu item must be gone both inside the form and after it closes.
             menuItem(mainForm(), "MENUVER")->trigger();
             click("BUTTON1");
             menuItem(mainForm(), "MENUTPIC")->trigger();
             int inside = -1;
             user.onModalShown = [&] {
                 fr::Form& about = fr::form("FORM9");
                 inside = deliverWaiting();
                 QTest::mouseClick(fr::widgetOf(fr::control(about, "BUTTON6")), Qt::LeftButton);
             };
             fr::deliverEvent();  // opens the form, which runs until its button closes it
             return inside + deliverWaiting();
         },
         0},
        {"main-window events arising while a form is open never run",
         [&] {
             const int inside = withAboutOpen([](fr::Form&) {
                 // click() raises the press without a mouse event, which the open modal form would
                 // keep from the main window.
                 qobject_cast<QPushButton*>(
                     fr::widgetOf(fr::control(fr::form("MAINFORM"), "BUTTON1")))
                     ->click();
                 menuItem(fr::form("MAINFORM"), "MENUSCHSET")->trigger();
                 return deliverWaiting();
             });
             return inside + deliverWaiting();
         },
         0},
        {"a resize of the main window while a form is open waits for after it",
         [&] {
             const int inside = withAboutOpen([](fr::Form&) {
                 // The resize case above left the window at 430 x 380, so this width is a real
                 // change.
                 fr::setOuterSize(fr::form("MAINFORM"), 460, 380);
                 fr::processWindowMessages();
                 return deliverWaiting();
             });
             // The factor keeps the two counts apart: 1 means none inside and one afterwards,
             // while a resize delivered inside would give 10.
             return 10 * inside + deliverWaiting();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
        // A form left open or an event left waiting would spoil the count of the next case.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(fr::eventWaiting());
    }
    // Every main-window event above that ran was a press of 時間 without a list: its message.
    EXPECT_EQ(user.shown.size(), 64u + 1u);
}

class ProgrammingErrorTest : public ProgramTest {};

// The statement runs in a child process, so neither its exit nor its prompt handler reaches this
// one. The box is printed to stderr because the pattern is matched against that. misuseLine is
// counted from its own declaration, so no line may be added between it and the call.
TEST_F(ProgrammingErrorTest, IsShownInAStopBoxWithTheCallingLineThenEndsWithStatus70)
{
    // In this style the child starts the test program afresh instead of going on from a bare fork,
    // which is unreliable once a process has several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            user.onPrompt = [](const fr::Prompt& p) {
                std::fprintf(stderr, "box [%s] icon %d buttons %d: %s\n",
                             fr::fromSjis(p.caption).c_str(), static_cast<int>(p.icon),
                             static_cast<int>(p.buttons), fr::fromSjis(p.text).c_str());
            };
            misuseAControlName(mainForm());
        },
        ::testing::ExitedWithCode(70),
        "box \\[演奏時間 表示\\] icon 0 buttons 0: .*NOSUCH.*formruntime_test.cpp:" +
            std::to_string(misuseLine) + " \\(misuseAControlName\\)");
}

// A binding whose name no event has would leave its control dead: the start ends in the box.
TEST_F(ProgrammingErrorTest, ABindingToNoObjectOrNoEventEndsTheStartInTheBox)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The names fail in different ways: the first misspells the event, the second the object, and
    // the last has no event part at all.
    for (const char* name :
         {"BUTTON1_ONN", "BUTON1_ON", "COMBO1_CHANGE", "MENUFILE_ON", "BUTTON1"}) {
        SCOPED_TRACE(name);
        // The bound procedure is empty, so the name alone can end the child. Each name needs a
        // child of its own, since the first error ends the process.
        EXPECT_EXIT(
            {
                user.onPrompt = [](const fr::Prompt& p) {
                    std::fprintf(stderr, "box icon %d: %s\n", static_cast<int>(p.icon),
                                 fr::fromSjis(p.text).c_str());
                };
                fr::bindProcedures({{name, [](fr::Form&) {}}});
            },
            ::testing::ExitedWithCode(70),
            std::string("box icon 0: .*procedure ") + name + " is bound to no event");
    }
}
