// The mouse pointer of the whole application: the hourglass while a long operation runs and
// the way back to the normal pointer. Does nothing when no GUI application exists.
#pragma once

namespace ui {

// Shows the hourglass for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_active = false;
};

// Removes every override pointer, so the default pointer shows again.
void restoreDefaultCursor();

} // namespace ui
