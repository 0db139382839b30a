#pragma once

#include <QColor>
#include <QSize>
#include <QString>

namespace vantle {

// The colours and sizes that several of the shell's windows, or the art drawn for them, share.

// The program's title: the results window's, and the name a reader gives the untitled splash.
inline const QString kProgramTitle = QStringLiteral("Vantle");
// Behind the start and results windows.
inline constexpr QColor kWindowRed(192, 0, 0);
// The start window, and the field window before it is maximised.
inline constexpr QSize kNormalWindowSize(312, 213);
// The splash window, which shows the top-left part of its larger picture.
inline constexpr QSize kSplashSize(820, 282);

}  // namespace vantle
