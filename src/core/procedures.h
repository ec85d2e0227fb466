// The one table that binds event procedures to their <object>_<event> names.
#pragma once

void bindProgramProcedures();
