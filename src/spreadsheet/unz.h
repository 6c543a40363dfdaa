#pragma once
// minizip's reading of zip archives (a workbook is one), loaded the first time a workbook is
// read, as libxlsxwriter is loaded the first time one is written (lxw.h): the program starts
// without it. The reader calls the library's functions as unz::name(...), with its own names
// and types.

#include "core/base/result.h"

#include <unzip.h>

namespace spreadsheet::unz {

// The library's functions the reader calls.
#define PODBOR_UNZ_FUNCTIONS(X)                                                                                        \
    X(unzOpen64)                                                                                                       \
    X(unzClose)                                                                                                        \
    X(unzLocateFile)                                                                                                   \
    X(unzGetCurrentFileInfo64)                                                                                         \
    X(unzOpenCurrentFile)                                                                                              \
    X(unzReadCurrentFile)                                                                                              \
    X(unzCloseCurrentFile)

struct Functions {
#define PODBOR_UNZ_POINTER(name) decltype(&::name) name = nullptr;
    PODBOR_UNZ_FUNCTIONS(PODBOR_UNZ_POINTER)
#undef PODBOR_UNZ_POINTER
};

// Loads the library once; a failure, with the system's reason, when it cannot be loaded or
// lacks a function.
core::Result<> load();

// The functions of the loaded library; only after load() succeeded.
const Functions& functions();

#define PODBOR_UNZ_FORWARD(name)                                                                                       \
    template <class... Args>                                                                                           \
    auto name(Args... args)                                                                                            \
    {                                                                                                                  \
        return functions().name(args...);                                                                              \
    }
PODBOR_UNZ_FUNCTIONS(PODBOR_UNZ_FORWARD)
#undef PODBOR_UNZ_FORWARD

} // namespace spreadsheet::unz
