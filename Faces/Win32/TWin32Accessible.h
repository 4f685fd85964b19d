#pragma once

#include <windows.h>

class TForm;
class TGraphicControl;

// Screen readers reach the window through MSAA. The form's window answers
// WM_GETOBJECT for its client area with an object built around the system's
// standard one, whose children are the form's captions (push buttons named by
// their text, or static text) and its windowed controls (each the system's
// object of its window, or a windowed control's own where its face tells
// more, TWin32Child::AccessibleRole). Children are numbered from 1 in the
// form's creation order; hidden ones stay children with the invisible state.
// The objects find the form and the controls through their windows on every
// call, so a screen reader that holds one after the window is gone gets an
// error, never a dangling control.

// Whether WM_GETOBJECT's LParam asks for the client area's object.
bool IsClientObjectRequest(LPARAM LParam);

// The answer to WM_GETOBJECT for a form's client area.
LRESULT FormAccessibleResult(HWND Form, WPARAM WParam);

// The answer to WM_GETOBJECT for a windowed control's client area, whose
// face gives a role and a value of its own.
LRESULT ChildAccessibleResult(HWND Child, WPARAM WParam);

// The child id of a graphic control in its form's object; 0 when a screen
// reader does not see it (a picture).
LONG AccessibleChildId(const TForm& Form, const TGraphicControl& Control);
