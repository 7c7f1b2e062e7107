#include "kt_teilenU.h"
#include "window/application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm<TSplit>();
    return application.Run();
}
