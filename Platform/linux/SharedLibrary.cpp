#include "Platform/SharedLibrary.h"

#include <dlfcn.h>

TLibraryLoad LoadSharedLibrary(const std::string& Path) {
    TLibraryLoad Load;
    if (dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        Load.Loaded = true;
        return Load;
    }
    const char* Reason = dlerror();
    Load.Reason = Reason ? Reason : "";
    // The GNU loader names a library it cannot find as
    // "<name>: cannot open shared object file: <why>".
    const std::string::size_type Missing = Load.Reason.find(": cannot open shared object file");
    if (Missing != std::string::npos)
        Load.MissingLibrary = Load.Reason.substr(0, Missing);
    return Load;
}
