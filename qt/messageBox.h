#pragma once

#include "runtime/Shell.h"

#include <QString>

#include <string_view>

class QWidget;

namespace window {

// The texts of the box buttons the player sees.
inline const QString kOkText = QStringLiteral("确定");
inline const QString kYesText = QStringLiteral("是");
inline const QString kNoText = QStringLiteral("否");

// A real modal box over `parent`: style Ok has one button 确定 (answer Ok);
// style YesNoQuestion has 是 and 否 and a question icon (answer Yes or No; Esc
// or closing the box answers No). The prompt is shown as plain text; the
// description, if any, is told to a screen reader only.
runtime::MsgBoxResult showMessageBox(QWidget* parent, std::string_view prompt, runtime::MsgBoxStyle style,
                                     std::string_view title, const QString& description = {});

// The box that reports a runtime error before the program ends.
void showErrorBox(QWidget* parent, const QString& error);

} // namespace window
