#include "application.h"
#include "kt_kettenU.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm<TCombi>();
    return application.Run();
}
