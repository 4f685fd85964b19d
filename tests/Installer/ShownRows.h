#pragma once

#include "Controls/TDirectoryListBox.h"

#include <string>
#include <vector>

// The rows' texts as the folder list shows them.
inline std::vector<std::string> ShownRows(const TDirectoryListBox& List) {
    std::vector<std::string> Rows;
    for (size_t Row = 0; Row < List.RowCount(); ++Row)
        Rows.push_back(List.RowText(Row));
    return Rows;
}
