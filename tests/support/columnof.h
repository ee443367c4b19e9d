#pragma once

#include "programlist/programcolumns.h"

// Where a column of the list of all programs stands; -1 when it is none.
inline int ColumnOf(ProgramColumn column)
{
    for (qsizetype i = 0; i < ProgramColumns().size(); ++i) {
        if (ProgramColumns()[i].column == column)
            return int(i);
    }
    return -1;
}
