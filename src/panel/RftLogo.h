#pragma once

#include <QIcon>
#include <QPixmap>

// The maker's logo, drawn here: red letters on white.
namespace RftLogo {
QPixmap picture(QSize size);
QIcon icon();
} // namespace RftLogo
