/*
 * Keeps the shared five-slot stack of screen names. A push shifts every name down one slot,
 * dropping slot 4, and writes the screen's name into slot 0. A pop shifts names up and clears slot
 * 4, then either shows the home screen or shows the given screen again.
 */
#include "platform/ui/FormStack.h"

#include "platform/ui/Form.h"

std::optional<bool> MoveFormStack(const QString& op, Form* screen) {
    if (!screen || screen->formName().isEmpty()) return std::nullopt;
    auto& s = FormStack.slot;
    if (op == QLatin1String("PUSH")) {
        // Shifting from the bottom up moves each name before it is overwritten, so A,B,C,D,E
        // becomes new,A,B,C,D and E is dropped.
        for (int i = 4; i > 0; --i) s[i] = s[i - 1];
        s[0] = screen->formName();
        return true;
    }
    if (op == QLatin1String("POP")) {
        const QString top = s[0];
        for (int i = 0; i < 4; ++i) s[i] = s[i + 1];
        s[4].clear();
        if (top.isEmpty()) {
            // The menu keeps whatever window state it has.
            ShowForm(HomeFormName, false);
            return false;
        }
        // Clearing only the minimized and maximized bits gives a normal window and keeps the other
        // state flags.
        screen->setWindowState(screen->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        screen->show();
        return true;
    }
    return true;
}
