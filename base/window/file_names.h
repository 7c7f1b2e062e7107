#pragma once

#include "rtl/file_layer.h"

#include <QString>

#include <string>
#include <string_view>

// File names as the system keeps them (bytes, as a program's arguments and the
// file layer take them) and as the windows show and pass them (text). Names
// from old DOS and Windows disks are often no UTF-8 ("\xDCbung.vk" in Latin-1):
// each part of such a path that is no UTF-8 is shown with its bytes read as
// Windows-1252, as kartei shows it ("Übung.vk").

// The path as text a person reads, part by part.
QString ReadableFileName(std::string_view native);

// The bytes of the file that a path shown as text names. Each part is taken
// as UTF-8 where a file of that name exists or none in Windows-1252 does, else
// in Windows-1252: the way back from ReadableFileName for a file that exists.
std::string NativeFileName(const QString& path, FileLayer& files = SystemFiles());

// A failure's message as text: UTF-8, the file names it quotes („...“) read
// as ReadableFileName reads them.
QString ReadableMessage(std::string_view message);
