// The real turner window, driven as a user drives it (the file chosen in its
// dialog, the button pressed, the countdown run through), on a file layer
// that kills the process with SIGKILL right before its operation number N:
//
//   klapp_killed N [--versteckt] QUELLE
//
// --versteckt writes the output under a hidden name, as on a file system
// without O_TMPFILE. With N = 0 nothing is killed, and the run's number of
// operations is the last line on standard error.
#include "kt_wendenU.h"
#include "testing/driven_window.h"
#include "testing/failing_files.h"

#include <QApplication>

#include <csignal>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const int killAt = std::atoi(argv[1]);
    const bool hidden = std::strcmp(argv[2], "--versteckt") == 0;
    const std::string source = argv[hidden ? 3 : 2];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    FailingFiles files(hidden ? SystemFilesWithHiddenTemporaries() : SystemFiles());
    if (killAt > 0)
        files.RunBefore(
            "", [] { ::raise(SIGKILL); }, killAt - 1);
    DrivenWindow<TKlapp> run(files);
    run.dialog.Choose(source);
    run.window.StartB->click();
    std::cerr << "operations " << files.Log().size() << std::endl;
    return run.window.Closed() && run.messages.texts.isEmpty() ? 0 : 1;
}
