/*
 * Answers information arguments before the runtime starts, then binds procedures, loads the form
 * and enters the start sequence.
 */
#include "commandline.h"
#include "formruntime.h"
#include "procedures.h"
#include "startup.h"

int main(int argc, char** argv)
{
    if (const auto status = answerInformationArgument(argc, argv)) return *status;
    if (!fr::startRuntime(argc, argv)) return 2;
    bindProgramProcedures();
    fr::loadMainForm();
    runStartSequence();
}
