#include "qt/FormWindow.h"

#include "game/descriptions.h"
#include "qt/accessibility/descriptions.h"
#include "qt/faces.h"
#include "qt/formPalette.h"
#include "qt/messageBox.h"
#include "qt/PushButtonStyle.h"
#include "qt/pixels.h"
#include "qt/pictures.h"
#include "qt/placement.h"
#include "qt/windowManager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

namespace window {

namespace {

using game::Clickable;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

QFont labelFont(const game::Font& font)
{
    QFont qfont(installedFamily(text(font.name)));
    qfont.setPixelSize(pointsToPixels(font.points));
    qfont.setWeight(QFont::Weight(font.weight));
    return qfont;
}

QPushButton* pushButton(QWidget* parent, const char* name, const game::PushButton& design)
{
    auto* button = new QPushButton(text(design.Caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* label(QWidget* parent, const char* name, const game::Label& design)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(labelFont(design.font));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(!design.Transparent);
    return label;
}

} // namespace

FormWindow::FormWindow(std::unique_ptr<runtime::Random> random, QWidget* parent)
    : QWidget(parent), game_(*this, std::move(random)), runner_(runnerPicture())
{
    const game::Form1& design = form();
    setWindowTitle(text(design.Caption));
    setFixedSize(toPixels(design.ClientWidth), toPixels(design.ClientHeight));
    setPalette(formPalette(toColor(design.BackColor)));
    setAutoFillBackground(true);

    betGroup_ = new QWidget(this);
    betGroup_->setObjectName(QStringLiteral("Option1"));
    for (int k = 1; k <= 4; ++k) {
        auto* runner = new QWidget(this);
        runner->setObjectName(QStringLiteral("Image1(%1)").arg(k));
        runner->setAttribute(Qt::WA_TransparentForMouseEvents);
        runners_[static_cast<std::size_t>(k - 1)] = runner;

        auto* bet = new QRadioButton(betGroup_);
        bet->setObjectName(QStringLiteral("Option1(%1)").arg(k));
        bet->setAccessibleName(spoken(game::betName(k)));
        // Exclusivity is the form's: the buttons only show Value as it stands.
        bet->setAutoExclusive(false);
        bet->setAutoFillBackground(true);
        bet->setBackgroundRole(QPalette::Button);
        connect(bet, &QRadioButton::clicked, this, [this, k] { deliver(Clickable::Option1, k); });
        bets_[static_cast<std::size_t>(k - 1)] = bet;
    }
    start_ = pushButton(this, "Command1", design.Command1);
    reset_ = pushButton(this, "Command2", design.Command2);
    exit_ = pushButton(this, "Command3", design.Command3);
    connect(start_, &QPushButton::clicked, this, [this] { deliver(Clickable::Command1); });
    connect(reset_, &QPushButton::clicked, this, [this] { deliver(Clickable::Command2); });
    connect(exit_, &QPushButton::clicked, this, [this] { deliver(Clickable::Command3); });
    purseCaption_ = label(this, "Label1", design.Label1);
    purse_ = label(this, "Label2", design.Label2);
    purseCaption_->setBuddy(purse_);
    // The window's last child, so it is deleted after the buttons it draws.
    auto* look = new PushButtonStyle;
    look->setParent(this);
    look->apply(*start_, toColor(design.Command1.BackColor));
    look->apply(*reset_, toColor(design.Command2.BackColor));
    look->apply(*exit_, toColor(design.Command3.BackColor));

    // The focus follows the design's tab positions; the labels have positions
    // too but take no focus.
    std::vector<std::pair<int, QWidget*>> tabOrder = {
        {design.Command1.TabIndex, start_}, {design.Command2.TabIndex, reset_}, {design.Command3.TabIndex, exit_}};
    for (int k = 1; k <= 4; ++k)
        tabOrder.emplace_back(design.Option1(k).TabIndex, bets_[static_cast<std::size_t>(k - 1)]);
    std::ranges::sort(tabOrder, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t n = 1; n < tabOrder.size(); ++n)
        setTabOrder(tabOrder[n - 1].second, tabOrder[n].second);

    sync();
}

void FormWindow::showCentred()
{
    fixFrame(this);
    nameDesktopEntry(this);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        show();
        return;
    }
    // Under a window manager the frame is centred, as it is for a native
    // program; where there is none, the client area. A window manager that
    // cannot tell the frame in advance, or tells it wrongly, reports it as it
    // takes the window in, before the window is drawn: while the window stands
    // where the game put it, it is centred again for the frame reported.
    const QRect area = screen->availableGeometry();
    setGeometry(centredFrame(area, size(), expectedFrame(this).value_or(QMarginsF())));
    onFrameReported(this, [this, area, placed = geometry()](const QMarginsF& frame) mutable {
        if (geometry() != placed)
            return; // the player has moved it
        placed = centredFrame(area, size(), frame);
        setGeometry(placed);
    });
    show();
}

void FormWindow::sync()
{
    const game::Form1& f = form();
    QRect group;
    for (int k = 1; k <= 4; ++k)
        group |= toPixels(f.Option1(k));
    betGroup_->setGeometry(group);
    for (int k = 1; k <= 4; ++k) {
        runners_[static_cast<std::size_t>(k - 1)]->setGeometry(toPixels(f.Image1(k)));
        QRadioButton* bet = bets_[static_cast<std::size_t>(k - 1)];
        bet->setGeometry(toPixels(f.Option1(k)).translated(-group.topLeft()));
        bet->setEnabled(f.Option1(k).Enabled);
        bet->setChecked(f.Option1(k).Value());
    }
    const std::pair<QPushButton*, const game::PushButton*> buttons[] = {
        {start_, &f.Command1}, {reset_, &f.Command2}, {exit_, &f.Command3}};
    for (const auto& [widget, design] : buttons) {
        widget->setGeometry(toPixels(*design));
        widget->setText(text(design->Caption));
        widget->setEnabled(design->Enabled);
    }
    purseCaption_->setText(text(f.Label1.Caption));
    purseCaption_->move(toPixels(f.Label1.Left, f.Label1.Top));
    purseCaption_->adjustSize(); // as large as its text
    // The purse tells its last change, as the game keeps it; set only when it
    // changes, so a reader is told of a change once.
    const QString purseChange = spoken(f.Label2.AccessibleDescription);
    if (purse_->accessibleDescription() != purseChange)
        purse_->setAccessibleDescription(purseChange);
    purse_->setText(text(f.Label2.Caption));
    // The design's box is made for a face whose glyphs fill its em square; a
    // Song face with a taller line or a longer purse grows the box rather than
    // cutting the digits off.
    const QRect box = toPixels(f.Label2);
    purse_->setGeometry(QRect(box.topLeft(), box.size().expandedTo(purse_->sizeHint())));
    update();
}

void FormWindow::paintEvent(QPaintEvent* /*event*/)
{
    const game::Form1& f = form();
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (const game::Line* line : {&f.Line1, &f.Line2, &f.Line3, &f.Line4, &f.Line5})
        painter.drawLine(toPixels(line->X1, line->Y1), toPixels(line->X2, line->Y2));

    // Runners over the lane lines: each line runs a pixel above its runner's
    // bottom edge, and the hooves stand on it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int k = 1; k <= 4; ++k)
        painter.drawImage(toPixels(f.Image1(k)), runner_);
}

void FormWindow::deliver(Clickable control, int index)
{
    game_.click(control, index);
    // Also after a click the game dropped: a radio button pressed by a reader
    // has already checked itself, and shows the form as it stands again.
    if (!game_.ended())
        sync();
}

void FormWindow::showBox(const runtime::MessageBox& box, Answer answered)
{
    // The window is repainted behind the box as the form stands now: runners at
    // their final places, the purse as it was until the result box closes.
    sync();
    answered(showMessageBox(this, box, spoken(box.description)));
}

// Told once, by the game.
void FormWindow::end(int status)
{
    hide();
    Q_EMIT programEnded(status);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    game_.close();
}

} // namespace window
