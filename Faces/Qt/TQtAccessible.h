#pragma once

// What screen readers see of a form's window. Its accessible object is the
// window (named by its caption) whose children are, in the form's creation
// order, the painted captions a screen reader should know of (command
// captions as push buttons with a press action, the others as static text)
// and the windowed controls' own Qt widgets. The picture beneath them is left
// out. A hidden caption stays a child and is invisible, as Qt reports a
// hidden widget, so a child keeps its index from page to page.

class QAccessibleInterface;
class TGraphicControl;
class TQtForm;

// Makes form windows answer screen readers as above. Call once the Qt
// application exists.
void InstallQtAccessibleFactory();

// Tells screen readers that the caption with the keyboard has the focus, once
// the events waiting now are served: Qt tells of the window's own focus when
// the window takes the keyboard back from a widget or is activated, and a
// screen reader takes the last object told for the focused one. Told once
// however often asked meanwhile, and only while the window itself has the
// keyboard and a caption has it.
void QtQueueFocusNotice(TQtForm& Window);

// The screen reader's object for Control, a graphic control of Window's
// form; nullptr for a control screen readers do not see.
QAccessibleInterface* QtAccessibleOf(TQtForm& Window, const TGraphicControl& Control);
