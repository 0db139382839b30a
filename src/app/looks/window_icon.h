#pragma once

#include <QIcon>

namespace vantle {

// The windows' icon as the program carries it, for a desktop without the installed icons: one
// picture drawn for each size a title bar, a panel or a task switcher asks for.
QIcon builtInWindowIcon();

}  // namespace vantle
