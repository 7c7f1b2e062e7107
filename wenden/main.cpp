#include "kt_wendenU.h"
#include "window/application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm<TKlapp>();
    return application.Run();
}
