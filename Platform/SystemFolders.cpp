/*
 * Finds the folder from the executable path by text alone; an empty path gives an empty folder.
 */
#include "Platform/SystemFolders.h"

#include "Platform/PathText.h"

std::string ExecutableFolder() {
    return ParentFolder(ExecutablePath());
}
