// The desktop executable. Flags and start-up work come from the modules registered in this
// folder (see AppModule.h), so this file stays as it is.
#include "AppModule.h"

int main(int argc, char** argv) { return app::Main(argc, argv); }
