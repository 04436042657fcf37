#pragma once
// Answers modal windows the way a person does. While it lives, the suite's messages show
// as the real QMessageBox a program shows (the test main's recorder is set aside); a
// moment after a modal window comes up, the answerer reads it and answers it with Enter
// on the window's focused button, or with a click on its default button. It counts what
// it answered, so a test can say "exactly one message", and it fails the test if a modal
// window is still up when it goes.
#include "platform/rtl/Dialogs.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace tarvik::test {

class ModalAnswerer {
public:
    enum class Answer { PressEnter, ClickDefaultButton };

    explicit ModalAnswerer(Answer How = Answer::PressEnter, int DelayMs = 30) : fHow(How), fDelay(DelayMs)
    {
        // The program's own path: no service installed, the platform's box shows.
        fPreviousBox = SetMessageBoxService({});
        fTimer.setInterval(10);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Poll(); });
        fTimer.start();
    }

    ~ModalAnswerer()
    {
        fTimer.stop();
        SetMessageBoxService(fPreviousBox);
        if (QWidget* left = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open: " << left->windowTitle().toStdString();
            left->close();
        }
    }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    void SetAnswer(Answer How) { fHow = How; }
    // How many modal windows were answered, and the texts of the message boxes among them.
    int Answered() const { return static_cast<int>(fTexts.size()); }
    const std::vector<QString>& Texts() const { return fTexts; }
    // Called with each modal window just before it is answered (to look at the window
    // behind it, for instance).
    void SetOnShown(std::function<void(QWidget*)> Hook) { fOnShown = std::move(Hook); }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            fSeen = nullptr;
            return;
        }
        if (fSeen != modal) { // a new window: give it the moment a person takes
            fSeen = modal;
            fSeenAt = 0;
        }
        if ((fSeenAt += fTimer.interval()) < fDelay) return;
        fSeen = nullptr;
        // What a window manager does once the box is gone: the window behind it is
        // active again (offscreen, nobody else does it).
        if (QWidget* behind = modal->parentWidget() ? modal->parentWidget()->window() : nullptr) {
            QPointer<QWidget> back(behind);
            QTimer::singleShot(0, [back] {
                if (back && back->isVisible() && !QApplication::activeModalWidget() && !QApplication::activeWindow())
                    back->activateWindow();
            });
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        fTexts.push_back(box ? box->text() : modal->windowTitle());
        if (fOnShown) fOnShown(modal);
        if (fHow == Answer::ClickDefaultButton) {
            QAbstractButton* button = box ? box->defaultButton() : nullptr;
            if (!button && box && !box->buttons().isEmpty()) button = box->buttons().first();
            if (button) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, Qt::Key_Return);
        if (QPointer<QWidget>(modal) && modal->isVisible()) QTest::keyClick(modal, Qt::Key_Escape);
    }

    Answer fHow;
    int fDelay;
    QTimer fTimer;
    QPointer<QWidget> fSeen;
    int fSeenAt = 0;
    std::vector<QString> fTexts;
    std::function<void(QWidget*)> fOnShown;
    TMessageBoxService fPreviousBox;
};

// The answerer as a base that comes before the recorder: it sets the test main's recorder
// aside first, so the recorder below is the one in force, and restores it last.
struct AnswererFirst {
    explicit AnswererFirst(ModalAnswerer::Answer How) : Answerer_(How) {}
    ModalAnswerer Answerer_;
};

// A test's messages shown as the real box and answered by the answerer above, with what
// the recorder keeps of each (kind, text, cursor) and the beeps, for the tests that read
// them. Drop-in for a MessageRecorder in the fixtures of the end-to-end tests.
class AnsweredMessages : private AnswererFirst, public MessageRecorder {
public:
    explicit AnsweredMessages(ModalAnswerer::Answer How = ModalAnswerer::Answer::PressEnter) : AnswererFirst(How)
    {
        // Recorded as before, then shown as the program's own box while this service
        // steps aside.
        fRecord = SetMessageBoxService([this](TMsgDlgType Kind, const String& Text) {
            fRecord(Kind, Text);
            TMessageBoxService self = SetMessageBoxService({});
            ShowMessageBox(Kind, Text);
            SetMessageBoxService(std::move(self));
        });
    }
    ~AnsweredMessages() { SetMessageBoxService(std::move(fRecord)); }
    AnsweredMessages(const AnsweredMessages&) = delete;
    AnsweredMessages& operator=(const AnsweredMessages&) = delete;

    ModalAnswerer& Answerer() { return Answerer_; }

private:
    TMessageBoxService fRecord; // the recorder's own service
};

} // namespace tarvik::test
