#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

namespace qv::ui {

// Enter (Return or the keypad's Enter, without Ctrl, Alt or Shift) on the
// widget runs the handler in place of the widget's own reaction.  The filter
// lives as long as the widget.
void onEnter(QWidget *widget, std::function<void()> handler);

// Enter moves the focus to the next field in the window's tab order, as
// Tab does.
void enterMovesFocus(QWidget *widget);
void enterMovesFocus(std::initializer_list<QWidget *> widgets);

// Enter presses the button (a button takes only Space otherwise).
void enterClicks(QWidget *button);

// Moves the focus from the widget to the next one in tab order that can take
// it; gives false when there is none.
bool focusNextField(QWidget *widget);

}  // namespace qv::ui
