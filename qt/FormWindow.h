#pragma once

#include "game/Game.h"
#include "runtime/Random.h"
#include "runtime/Shell.h"
#include "qt/accessibility/FormView.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace window {

// The game's window: draws the form as its properties stand and delivers the
// player's clicks to the game. It decides no rule of its own. It is also the
// game's shell: it shows the boxes the game declares as real modal boxes, and
// the game's end emits programEnded, which the application turns into the end
// of its event loop.
//
// Child widgets are named after their controls ("Command1", "Option1(2)",
// "Label2") so tests and tools can find them. The bet buttons sit in one
// group, "Option1"; each runner has a widget "Image1(k)" that only stands
// where the runner is painted, so that a screen reader can find it.
class FormWindow final : public QWidget, public runtime::Shell, public FormView {
    Q_OBJECT

public:
    explicit FormWindow(std::unique_ptr<runtime::Random> random = std::make_unique<runtime::Generator>(),
                        QWidget* parent = nullptr);

    const game::Form1& form() const override { return game_.form(); }

    // Shows the window centred on its screen, frame included.
    void showCentred();

    void end(int status) override;

Q_SIGNALS:
    // The program is over: 0 after Exit or closing the window, 1 after a
    // runtime error. No click is delivered afterwards.
    void programEnded(int status);

protected:
    void showBox(const runtime::MessageBox& box, Answer answered) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void deliver(game::Clickable control, int index = 0);
    // The one redraw path: widgets take the form's properties, and the painted
    // lines and runners are scheduled to be drawn again.
    void sync();

    game::Game game_;
    QImage runner_;
    QWidget* betGroup_ = nullptr;
    std::array<QRadioButton*, 4> bets_{};
    std::array<QWidget*, 4> runners_{};
    QPushButton* start_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* purseCaption_ = nullptr;
    QLabel* purse_ = nullptr;
};

} // namespace window
