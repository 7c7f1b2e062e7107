#include "application.h"
#include "kt_wendenU.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm<TKlapp>();
    return application.Run();
}
