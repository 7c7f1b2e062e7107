#include "kt_kettenU.h"
#include "window/application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm<TCombi>();
    return application.Run();
}
