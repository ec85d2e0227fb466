/*
 * Starts the runtime, binds the procedures, loads the form, then runs the start sequence.
 */
#include "formruntime.h"
#include "procedures.h"
#include "startup.h"

int main(int argc, char** argv)
{
    if (!fr::startRuntime(argc, argv)) return 2;
    bindProgramProcedures();
    fr::loadMainForm();
    runStartSequence();
}
