#pragma once

#include <string>
#include <vector>

class ViewerWindow;

// Opens the file named after the program's name, as a file manager or the
// command line names it (the bytes of ProgramArguments, so that a name that
// is no UTF-8 is found); a relative name counts from the working directory.
// A file that cannot be shown is reported like one chosen in the window.
void OpenStartFile(ViewerWindow& window, const std::vector<std::string>& arguments);
// The same with main's arguments, once Qt has taken its options out.
void OpenStartFile(ViewerWindow& window, int argc, char** argv);
