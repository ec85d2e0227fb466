// The one table that binds event procedures to their <object>_<event> names: the map of what each
// event of the program does. A name that is no event of a defined object ends the start with the
// programming-error box.
#pragma once

void bindProgramProcedures();
