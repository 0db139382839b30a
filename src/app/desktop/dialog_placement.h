#pragma once

#include <QWidget>

namespace vantle {

// Natively on Wayland a compositor places a dialog itself, and xdg-shell tells it only the
// dialog's parent: mutter 43 centres a window over its parent only when it is a modal dialog,
// which a client says through mutter's gtk_shell1. Asks for that where the compositor offers
// it, as the dialog first shows; elsewhere it changes nothing. Once the dialog's window is made,
// before it shows.
void askToBePlacedAsModalDialog(QWidget& dialog);

}  // namespace vantle
