#include "kt_wandelnU.h"
#include "window/application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm<Tkt_wandeln>();
    return application.Run();
}
