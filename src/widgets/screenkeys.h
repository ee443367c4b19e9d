#pragma once

class QAbstractButton;
class QWidget;

// The keys of a form screen: Ctrl+S presses its update button, Escape closes
// the window the way its close box does (the window's own close handling
// decides what that means).
void AddScreenKeys(QWidget* window, QAbstractButton* update);
