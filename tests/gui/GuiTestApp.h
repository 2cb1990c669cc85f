#pragma once

class QApplication;

// The one application object of the GUI test program, the program's own with its guard at the
// event dispatch, made on first use (offscreen unless told) and deleted after the last test,
// with the XDG settings, data and cache folders in a temporary folder of its own.
QApplication& GuiTestApp();
